// The compare mode: the program in the editor against the program as it
// was opened or last saved ("what have I changed?"), or against a file
// opened for it. It reads the state and keeps its own section of it,
// `compare`: { on, with ('saved' or 'file'), base (the older bytes),
// baseName, older (the older's conversion, drawn faint under the path),
// result (the module's comparison), error }. Each live pass's result is
// compared again, one comparison at a time and the last always made.
//
//   const mode = createCompare($, store, { convert, compare, options, goTo, setChanged });
//   mode.toggle();  mode.withFile(bytes, name);  await mode.compared();
import { t } from './texts.js';

// The gutter's marks of a comparison: [{ line, kind }] of the newer text,
// a block changed or added where it stands, one removed where the newer
// text goes on after it.
export function changedLines(result) {
  if (!result) return [];
  const marks = new Map();
  for (const d of result.differences) {
    const block = d.newer ?? d.at;
    if (!block) continue;
    // A line both changed and standing after a removal shows the change.
    if (!marks.has(block.line) || d.kind !== 'removed') marks.set(block.line, d.kind);
  }
  return [...marks].map(([line, kind]) => ({ line, kind })).sort((a, b) => a.line - b.line);
}

// The list's entries: where the paths part, each difference, each shift
// run and meeting, the notes gained and lost, with tools the cut's figures
// and notes, in the report's words, each with the block to go to (a note
// lost has none in the newer text).
export function compareEntries(result) {
  if (!result) return [];
  const entries = [];
  const newerOf = (step) => step.newer ?? step.older;
  const p = result.path;
  if (p.parted) entries.push({ kind: 'parted', text: t.parted(newerOf(p.partedAt)), block: newerOf(p.partedAt) });
  for (const d of result.differences) entries.push({ kind: d.kind, text: d.text, block: d.newer ?? d.at });
  // The shifts and the meetings in the order of the text.
  const steps = [...p.shifts.map((s) => ({ s, at: newerOf(s.from) })), ...p.meetings.map((m) => ({ m, at: newerOf(m) }))];
  steps.sort((a, b) => a.at.line - b.at.line || a.at.column - b.at.column);
  for (const { s, m } of steps) {
    if (s) entries.push({ kind: 'shift', text: t.shift(newerOf(s.from), s.to && newerOf(s.to), s.offset),
      block: newerOf(s.from) });
    else entries.push({ kind: 'meets', text: t.meets(newerOf(m)), block: newerOf(m) });
  }
  if (!p.parted) entries.push({ kind: 'same', text: result.differences.length ? t.nothingMoved : t.samePaths,
    block: null });
  // The reader's notes gained (each going to its place) and lost.
  const notesOf = (notes) => {
    if (!notes) return;
    for (const n of notes.gained) entries.push({ kind: 'gained', text: t.noteGained(n), block: n });
    for (const n of notes.lost) entries.push({ kind: 'lost', text: t.noteLost(n), block: null });
  };
  notesOf(result.notes);
  // With tools, the cut's figures where they differ, as the report words
  // them, and the cut's notes.
  if (result.cut) {
    for (const line of (result.report ?? '').split('\n')) {
      if (/^ {2}(фреза T|снято всего )/.test(line)) entries.push({ kind: 'cut', text: line.slice(2), block: null });
    }
    notesOf(result.cut.notes);
  }
  return entries;
}

// `engine`: { convert, compare } of trajecta.js; `options()`: the
// settings' options of a conversion; `goTo(line, column)`; `setChanged(marks)`:
// the editor's gutter marks.
export function createCompare($, store, { convert, compare, options, goTo, setChanged }) {
  // The program as opened or last saved, whatever the mode.
  let saved = store.state.document.bytes;
  let running = false, again = false;
  const waiters = [];
  let olderKey = null; // the older bytes and settings of the conversion kept

  store.listen((state, changed) => {
    const doc = state.document;
    if (changed.has('document.opened') || (changed.has('document.dirty') && !doc.dirty)) {
      saved = doc.bytes;
      if (state.compare.with === 'saved') store.update({ compare: { base: saved, baseName: doc.name } });
    }
    const c = state.compare;
    if (changed.has('compare.on')) {
      $('compare').classList.toggle('on', c.on);
      $('compare').setAttribute('aria-pressed', String(c.on));
      $('compare-box').hidden = !c.on;
    }
    if (c.on && (changed.has('compare.on') || changed.has('compare.base') || changed.has('result') ||
      changed.has('settings'))) run();
    if (changed.has('compare.result') || changed.has('compare.on') || changed.has('compare.error')) show(state);
  });

  async function run() {
    if (running) {
      again = true;
      return;
    }
    running = true;
    document.body.dataset.comparing = '1';
    do {
      again = false;
      const { compare: c, document: doc } = store.state;
      if (!c.on) break;
      const settings = options();
      try {
        const key = [c.base, settings.edition, settings.start, settings.colourByTool];
        let older = store.state.compare.older;
        if (!older || !olderKey || key.some((v, k) => v !== olderKey[k])) {
          // Only its path, drawn: no cut.
          older = await convert(c.base, { ...settings, name: c.baseName, formats: [], tools: undefined,
            stock: undefined, resolution: undefined });
          olderKey = key;
        }
        const result = await compare(c.base, doc.bytes, { ...settings, olderName: c.baseName, newerName: doc.name });
        if (store.state.compare.on) store.update({ compare: { older, result, error: '' } });
      } catch (e) {
        if (store.state.compare.on) store.update({ compare: { result: null, error: e.message } });
      }
    } while (again);
    running = false;
    delete document.body.dataset.comparing;
    while (waiters.length) waiters.shift()();
  }

  function show(state) {
    const c = state.compare;
    const result = c.on ? c.result : null;
    setChanged(changedLines(result));
    const list = $('compare-list');
    list.textContent = '';
    $('compare-count').textContent = result ? String(result.differenceCount) : '';
    $('compare-base').textContent = c.on ? t.comparedWith(c.with === 'saved', c.baseName) : '';
    if (!c.on) return;
    if (c.error) {
      const li = list.appendChild(document.createElement('li'));
      li.className = 'more';
      li.textContent = c.error;
      return;
    }
    const fragment = document.createDocumentFragment();
    for (const entry of compareEntries(result)) {
      const li = fragment.appendChild(document.createElement('li'));
      li.textContent = entry.text;
      li.dataset.kind = entry.kind;
      if (entry.block) li.addEventListener('click', () => goTo(entry.block.line, entry.block.column));
      else li.className = 'more';
    }
    list.append(fragment);
  }

  function setOn(on) {
    const { document: doc, compare: c } = store.state;
    if (on && c.with === 'saved') store.update({ compare: { on, base: saved, baseName: doc.name } });
    else store.update({ compare: on ? { on } : { on, older: null, result: null, error: '' } });
  }

  $('compare').addEventListener('click', () => setOn(!store.state.compare.on));
  $('compare-with').addEventListener('change', () => {
    if ($('compare-with').value === 'file') {
      $('compare-with').value = store.state.compare.with;
      $('compare-file').click();
      return;
    }
    store.update({ compare: { with: 'saved', base: saved, baseName: store.state.document.name } });
    setOn(true);
  });
  $('compare-file').addEventListener('change', async () => {
    const file = $('compare-file').files[0];
    $('compare-file').value = '';
    if (file) withFile(new Uint8Array(await file.arrayBuffer()), file.name);
  });

  // Compares with `bytes` of the file `name`, the mode on.
  function withFile(bytes, name) {
    store.update({ compare: { with: 'file', base: bytes, baseName: name } });
    $('compare-with').value = 'file';
    setOn(true);
  }

  return {
    toggle: () => setOn(!store.state.compare.on),
    withFile,
    // Resolves once the text as it stands is compared and shown.
    compared: () => (running ? new Promise((resolve) => waiters.push(resolve)) : Promise.resolve()),
  };
}
