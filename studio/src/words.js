// The words of a line as the reader takes them, for the editor's colours:
// in each block (at most 98 characters of a line) the first N, X, Y, Z, I,
// J and T, each with its field, and every G with its field; all the rest of
// the line is passed over. A Ctrl+Z ends the program: nothing after it is
// read. T is read only with colours by tool.

const BLOCK = 98;

function isField(code) {
  return (code >= 48 && code <= 57) || code === 43 || code === 45 || code === 46;
}

// The words of `line` (its text without the line feed) as [from, to,
// letter] triples in the order they stand.
export function lineWords(line, { tool = true } = {}) {
  const words = [];
  const letters = tool ? 'NXYZIJT' : 'NXYZIJ';
  for (let start = 0; start < line.length; start += BLOCK) {
    const end = Math.min(line.length, start + BLOCK);
    const block = line.slice(start, end);
    const add = (at) => {
      let k = at + 1;
      while (k < block.length && isField(block.charCodeAt(k))) ++k;
      if (k > at + 1) words.push([start + at, start + k, block[at]]);
    };
    for (const letter of letters) {
      const at = block.indexOf(letter);
      if (at >= 0) add(at);
    }
    for (let at = block.indexOf('G'); at >= 0; at = block.indexOf('G', at + 1)) add(at);
  }
  return words.sort((a, b) => a[0] - b[0]);
}
