import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Raster } from '../src/raster.js';

const W = 40, H = 30;
function raster() {
  const pixels = new Uint8ClampedArray(W * H * 4);
  const r = new Raster(pixels, W, H);
  r.fill(0x000000);
  return { r, pixels };
}
const rgbAt = (pixels, x, y) => {
  const k = 4 * (y * W + x);
  return (pixels[k] << 16) | (pixels[k + 1] << 8) | pixels[k + 2];
};
// The pixels of `colour`, as "x,y".
function lit(pixels, colour = 0xffffff) {
  const found = [];
  for (let y = 0; y < H; ++y) for (let x = 0; x < W; ++x) if (rgbAt(pixels, x, y) === colour) found.push(`${x},${y}`);
  return found;
}

test('a line covers the pixels from its start to its end, in its colour, and no others', () => {
  const { r, pixels } = raster();
  r.setColour(0xff8000);
  r.line(2.5, 3.5, 10.5, 3.5);
  assert.deepEqual(lit(pixels, 0xff8000), ['2,3', '3,3', '4,3', '5,3', '6,3', '7,3', '8,3', '9,3', '10,3']);
  const diagonal = raster();
  diagonal.r.setColour(0xffffff);
  diagonal.r.line(1.5, 1.5, 6.5, 11.5);
  const rows = lit(diagonal.pixels).map((p) => Number(p.split(',')[1]));
  assert.deepEqual(rows, [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11], 'a pixel on every row, no gap');
});

test('lines off the canvas or across its edge write only the canvas, what of them is on it', () => {
  const { r, pixels } = raster();
  r.setColour(0xffffff);
  r.line(-1e9, 5.5, 1e9, 5.5);
  r.line(-50, -50, -10, -20);
  r.line(20.5, -1e6, 20.5, 1e6);
  const found = lit(pixels);
  assert.equal(found.length, W + H - 1);
  assert.ok(found.every((p) => p.endsWith(',5') || p.startsWith('20,')));
});

test('an arc stays on its circle; dashes and faint lines', () => {
  const { r, pixels } = raster();
  r.setColour(0xffffff);
  // From the angle 0 by a half turn: the arc's other end first, as a
  // clockwise arc's elements give it.
  r.arc(10, 15, 30, 15, 20, 15, 10, 0, Math.PI);
  const found = lit(pixels).map((p) => p.split(',').map(Number));
  assert.ok(found.length > 25 && found.some(([x, y]) => x === 20 && y === 5), 'round to the top');
  for (const [x, y] of found) {
    assert.ok(Math.abs(Math.hypot(x + 0.5 - 20, y + 0.5 - 15) - 10) < 1.25, `${x},${y} off the circle`);
    assert.ok(y <= 15, 'the upper half, as y goes up in the drawing');
  }
  const flat = raster();
  flat.r.setColour(0xffffff);
  // Radius 100 by 0.1 radian: it bows an eighth of a pixel, its chord is it.
  flat.r.arc(0.5, 2.5, 10.5, 3.5, 0.5, 102.5, 100, 1.5, 0.1);
  assert.equal(lit(flat.pixels).length, 11);
  const dashed = raster();
  dashed.r.setColour(0xffffff);
  dashed.r.dash = 4;
  dashed.r.line(0.5, 2.5, 32.5, 2.5);
  assert.deepEqual(lit(dashed.pixels).map((p) => Number(p.split(',')[0])),
    [0, 1, 2, 3, 8, 9, 10, 11, 16, 17, 18, 19, 24, 25, 26, 27, 32]);
  const faint = raster();
  faint.r.setColour(0xffffff);
  faint.r.alpha = 0.25;
  faint.r.line(0.5, 0.5, 0.5, 0.5);
  assert.equal(rgbAt(faint.pixels, 0, 0), 0x404040);
});
