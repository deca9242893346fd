// Drawing a view of the path on a canvas, straight from the engine's typed
// arrays: the elements in their colours into pixels of our own (raster.js),
// the moves the drawing leaves out dashed and grey, the elements after the
// slider's block faint; over them, on a canvas of their own, the cursor's
// block lit, the start point and the blocks not drawn marked, and the tool
// where the slider's block leaves it.
import { aciColour } from './aci.js';
import { Raster } from './raster.js';
import { toScreen } from './view.js';

// The drawing's axes that each view shows, across and up.
export const AXES = { top: [0, 1], front: [0, 2], side: [1, 2] };

// Strokes the elements from `from` to `to` of `which` view (the cursor's
// block, lit over the drawing) in the context's stroke style, as one path:
// with onlyKind3 the moves the drawing leaves out, else the rest. An
// element that starts where the one before it ended goes on from there,
// so that the wide lit lines join at their corners.
function strokeElements(ctx, elements, which, view, from, to, onlyKind3) {
  const p = elements[which];
  const arcs = which === 'top';
  let penX = NaN, penY = NaN;
  ctx.beginPath();
  for (let e = from; e < to; ++e) {
    const k = elements.kind[e];
    if ((k === 3) !== onlyKind3) continue;
    const x0 = view.x + p[4 * e] * view.scale, y0 = view.y - p[4 * e + 1] * view.scale;
    if (x0 !== penX || y0 !== penY) ctx.moveTo(x0, y0);
    if (arcs && (k === 1 || k === 2)) {
      const start = elements.sweep[2 * e], sweep = elements.sweep[2 * e + 1];
      ctx.arc(view.x + elements.centre[2 * e] * view.scale, view.y - elements.centre[2 * e + 1] * view.scale,
        elements.radius[e] * view.scale, -start, -(start + sweep), true);
    } else {
      ctx.lineTo(view.x + p[4 * e + 2] * view.scale, view.y - p[4 * e + 3] * view.scale);
    }
    penX = view.x + p[4 * e + 2] * view.scale;
    penY = view.y - p[4 * e + 3] * view.scale;
  }
  ctx.stroke();
}

// The canvas's context, cleared, in CSS pixels.
function begin(canvas, state) {
  const ctx = canvas.getContext('2d');
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.clearRect(0, 0, canvas.width, canvas.height);
  const ratio = state.pixelRatio || 1;
  ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
  return ctx;
}

// Puts the elements from `from` to `to` of `which` view into `raster`, in
// their colours (or in the raster's colour, the moves left out).
// With `oneColour` all in the raster's colour.
function rasterRuns(raster, elements, which, view, ratio, from, to, shown, onlyKind3, oneColour = false) {
  const p = elements[which];
  const { kind, colour, layer } = elements;
  const arcs = which === 'top';
  const scale = view.scale * ratio, x = view.x * ratio, y = view.y * ratio;
  let current = -1;
  for (let e = from; e < to; ++e) {
    const k = kind[e];
    if ((k === 3) !== onlyKind3 || !shown(layer[e])) continue;
    if (!onlyKind3 && !oneColour && colour[e] !== current) {
      current = colour[e];
      raster.setColour(aciColour(current));
    }
    if (arcs && (k === 1 || k === 2)) {
      raster.arc(x + p[4 * e] * scale, y - p[4 * e + 1] * scale, x + p[4 * e + 2] * scale, y - p[4 * e + 3] * scale,
        x + elements.centre[2 * e] * scale, y - elements.centre[2 * e + 1] * scale, elements.radius[e] * scale,
        elements.sweep[2 * e], elements.sweep[2 * e + 1]);
    } else {
      raster.line(x + p[4 * e] * scale, y - p[4 * e + 1] * scale, x + p[4 * e + 2] * scale, y - p[4 * e + 3] * scale);
    }
  }
}

// The pixels of each view's canvas, kept while its size stays.
const rasters = new WeakMap();
function rasterOf(canvas, ctx) {
  let kept = rasters.get(canvas);
  if (!kept || kept.image.width !== canvas.width || kept.image.height !== canvas.height) {
    const image = ctx.createImageData(canvas.width, canvas.height);
    kept = { image, raster: new Raster(image.data, canvas.width, canvas.height) };
    rasters.set(canvas, kept);
  }
  return kept;
}

// Draws the path in the view `which` of `state`: { result, view,
// shown(layer), done: the elements drawn up to the slider (the rest
// faint), showLeftOut, pixelRatio, older: the elements of an older
// version, drawn faint grey under the path, or null }, on black.
export function drawView(canvas, which, state) {
  const ctx = canvas.getContext('2d');
  const { image, raster } = rasterOf(canvas, ctx);
  raster.fill(0x000000);
  const { view, result } = state;
  if (result) {
    const elements = result.elements;
    const ratio = state.pixelRatio || 1;
    raster.thickness = Math.max(1, Math.round(ratio));
    const done = state.done ?? elements.count;
    if (state.older) {
      raster.alpha = 0.5;
      raster.setColour(0xb0b0b0);
      rasterRuns(raster, state.older, which, view, ratio, 0, state.older.count, () => true, false, true);
      raster.alpha = 1;
    }
    rasterRuns(raster, elements, which, view, ratio, 0, done, state.shown, false);
    if (done < elements.count) {
      raster.alpha = 0.22;
      rasterRuns(raster, elements, which, view, ratio, done, elements.count, state.shown, false);
      raster.alpha = 1;
    }
    if (state.showLeftOut !== false) {
      raster.dash = 4 * ratio;
      raster.setColour(0x888888);
      rasterRuns(raster, elements, which, view, ratio, 0, elements.count, state.shown, true);
      raster.dash = 0;
    }
  }
  ctx.putImageData(image, 0, 0);
}

// Draws over the view what moves with the cursor and the slider: the
// cursor's block lit (state.lit: its elements; state.block: its index),
// the blocks not drawn, the start point, the tool.
export function drawOverlay(canvas, which, state) {
  const ctx = begin(canvas, state);
  const { view, result } = state;
  if (!result) return;
  const elements = result.elements;
  if (state.lit && state.lit[1] > state.lit[0]) {
    // White on a black edge, to be seen among the tools' colours.
    for (const [width, colour] of [[8, '#000'], [4, '#fff']]) {
      ctx.lineWidth = width;
      ctx.strokeStyle = colour;
      strokeElements(ctx, elements, which, view, state.lit[0], state.lit[1], false);
      ctx.setLineDash([4, 4]);
      strokeElements(ctx, elements, which, view, state.lit[0], state.lit[1], true);
      ctx.setLineDash([]);
    }
    ctx.lineWidth = 1;
  }
  const [u, v] = AXES[which];
  // The blocks not drawn, where the reader stands after each.
  if (result.omissions.length) {
    // Smaller where there are many, so that they leave the path in sight.
    const r = result.omissions.length > 200 ? 2 : 3.5;
    ctx.fillStyle = '#f33';
    ctx.beginPath();
    for (const o of result.omissions) {
      const [x, y] = toScreen(view, o.at[u], o.at[v]);
      ctx.moveTo(x + r, y);
      ctx.arc(x, y, r, 0, 2 * Math.PI);
    }
    ctx.fill();
    // The cursor's block, where it is one of them, ringed.
    ctx.strokeStyle = '#fff';
    ctx.lineWidth = 2;
    for (const o of result.omissions) {
      if (o.block !== state.block) continue;
      const [x, y] = toScreen(view, o.at[u], o.at[v]);
      ctx.beginPath();
      ctx.arc(x, y, 7, 0, 2 * Math.PI);
      ctx.stroke();
    }
  }
  if (state.start) {
    const [x, y] = toScreen(view, state.start[u], state.start[v]);
    ctx.strokeStyle = '#fff';
    ctx.lineWidth = 1.5;
    ctx.beginPath();
    ctx.arc(x, y, 6, 0, 2 * Math.PI);
    ctx.moveTo(x - 9, y);
    ctx.lineTo(x + 9, y);
    ctx.moveTo(x, y - 9);
    ctx.lineTo(x, y + 9);
    ctx.stroke();
  }
  if (state.tool) {
    const [x, y] = toScreen(view, state.tool[u], state.tool[v]);
    ctx.fillStyle = '#fc3';
    ctx.strokeStyle = '#000';
    ctx.lineWidth = 1;
    ctx.beginPath();
    ctx.moveTo(x, y);
    ctx.lineTo(x - 7, y - 14);
    ctx.lineTo(x + 7, y - 14);
    ctx.closePath();
    ctx.fill();
    ctx.stroke();
  }
}
