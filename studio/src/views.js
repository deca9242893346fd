// The three views of the drawing and the slider under them: drawn from
// the state's result, the layers hidden, the cursor's block lit and the
// slider's block the last drawn in full; in the compare mode the older
// path faint under it. The mouse wheel zooms about the
// pointer, dragging pans, a double click fits; a click on an element asks
// `act.goToBlock` for its block, a move of the slider `act.step`.
import { elementsOf } from './blocks.js';
import { fit, zoomAbout, pan, toWorld } from './view.js';
import { elementAt, viewBox } from './hit.js';
import { AXES, drawView, drawOverlay } from './plot.js';
import { t } from './texts.js';

const VIEWS = ['top', 'front', 'side'];

// The start point of settings, or 0,0,0 where it is not one.
function startPoint(settings) {
  const p = settings.start.split(',').map(Number);
  return p.length === 3 && p.every(Number.isFinite) ? p : [0, 0, 0];
}

function shownLayer(state) {
  const hidden = state.result.figures.layers.map((l) => state.ui.hidden.has(l.name));
  return (layer) => !hidden[layer];
}

export function createViews($, store, act) {
  const views = {}; // name → { figure, base, over, view, width, height }
  let fitPending = false; // the views to be fitted to the drawing once they are laid out
  // A program opened whose drawing has not come yet: the drawing shown
  // is the one before it, not to be fitted.
  let fitWaits = false;
  let drawnAny = false;
  let cutShown = store.state.settings.cut.cut;

  // Gives each view's canvases the size the view has on the page now, and
  // the names of those that changed: a page whose panels moved (a new
  // program's name in the bar, its lists) is drawn at its new size at once,
  // not drawn and then drawn again when the browser tells of the change.
  function sizeViews() {
    const resized = [];
    for (const name of VIEWS) {
      const v = views[name];
      const r = v.figure.getBoundingClientRect();
      if (r.width !== v.width || r.height !== v.height) {
        if (v.width === 0) fitPending = true;
        v.width = r.width;
        v.height = r.height;
        const ratio = window.devicePixelRatio || 1;
        for (const c of [v.base, v.over]) {
          c.width = Math.max(1, Math.round(r.width * ratio));
          c.height = Math.max(1, Math.round(r.height * ratio));
        }
        resized.push(name);
      }
    }
    return resized;
  }

  function fitAll(andRedraw = true) {
    const { result, settings } = store.state;
    const s = startPoint(settings);
    for (const name of VIEWS) {
      const v = views[name];
      if (!v.width) continue;
      const [u, w] = AXES[name];
      let box = result ? viewBox(result.elements, name) : null;
      box = box ? [Math.min(box[0], s[u]), Math.min(box[1], s[w]), Math.max(box[2], s[u]), Math.max(box[3], s[w])]
        : [s[u] - 10, s[w] - 10, s[u] + 10, s[w] + 10];
      v.view = fit(box, v.width, v.height, 16);
    }
    if (andRedraw) redraw();
  }

  function toolPlace(state) {
    const { result, ui } = state;
    if (result.blocks.count === 0) return null;
    const b = ui.step < 0 ? result.blocks.count - 1 : ui.step;
    const p = result.blocks.position;
    return [p[3 * b], p[3 * b + 1], p[3 * b + 2]];
  }

  function redraw(names = VIEWS, baseToo = true) {
    const state = store.state;
    const { result, ui } = state;
    if (!result) return;
    const lit = ui.cursorBlock >= 0 ? elementsOf(result.elements, ui.cursorBlock) : null;
    // The elements drawn in full: those up to the slider's block.
    const done = ui.step < 0 ? undefined : elementsOf(result.elements, ui.step)[1];
    const drawing = { result, shown: shownLayer(state), pixelRatio: window.devicePixelRatio || 1, done,
      showLeftOut: ui.showLeftOut, lit, block: ui.cursorBlock, tool: toolPlace(state),
      start: startPoint(state.settings),
      older: state.compare.on && state.compare.older ? state.compare.older.elements : null };
    for (const name of names) {
      const v = views[name];
      if (!v.width) continue;
      drawing.view = v.view;
      if (baseToo) drawView(v.base, name, drawing);
      drawOverlay(v.over, name, drawing);
      // The transform, for whoever drives the page.
      v.over.dataset.view = `${v.view.scale},${v.view.x},${v.view.y}`;
    }
  }

  // A view redrawn at the next frame, however many wheel turns and pointer
  // moves come before it.
  const soon = new Set();
  function redrawSoon(name) {
    if (!soon.size) {
      requestAnimationFrame(() => {
        const names = [...soon];
        soon.clear();
        redraw(names);
      });
    }
    soon.add(name);
  }

  function setUpView(name) {
    const figure = $(name);
    const v = { figure, base: figure.querySelector('.base'), over: figure.querySelector('.over'),
      view: { scale: 1, x: 0, y: 0 }, width: 0, height: 0 };
    views[name] = v;
    let drag = null;
    v.over.addEventListener('wheel', (e) => {
      e.preventDefault();
      const r = v.over.getBoundingClientRect();
      v.view = zoomAbout(v.view, e.clientX - r.left, e.clientY - r.top, Math.exp(-e.deltaY * 0.0015));
      redrawSoon(name);
    }, { passive: false });
    v.over.addEventListener('pointerdown', (e) => {
      drag = { x: e.clientX, y: e.clientY, moved: false };
      v.over.setPointerCapture(e.pointerId);
    });
    v.over.addEventListener('pointermove', (e) => {
      const r = v.over.getBoundingClientRect();
      const [wx, wy] = toWorld(v.view, e.clientX - r.left, e.clientY - r.top);
      const axes = { top: 'XY', front: 'XZ', side: 'YZ' }[name];
      $('at').textContent = `${axes[0]} ${wx.toFixed(2)}  ${axes[1]} ${wy.toFixed(2)}`;
      if (!drag) return;
      const dx = e.clientX - drag.x, dy = e.clientY - drag.y;
      if (!drag.moved && Math.hypot(dx, dy) < 4) return;
      drag.moved = true;
      drag.x = e.clientX;
      drag.y = e.clientY;
      v.view = pan(v.view, dx, dy);
      redrawSoon(name);
    });
    v.over.addEventListener('pointerup', (e) => {
      const wasDrag = drag && drag.moved;
      drag = null;
      const state = store.state;
      if (wasDrag || !state.result) return;
      const r = v.over.getBoundingClientRect();
      const hit = elementAt(state.result.elements, name, v.view, e.clientX - r.left, e.clientY - r.top, 6,
        shownLayer(state));
      if (hit >= 0) act.goToBlock(state.result.elements.block[hit]);
    });
    v.over.addEventListener('dblclick', () => fitAll());
  }

  function showStep(state) {
    const count = state.result ? state.result.blocks.count : 0;
    const b = state.ui.step < 0 ? count - 1 : state.ui.step;
    $('step').textContent = count ? t.block(b, count, state.result.blocks.line[b]) : '';
  }

  function setUpSteps() {
    const slider = $('slider');
    slider.addEventListener('input', () => act.step(Number(slider.value)));
    let playing = null;
    $('play').addEventListener('click', () => {
      if (playing) {
        clearInterval(playing);
        playing = null;
        $('play').textContent = t.play;
        return;
      }
      const { result, ui } = store.state;
      if (!result) return;
      const count = result.blocks.count;
      // At the settings' speed, in blocks a second, whatever the timer's
      // own pace.
      let at = ui.step < 0 ? 0 : ui.step;
      let last = performance.now();
      $('play').textContent = t.pause;
      playing = setInterval(() => {
        const now = performance.now();
        at = Math.min(count - 1, at + (store.state.settings.speed * (now - last)) / 1000);
        last = now;
        act.step(Math.floor(at));
        if (at >= count - 1) $('play').click();
      }, 30);
    });
    $('fit').addEventListener('click', () => fitAll());
  }

  for (const name of VIEWS) setUpView(name);
  setUpSteps();
  new ResizeObserver(() => {
    const resized = sizeViews();
    if (fitPending && !fitWaits && store.state.result) {
      fitPending = false;
      fitAll();
    }
    if (resized.length) redraw(resized);
  }).observe($('views'));

  store.listen((state, changed) => {
    // A program opened: fitted to its drawing once it is drawn.
    if (changed.has('document.opened')) fitPending = fitWaits = true;
    // The cut's view shown or gone: the views fitted to their new sizes.
    if (changed.has('settings.cut') && state.settings.cut.cut !== cutShown) {
      cutShown = state.settings.cut.cut;
      fitPending = true;
    }
    if (changed.has('result')) fitWaits = false;
    if (changed.has('result') || changed.has('ui.step')) {
      const count = state.result ? state.result.blocks.count : 0;
      const slider = $('slider');
      slider.max = String(Math.max(0, count - 1));
      slider.value = String(state.ui.step < 0 ? count - 1 : state.ui.step);
      showStep(state);
    }
    if (!state.result) return;
    if (changed.has('result')) {
      sizeViews();
      if (!drawnAny || fitPending) {
        drawnAny = true;
        fitPending = false;
        fitAll(false);
      }
      redraw();
    } else if (changed.has('ui.hidden') || changed.has('ui.showLeftOut') || changed.has('ui.step') ||
      changed.has('compare.older') || changed.has('compare.on')) {
      redraw();
    } else if (changed.has('ui.cursorBlock')) {
      redraw(VIEWS, false);
    }
  });

  return { fitAll, redraw };
}
