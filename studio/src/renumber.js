// Renumbering: the block number of every line that has one (the first N
// of the line followed by its field, as the reader takes it) becomes
// `first`, `first + step`, ... in turn; every other character of the text
// stays as it is.

const FIELD = /[0-9+\-.]/;

// The changes ({ from, to, insert }, in order) that renumber `text`.
export function renumberChanges(text, first, step) {
  const changes = [];
  let number = first;
  for (let start = 0; start <= text.length;) {
    let end = text.indexOf('\n', start);
    if (end < 0) end = text.length;
    const n = text.indexOf('N', start);
    if (n >= 0 && n < end) {
      let k = n + 1;
      while (k < end && FIELD.test(text[k])) ++k;
      if (k > n + 1) {
        const insert = String(number);
        if (text.slice(n + 1, k) !== insert) changes.push({ from: n + 1, to: k, insert });
        number += step;
      }
    }
    start = end + 1;
  }
  return changes;
}

// `text` with the changes made.
export function applyChanges(text, changes) {
  let out = '';
  let at = 0;
  for (const c of changes) {
    out += text.slice(at, c.from) + c.insert;
    at = c.to;
  }
  return out + text.slice(at);
}
