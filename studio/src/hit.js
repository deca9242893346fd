// Which element of a view lies under a pixel: the nearest one within a
// tolerance, measured on the screen, among the layers shown.
import { toScreen } from './view.js';

function segmentDistance(px, py, ax, ay, bx, by) {
  const dx = bx - ax;
  const dy = by - ay;
  const length2 = dx * dx + dy * dy;
  let t = length2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / length2 : 0;
  t = Math.max(0, Math.min(1, t));
  return Math.hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Distance in pixels from the pixel (sx, sy) to an arc of the top view:
// centre (cx, cy) and radius in millimetres, start angle and counter-
// clockwise sweep in radians, ends a and b in pixels.
function arcDistance(view, sx, sy, cx, cy, radius, start, sweep, a, b) {
  const [csx, csy] = toScreen(view, cx, cy);
  const angle = Math.atan2(csy - sy, sx - csx); // y up
  let along = (angle - start) % (2 * Math.PI);
  if (along < 0) along += 2 * Math.PI;
  if (along <= sweep) return Math.abs(Math.hypot(sx - csx, sy - csy) - radius * view.scale);
  return Math.min(Math.hypot(sx - a[0], sy - a[1]), Math.hypot(sx - b[0], sy - b[1]));
}

// The index of the element nearest to the pixel (sx, sy) of the view named
// `which` ('top', 'front' or 'side'), no farther than `tolerance` pixels,
// or -1; `shown(layer)` tells whether a layer is drawn.
export function elementAt(elements, which, view, sx, sy, tolerance, shown = () => true) {
  const points = elements[which];
  let best = -1;
  let bestDistance = tolerance;
  for (let e = 0; e < elements.count; ++e) {
    if (!shown(elements.layer[e])) continue;
    const a = toScreen(view, points[4 * e], points[4 * e + 1]);
    const b = toScreen(view, points[4 * e + 2], points[4 * e + 3]);
    const kind = elements.kind[e];
    const d = which === 'top' && (kind === 1 || kind === 2)
      ? arcDistance(view, sx, sy, elements.centre[2 * e], elements.centre[2 * e + 1], elements.radius[e],
        elements.sweep[2 * e], elements.sweep[2 * e + 1], a, b)
      : segmentDistance(sx, sy, a[0], a[1], b[0], b[1]);
    if (d <= bestDistance) {
      bestDistance = d;
      best = e;
    }
  }
  return best;
}

// The box [minX, minY, maxX, maxY] of a view's elements (arcs of the top
// view whole, with the extreme points of their sweep), null when empty.
export function viewBox(elements, which) {
  const p = elements[which];
  let minX = Infinity, minY = Infinity, maxX = -Infinity, maxY = -Infinity;
  const take = (x, y) => {
    if (!Number.isFinite(x) || !Number.isFinite(y)) return;
    if (x < minX) minX = x;
    if (x > maxX) maxX = x;
    if (y < minY) minY = y;
    if (y > maxY) maxY = y;
  };
  for (let e = 0; e < elements.count; ++e) {
    take(p[4 * e], p[4 * e + 1]);
    take(p[4 * e + 2], p[4 * e + 3]);
    const kind = elements.kind[e];
    if (which === 'top' && (kind === 1 || kind === 2)) {
      const cx = elements.centre[2 * e], cy = elements.centre[2 * e + 1], r = elements.radius[e];
      const start = elements.sweep[2 * e], sweep = elements.sweep[2 * e + 1];
      for (let q = 0; q < 4; ++q) {
        let along = ((q * Math.PI) / 2 - start) % (2 * Math.PI);
        if (along < 0) along += 2 * Math.PI;
        if (along <= sweep) take(cx + r * Math.cos((q * Math.PI) / 2), cy + r * Math.sin((q * Math.PI) / 2));
      }
    }
  }
  return minX <= maxX ? [minX, minY, maxX, maxY] : null;
}
