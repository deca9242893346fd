(() => {
  'use strict';
  const byId = (id) => document.getElementById(id);
  const views = ['top', 'front', 'side'].map((id) => byId(id).querySelector('svg'));
  const elements = Array.from(views[0].querySelectorAll('.dr path:not(.m):not(.lo)'));
  const mergedTop = Array.from(views[0].querySelectorAll('.dr path.m'));
  const blockOf = elements.map((p) => Number(p.dataset.b));
  const indexOf = new Map(elements.map((p, i) => [p, i]));
  const marks = Array.from(document.querySelectorAll('.mk .o'));
  const listed = Array.from(document.querySelectorAll('#omitted li'));
  const noted = Array.from(document.querySelectorAll('#notes li'));
  // The moves the drawing leaves out, dashed, in all three views; their
  // blocks in data-m.
  const leftOut = Array.from(document.querySelectorAll('.dr path.lo'));
  const step = byId('step');
  const steps = Number(step.max);
  const status = byId('status');
  // What the writer gives of the drawing besides drawing it: the start
  // point (x y z) and the scale bar's rule (into how many parts a view's
  // width is cut, then the steps of a power of ten the bar may take).
  const drawn = byId('views').dataset;
  const start = drawn.start.split(' ').map(Number);
  const [barParts, ...barSteps] = drawn.bar.split(' ').map(Number);
  const titleOf = (i) => elements[i].querySelector('title').textContent;

  // The last index of the sorted `list` whose key is at most `value`.
  function lastAtMost(list, value, key) {
    let lo = 0, hi = list.length - 1;
    while (lo < hi) {
      const mid = (lo + hi + 1) >> 1;
      if (key(list[mid]) <= value) lo = mid; else hi = mid - 1;
    }
    return lo;
  }
  // The first element of block b or of a later one.
  function firstAt(b) {
    let lo = 0, hi = blockOf.length;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (blockOf[mid] < b) lo = mid + 1; else hi = mid;
    }
    return lo;
  }

  // Where element i (one shown one by one) begins and ends in view v (0
  // top, 1 front, 2 side), from the writer's data-v: twelve numbers, the
  // two ends in each view.
  const ends = [];
  function endsOf(i, v) {
    if (!ends[i]) {
      const n = elements[i].dataset.v.split(' ').map(Number);
      ends[i] = [0, 4, 8].map((k) => ({ from: n.slice(k, k + 2), to: n.slice(k + 2, k + 4) }));
    }
    return ends[i][v];
  }

  // --- The front and side views: runs of elements ---------------------------
  // Each merged path holds data-n elements, in the order of the top view's.
  const runs = [1, 2].map((v) => {
    let first = 0;
    return Array.from(views[v].querySelectorAll('.dr path:not(.lo)')).map((p) => {
      const run = { p, d: p.getAttribute('d'), view: v, first, count: Number(p.dataset.n) };
      first += run.count;
      return run;
    });
  });
  const runOf = new Map();
  runs.forEach((list) => list.forEach((run) => runOf.set(run.p, run)));
  // Element i of a front or side view, if it is shown one by one: its ends.
  function partAt(list, i) {
    if (list.length === 0 || i >= elements.length) return null;
    const run = list[lastAtMost(list, i, (r) => r.first)];
    return i - run.first < run.count ? endsOf(i, run.view) : null;
  }
  // The element of `run` nearest the pointer, of those shown one by one;
  // past them when the run has none.
  function nearestIn(run, e) {
    const g = run.p.closest('.dr');
    const p = new DOMPoint(e.clientX, e.clientY).matrixTransform(g.getScreenCTM().inverse());
    let best = elements.length, bestDistance = Infinity;
    for (let i = run.first; i < run.first + run.count && i < elements.length; ++i) {
      const [x1, y1] = endsOf(i, run.view).from, [x2, y2] = endsOf(i, run.view).to;
      const dx = x2 - x1, dy = y2 - y1, l = dx * dx + dy * dy;
      const t = l > 0 ? Math.max(0, Math.min(1, ((p.x - x1) * dx + (p.y - y1) * dy) / l)) : 0;
      const d = Math.hypot(p.x - x1 - t * dx, p.y - y1 - t * dy);
      if (d < bestDistance) best = i, bestDistance = d;
    }
    return best;
  }
  // The path of `run`'s elements before element n: a move only where one
  // does not begin where the last ended, as the writer draws it.
  function runUpTo(run, n) {
    let d = '', at = null;
    for (let i = run.first; i < n; ++i) {
      const { from, to } = endsOf(i, run.view);
      if (!at || from[0] !== at[0] || from[1] !== at[1]) d += 'M' + from.join(' ');
      d += 'L' + to.join(' ');
      at = to;
    }
    return d;
  }
  // The highlight of the chosen elements in the front and side views.
  const highlights = [1, 2].map((v) => {
    const h = document.createElementNS('http://www.w3.org/2000/svg', 'path');
    h.setAttribute('class', 'hi');
    views[v].querySelector('.mk').appendChild(h);
    return h;
  });

  // --- The program's text: where each block's line begins -----------------
  const pre = byId('text');
  const scroller = byId('scroll');
  const lineStarts = [0];
  const textNodes = [];
  const walker = document.createTreeWalker(pre, NodeFilter.SHOW_TEXT);
  for (let n = walker.nextNode(), at = 0; n; n = walker.nextNode()) {
    textNodes.push({ node: n, at });
    const s = n.data;
    for (let k = s.indexOf('\n'); k >= 0; k = s.indexOf('\n', k + 1)) lineStarts.push(at + k + 1);
    at += s.length;
  }
  const lines = lineStarts.length - 1;
  function rangeOf(b) {
    const range = document.createRange();
    const from = textNodes[lastAtMost(textNodes, lineStarts[b], (t) => t.at)];
    const to = textNodes[lastAtMost(textNodes, lineStarts[b + 1] - 1, (t) => t.at)];
    range.setStart(from.node, lineStarts[b] - from.at);
    range.setEnd(to.node, lineStarts[b + 1] - to.at);
    return range;
  }
  // Puts `box` over block b's line and scrolls to it unless `stay`; false
  // when the block's text is not shown.
  function markLine(box, b, stay) {
    if (b < 0 || b >= lines) {
      box.style.display = 'none';
      return false;
    }
    const r = rangeOf(b).getClientRects()[0], s = scroller.getBoundingClientRect();
    box.style.display = 'block';
    box.style.top = (r.top - s.top + scroller.scrollTop) + 'px';
    box.style.height = Math.max(r.height, 16) + 'px';
    const top = box.offsetTop;
    if (!stay && (top < scroller.scrollTop || top + 16 > scroller.scrollTop + scroller.clientHeight)) {
      scroller.scrollTop = top - scroller.clientHeight / 3;
    }
    return true;
  }
  function blockAtPoint(x, y) {
    let node = null, offset = 0;
    if (document.caretPositionFromPoint) {
      const p = document.caretPositionFromPoint(x, y);
      if (p) node = p.offsetNode, offset = p.offset;
    } else if (document.caretRangeFromPoint) {
      const r = document.caretRangeFromPoint(x, y);
      if (r) node = r.startContainer, offset = r.startOffset;
    }
    const t = textNodes.find((t) => t.node === node);
    if (!t || lines === 0) return -1;
    return Math.min(lastAtMost(lineStarts, t.at + offset, (v) => v), lines - 1);
  }
  // Where byte `bytes` of block b's text stands in the page's text: a
  // control character is shown as two (^M).
  function charOf(b, bytes) {
    let pos = lineStarts[b], k = lastAtMost(textNodes, pos, (t) => t.at);
    const end = lineStarts[b + 1] - 1;
    while (bytes > 0 && k < textNodes.length && pos < end) {
      const t = textNodes[k], nodeEnd = t.at + t.node.data.length;
      if (t.node.parentNode.nodeName === 'I') {
        pos = nodeEnd, bytes -= 1;
      } else {
        const take = Math.min(bytes, nodeEnd - pos);
        pos += take, bytes -= take;
      }
      if (pos >= nodeEnd) ++k;
    }
    return Math.min(pos, end);
  }
  // The text a note is about, as a range of the page's text.
  function noteRange(li) {
    const b = Number(li.dataset.b);
    if (b >= lines) return null;
    const from = charOf(b, Number(li.dataset.o)), to = charOf(b, Number(li.dataset.o) + Number(li.dataset.n));
    if (to <= from) return null;
    const range = document.createRange();
    const a = textNodes[lastAtMost(textNodes, from, (t) => t.at)];
    const z = textNodes[lastAtMost(textNodes, to - 1, (t) => t.at)];
    range.setStart(a.node, Math.min(from - a.at, a.node.data.length));
    range.setEnd(z.node, Math.min(to - z.at, z.node.data.length));
    return range;
  }
  // Every note marked in the text, where the browser can mark ranges.
  if (window.CSS && CSS.highlights && window.Highlight) {
    CSS.highlights.set('note', new Highlight(...noted.map(noteRange).filter((r) => r)));
  }

  // --- One block chosen: its elements, its mark, its line ------------------
  let chosen = [];
  function describe(b) {
    const i = firstAt(b);
    let text = '';
    if (i < blockOf.length && blockOf[i] === b) {
      text = titleOf(i);
    } else {
      const m = marks.find((m) => Number(m.dataset.b) === b) ||
                leftOut.find((p) => Number(p.dataset.m) === b && p.querySelector('title'));
      if (m) text = m.querySelector('title').textContent;
    }
    const line = b < lines ? rangeOf(b).toString().trimEnd() : '';
    return line ? (text ? text + '   |   ' + line : line) : text;
  }
  function choose(b, fromText, fromList) {
    for (const p of chosen) p.classList.remove('sel');
    chosen = [];
    const shadows = ['', ''];
    for (let i = firstAt(b); i < blockOf.length && blockOf[i] === b; ++i) {
      chosen.push(elements[i]);
      runs.forEach((list, v) => {
        const part = partAt(list, i);
        if (part) shadows[v] += 'M' + part.from.join(' ') + 'L' + part.to.join(' ');
      });
    }
    highlights.forEach((h, v) => h.setAttribute('d', shadows[v] || 'M0 0'));
    for (const m of marks) if (Number(m.dataset.b) === b) chosen.push(m);
    for (const li of listed) if (Number(li.dataset.b) === b) chosen.push(li);
    for (const p of leftOut) if (Number(p.dataset.m) === b) chosen.push(p);
    const notes = noted.filter((li) => Number(li.dataset.b) === b);
    chosen.push(...notes);
    for (const p of chosen) p.classList.add('sel');
    if (notes.length && !fromList) notes[0].scrollIntoView({ block: 'nearest' });
    markLine(byId('hl'), b, fromText);
    status.textContent = describe(b);
  }
  // The block of what is under the pointer or, thin as the paths are, a few
  // pixels off; -1 for none.
  function pick(e) {
    for (let r = 0; r <= 6; r += 2) {
      for (let a = 0; a < (r ? 8 : 1); ++a) {
        const el = document.elementFromPoint(e.clientX + r * Math.cos(a * Math.PI / 4),
                                             e.clientY + r * Math.sin(a * Math.PI / 4));
        if (indexOf.has(el)) return blockOf[indexOf.get(el)];
        if (el && el.classList.contains('o')) return Number(el.dataset.b);
        if (el && el.classList.contains('lo')) return Number(el.dataset.m);
        if (runOf.has(el)) {
          const i = nearestIn(runOf.get(el), e);
          return i < blockOf.length ? blockOf[i] : -1;
        }
      }
    }
    return -1;
  }

  // --- The path up to a block ----------------------------------------------
  // Where the reader stands after the blocks, where it moved: block, x, y, z.
  const places = [];
  for (const m of views[0].querySelectorAll('metadata.p')) {
    for (const entry of m.textContent.split(';')) if (entry) places.push(entry.split(' ').map(Number));
  }
  const tools = views.map((svg) => svg.querySelector('.mk .t'));
  let shown = blockOf.length;
  function drawUpTo(k) {
    const n = firstAt(k), all = k >= steps;
    if (n < shown) for (let i = n; i < shown; ++i) elements[i].classList.add('f');
    else for (let i = shown; i < n; ++i) elements[i].classList.remove('f');
    shown = n;
    for (const p of mergedTop) p.classList.toggle('f', !all);
    for (const list of runs) {
      for (const run of list) {
        let d = run.d;
        if (!all && run.first < n && run.first + run.count > n) d = runUpTo(run, n);
        if (run.p.getAttribute('d') !== d) run.p.setAttribute('d', d);
        run.p.classList.toggle('f', !all && run.first >= n);
      }
    }
    for (const m of marks) m.classList.toggle('f', !all && Number(m.dataset.b) >= k);
    for (const p of leftOut) p.classList.toggle('f', !all && Number(p.dataset.m) >= k);
    // The tool where the reader stands after the block; without the
    // reader's places, where the last element drawn ends.
    let [x, y, z] = start;
    if (places.length) {
      const p = places[lastAtMost(places, k - 1, (p) => p[0])];
      if (p[0] <= k - 1) x = p[1], y = p[2], z = p[3];
    } else if (n > 0) {
      [x, y] = endsOf(n - 1, 0).to;
      z = endsOf(n - 1, 1).to[1];
    }
    const at = [[x, y], [x, z], [y, z]];
    tools.forEach((t, v) => {
      t.setAttribute('d', 'M' + at[v][0] + ' ' + at[v][1] + 'h0');
      t.classList.toggle('on', !all);
    });
    byId('at').textContent = k + ' / ' + steps;
    markLine(byId('cur'), all ? -1 : k - 1, false);
    if (k > 0 && !all) status.textContent = describe(k - 1);
  }
  step.addEventListener('input', () => drawUpTo(Number(step.value)));
  document.addEventListener('keydown', (e) => {
    if (e.altKey || e.ctrlKey || e.metaKey || e.target === step) return;
    const d = e.key === 'ArrowRight' ? 1 : e.key === 'ArrowLeft' ? -1 : 0;
    if (!d) return;
    e.preventDefault();
    step.value = String(Math.max(0, Math.min(steps, Number(step.value) + d)));
    drawUpTo(Number(step.value));
  });

  // --- Zoom, pan, fit; the scale bar and the arrows sized for the screen ---
  const fits = views.map((svg) => svg.getAttribute('viewBox'));
  const bars = views.map((svg) => svg.querySelector('.sb').innerHTML);
  const markers = views.map((svg) => svg.querySelector('marker'));
  const arrows = markers.map((m) => m.getAttribute('markerWidth'));
  const unitText = views[0].querySelector('.sb text').textContent.replace(/^[-\d.]+/, '');
  function decorate(svg, v) {
    const ctm = svg.getScreenCTM();
    const r = svg.getBoundingClientRect();
    if (!ctm || !ctm.a || r.width === 0) return;
    const unit = 1 / ctm.a;
    const inverse = ctm.inverse();
    const p0 = new DOMPoint(r.left, r.top).matrixTransform(inverse);
    const p1 = new DOMPoint(r.right, r.bottom).matrixTransform(inverse);
    // The writer's rule: the largest step of a power of ten up to a part.
    const part = (p1.x - p0.x) / barParts;
    const power = Math.pow(10, Math.floor(Math.log10(part)));
    let bar = barSteps[0] * power;
    for (const s of barSteps) if (part >= s * power) bar = s * power;
    const x = p1.x - 12 * unit - bar, y = p1.y - 12 * unit, tick = 5 * unit;
    const sb = svg.querySelector('.sb');
    sb.querySelector('path').setAttribute('d', 'M' + x + ' ' + (y - tick) + 'v' + tick + 'h' + bar + 'v' + -tick);
    const label = sb.querySelector('text');
    label.setAttribute('x', x + bar);
    label.setAttribute('y', y - tick - 3 * unit);
    label.setAttribute('font-size', 12 * unit);
    label.textContent = Number(bar.toPrecision(6)) + unitText;
    markers[v].setAttribute('markerWidth', 9 * unit);
    markers[v].setAttribute('markerHeight', 9 * unit);
  }
  const decorateAll = () => views.forEach(decorate);
  function setBox(svg, v, x, y, w, h) {
    svg.setAttribute('viewBox', x + ' ' + y + ' ' + w + ' ' + h);
    decorate(svg, v);
  }
  function fit() {
    views.forEach((svg, v) => svg.setAttribute('viewBox', fits[v]));
    decorateAll();
  }
  views.forEach((svg, v) => {
    const box = () => svg.viewBox.baseVal;
    svg.addEventListener('wheel', (e) => {
      e.preventDefault();
      const delta = e.deltaY * (e.deltaMode === 1 ? 16 : e.deltaMode === 2 ? 400 : 1);
      const f = Math.exp(Math.max(-1, Math.min(1, delta * 0.002)));
      const p = new DOMPoint(e.clientX, e.clientY).matrixTransform(svg.getScreenCTM().inverse());
      const b = box();
      setBox(svg, v, p.x - (p.x - b.x) * f, p.y - (p.y - b.y) * f, b.width * f, b.height * f);
    }, { passive: false });
    let drag = null;
    svg.addEventListener('pointerdown', (e) => {
      if (e.button !== 0) return;
      const b = box();
      drag = { x: e.clientX, y: e.clientY, bx: b.x, by: b.y, w: b.width, h: b.height,
               unit: 1 / svg.getScreenCTM().a, moved: false };
      svg.setPointerCapture(e.pointerId);
    });
    svg.addEventListener('pointermove', (e) => {
      if (!drag) return;
      const dx = e.clientX - drag.x, dy = e.clientY - drag.y;
      if (Math.abs(dx) + Math.abs(dy) > 3) drag.moved = true;
      if (drag.moved) setBox(svg, v, drag.bx - dx * drag.unit, drag.by - dy * drag.unit, drag.w, drag.h);
    });
    svg.addEventListener('pointerup', (e) => {
      const d = drag;
      drag = null;
      if (!d || d.moved) return;
      const b = pick(e);
      if (b >= 0) choose(b, false);
    });
    svg.addEventListener('pointercancel', () => { drag = null; });
    svg.addEventListener('mousemove', (e) => {
      const target = e.target;
      if (drag) return;
      if (indexOf.has(target)) {
        status.textContent = titleOf(indexOf.get(target));
      } else if (target.classList.contains('o') || target.classList.contains('lo')) {
        status.textContent = target.querySelector('title').textContent;
      } else if (runOf.has(target)) {
        const i = nearestIn(runOf.get(target), e);
        if (i < blockOf.length) status.textContent = titleOf(i);
      }
    });
  });
  byId('fit').addEventListener('click', fit);
  window.addEventListener('resize', decorateAll);
  // The printed sheet is to its stated scale: the whole drawing, the bars
  // and arrows as written for paper.
  window.addEventListener('beforeprint', () => {
    views.forEach((svg, v) => {
      svg.setAttribute('viewBox', fits[v]);
      svg.querySelector('.sb').innerHTML = bars[v];
      markers[v].setAttribute('markerWidth', arrows[v]);
      markers[v].setAttribute('markerHeight', arrows[v]);
    });
  });
  window.addEventListener('afterprint', decorateAll);

  // --- Layers, the text and the list of blocks not drawn -------------------
  const boxes = Array.from(document.querySelectorAll('#layers input[data-l]'));
  const hidden = byId('hidden');
  function hideLayers() {
    hidden.textContent = boxes.filter((b) => !b.checked)
      .map((b) => '.' + CSS.escape(b.dataset.l) + '{display:none}').join('\n');
  }
  boxes.forEach((b) => b.addEventListener('change', hideLayers));
  hideLayers();
  pre.addEventListener('click', (e) => {
    const b = blockAtPoint(e.clientX, e.clientY);
    if (b >= 0) choose(b, true);
  });
  listed.forEach((li) => li.addEventListener('click', () => choose(Number(li.dataset.b), false)));
  noted.forEach((li) => li.addEventListener('click', () => choose(Number(li.dataset.b), false, true)));
  decorateAll();
})();
