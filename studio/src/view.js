// A view's transform from the drawing's millimetres to the canvas's
// pixels: x to the right, y up; { scale, x, y } puts the drawing's point
// (0, 0) at the pixel (x, y).

export function toScreen(view, wx, wy) {
  return [view.x + wx * view.scale, view.y - wy * view.scale];
}

export function toWorld(view, sx, sy) {
  return [(sx - view.x) / view.scale, (view.y - sy) / view.scale];
}

// The view that shows the box [minX, minY, maxX, maxY] whole and centred in
// a canvas of width by height pixels, `margin` pixels left free all round.
export function fit(box, width, height, margin = 12) {
  const [minX, minY, maxX, maxY] = box;
  const w = Math.max(maxX - minX, 1e-9);
  const h = Math.max(maxY - minY, 1e-9);
  let scale = Math.min((width - 2 * margin) / w, (height - 2 * margin) / h);
  if (!(scale > 0) || !Number.isFinite(scale)) scale = 1;
  if (maxX - minX === 0 && maxY - minY === 0) scale = Math.min(width, height) / 20;
  return {
    scale,
    x: width / 2 - ((minX + maxX) / 2) * scale,
    y: height / 2 + ((minY + maxY) / 2) * scale,
  };
}

// The view zoomed by `factor` about the pixel (sx, sy), which keeps its
// point of the drawing.
export function zoomAbout(view, sx, sy, factor) {
  return { scale: view.scale * factor, x: sx - (sx - view.x) * factor, y: sy - (sy - view.y) * factor };
}

export function pan(view, dx, dy) {
  return { scale: view.scale, x: view.x + dx, y: view.y + dy };
}
