import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fit, zoomAbout, pan, toScreen, toWorld } from '../src/view.js';
import { blockAt, elementsOf } from '../src/blocks.js';
import { elementAt, viewBox } from '../src/hit.js';
import { aciColour } from '../src/aci.js';

const near = (a, b) => a.every((v, k) => Math.abs(v - b[k]) < 1e-9);

test('fitting shows the box whole and centred', () => {
  const view = fit([0, 0, 100, 50], 220, 220, 10);
  assert.equal(view.scale, 2);
  assert.ok(near(toScreen(view, 0, 0), [10, 160]));
  assert.ok(near(toScreen(view, 100, 50), [210, 60]));
  assert.ok(near(toWorld(view, 110, 110), [50, 25]));
  const point = fit([5, 5, 5, 5], 200, 100);
  assert.ok(near(toScreen(point, 5, 5), [100, 50]));
});

test('zooming keeps the point under the pointer; panning moves by pixels', () => {
  const view = fit([0, 0, 100, 100], 200, 200);
  const before = toWorld(view, 37, 81);
  const zoomed = zoomAbout(view, 37, 81, 3.5);
  assert.ok(near(toWorld(zoomed, 37, 81), before));
  assert.equal(zoomed.scale, view.scale * 3.5);
  const moved = pan(view, 12, -4);
  assert.ok(near(toScreen(moved, 1, 1), toScreen(view, 1, 1).map((v, k) => v + [12, -4][k])));
});

const blocks = { count: 4, line: Int32Array.of(1, 2, 2, 5), column: Int32Array.of(0, 0, 98, 0) };

test('the block at a place of the text', () => {
  const cases = [[1, 0, 0], [1, 50, 0], [2, 0, 1], [2, 97, 1], [2, 98, 2], [3, 0, 2], [5, 0, 3], [9, 9, 3]];
  for (const [line, column, want] of cases) assert.equal(blockAt(blocks, line, column), want, `${line}:${column}`);
  assert.equal(blockAt({ count: 0, line: new Int32Array(), column: new Int32Array() }, 1, 0), -1);
  assert.equal(blockAt({ count: 1, line: Int32Array.of(2), column: Int32Array.of(0) }, 1, 0), -1);
});

test('the elements of a block', () => {
  const elements = { count: 5, block: Int32Array.of(0, 2, 2, 2, 5) };
  const cases = [[0, [0, 1]], [1, [1, 1]], [2, [1, 4]], [3, [4, 4]], [5, [4, 5]], [6, [5, 5]]];
  for (const [b, want] of cases) assert.deepEqual(elementsOf(elements, b), want, `block ${b}`);
});

// A line from (0,0) to (10,0) and a quarter arc about (20,0) of radius 5
// from (25,0) to (20,5), on layers 0 and 1.
const elements = {
  count: 2, kind: Uint8Array.of(0, 2), layer: Int32Array.of(0, 1), block: Int32Array.of(0, 1),
  top: Float64Array.of(0, 0, 10, 0, 25, 0, 20, 5), front: Float64Array.of(0, 0, 10, 0, 25, 0, 20, 0),
  side: Float64Array.of(0, 0, 0, 0, 0, 0, 5, 0), centre: Float64Array.of(NaN, NaN, 20, 0),
  radius: Float64Array.of(0, 5), sweep: Float64Array.of(0, 0, 0, Math.PI / 2),
};

test('the element under a pixel, arcs by their curve', () => {
  const view = { scale: 10, x: 0, y: 100 };
  const at = (wx, wy, shown) => elementAt(elements, 'top', view, wx * 10, 100 - wy * 10, 6, shown);
  assert.equal(at(5, 0.3), 0);
  assert.equal(at(5, 2), -1);
  const diagonal = Math.SQRT1_2 * 5;
  assert.equal(at(20 + diagonal, diagonal), 1); // on the curve, far from its chord
  assert.equal(at(22.5, 2.5), -1); // on the chord, off the curve
  assert.equal(at(15, 0), -1); // on the circle, outside the sweep
  assert.equal(at(5, 0.3, (layer) => layer !== 0), -1);
});

test('a view\'s box takes arcs whole', () => {
  assert.deepEqual(viewBox(elements, 'top'), [0, 0, 25, 5]);
  assert.deepEqual(viewBox(elements, 'front'), [0, 0, 25, 0]);
  assert.equal(viewBox({ ...elements, count: 0 }, 'top'), null);
});

test('the colours of the colour indexes, as the preview page has them', () => {
  const cases = [[1, 0xff0000], [2, 0xffff00], [7, 0xffffff], [8, 0x808080], [10, 0xff0000], [11, 0xff7f7f],
    [12, 0xa50000], [30, 0xff7f00], [140, 0x00bfff], [250, 0xff00ff]];
  for (const [index, rgb] of cases) assert.equal(aciColour(index).toString(16), rgb.toString(16), `colour ${index}`);
});
