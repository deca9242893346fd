// trajecta studio: the program's text beside its back-plot. Every edit is
// converted again by the engine (the same code as trajecta, built for the
// browser) and drawn from the typed arrays it gives.
import { convert } from 'trajecta-engine';
import { convertAside } from './aside.js';
import { createEditor, setNotes, setLit } from './editor.js';
import { openProgram, saveProgram, spliceBytes } from './program.js';
import { outputName } from './names.js';
import { renumberChanges } from './renumber.js';
import { blockAt, elementsOf } from './blocks.js';
import { fit, zoomAbout, pan, toWorld } from './view.js';
import { elementAt, viewBox } from './hit.js';
import { AXES, drawView, drawOverlay } from './plot.js';
import { cssColour } from './aci.js';
import { loadSettings, saveSettings, loadDraft, saveDraft, dropDraft } from './storage.js';
import { t } from './texts.js';

const $ = (id) => document.getElementById(id);
const VIEWS = ['top', 'front', 'side'];
const LIST_LIMIT = 500;
const ASIDE_FROM = 3000000; // bytes of program

const app = {
  name: t.untitled,
  crlf: false,
  dirty: false,
  settings: loadSettings(),
  result: null,
  spare: null, // the result before it, which the next pass may write over
  notesKey: '', // the notes marked in the text, as they were set
  hidden: new Set(), // layer names hidden
  showLeftOut: true,
  views: {}, // name → { figure, base, over, view, width, height }
  cursorBlock: -1,
  step: -1, // the slider's block; -1 at the end (all drawn)
  generation: 0,
  fileHandle: null,
  // The bytes as they stand, for the engine: the file's own as opened, each
  // edit's bytes put in place (a character without a byte in code page 866
  // goes to it as '?', as it cannot go to the file at all).
  live: new Uint8Array(),
  fitPending: false, // the views to be fitted to the drawing once they are laid out
};

// --- Conversion -------------------------------------------------------------

function options(formats) {
  return { name: app.name, edition: app.settings.edition, start: app.settings.start,
    colourByTool: app.settings.colourByTool, formats };
}

function editBytes(update) {
  const old = update.startState.doc;
  // A place of the text in the bytes, each line feed before it a CR LF.
  const at = (pos) => pos + (app.crlf ? old.lineAt(pos).number - 1 : 0);
  const pieces = [];
  update.changes.iterChanges((fromA, toA, fromB, toB, inserted) => {
    pieces.push({ from: at(fromA), to: at(toA), insert: saveProgram(inserted.toString(), app.crlf, 0x3f) });
  });
  app.live = spliceBytes(app.live, pieces);
}

let pending = null; // the timer of the next live pass
let queued = false; // a pass to run once the edit is made
let running = null; // the promise of the pass under way
let again = false;
let lastPassMs = 0;
const waiters = [];

function schedule() {
  document.body.dataset.pending = '1';
  clearTimeout(pending);
  pending = null;
  if (lastPassMs < 100) {
    // A pass of up to a tenth of a second at once, as soon as the edit is
    // made, so that the text and the drawing change in the same frame (the
    // keys typed while it runs make one pass after it).
    if (!queued) {
      queued = true;
      queueMicrotask(() => {
        queued = false;
        runPass();
      });
    }
  } else {
    // A longer one once the typing pauses.
    pending = setTimeout(runPass, Math.min(300, lastPassMs));
  }
}

async function runPass() {
  pending = null;
  if (running) {
    again = true;
    return;
  }
  const began = performance.now();
  running = (async () => {
    let result = null;
    try {
      // A large program's conversion in the engine's worker, which keeps
      // the page free while it runs; a smaller one's on the page, which
      // is quicker to redraw for the message it saves.
      const bytes = app.live;
      result = bytes.length > ASIDE_FROM ? await convertAside(bytes, options([]))
        : await convert(bytes, { ...options([]), reuse: app.spare });
      app.spare = null;
      $('start').classList.remove('bad');
      status('');
    } catch (e) {
      $('start').classList.add('bad');
      status(e.message, true);
    }
    if (result) show(result);
  })();
  await running;
  running = null;
  lastPassMs = performance.now() - began;
  if (again) {
    again = false;
    return runPass();
  }
  if (!pending && !queued) {
    delete document.body.dataset.pending;
    document.body.dataset.generation = String(++app.generation);
    while (waiters.length) waiters.shift()();
  }
}

// Resolves once the text as it stands is converted and drawn.
function settled() {
  if (!pending && !queued && !running && !document.body.dataset.pending) return Promise.resolve();
  return new Promise((resolve) => waiters.push(resolve));
}

// --- What a conversion shows -------------------------------------------------

function show(result) {
  const first = !app.result;
  app.spare = app.result;
  app.result = result;
  const { blocks } = result;
  const slider = $('slider');
  slider.max = String(Math.max(0, blocks.count - 1));
  if (app.step >= blocks.count) app.step = -1;
  slider.value = String(app.step < 0 ? blocks.count - 1 : app.step);
  showStep();
  showSummary(result.summary);
  showLayers(result);
  showLists(result);
  for (const list of [$('omitted'), $('notes')]) markListed(list, app.cursorBlock);
  // The marks set anew only where they changed: each setting has the
  // editor measure its lines again.
  const notes = noteRanges(result.notes);
  const notesKey = JSON.stringify(notes);
  if (notesKey !== app.notesKey) {
    app.notesKey = notesKey;
    editor.view.dispatch({ effects: setNotes.of(notes) });
  }
  sizeViews();
  if (first || app.fitPending) {
    app.fitPending = false;
    fitAll(false);
  }
  locateCursor();
  redraw();
}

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

// The summary as trajecta prints it, in pieces of so many lines that the
// browser lays out only those in sight: a large program's list of blocks
// not drawn is thousands of lines.
const SUMMARY_PIECE = 40;
function showSummary(summary) {
  const box = $('summary');
  const lines = summary.split('\n');
  const pieces = [];
  for (let k = 0; k < lines.length; k += SUMMARY_PIECE) {
    pieces.push(lines.slice(k, k + SUMMARY_PIECE).join('\n') + (k + SUMMARY_PIECE < lines.length ? '\n' : ''));
  }
  while (box.children.length > pieces.length) box.lastChild.remove();
  while (box.children.length < pieces.length) box.append(document.createElement('div'));
  pieces.forEach((text, k) => {
    const piece = box.children[k];
    if (piece.textContent !== text) piece.textContent = text;
  });
}

// The layers, a row each, in pieces of so many rows that the browser lays
// out only those in sight (a large program has a thousand layers).
const LAYER_PIECE = 40;
function showLayers(result) {
  const colours = layerColours(result);
  const rows = $('layer-rows');
  const layers = result.figures.layers;
  // The rows kept while the layers are the same, their numbers set anew.
  const names = layers.map((l) => l.name).join('\n');
  if (rows.dataset.names !== names) {
    rows.dataset.names = names;
    rows.textContent = '';
    let piece = null;
    layers.forEach((layer, k) => {
      if (k % LAYER_PIECE === 0) piece = rows.appendChild(document.createElement('div'));
      const row = piece.appendChild(document.createElement('label'));
      row.className = 'row';
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.checked = !app.hidden.has(layer.name);
      box.dataset.layer = layer.name;
      box.addEventListener('change', () => {
        if (box.checked) app.hidden.delete(layer.name);
        else app.hidden.add(layer.name);
        redraw();
      });
      const name = document.createElement('span');
      const swatch = document.createElement('i');
      swatch.className = 'sw';
      name.append(swatch, layer.name);
      row.append(box, name, ...[0, 1, 2].map(() => document.createElement('span')));
    });
  }
  const all = rows.querySelectorAll('.row');
  layers.forEach((layer, k) => {
    const cells = all[k].children;
    const colour = cssColour(colours[k] ?? 7);
    const swatch = cells[1].firstChild;
    if (swatch.dataset.colour !== colour) {
      swatch.dataset.colour = colour;
      swatch.style.color = colour;
    }
    const figures = [String(layer.lines), String(layer.arcs), layer.lengthText];
    figures.forEach((text, j) => {
      if (cells[2 + j].textContent !== text) cells[2 + j].textContent = text;
    });
  });
}

// The colour of each layer: that of its first element.
function layerColours(result) {
  const colours = [];
  const { elements } = result;
  for (let e = 0; e < elements.count; ++e) {
    const l = elements.layer[e];
    if (colours[l] === undefined && elements.kind[e] !== 3) colours[l] = elements.colour[e];
  }
  return colours;
}

function fillList(list, items, text, onPick) {
  const shown = items.slice(0, LIST_LIMIT);
  const texts = shown.map(text);
  const key = items.length + '\n' + texts.join('\n');
  if (list.key === key) {
    list.items = shown;
    return;
  }
  list.key = key;
  list.items = shown;
  list.textContent = '';
  const fragment = document.createDocumentFragment();
  shown.forEach((item, k) => {
    const li = document.createElement('li');
    li.textContent = texts[k];
    li.dataset.index = String(k);
    li.addEventListener('click', () => {
      for (const other of list.querySelectorAll('li.sel')) other.classList.remove('sel');
      li.classList.add('sel');
      onPick(list.items[k]);
    });
    fragment.append(li);
  });
  if (items.length > shown.length) {
    const li = document.createElement('li');
    li.className = 'more';
    li.textContent = t.more(items.length - shown.length);
    fragment.append(li);
  }
  list.append(fragment);
}

function showLists(result) {
  $('omitted-count').textContent = String(result.omissions.length);
  fillList($('omitted'), result.omissions, t.omission, (o) => goToBlock(o.block));
  $('notes-count').textContent = String(result.notes.length);
  fillList($('notes'), result.notes, t.noteLine, (n) => editor.goTo(n.line, n.column));
}

// --- The views ----------------------------------------------------------------

function setUpViews() {
  for (const name of VIEWS) {
    const figure = $(name);
    const v = { figure, base: figure.querySelector('.base'), over: figure.querySelector('.over'),
      view: { scale: 1, x: 0, y: 0 }, width: 0, height: 0 };
    app.views[name] = v;
    let drag = null;
    v.over.addEventListener('wheel', (e) => {
      e.preventDefault();
      const r = v.over.getBoundingClientRect();
      v.view = zoomAbout(v.view, e.clientX - r.left, e.clientY - r.top, Math.exp(-e.deltaY * 0.0015));
      redrawSoon(name);
    }, { passive: false });
    v.over.addEventListener('pointerdown', (e) => {
      drag = { x: e.clientX, y: e.clientY, moved: false };
      v.over.setPointerCapture(e.pointerId);
    });
    v.over.addEventListener('pointermove', (e) => {
      const r = v.over.getBoundingClientRect();
      const [wx, wy] = toWorld(v.view, e.clientX - r.left, e.clientY - r.top);
      const axes = { top: 'XY', front: 'XZ', side: 'YZ' }[name];
      $('at').textContent = `${axes[0]} ${wx.toFixed(2)}  ${axes[1]} ${wy.toFixed(2)}`;
      if (!drag) return;
      const dx = e.clientX - drag.x, dy = e.clientY - drag.y;
      if (!drag.moved && Math.hypot(dx, dy) < 4) return;
      drag.moved = true;
      drag.x = e.clientX;
      drag.y = e.clientY;
      v.view = pan(v.view, dx, dy);
      redrawSoon(name);
    });
    v.over.addEventListener('pointerup', (e) => {
      const wasDrag = drag && drag.moved;
      drag = null;
      if (wasDrag || !app.result) return;
      const r = v.over.getBoundingClientRect();
      const e2 = elementAt(app.result.elements, name, v.view, e.clientX - r.left, e.clientY - r.top, 6, shownLayer());
      if (e2 >= 0) goToBlock(app.result.elements.block[e2]);
    });
    v.over.addEventListener('dblclick', () => fitAll());
  }
  new ResizeObserver(() => {
    const resized = sizeViews();
    if (app.fitPending && app.result) {
      app.fitPending = false;
      fitAll();
    }
    if (resized.length) redraw(resized);
  }).observe($('views'));
}

// Gives each view's canvases the size the view has on the page now, and
// the names of those that changed: a page whose panels moved (a new
// program's name in the bar, its lists) is drawn at its new size at once,
// not drawn and then drawn again when the browser tells of the change.
function sizeViews() {
  const resized = [];
  for (const name of VIEWS) {
    const v = app.views[name];
    const r = v.figure.getBoundingClientRect();
    if (r.width !== v.width || r.height !== v.height) {
      if (v.width === 0) app.fitPending = true;
      v.width = r.width;
      v.height = r.height;
      const ratio = window.devicePixelRatio || 1;
      for (const c of [v.base, v.over]) {
        c.width = Math.max(1, Math.round(r.width * ratio));
        c.height = Math.max(1, Math.round(r.height * ratio));
      }
      resized.push(name);
    }
  }
  return resized;
}

function shownLayer() {
  const layers = app.result.figures.layers;
  const hidden = layers.map((l) => app.hidden.has(l.name));
  return (layer) => !hidden[layer];
}

function startPoint() {
  const p = app.settings.start.split(',').map(Number);
  return p.length === 3 && p.every(Number.isFinite) ? p : [0, 0, 0];
}

function fitAll(andRedraw = true) {
  const result = app.result;
  const s = startPoint();
  for (const name of VIEWS) {
    const v = app.views[name];
    if (!v.width) continue;
    const [u, w] = AXES[name];
    let box = result ? viewBox(result.elements, name) : null;
    box = box ? [Math.min(box[0], s[u]), Math.min(box[1], s[w]), Math.max(box[2], s[u]), Math.max(box[3], s[w])]
      : [s[u] - 10, s[w] - 10, s[u] + 10, s[w] + 10];
    v.view = fit(box, v.width, v.height, 16);
  }
  if (andRedraw) redraw();
}

// The elements drawn in full: those up to the slider's block.
function doneElements() {
  if (app.step < 0 || !app.result) return undefined;
  return elementsOf(app.result.elements, app.step)[1];
}

function toolPlace() {
  const result = app.result;
  if (!result || result.blocks.count === 0) return null;
  const b = app.step < 0 ? result.blocks.count - 1 : app.step;
  const p = result.blocks.position;
  return [p[3 * b], p[3 * b + 1], p[3 * b + 2]];
}

// A view redrawn at the next frame, however many wheel turns and pointer
// moves come before it.
const soon = new Set();
function redrawSoon(name) {
  if (!soon.size) {
    requestAnimationFrame(() => {
      const names = [...soon];
      soon.clear();
      redraw(names);
    });
  }
  soon.add(name);
}

function redraw(names = VIEWS, baseToo = true) {
  if (!app.result) return;
  const shown = shownLayer();
  const ratio = window.devicePixelRatio || 1;
  const lit = app.cursorBlock >= 0 ? elementsOf(app.result.elements, app.cursorBlock) : null;
  const state = { result: app.result, shown, pixelRatio: ratio, done: doneElements(), showLeftOut: app.showLeftOut,
    lit, block: app.cursorBlock, tool: toolPlace(), start: startPoint() };
  for (const name of names) {
    const v = app.views[name];
    if (!v.width) continue;
    state.view = v.view;
    if (baseToo) drawView(v.base, name, state);
    drawOverlay(v.over, name, state);
    // The transform, for whoever drives the page.
    v.over.dataset.view = `${v.view.scale},${v.view.x},${v.view.y}`;
  }
}

function showStep() {
  const count = app.result ? app.result.blocks.count : 0;
  const b = app.step < 0 ? count - 1 : app.step;
  $('step').textContent = count ? t.block(b, count, app.result.blocks.line[b]) : '';
}

// --- Text and drawing, both ways ----------------------------------------------

let cursorPlace = [1, 0];
function locateCursor() {
  if (!app.result) return;
  const b = blockAt(app.result.blocks, cursorPlace[0], cursorPlace[1]);
  if (b === app.cursorBlock) return false;
  app.cursorBlock = b;
  const blocks = app.result.blocks;
  editor.view.dispatch({ effects: setLit.of(b >= 0 ? [blocks.line[b], blocks.line[b]] : null) });
  document.body.dataset.block = String(b);
  for (const list of [$('omitted'), $('notes')]) markListed(list, b, true);
  return true;
}

// The entries of a list that name block b marked, with `scroll` the first
// brought into sight.
function markListed(list, b, scroll = false) {
  let first = null;
  (list.items || []).forEach((item, k) => {
    const li = list.children[k];
    const on = item.block === b;
    if (li.classList.contains('sel') !== on) li.classList.toggle('sel', on);
    if (on && !first) first = li;
  });
  if (first && scroll) first.scrollIntoView({ block: 'nearest' });
}

function goToBlock(b) {
  const blocks = app.result.blocks;
  if (b < 0 || b >= blocks.count) return;
  editor.goTo(blocks.line[b], blocks.column[b]);
}

// --- The editor -----------------------------------------------------------------

const editor = createEditor($('editor'), {
  tool: app.settings.colourByTool,
  keys: [
    { key: 'Mod-o', preventDefault: true, run: () => ($('file').click(), true) },
  ],
  onChange(update) {
    editBytes(update);
    setDirty(true);
    keepDraft();
    schedule();
  },
  onCursor(line, column) {
    cursorPlace = [line, column];
    if (locateCursor()) redraw(VIEWS, false);
  },
});

function setDirty(dirty) {
  app.dirty = dirty;
  $('dirty').textContent = dirty ? ' — ' + t.unsaved : '';
}

let draftTimer = null;
function keepDraft() {
  clearTimeout(draftTimer);
  // A large program's draft, a copy of all of it, less often.
  draftTimer = setTimeout(() => {
    if (app.dirty && !saveDraft({ name: app.name, crlf: app.crlf, text: editor.text() })) status(t.noDraft, true);
  }, Math.max(300, editor.view.state.doc.length / 10000));
}

function status(text, error = false) {
  $('status').textContent = text;
  $('status').classList.toggle('error', error);
}

// --- Opening, saving, exporting -----------------------------------------------------

function load(text, name, crlf, bytes = saveProgram(text, crlf, 0x3f)) {
  app.live = bytes;
  app.name = name;
  app.crlf = crlf;
  app.step = -1;
  app.cursorBlock = -1;
  app.hidden.clear();
  app.fileHandle = null;
  app.fitPending = true;
  $('name').textContent = name;
  document.title = name + ' — trajecta studio';
  editor.replace(text);
  app.notesKey = ''; // the marks went with the text
  cursorPlace = [1, 0];
  setDirty(false);
}

async function open(bytes, name) {
  bytes = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
  const { text, crlf } = openProgram(bytes);
  load(text, name, crlf, bytes);
  dropDraft();
  clearTimeout(pending);
  pending = null;
  document.body.dataset.pending = '1';
  await runPass();
  await settled();
}

async function openFile(file) {
  await open(new Uint8Array(await file.arrayBuffer()), file.name);
}

function program() {
  return saveProgram(editor.text(), app.crlf);
}

function download(bytes, name) {
  const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

async function save() {
  const bytes = program();
  if (!(bytes instanceof Uint8Array)) {
    status(t.notCp866(bytes.character, bytes.line, bytes.column), true);
    editor.goTo(bytes.line, bytes.column - 1);
    return false;
  }
  try {
    if (window.showSaveFilePicker) {
      if (!app.fileHandle) app.fileHandle = await window.showSaveFilePicker({ suggestedName: app.name });
      const writable = await app.fileHandle.createWritable();
      await writable.write(bytes);
      await writable.close();
      if (app.fileHandle.name) {
        app.name = app.fileHandle.name;
        $('name').textContent = app.name;
      }
    } else {
      download(bytes, app.name);
    }
  } catch (e) {
    if (e.name !== 'AbortError') status(e.message, true);
    return false;
  }
  setDirty(false);
  dropDraft();
  status(t.saved(app.name));
  return true;
}

async function exportAs(format) {
  const bytes = program();
  const input = bytes instanceof Uint8Array ? bytes : app.live;
  try {
    const result = await convert(input, options([format]));
    const name = outputName(app.name, format);
    download(result[format], name);
    status(t.saved(name));
  } catch (e) {
    status(e.message, true);
  }
}

function renumber(first, step) {
  const changes = renumberChanges(editor.text(), first, step);
  if (changes.length) editor.view.dispatch({ changes, userEvent: 'input.renumber' });
}

// --- The page's controls --------------------------------------------------------------

function setUpControls() {
  $('open').addEventListener('click', () => $('file').click());
  $('file').addEventListener('change', async () => {
    const file = $('file').files[0];
    $('file').value = '';
    if (file) await openFile(file);
  });
  $('save').addEventListener('click', save);
  for (const f of ['lsp', 'dxf', 'html']) $('export-' + f).addEventListener('click', () => exportAs(f));
  $('renumber').addEventListener('submit', (e) => {
    e.preventDefault();
    renumber(Math.max(0, Math.trunc(Number($('renumber-first').value) || 0)),
      Math.max(1, Math.trunc(Number($('renumber-step').value) || 1)));
    $('renumber-box').open = false;
  });
  $('start').value = app.settings.start;
  $('colour').checked = app.settings.colourByTool;
  $('edition').value = String(app.settings.edition);
  const changed = () => {
    app.settings = { start: $('start').value.trim(), colourByTool: $('colour').checked,
      edition: Number($('edition').value) };
    saveSettings(app.settings);
    editor.setTool(app.settings.colourByTool);
    app.hidden.clear();
    schedule();
  };
  $('start').addEventListener('change', changed);
  $('colour').addEventListener('change', changed);
  $('edition').addEventListener('change', changed);
  $('left-out').addEventListener('change', () => {
    app.showLeftOut = $('left-out').checked;
    redraw();
  });
  $('fit').addEventListener('click', () => fitAll());
  const slider = $('slider');
  const stepTo = (b) => {
    const count = app.result ? app.result.blocks.count : 0;
    app.step = b >= count - 1 ? -1 : b;
    slider.value = String(b);
    showStep();
    redraw();
  };
  slider.addEventListener('input', () => stepTo(Number(slider.value)));
  let playing = null;
  $('play').addEventListener('click', () => {
    if (playing) {
      clearInterval(playing);
      playing = null;
      $('play').textContent = t.play;
      return;
    }
    if (!app.result) return;
    const count = app.result.blocks.count;
    let b = app.step < 0 ? 0 : app.step;
    const stride = Math.max(1, Math.round(count / 600));
    $('play').textContent = t.pause;
    playing = setInterval(() => {
      b = Math.min(count - 1, b + stride);
      stepTo(b);
      if (b >= count - 1) $('play').click();
    }, 30);
  });
  const keys = $('keys');
  for (const [key, what] of t.helpText) {
    const row = keys.insertRow();
    row.insertCell().textContent = key;
    row.insertCell().textContent = what;
  }
  $('help-button').addEventListener('click', () => $('help').showModal());
  window.addEventListener('keydown', (e) => {
    if (e.key === 'F1') {
      e.preventDefault();
      $('help').showModal();
    } else if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === 's') {
      e.preventDefault();
      save();
    }
  });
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
    await openFile(file);
  }, true);
  window.addEventListener('beforeunload', (e) => {
    if (!app.dirty) return;
    e.preventDefault();
    e.returnValue = '';
  });
}

function offerDraft() {
  const draft = loadDraft();
  if (!draft) return;
  $('draft-text').textContent = t.draftFound(draft.name, new Date(draft.time).toLocaleString('ru-RU'));
  $('draft').hidden = false;
  $('draft-restore').onclick = () => {
    $('draft').hidden = true;
    load(draft.text, draft.name, !!draft.crlf);
    setDirty(true);
    schedule();
  };
  $('draft-discard').onclick = () => {
    $('draft').hidden = true;
    dropDraft();
  };
}

setUpViews();
setUpControls();
load('', t.untitled, false);
offerDraft();
schedule();

window.trajecta = { open, convert, program, settled };
