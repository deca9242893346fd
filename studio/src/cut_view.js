// The fourth view: the part as the program leaves it. In three dimensions
// where the browser has WebGL 2 (the height field as a lit mesh coloured
// by depth, turned by dragging, zoomed about the pointer by the wheel, a
// double click back to the first view), else the relief as an image lit
// from the left; the path over either by its check box. Drawn from the
// state's result while the cut is on.
import { coarseGrid, heightMesh, normalsOf, rotation, clipMatrix, turned } from './mesh.js';
import { reliefImage, DEPTH_STOPS, LIGHT } from './relief.js';
import { fit, zoomAbout } from './view.js';

// Cells a side: the mesh's, drawn at every turn, coarse as the cut comes
// (software WebGL draws it in a few milliseconds) and fine once the edits
// pause; the relief's, drawn once.
const MESH_SIDE = 160;
const FINE_MESH_SIDE = 600;
const FINE_AFTER_MS = 500;
const RELIEF_SIDE = 1000;
const FIRST_TURN = { yaw: -0.5, pitch: -0.95 };

const SURFACE_VS = `#version 300 es
in vec3 p; in vec3 n;
uniform mat4 m; uniform float top, depth;
out vec3 vn; out float t;
void main() { gl_Position = m * vec4(p, 1.0); vn = n; t = clamp((top - p.z) / depth, 0.0, 1.0); }`;
const SURFACE_FS = `#version 300 es
precision highp float;
in vec3 vn; in float t;
uniform vec3 light, c0, c1, c2; uniform float t1;
out vec4 colour;
void main() {
  vec3 c = t < t1 ? mix(c0, c1, t / t1) : mix(c1, c2, (t - t1) / (1.0 - t1));
  float lit = max(dot(normalize(vn), light), 0.0);
  colour = vec4(c * (0.3 + 0.7 * lit / light.z) / 255.0, 1.0);
}`;
const PATH_VS = `#version 300 es
in vec3 p; uniform mat4 m;
void main() { gl_Position = m * vec4(p, 1.0); }`;
const PATH_FS = `#version 300 es
precision highp float;
out vec4 colour;
void main() { colour = vec4(1.0, 0.85, 0.2, 1.0); }`;

// The path's segments as pairs of points (x, y, z): the drawing's lines
// and its arcs in pieces, the moves it leaves out left out.
export function pathSegments(elements) {
  const points = [];
  for (let e = 0; e < elements.count; ++e) {
    const kind = elements.kind[e];
    if (kind === 3) continue;
    const x0 = elements.top[4 * e], y0 = elements.top[4 * e + 1], x1 = elements.top[4 * e + 2],
      y1 = elements.top[4 * e + 3], z0 = elements.front[4 * e + 1], z1 = elements.front[4 * e + 3];
    if (kind === 0) {
      points.push(x0, y0, z0, x1, y1, z1);
      continue;
    }
    const cx = elements.centre[2 * e], cy = elements.centre[2 * e + 1], r = elements.radius[e];
    const start = elements.sweep[2 * e], sweep = elements.sweep[2 * e + 1];
    const pieces = Math.max(4, Math.ceil(Math.abs(sweep) / 0.1));
    let px = x0, py = y0, pz = z0;
    for (let k = 1; k <= pieces; ++k) {
      const a = start + (sweep * k) / pieces, z = z0 + ((z1 - z0) * k) / pieces;
      const x = k === pieces ? x1 : cx + r * Math.cos(a), y = k === pieces ? y1 : cy + r * Math.sin(a);
      points.push(px, py, pz, x, y, z);
      px = x;
      py = y;
      pz = z;
    }
  }
  return new Float32Array(points);
}

function shader(gl, vs, fs) {
  const program = gl.createProgram();
  for (const [type, source] of [[gl.VERTEX_SHADER, vs], [gl.FRAGMENT_SHADER, fs]]) {
    const s = gl.createShader(type);
    gl.shaderSource(s, source);
    gl.compileShader(s);
    if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
    gl.attachShader(program, s);
  }
  gl.linkProgram(program);
  if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(program));
  return program;
}

// The three-dimensional drawing on `canvas`, or null where there is no
// WebGL 2.
function createSolid(canvas) {
  let gl = null;
  try {
    gl = canvas.getContext('webgl2', { antialias: true, preserveDrawingBuffer: true });
  } catch {
    gl = null;
  }
  if (!gl) return null;
  const surface = shader(gl, SURFACE_VS, SURFACE_FS);
  const path = shader(gl, PATH_VS, PATH_FS);
  const buffers = { p: gl.createBuffer(), n: gl.createBuffer(), i: gl.createBuffer(), path: gl.createBuffer() };
  let count = 0, pathCount = 0;
  const vao = gl.createVertexArray(), pathVao = gl.createVertexArray();
  const attribute = (program, name, buffer) => {
    const at = gl.getAttribLocation(program, name);
    gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
    gl.enableVertexAttribArray(at);
    gl.vertexAttribPointer(at, 3, gl.FLOAT, false, 0, 0);
  };
  gl.bindVertexArray(vao);
  attribute(surface, 'p', buffers.p);
  attribute(surface, 'n', buffers.n);
  gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, buffers.i);
  gl.bindVertexArray(pathVao);
  attribute(path, 'p', buffers.path);
  gl.bindVertexArray(null);

  return {
    setMesh(mesh) {
      gl.bindBuffer(gl.ARRAY_BUFFER, buffers.p);
      gl.bufferData(gl.ARRAY_BUFFER, mesh.positions, gl.STATIC_DRAW);
      gl.bindBuffer(gl.ARRAY_BUFFER, buffers.n);
      gl.bufferData(gl.ARRAY_BUFFER, mesh.normals, gl.STATIC_DRAW);
      gl.bindVertexArray(vao);
      gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, mesh.indices, gl.STATIC_DRAW);
      gl.bindVertexArray(null);
      count = mesh.indices.length;
    },
    setPath(points) {
      gl.bindBuffer(gl.ARRAY_BUFFER, buffers.path);
      gl.bufferData(gl.ARRAY_BUFFER, points, gl.STATIC_DRAW);
      pathCount = points.length / 3;
    },
    draw(matrix, top, depth, withPath) {
      gl.viewport(0, 0, canvas.width, canvas.height);
      gl.clearColor(0, 0, 0, 1);
      gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
      gl.enable(gl.DEPTH_TEST);
      gl.depthFunc(gl.LEQUAL);
      gl.useProgram(surface);
      const u = (name) => gl.getUniformLocation(surface, name);
      gl.uniformMatrix4fv(u('m'), false, matrix);
      gl.uniform1f(u('top'), top);
      gl.uniform1f(u('depth'), depth);
      gl.uniform3fv(u('light'), LIGHT);
      ['c0', 'c1', 'c2'].forEach((name, k) => gl.uniform3fv(u(name), DEPTH_STOPS[k][1]));
      gl.uniform1f(u('t1'), DEPTH_STOPS[1][0]);
      gl.bindVertexArray(vao);
      gl.drawElements(gl.TRIANGLES, count, gl.UNSIGNED_INT, 0);
      if (withPath && pathCount) {
        // Over the part, where it runs below the surface too.
        gl.disable(gl.DEPTH_TEST);
        gl.useProgram(path);
        gl.uniformMatrix4fv(gl.getUniformLocation(path, 'm'), false, matrix);
        gl.bindVertexArray(pathVao);
        gl.drawArrays(gl.LINES, 0, pathCount);
      }
      gl.bindVertexArray(null);
    },
  };
}

export function createCutView($, store) {
  const figure = $('cut');
  const canvas = figure.querySelector('canvas.solid');
  const flat = figure.querySelector('canvas.relief');
  const solid = createSolid(canvas);
  figure.dataset.mode = solid ? 'solid' : 'relief';
  (solid ? flat : canvas).hidden = true;
  let width = 0, height = 0;
  let shown = null; // { cut, centre, reach, top, depth, grid } of the cut drawn
  let turn = { ...FIRST_TURN };
  let view = null; // the pixels' { scale, x, y }; null: fitted at the next drawing
  let pathOf = null; // the result whose path is in the buffer

  function size() {
    const r = figure.getBoundingClientRect();
    if (r.width === width && r.height === height) return false;
    width = r.width;
    height = r.height;
    const ratio = window.devicePixelRatio || 1;
    for (const c of [canvas, flat]) {
      c.width = Math.max(1, Math.round(width * ratio));
      c.height = Math.max(1, Math.round(height * ratio));
    }
    view = null;
    return true;
  }

  function take(cut, side = solid ? MESH_SIDE : RELIEF_SIDE) {
    const grid = coarseGrid(cut, side);
    const { min, max } = cut.stock;
    const centre = [0, 1, 2].map((k) => (min[k] + max[k]) / 2);
    shown = { cut, grid, centre, reach: 1.01 * Math.hypot(max[0] - min[0], max[1] - min[1], max[2] - min[2]) / 2,
      top: max[2], depth: max[2] - min[2] > 0 ? max[2] - min[2] : 1 };
    if (solid) {
      solid.setMesh(heightMesh(grid));
    } else {
      const image = new ImageData(reliefImage(grid, normalsOf(grid), max[2], min[2]), grid.nx, grid.ny);
      const bitmap = document.createElement('canvas');
      bitmap.width = grid.nx;
      bitmap.height = grid.ny;
      bitmap.getContext('2d').putImageData(image, 0, 0);
      shown.bitmap = bitmap;
    }
  }

  // The view that shows the whole stock as turned.
  function fitted() {
    const R = solid ? rotation(turn.yaw, turn.pitch) : rotation(0, 0);
    const { min, max } = shown.cut.stock;
    let box = [Infinity, Infinity, -Infinity, -Infinity];
    for (const x of [min[0], max[0]]) for (const y of [min[1], max[1]]) for (const z of [min[2], max[2]]) {
      const q = turned(R, shown.centre, [x, y, z]);
      box = [Math.min(box[0], q[0]), Math.min(box[1], q[1]), Math.max(box[2], q[0]), Math.max(box[3], q[1])];
    }
    const ratio = window.devicePixelRatio || 1;
    return fit(box, width * ratio, height * ratio, 12 * ratio);
  }

  function draw() {
    const state = store.state;
    if (!width || !shown) return;
    if (!view) view = fitted();
    const withPath = $('cut-path').checked && state.result;
    if (solid) {
      if (withPath && pathOf !== state.result) {
        pathOf = state.result;
        solid.setPath(pathSegments(state.result.elements));
      }
      const m = clipMatrix(rotation(turn.yaw, turn.pitch), shown.centre, view, canvas.width, canvas.height, shown.reach);
      solid.draw(m, shown.top, shown.depth, withPath);
    } else {
      drawRelief(withPath ? state.result.elements : null);
    }
    figure.dataset.drawn = String(Number(figure.dataset.drawn || 0) + 1);
    figure.dataset.view = `${view.scale},${view.x},${view.y},${turn.yaw},${turn.pitch}`;
  }

  // The relief seen from above, the stock's box fitted; the path's lines
  // in the plane over it.
  function drawRelief(elements) {
    const ctx = flat.getContext('2d');
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, flat.width, flat.height);
    const { min, max } = shown.cut.stock;
    const [cx, cy] = shown.centre;
    const sx = (x) => view.x + (x - cx) * view.scale, sy = (y) => view.y - (y - cy) * view.scale;
    const g = shown.grid;
    ctx.imageSmoothingEnabled = g.nx * 2 < flat.width;
    ctx.drawImage(shown.bitmap, sx(min[0]), sy(min[1] + g.ny * g.dy), g.nx * g.dx * view.scale, g.ny * g.dy * view.scale);
    if (!elements) return;
    const points = pathSegments(elements);
    ctx.strokeStyle = 'rgb(255,217,51)';
    ctx.lineWidth = window.devicePixelRatio || 1;
    ctx.beginPath();
    for (let k = 0; k < points.length; k += 6) {
      ctx.moveTo(sx(points[k]), sy(points[k + 1]));
      ctx.lineTo(sx(points[k + 3]), sy(points[k + 4]));
    }
    ctx.stroke();
  }

  let soon = false;
  function drawSoon() {
    if (soon) return;
    soon = true;
    requestAnimationFrame(() => {
      soon = false;
      draw();
    });
  }

  const target = solid ? canvas : flat;
  let drag = null;
  target.addEventListener('pointerdown', (e) => {
    drag = { x: e.clientX, y: e.clientY };
    target.setPointerCapture(e.pointerId);
  });
  target.addEventListener('pointermove', (e) => {
    if (!drag || !solid) return;
    const dx = e.clientX - drag.x, dy = e.clientY - drag.y;
    drag = { x: e.clientX, y: e.clientY };
    turn = { yaw: turn.yaw + dx * 0.01, pitch: Math.min(0, Math.max(-Math.PI, turn.pitch + dy * 0.01)) };
    drawSoon();
  });
  target.addEventListener('pointerup', () => { drag = null; });
  target.addEventListener('wheel', (e) => {
    e.preventDefault();
    if (!view) return;
    const r = target.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    view = zoomAbout(view, (e.clientX - r.left) * ratio, (e.clientY - r.top) * ratio, Math.exp(-e.deltaY * 0.0015));
    drawSoon();
  }, { passive: false });
  target.addEventListener('dblclick', () => {
    turn = { ...FIRST_TURN };
    view = null;
    drawSoon();
  });
  $('cut-path').addEventListener('change', drawSoon);

  new ResizeObserver(() => {
    if (size()) draw();
  }).observe(figure);

  let coming = null; // the cut to show at the next frame
  let fine = null; // the timer of the fine mesh
  function showComing() {
    const cut = coming;
    coming = null;
    if (!cut || !store.state.settings.cut.cut) return;
    const t0 = performance.now();
    const before = shown?.cut.stock;
    take(cut);
    const t1 = performance.now();
    // A new stock shown whole.
    const same = before && [0, 1, 2].every((k) => before.min[k] === cut.stock.min[k] && before.max[k] === cut.stock.max[k]);
    if (!same) view = null;
    size();
    draw();
    // How long the view took, for whoever measures the page.
    figure.dataset.ms = `${(t1 - t0).toFixed(1)},${(performance.now() - t1).toFixed(1)}`;
    clearTimeout(fine);
    // `final`: the mesh shown is the one kept until the next cut.
    figure.dataset.final = '1';
    if (solid && Math.max(cut.nx, cut.ny) > MESH_SIDE) {
      figure.dataset.final = '0';
      fine = setTimeout(() => {
        if (shown?.cut !== cut || coming) return;
        take(cut, FINE_MESH_SIDE);
        draw();
        figure.dataset.final = '1';
      }, FINE_AFTER_MS);
    }
  }

  store.listen((state, changed) => {
    if (changed.has('document.opened')) {
      turn = { ...FIRST_TURN };
      view = null;
    }
    const cut = state.settings.cut.cut ? state.result?.cut : null;
    if (changed.has('result') && cut && (!shown || cut !== shown.cut)) {
      // At the next frame, out of the pass: a pass kept short runs again
      // at once after the next key.
      if (!coming) requestAnimationFrame(showComing);
      coming = cut;
    }
  });
}
