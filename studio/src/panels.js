// The side panels: the summary as trajecta prints it, the layers with
// their check boxes and figures, the blocks not drawn and the reader's
// notes, each list's entries of the cursor's block marked. They read the
// state; a layer's check box and a list's entry act through `act`.
import { cssColour } from './aci.js';
import { t } from './texts.js';

const LIST_LIMIT = 500;
// The summary's lines and the layers' rows in pieces of so many that the
// browser lays out only those in sight: a large program's list of blocks
// not drawn is thousands of lines, and it has a thousand layers.
const SUMMARY_PIECE = 40;
const LAYER_PIECE = 40;

// `act`: { hideLayer(name, hidden), goToBlock(b), goTo(line, column) }.
export function createPanels($, store, act) {
  store.listen((state, changed) => {
    if (changed.has('result') && state.result) {
      showSummary($('summary'), state.result.summary);
      showLayers($('layer-rows'), state, act);
      showLists($, state.result, act);
    }
    if (changed.has('ui.hidden')) {
      for (const box of $('layer-rows').querySelectorAll('input')) box.checked = !state.ui.hidden.has(box.dataset.layer);
    }
    if (changed.has('result') || changed.has('ui.cursorBlock')) {
      const scroll = changed.has('ui.cursorBlock');
      for (const list of [$('omitted'), $('notes')]) markListed(list, state.ui.cursorBlock, scroll);
    }
  });
}

function showSummary(box, summary) {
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

function showLayers(rows, state, act) {
  const { result } = state;
  const colours = layerColours(result);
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
      box.checked = !state.ui.hidden.has(layer.name);
      box.dataset.layer = layer.name;
      box.addEventListener('change', () => act.hideLayer(layer.name, !box.checked));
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

// `after`: texts of entries that follow the items, which pick nothing.
function fillList(list, items, text, onPick, after = []) {
  const shown = items.slice(0, LIST_LIMIT);
  const texts = shown.map(text);
  const key = items.length + '\n' + texts.join('\n') + '\n' + after.join('\n');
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
  for (const said of after) {
    const li = document.createElement('li');
    li.className = 'more';
    li.textContent = said;
    fragment.append(li);
  }
  list.append(fragment);
}

function showLists($, result, act) {
  $('omitted-count').textContent = String(result.omissions.length);
  fillList($('omitted'), result.omissions, t.omission, (o) => act.goToBlock(o.block));
  // A line's notes beyond those the engine gives are counted in the total,
  // and said after the list.
  const leftOut = result.notesLeftOut ?? [];
  $('notes-count').textContent = String(result.notes.length + leftOut.reduce((sum, l) => sum + l.count, 0));
  const notes = $('notes');
  fillList(notes, result.notes, t.noteLine, (n) => act.goTo(n.line, n.column), leftOut.map((l) => t.moreOnLine(l.line, l.count)));
}

// The entries of a list that name block b marked, with `scroll` the first
// brought into sight.
function markListed(list, b, scroll) {
  let first = null;
  (list.items || []).forEach((item, k) => {
    const li = list.children[k];
    const on = item.block === b;
    if (li.classList.contains('sel') !== on) li.classList.toggle('sel', on);
    if (on && !first) first = li;
  });
  if (first && scroll) first.scrollIntoView({ block: 'nearest' });
}
