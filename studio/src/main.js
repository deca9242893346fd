// trajecta studio: the program's text beside its back-plot. Every edit is
// converted again by the engine (the same code as trajecta, built for the
// browser) and drawn from the typed arrays it gives. This file wires the
// parts together: one state (state.js) that the live passes, the side
// panels, the views and the files change through its update() and read.
import { convert, compare } from 'trajecta-engine';
import { convertAside, compareAside } from './aside.js';
import { createEditor, setNotes, setLit, setChanged } from './editor.js';
import { saveProgram, spliceBytes } from './program.js';
import { renumberChanges } from './renumber.js';
import { blockAt } from './blocks.js';
import { loadSettings, saveSettings } from './storage.js';
import { createStore } from './state.js';
import { createPasses } from './passes.js';
import { createPanels } from './panels.js';
import { createViews } from './views.js';
import { createFiles } from './files.js';
import { createCompare } from './compare.js';
import { createToolsPanel } from './tools_panel.js';
import { createCutView } from './cut_view.js';
import { cutOptions } from './cut_settings.js';
import { t, inPageWords } from './texts.js';

const $ = (id) => document.getElementById(id);
const ASIDE_FROM = 3000000; // bytes of program
// The notes of one line that the page lists and marks: a pathological line
// has millions; the rest are counted.
const NOTES_PER_LINE = 20;

const store = createStore({
  // The bytes as they stand, for the engine: the file's own as opened, each
  // edit's bytes put in place (a character without a byte in code page 866
  // goes to it as '?', as it cannot go to the file at all). `opened` counts
  // the programs opened.
  document: { name: t.untitled, crlf: false, dirty: false, bytes: new Uint8Array(), fileHandle: null, opened: 0 },
  settings: loadSettings(),
  result: null,
  // The layers hidden by name; the cursor's place (line, column) and its
  // block; the slider's block, -1 at the end (all drawn); the pass's error.
  ui: { hidden: new Set(), showLeftOut: true, cursor: [1, 0], cursorBlock: -1, step: -1, error: '' },
  // The compare mode's (compare.js).
  compare: { on: false, with: 'saved', base: new Uint8Array(), baseName: t.untitled, older: null, result: null,
    error: '' },
});

function status(text, error = false) {
  $('status').textContent = text;
  $('status').classList.toggle('error', error);
}

function options(formats) {
  const { settings, document: doc } = store.state;
  return { name: doc.name, edition: settings.edition, start: settings.start, colourByTool: settings.colourByTool,
    formats, notesPerLine: NOTES_PER_LINE, ...cutOptions(settings.cut) };
}

// --- The live passes ----------------------------------------------------------

let spare = null; // the result before the one shown, which the next pass may write over
const passes = createPasses({
  // A large program's conversion in the engine's worker, which keeps the
  // page free while it runs; a smaller one's on the page, which is quicker
  // to redraw for the message it saves.
  convert: () => {
    const { bytes } = store.state.document;
    if (bytes.length > ASIDE_FROM) return convertAside(bytes, options([]));
    const reuse = spare;
    spare = null;
    return convert(bytes, { ...options([]), reuse });
  },
  onResult(result) {
    const { result: before, ui } = store.state;
    spare = before;
    status('');
    store.update({
      result,
      ui: { error: '', step: ui.step >= result.blocks.count ? -1 : ui.step,
        cursorBlock: blockAt(result.blocks, ui.cursor[0], ui.cursor[1]) },
    });
  },
  onError(e) {
    status(inPageWords(e.message), true);
    store.update({ ui: { error: e.message } });
  },
  onBusy: () => { document.body.dataset.pending = '1'; },
  onSettled() {
    delete document.body.dataset.pending;
    document.body.dataset.generation = String(Number(document.body.dataset.generation || 0) + 1);
  },
});

// --- The editor -------------------------------------------------------------------

function editBytes(update) {
  const { bytes, crlf } = store.state.document;
  const old = update.startState.doc;
  // A place of the text in the bytes, each line feed before it a CR LF.
  const at = (pos) => pos + (crlf ? old.lineAt(pos).number - 1 : 0);
  const pieces = [];
  update.changes.iterChanges((fromA, toA, fromB, toB, inserted) => {
    pieces.push({ from: at(fromA), to: at(toA), insert: saveProgram(inserted.toString(), crlf, 0x3f) });
  });
  return spliceBytes(bytes, pieces);
}

const editor = createEditor($('editor'), {
  tool: store.state.settings.colourByTool,
  onChange(update) {
    store.update({ document: { bytes: editBytes(update), dirty: true } });
    files.keepDraft();
    passes.schedule();
  },
  onCursor(line, column) {
    const { result } = store.state;
    store.update({ ui: { cursor: [line, column], cursorBlock: result ? blockAt(result.blocks, line, column) : -1 } });
  },
});

function goToBlock(b) {
  const { blocks } = store.state.result;
  if (b < 0 || b >= blocks.count) return;
  editor.goTo(blocks.line[b], blocks.column[b]);
}

// The notes' marks and the cursor's block in the text.
let notesKey = ''; // the notes marked in the text, as they were set
store.listen((state, changed) => {
  if (changed.has('document.opened')) notesKey = ''; // the marks went with the text
  if (changed.has('result')) {
    // The marks set anew only where they changed: each setting has the
    // editor measure its lines again.
    const notes = noteRanges(state.result.notes);
    const key = JSON.stringify(notes);
    if (key !== notesKey) {
      notesKey = key;
      editor.view.dispatch({ effects: setNotes.of(notes) });
    }
  }
  if (changed.has('ui.cursorBlock')) {
    const b = state.ui.cursorBlock;
    const { blocks } = state.result;
    editor.view.dispatch({ effects: setLit.of(b >= 0 ? [blocks.line[b], blocks.line[b]] : null) });
    document.body.dataset.block = String(b);
  }
});

function noteRanges(notes) {
  const doc = editor.view.state.doc;
  const ranges = [];
  for (const n of notes) {
    if (n.line < 1 || n.line > doc.lines) continue;
    const line = doc.line(n.line);
    const from = Math.min(line.from + n.column, line.to);
    let to = Math.min(from + Math.max(n.length, 1), line.to);
    if (to <= from) continue;
    ranges.push({ from, to, text: n.text });
  }
  return ranges;
}

// --- The parts that read the state --------------------------------------------------

createPanels($, store, {
  hideLayer(name, hidden) {
    const set = new Set(store.state.ui.hidden);
    if (hidden) set.add(name);
    else set.delete(name);
    store.update({ ui: { hidden: set } });
  },
  goToBlock,
  goTo: (line, column) => editor.goTo(line, column),
});
createViews($, store, {
  goToBlock,
  step(b) {
    const count = store.state.result ? store.state.result.blocks.count : 0;
    store.update({ ui: { step: b >= count - 1 ? -1 : b } });
    $('slider').value = String(b);
  },
});
createToolsPanel($, store, {
  setCut(cut) {
    const next = { ...store.state.settings, cut };
    saveSettings(next);
    store.update({ settings: { cut } });
    passes.schedule();
  },
});
createCutView($, store);
const files = createFiles($, store, { editor, passes, status, options });
const comparing = createCompare($, store, {
  // A large program's in the engine's worker, as its live passes.
  convert: (bytes, o) => (bytes.length > ASIDE_FROM ? convertAside(bytes, o) : convert(bytes, o)),
  compare: (older, newer, o) => (Math.max(older.length, newer.length) > ASIDE_FROM ? compareAside(older, newer, o)
    : compare(older, newer, o)),
  options: () => options([]),
  goTo: (line, column) => editor.goTo(line, column),
  setChanged: (marks) => editor.view.dispatch({ effects: setChanged.of(marks) }),
});

// The program's name in the bar and the tab's title, and whether changed.
function showName({ document: doc }) {
  $('name').textContent = doc.name;
  document.title = doc.name + ' — trajecta studio';
}
showName(store.state);
store.listen((state, changed) => {
  if (changed.has('document.name')) showName(state);
  if (changed.has('document.dirty')) $('dirty').textContent = state.document.dirty ? ' — ' + t.unsaved : '';
  if (changed.has('ui.error')) $('start').classList.toggle('bad', state.ui.error !== '');
});

// --- The page's controls --------------------------------------------------------------

function renumber(first, step) {
  const changes = renumberChanges(editor.text(), first, step);
  if (changes.length) editor.view.dispatch({ changes, userEvent: 'input.renumber' });
}

function setUpFileControls() {
  $('open').addEventListener('click', () => $('file').click());
  $('file').addEventListener('change', async () => {
    const file = $('file').files[0];
    $('file').value = '';
    if (file) await files.openFile(file);
  });
  $('save').addEventListener('click', files.save);
  for (const f of ['lsp', 'dxf', 'html', 'stl']) $('export-' + f).addEventListener('click', () => files.exportAs(f));
  // Dropping a file anywhere on the page opens it.
  let depth = 0;
  window.addEventListener('dragenter', (e) => {
    if (![...e.dataTransfer.types].includes('Files')) return;
    ++depth;
    $('drop').hidden = false;
  });
  window.addEventListener('dragleave', () => {
    if (--depth <= 0) {
      depth = 0;
      $('drop').hidden = true;
    }
  });
  // Taken before the editor sees them, which would insert the file's text.
  window.addEventListener('dragover', (e) => {
    if (![...e.dataTransfer.types].includes('Files')) return;
    e.preventDefault();
    e.stopPropagation();
  }, true);
  window.addEventListener('drop', async (e) => {
    const file = e.dataTransfer.files[0];
    depth = 0;
    $('drop').hidden = true;
    if (!file) return;
    e.preventDefault();
    e.stopPropagation();
    await files.openFile(file);
  }, true);
  window.addEventListener('beforeunload', (e) => {
    if (!store.state.document.dirty) return;
    e.preventDefault();
    e.returnValue = '';
  });
}

function setUpSettings() {
  const { settings } = store.state;
  $('start').value = settings.start;
  $('colour').checked = settings.colourByTool;
  $('edition').value = String(settings.edition);
  const changed = () => {
    const next = { ...store.state.settings, start: $('start').value.trim(), colourByTool: $('colour').checked,
      edition: Number($('edition').value) };
    saveSettings(next);
    editor.setTool(next.colourByTool);
    store.update({ settings: next, ui: { hidden: new Set() } });
    passes.schedule();
  };
  $('start').addEventListener('change', changed);
  $('colour').addEventListener('change', changed);
  $('edition').addEventListener('change', changed);
  $('speed').value = String(settings.speed);
  $('speed').addEventListener('change', () => {
    const speed = Number($('speed').value);
    if (!(Number.isFinite(speed) && speed > 0)) {
      $('speed').value = String(store.state.settings.speed);
      return;
    }
    const next = { ...store.state.settings, speed };
    saveSettings(next);
    store.update({ settings: { speed } });
  });
  $('left-out').addEventListener('change', () => store.update({ ui: { showLeftOut: $('left-out').checked } }));
  $('renumber').addEventListener('submit', (e) => {
    e.preventDefault();
    renumber(Math.max(0, Math.trunc(Number($('renumber-first').value) || 0)),
      Math.max(1, Math.trunc(Number($('renumber-step').value) || 1)));
    $('renumber-box').open = false;
  });
}

function setUpHelpAndKeys() {
  const keys = $('keys');
  for (const [key, what] of t.helpText) {
    const row = keys.insertRow();
    row.insertCell().textContent = key;
    row.insertCell().textContent = what;
  }
  $('help-button').addEventListener('click', () => $('help').showModal());
  // The shortcuts by the key, not the character it types (the Russian
  // layout types ы for S), wherever the focus is on the page.
  const shortcuts = { KeyS: () => files.save(), KeyO: () => $('file').click(), KeyF: () => editor.find(),
    KeyK: () => comparing.toggle() };
  window.addEventListener('keydown', (e) => {
    if (e.key === 'F1') {
      e.preventDefault();
      $('help').showModal();
      return;
    }
    const run = shortcuts[e.code];
    if (!run || !(e.ctrlKey || e.metaKey) || e.altKey || e.shiftKey) return;
    e.preventDefault();
    e.stopPropagation();
    run();
  }, true);
}

setUpFileControls();
setUpSettings();
setUpHelpAndKeys();
files.load('', t.untitled, false);
files.offerDraft();
passes.schedule();

window.trajecta = { open: files.open, convert, program: files.program, settled: passes.settled,
  compareWith: comparing.withFile, compared: comparing.compared };
