// The cut's height field as geometry: the grid brought down to a size the
// page draws at once (each coarse cell the lowest of the fine ones it
// covers, so that no groove is lost), its vertices, their normals and the
// triangles, and the orbit's transform that shows them.

// The grid of `cut` (the engine's: stock, cell, nx, ny, heights) at most
// `most` cells a side: { nx, ny, x0, y0, dx, dy, heights } with x0, y0
// the first cell's centre.
export function coarseGrid(cut, most) {
  const k = Math.max(1, Math.ceil(Math.max(cut.nx, cut.ny) / most));
  const nx = Math.ceil(cut.nx / k), ny = Math.ceil(cut.ny / k);
  const heights = new Float32Array(nx * ny);
  for (let j = 0; j < ny; ++j) {
    for (let i = 0; i < nx; ++i) {
      let low = Infinity;
      for (let jj = j * k; jj < Math.min(cut.ny, (j + 1) * k); ++jj) {
        const row = jj * cut.nx;
        for (let ii = i * k; ii < Math.min(cut.nx, (i + 1) * k); ++ii) low = Math.min(low, cut.heights[row + ii]);
      }
      heights[j * nx + i] = low;
    }
  }
  const dx = cut.cell * k, dy = cut.cell * k;
  return { nx, ny, x0: cut.stock.min[0] + dx / 2, y0: cut.stock.min[1] + dy / 2, dx, dy, heights };
}

// The unit normal of the surface at vertex (i, j): by the differences of
// its neighbours, one-sided at the edges.
export function normalsOf(grid) {
  const { nx, ny, dx, dy, heights: h } = grid;
  const normals = new Float32Array(nx * ny * 3);
  for (let j = 0; j < ny; ++j) {
    const j0 = Math.max(0, j - 1), j1 = Math.min(ny - 1, j + 1);
    for (let i = 0; i < nx; ++i) {
      const i0 = Math.max(0, i - 1), i1 = Math.min(nx - 1, i + 1);
      const gx = i1 > i0 ? (h[j * nx + i1] - h[j * nx + i0]) / ((i1 - i0) * dx) : 0;
      const gy = j1 > j0 ? (h[j1 * nx + i] - h[j0 * nx + i]) / ((j1 - j0) * dy) : 0;
      const len = Math.hypot(gx, gy, 1);
      const v = 3 * (j * nx + i);
      normals[v] = -gx / len;
      normals[v + 1] = -gy / len;
      normals[v + 2] = 1 / len;
    }
  }
  return normals;
}

// The surface: a vertex over each cell's centre, two triangles a square of
// four, wound counter-clockwise seen from above.
export function heightMesh(grid) {
  const { nx, ny, x0, y0, dx, dy, heights } = grid;
  const positions = new Float32Array(nx * ny * 3);
  for (let j = 0; j < ny; ++j) {
    for (let i = 0; i < nx; ++i) {
      const v = 3 * (j * nx + i);
      positions[v] = x0 + i * dx;
      positions[v + 1] = y0 + j * dy;
      positions[v + 2] = heights[j * nx + i];
    }
  }
  const squares = Math.max(0, nx - 1) * Math.max(0, ny - 1);
  const indices = new Uint32Array(squares * 6);
  let n = 0;
  for (let j = 0; j + 1 < ny; ++j) {
    for (let i = 0; i + 1 < nx; ++i) {
      const a = j * nx + i, c = a + nx;
      indices[n] = a;
      indices[n + 1] = a + 1;
      indices[n + 2] = c + 1;
      indices[n + 3] = a;
      indices[n + 4] = c + 1;
      indices[n + 5] = c;
      n += 6;
    }
  }
  return { positions, normals: normalsOf(grid), indices };
}

// The orbit's rotation: turned by `yaw` about Z, then tilted by `pitch`
// about the screen's X (pitch 0 looks straight down, -pi/2 from the
// front); rows of a 3 × 3 matrix.
export function rotation(yaw, pitch) {
  const cy = Math.cos(yaw), sy = Math.sin(yaw), cp = Math.cos(pitch), sp = Math.sin(pitch);
  return [
    [cy, -sy, 0],
    [cp * sy, cp * cy, -sp],
    [sp * sy, sp * cy, cp],
  ];
}

// The clip-space matrix (column-major, for WebGL) that puts the point p
// at pixel (view.x + q.x * scale, view.y - q.y * scale) of a canvas of
// width by height, q = R (p - centre), its depth q.z within `reach` of the
// centre mapped into the clip range, nearer the viewer smaller.
export function clipMatrix(R, centre, view, width, height, reach) {
  const a = [2 * view.scale / width, 2 * view.scale / height, -1 / reach];
  const b = [2 * view.x / width - 1, 1 - 2 * view.y / height, 0];
  const m = new Float32Array(16);
  for (let r = 0; r < 3; ++r) {
    const shift = -(R[r][0] * centre[0] + R[r][1] * centre[1] + R[r][2] * centre[2]);
    for (let c = 0; c < 3; ++c) m[c * 4 + r] = a[r] * R[r][c];
    m[12 + r] = a[r] * shift + b[r];
  }
  m[15] = 1;
  return m;
}

// Point p as the orbit shows it: q = R (p - centre).
export function turned(R, centre, p) {
  const d = [p[0] - centre[0], p[1] - centre[1], p[2] - centre[2]];
  return R.map((row) => row[0] * d[0] + row[1] * d[1] + row[2] * d[2]);
}
