// A view's path drawn into pixels of our own, a line a pixel wide with no
// smoothing: a large program is tens of thousands of elements, which a
// canvas's path takes some ten times longer to stroke than this, and a
// back-plot is read by its lines' places, not their edges. The pixels then
// go to the canvas whole (putImageData).
//
// Coordinates are the canvas's device pixels; colours 0xRRGGBB.

export class Raster {
  // `pixels`: the RGBA bytes of width * height pixels (an ImageData's data).
  constructor(pixels, width, height) {
    this.words = new Uint32Array(pixels.buffer, pixels.byteOffset, width * height);
    this.width = width;
    this.height = height;
    this.thickness = 1; // the lines' width in pixels
    this.alpha = 1; // how much of a line's colour covers what is under it
    this.dash = 0; // a dash's length in pixels (and a gap's), none if 0
    this.colour = 0xffffff;
    this.word = 0xffffffff;
    this.t0 = 0; // the part of a line on the canvas, while it is clipped
    this.t1 = 1;
  }

  // Every pixel the colour `rgb`, opaque.
  fill(rgb) {
    this.words.fill(wordOf(rgb));
  }

  setColour(rgb) {
    this.colour = rgb;
    this.word = wordOf(rgb);
  }

  // A line from (x0, y0) to (x1, y1), the part on the canvas.
  line(x0, y0, x1, y1) {
    const { width, height } = this;
    let dx = x1 - x0, dy = y1 - y0;
    const inside = x0 >= 0 && x0 < width && x1 >= 0 && x1 < width && y0 >= 0 && y0 < height && y1 >= 0 && y1 < height;
    if (!inside) {
      // Clipped to the canvas and a pixel round it (Liang and Barsky).
      this.t0 = 0;
      this.t1 = 1;
      if (!this.clip(-dx, x0 + 1) || !this.clip(dx, width + 1 - x0) || !this.clip(-dy, y0 + 1)
        || !this.clip(dy, height + 1 - y0)) return;
      const t0 = this.t0, t1 = this.t1;
      if (this.dash > 0) {
        this.dashed(x0, y0, dx, dy, t0, t1);
        return;
      }
      x0 += t0 * dx;
      y0 += t0 * dy;
      dx *= t1 - t0;
      dy *= t1 - t0;
    } else if (this.dash > 0) {
      this.dashed(x0, y0, dx, dy, 0, 1);
      return;
    }
    const steps = Math.ceil(Math.max(Math.abs(dx), Math.abs(dy)));
    const sx = steps > 0 ? dx / steps : 0, sy = steps > 0 ? dy / steps : 0;
    if (this.thickness !== 1 || this.alpha !== 1) {
      for (let k = 0; k <= steps; ++k) this.dot(Math.floor(x0 + k * sx), Math.floor(y0 + k * sy));
      return;
    }
    const { words, word } = this;
    let x = x0, y = y0;
    if (inside) {
      // Every point on the canvas: no pixel to test (x and y are not
      // negative, so that | 0 is their floor).
      for (let k = 0; k <= steps; ++k, x += sx, y += sy) words[(y | 0) * width + (x | 0)] = word;
      return;
    }
    for (let k = 0; k <= steps; ++k, x += sx, y += sy) {
      const px = Math.floor(x), py = Math.floor(y);
      if (px >= 0 && px < width && py >= 0 && py < height) words[py * width + px] = word;
    }
  }

  // The part from t0 to t1 of the line from (x0, y0) by (dx, dy), in
  // dashes counted from its start.
  dashed(x0, y0, dx, dy, t0, t1) {
    const steps = Math.ceil(Math.max(Math.abs(dx), Math.abs(dy)) * (t1 - t0));
    const sx = steps > 0 ? (dx * (t1 - t0)) / steps : 0, sy = steps > 0 ? (dy * (t1 - t0)) / steps : 0;
    const along = Math.hypot(sx, sy);
    let from = t0 * Math.hypot(dx, dy);
    const ax = x0 + t0 * dx, ay = y0 + t0 * dy;
    for (let k = 0; k <= steps; ++k, from += along) {
      if (Math.floor(from / this.dash) % 2 === 0) this.dot(Math.floor(ax + k * sx), Math.floor(ay + k * sy));
    }
  }

  // One edge of the clipping: false where the line is wholly outside it.
  clip(p, q) {
    if (p === 0) return q >= 0;
    const r = q / p;
    if (p < 0) {
      if (r > this.t1) return false;
      if (r > this.t0) this.t0 = r;
    } else {
      if (r < this.t0) return false;
      if (r < this.t1) this.t1 = r;
    }
    return true;
  }

  // An arc between (x0, y0) and (x1, y1) about (cx, cy), of radius r, from
  // the angle `start` by `sweep` (radians, anticlockwise with y up, as the
  // drawing has them: the canvas's y goes down), as chords that stay
  // within a quarter of a pixel of it; one chord where the arc bows less
  // than that.
  arc(x0, y0, x1, y1, cx, cy, r, start, sweep) {
    const turn = Math.abs(sweep);
    // 1 - cos(a / 2) <= a * a / 8: the bow from the chord, at most.
    if (turn < Math.PI && (r * turn * turn) / 8 < 0.25) {
      this.line(x0, y0, x1, y1);
      return;
    }
    // Chords of angle 2 * sqrt(0.5 / r) bow a quarter of a pixel or less.
    const count = Math.min(4096, Math.max(2, Math.ceil(turn * Math.sqrt(r / 2))));
    // Each chord's end turned from the one before by the same angle.
    const c = Math.cos(sweep / count), s = Math.sin(sweep / count);
    let u = r * Math.cos(start), v = r * Math.sin(start);
    for (let k = 0; k < count; ++k) {
      const nu = u * c - v * s, nv = u * s + v * c;
      this.line(cx + u, cy - v, cx + nu, cy - nv);
      u = nu;
      v = nv;
    }
  }

  dot(x, y) {
    const t = this.thickness;
    for (let j = 0; j < t; ++j) {
      const row = y + j;
      if (row < 0 || row >= this.height) continue;
      for (let i = 0; i < t; ++i) {
        const col = x + i;
        if (col < 0 || col >= this.width) continue;
        const at = row * this.width + col;
        this.words[at] = this.alpha === 1 ? this.word : mixed(this.words[at], this.colour, this.alpha);
      }
    }
  }
}

// An opaque colour as the word of its RGBA bytes (little-endian, as every
// browser's typed arrays are on the machines that run them).
function wordOf(rgb) {
  return (0xff000000 | ((rgb & 0xff) << 16) | (rgb & 0xff00) | ((rgb >> 16) & 0xff)) >>> 0;
}

// `rgb` laid over the pixel `word` with the cover `alpha`.
function mixed(word, rgb, alpha) {
  const r = (word & 0xff) * (1 - alpha) + ((rgb >> 16) & 0xff) * alpha;
  const g = ((word >> 8) & 0xff) * (1 - alpha) + ((rgb >> 8) & 0xff) * alpha;
  const b = ((word >> 16) & 0xff) * (1 - alpha) + (rgb & 0xff) * alpha;
  return (0xff000000 | (Math.round(b) << 16) | (Math.round(g) << 8) | Math.round(r)) >>> 0;
}
