// The cut's relief as an image: each cell of the grid a pixel (the row of
// the largest Y first), lit from the left and above, coloured by its depth
// under the stock's top. The same colours as the three-dimensional view's.

// Depth 0 (the stock's top) to 1 (its bottom): stock grey through steel
// blue to deep blue.
export const DEPTH_STOPS = [[0, [196, 192, 180]], [0.35, [120, 170, 200]], [1, [40, 62, 150]]];

export function depthColour(t) {
  t = Math.min(1, Math.max(0, t));
  for (let k = 1; k < DEPTH_STOPS.length; ++k) {
    const [t1, c1] = DEPTH_STOPS[k];
    if (t > t1) continue;
    const [t0, c0] = DEPTH_STOPS[k - 1];
    const f = (t - t0) / (t1 - t0);
    return c0.map((v, i) => v + (c1[i] - v) * f);
  }
  return DEPTH_STOPS[DEPTH_STOPS.length - 1][1];
}

// The light's direction, towards it: from the left (-X), a little from
// the front, high up.
export const LIGHT = (() => {
  const l = [-0.6, -0.25, 0.76];
  const n = Math.hypot(...l);
  return l.map((v) => v / n);
})();

// RGBA bytes of grid.nx by grid.ny pixels; `normals` as normalsOf gives
// them, `top` and `bottom` the stock's.
export function reliefImage(grid, normals, top, bottom) {
  const { nx, ny, heights } = grid;
  const pixels = new Uint8ClampedArray(nx * ny * 4);
  const depth = top - bottom > 0 ? top - bottom : 1;
  // The colours by depth in so many steps, looked up per pixel.
  const steps = 1024;
  const palette = new Float32Array(3 * (steps + 1));
  for (let k = 0; k <= steps; ++k) palette.set(depthColour(k / steps), 3 * k);
  for (let j = 0; j < ny; ++j) {
    const out = (ny - 1 - j) * nx;
    for (let i = 0; i < nx; ++i) {
      const v = j * nx + i;
      const lit = Math.max(0, normals[3 * v] * LIGHT[0] + normals[3 * v + 1] * LIGHT[1] + normals[3 * v + 2] * LIGHT[2]);
      const shade = 0.3 + 0.7 * lit / LIGHT[2];
      const c = 3 * Math.round(Math.min(1, Math.max(0, (top - heights[v]) / depth)) * steps);
      const p = 4 * (out + i);
      pixels[p] = palette[c] * shade;
      pixels[p + 1] = palette[c + 1] * shade;
      pixels[p + 2] = palette[c + 2] * shade;
      pixels[p + 3] = 255;
    }
  }
  return pixels;
}
