// The cut's geometry: the coarse grid keeps the lowest height of what it
// covers; the normals are those of the surface (checked on planes, where
// they are known exactly); the triangles cover the grid, wound upward;
// the orbit's matrix puts a point where the view's transform says; the
// relief is lit from the left.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { coarseGrid, normalsOf, heightMesh, rotation, clipMatrix, turned } from '../src/mesh.js';
import { reliefImage, depthColour, DEPTH_STOPS } from '../src/relief.js';

const near = (a, b, what, within = 1e-6) => assert.ok(Math.abs(a - b) < within, `${what}: ${a} against ${b}`);

function cutOf(nx, ny, cell, height) {
  const heights = new Float64Array(nx * ny);
  for (let j = 0; j < ny; ++j) for (let i = 0; i < nx; ++i) heights[j * nx + i] = height(i, j);
  return { stock: { min: [10, -5, -4], max: [10 + nx * cell, -5 + ny * cell, 0] }, cell, nx, ny, heights };
}

test('the coarse grid keeps the lowest height of each block and the cells\' centres', () => {
  const cut = cutOf(5, 3, 0.5, (i, j) => (i === 3 && j === 1 ? -3 : -(i + j) / 10));
  const same = coarseGrid(cut, 10);
  assert.deepEqual([same.nx, same.ny, same.x0, same.y0, same.dx], [5, 3, 10.25, -4.75, 0.5]);
  assert.deepEqual(Array.from(same.heights), Array.from(cut.heights, Math.fround));
  const coarse = coarseGrid(cut, 2); // blocks of 3 × 3 cells, the last ones short
  assert.deepEqual([coarse.nx, coarse.ny, coarse.dx, coarse.x0, coarse.y0], [2, 1, 1.5, 10.75, -4.25]);
  assert.deepEqual(Array.from(coarse.heights), [Math.fround(-0.4), -3]);
});

test('the normals of a plane are the plane\'s, at the edges too', () => {
  for (const [a, b] of [[0, 0], [0.5, 0], [0, -2], [1.5, 0.25]]) {
    const grid = coarseGrid(cutOf(4, 3, 0.25, (i, j) => a * i * 0.25 + b * j * 0.25), 100);
    const normals = normalsOf(grid);
    const len = Math.hypot(a, b, 1);
    for (let v = 0; v < 12; ++v) {
      near(normals[3 * v], -a / len, `x of ${v} on ${a},${b}`);
      near(normals[3 * v + 1], -b / len, `y of ${v} on ${a},${b}`);
      near(normals[3 * v + 2], 1 / len, `z of ${v} on ${a},${b}`);
    }
  }
});

test('the mesh covers the grid with triangles wound upward, and its normals point up', () => {
  const grid = coarseGrid(cutOf(4, 3, 1, (i, j) => -((i - 1.5) ** 2) - j), 100);
  const { positions, normals, indices } = heightMesh(grid);
  assert.equal(positions.length, 36);
  assert.equal(indices.length, 3 * 2 * 6);
  assert.deepEqual(Array.from(positions.slice(15, 18)), [11.5, -3.5, grid.heights[5]]);
  let area = 0;
  for (let k = 0; k < indices.length; k += 3) {
    const [p, q, r] = [0, 1, 2].map((m) => Array.from(positions.slice(3 * indices[k + m], 3 * indices[k + m] + 3)));
    const up = (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0]);
    assert.ok(up > 0, `triangle ${k / 3} wound upward`);
    area += up / 2;
  }
  near(area, 3 * 2, 'the triangles\' area seen from above');
  for (let v = 0; v < 12; ++v) assert.ok(normals[3 * v + 2] > 0);
});

test('the orbit\'s matrix puts a point at the pixel the view says, nearer smaller', () => {
  const R = rotation(0.4, -0.9);
  const centre = [5, 6, -2];
  const view = { scale: 3, x: 120, y: 80 };
  const m = clipMatrix(R, centre, view, 400, 300, 50);
  for (const p of [[5, 6, -2], [0, 0, 0], [12, -3, -7]]) {
    const clip = [0, 1, 2].map((r) => m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r]);
    const q = turned(R, centre, p);
    // The matrix is single precision, as WebGL takes it.
    near((clip[0] + 1) * 200, view.x + q[0] * view.scale, 'x', 1e-4);
    near((1 - clip[1]) * 150, view.y - q[1] * view.scale, 'y', 1e-4);
    near(clip[2], -q[2] / 50, 'depth', 1e-6);
  }
  // Looking straight down, the top is nearest; tilted to the front, the
  // front (lesser Y) comes nearer.
  assert.deepEqual(turned(rotation(0, 0), [0, 0, 0], [1, 2, 3]), [1, 2, 3]);
  const front = turned(rotation(0, -1), [0, 0, 0], [0, -1, 0]), back = turned(rotation(0, -1), [0, 0, 0], [0, 1, 0]);
  assert.ok(front[2] > back[2]);
});

test('the relief: the top in the stock\'s colour, a slope facing the light brighter than one away', () => {
  const grid = coarseGrid(cutOf(9, 3, 1, (i) => (i < 3 ? 0 : i < 6 ? -(i - 3) : -3 + (i - 6))), 100);
  const pixels = reliefImage(grid, normalsOf(grid), 0, -4);
  const at = (i, j) => Array.from(pixels.slice(4 * ((2 - j) * 9 + i), 4 * ((2 - j) * 9 + i) + 4));
  assert.deepEqual(at(0, 1), [...DEPTH_STOPS[0][1], 255]);
  const bright = (p) => p[0] + p[1] + p[2];
  // The wall going down to the right faces away from the light on the
  // left; the one coming up faces it.
  const down = at(4, 1), up = at(7, 1);
  const downColour = depthColour(1 / 4), upColour = depthColour(2 / 4);
  assert.ok(bright(down) / bright(downColour) < bright(up) / bright(upColour), `${down} against ${up}`);
});
