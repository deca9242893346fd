// The studio's layout on the plant's screens: at 800×600, 1024×768,
// 1366×768 and 1920×1080, with a program open whose notes, layers and blocks
// not drawn fill the information panel, a long name and the slider's
// longest text, and again with the pointer over a view (its coordinates
// shown): no box of the page's panels and controls overlaps another's
// (a box nested in another aside), nothing runs off the page, every control
// can be clicked (the element at its centre is itself or inside it, once
// its panel is scrolled to it), every button's text on one line, the
// slider's text whole, and the views' boxes the same whatever the readout
// and the slider's text say; and the editor's search panel opened, its
// controls inside the editor.
// A screenshot of each size and state is left in WORK_DIR, to be looked at.
//
// Usage: node layout_test.mjs GENERATE_PROGRAM PAGE WORK_DIR [chromium|firefox]
// Exit status 0 when every size passes, 1 when one fails, 77 (skipped) when
// the page, the browser or puppeteer-core is missing.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import assert from 'node:assert/strict';
import { skip, findDriver, launch, watch, local } from '../../tests/browser/harness.mjs';

const [generateProgram, pagePath, work] = process.argv.slice(2, 5).map((a) => path.resolve(a));
const browserName = process.argv[5] || 'chromium';
if (!fs.existsSync(pagePath)) {
  skip(`no ${pagePath}: build it with cmake --preset wasm && cmake --build --preset wasm (npm ci in studio/ first)`);
}
const { puppeteer, executablePath, why } = findDriver(import.meta.url, 'studio/', browserName);
if (why) skip(why);

fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
const slips = fs.readFileSync(path.join(path.dirname(new URL(import.meta.url).pathname), '..', '..', 'examples',
  'SLIPS.UP'));
// Blocks not drawn, many tools and a slider of six-figure block numbers.
const generated = path.join(work, 'generated.up');
execFileSync(generateProgram, ['2600000', '7', generated]);
const program = Buffer.concat([slips, fs.readFileSync(generated)]);
const name = 'ПРОГРАММА-ОБРАБОТКИ-КОРПУСА-РЕДУКТОРА-ВТОРОЙ-УСТАНОВ.UP';

const browser = await launch(puppeteer, executablePath, { browser: browserName, profile: path.join(work, 'profile') });
const errors = [];
const foreign = [];

// The boxes of the page's panels and controls as they show, each cut to the
// panels that scroll it: { id, box, parent ids } of those with any area.
function layout() {
  const panels = ['#bar', '#draft', 'main', '#editor', '#plot', '#views', '#top', '#front', '#side', '#cut', '#steps',
    '#info', '#summary', '#layers', '#foot', '#status', '#at'];
  const controls = 'button, input:not([type=file]), select, summary, #layers .row, #omitted li, #notes li, #name';
  const shown = (e) => e.checkVisibility ? e.checkVisibility({ visibilityProperty: true }) : e.offsetParent !== null;
  const elements = [...new Set([...panels.map((s) => document.querySelector(s)).filter(Boolean),
    ...document.querySelectorAll(controls)])].filter((e) => shown(e) && !e.closest('dialog, .cm-editor'));
  const label = (e) => e.id ? '#' + e.id : e.tagName.toLowerCase() + (e.textContent ? `«${e.textContent.trim()
    .slice(0, 24)}»` : '') + (e.parentElement.id ? ' in #' + e.parentElement.id : '');
  const cut = (e) => {
    let { left, top, right, bottom } = e.getBoundingClientRect();
    for (let a = e.parentElement; a; a = a.parentElement) {
      if (getComputedStyle(a).overflow === 'visible') continue;
      const r = a.getBoundingClientRect();
      left = Math.max(left, r.left); top = Math.max(top, r.top);
      right = Math.min(right, r.right); bottom = Math.min(bottom, r.bottom);
    }
    return { left, top, right, bottom };
  };
  const boxes = elements.map((e) => ({ e, label: label(e), box: cut(e) }))
    .filter(({ box }) => box.right - box.left > 0.5 && box.bottom - box.top > 0.5);
  const overlaps = [];
  for (let i = 0; i < boxes.length; ++i) {
    for (let j = i + 1; j < boxes.length; ++j) {
      const a = boxes[i], b = boxes[j];
      if (a.e.contains(b.e) || b.e.contains(a.e)) continue;
      const w = Math.min(a.box.right, b.box.right) - Math.max(a.box.left, b.box.left);
      const h = Math.min(a.box.bottom, b.box.bottom) - Math.max(a.box.top, b.box.top);
      if (w > 0.5 && h > 0.5) overlaps.push(`${a.label} and ${b.label} by ${w.toFixed(1)}×${h.toFixed(1)} px`);
    }
  }
  const off = boxes.filter(({ box }) => box.left < -0.5 || box.top < -0.5 || box.right > innerWidth + 0.5 ||
    box.bottom > innerHeight + 0.5).map(({ label }) => label);
  // A button's text wrapped shows as lines of different tops.
  const wrapped = [...document.querySelectorAll('button, summary')].filter(shown).filter((e) => {
    const range = document.createRange();
    range.selectNodeContents(e);
    return new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size > 1;
  }).map(label);
  const views = ['views', 'top', 'front', 'side', 'cut'].map((id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return [id, Math.round(r.left), Math.round(r.top), Math.round(r.width), Math.round(r.height)];
  });
  const step = document.getElementById('step');
  const stepCut = step.scrollWidth > step.clientWidth + 0.5 ? step.textContent : '';
  return { overlaps, off, wrapped, views, stepCut, page: [document.documentElement.scrollWidth,
    document.documentElement.scrollHeight] };
}

// The controls that the element at their centre does not belong to, each
// scrolled into its panel's sight first.
function covered() {
  const controls = [...document.querySelectorAll('button, input:not([type=file]), select, summary, #layers .row input,' +
    ' #omitted li, #notes li')].filter((e) => !e.closest('dialog, .cm-editor') &&
      (e.checkVisibility ? e.checkVisibility({ visibilityProperty: true }) : e.offsetParent !== null));
  const bad = [];
  for (const e of controls) {
    e.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const r = e.getBoundingClientRect();
    const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    if (!at || !(at === e || e.contains(at))) {
      bad.push(`${e.id || e.tagName.toLowerCase() + '«' + e.textContent.trim().slice(0, 24) + '»'} under ` +
        (at ? at.id || at.tagName.toLowerCase() + '.' + at.className : 'nothing'));
    }
  }
  document.getElementById('info').scrollTop = 0;
  return bad;
}

let failed = 0;
// Each size without the cut and with it (its view a fourth beside the top
// view, its panel's rows of tools).
const sizes = [[800, 600], [1024, 768], [1366, 768], [1920, 1080]];
for (const [width, height, cut] of [...sizes, ...sizes.map(([w, h]) => [w, h, true])]) {
  const size = `${width}x${height}${cut ? '-cut' : ''}`;
  const page = await browser.newPage();
  try {
    await watch(page, { errors, foreign, allowed: local, block: true });
    await page.setViewport({ width, height });
    await page.evaluateOnNewDocument((cut) => {
      // (Firefox refuses the storage of the blank page a tab starts with.)
      if (location.protocol === 'file:') {
        localStorage.setItem('trajecta-studio.settings', JSON.stringify({ start: '0,0,5', colourByTool: true,
          edition: 2, cut: { cut, diameter: '10', tools: {}, stock: '', resolution: '' } }));
      }
    }, !!cut);
    await page.goto('file://' + pagePath, { waitUntil: 'load', timeout: 60000 });
    await page.waitForFunction(() => window.trajecta);
    const empty = await page.evaluate(layout);
    await page.evaluate((b, n) => window.trajecta.open(Uint8Array.from(atob(b), (c) => c.charCodeAt(0)), n),
      program.toString('base64'), name);
    // The slider on its first block and back to the last: the longest text.
    await page.focus('#slider');
    await page.keyboard.press('Home');
    await page.keyboard.press('End');
    await page.evaluate(() => window.trajecta.settled());
    const counts = await page.evaluate(() => ['#layers .row', '#omitted li', '#notes li']
      .map((s) => document.querySelectorAll(s).length));
    assert.ok(counts.every((n) => n > 0), `layers, blocks not drawn and notes listed: ${counts}`);
    const opened = await page.evaluate(layout);
    await page.screenshot({ path: path.join(work, `${size}.png`) });
    // The pointer over the top view, then over the side view.
    const box = await (await page.$('#top .over')).boundingBox();
    await page.mouse.move(box.x + box.width / 3, box.y + box.height / 3);
    await page.waitForFunction(() => document.getElementById('at').textContent !== '');
    const side = await (await page.$('#side .over')).boundingBox();
    await page.mouse.move(side.x + side.width - 5, side.y + side.height - 5);
    const pointed = await page.evaluate(layout);
    await page.screenshot({ path: path.join(work, `${size}-pointer.png`) });
    const under = await page.evaluate(covered);
    // The search panel, opened by its key in the editor.
    await page.click('.cm-content');
    await page.keyboard.down('Control');
    await page.keyboard.press('f');
    await page.keyboard.up('Control');
    await page.waitForSelector('.cm-search input[name=search]');
    const search = await page.evaluate(() => {
      const editor = document.getElementById('editor').getBoundingClientRect();
      return [...document.querySelectorAll('.cm-search input, .cm-search button, .cm-search label')].flatMap((e) => {
        const r = e.getBoundingClientRect();
        const at = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
        const inside = r.left >= editor.left && r.right <= editor.right && r.top >= editor.top &&
          r.bottom <= editor.bottom;
        return inside && at && (at === e || e.contains(at)) ? [] : [`${e.name || e.textContent} at ` +
          [r.left, r.top, r.right, r.bottom].map(Math.round).join(',')];
      });
    });
    await page.screenshot({ path: path.join(work, `${size}-search.png`) });
    assert.deepEqual(search, [], 'the search panel\'s controls outside the editor or under something');
    for (const [state, l] of [['empty', empty], ['opened', opened], ['pointer over a view', pointed]]) {
      assert.deepEqual(l.overlaps, [], `${state}: boxes overlapping`);
      assert.deepEqual(l.off, [], `${state}: boxes off the page`);
      assert.deepEqual(l.page, [width, height], `${state}: the page's scrolling size`);
      assert.deepEqual(l.wrapped, [], `${state}: buttons wrapped`);
      assert.equal(l.stepCut, '', `${state}: the slider's text cut short`);
      assert.deepEqual(l.views, empty.views, `${state}: the views moved`);
    }
    assert.deepEqual(under, [], 'controls under something else');
    // Views large enough to work in.
    const [, , , w, h] = empty.views.find(([id]) => id === 'top');
    // With the cut the top view shares its row with the part.
    assert.ok(cut ? w >= 140 && h >= 110 : w >= 300 && h >= 240, `the top view ${w}×${h}`);
    if (cut) assert.equal(await page.$$eval('#tool-rows .row', (rs) => rs.length) > 0, true, 'the tools listed');
    for (const id of cut ? ['front', 'side', 'cut'] : ['front', 'side']) {
      const [, , , vw, vh] = empty.views.find(([v]) => v === id);
      assert.ok(vw >= 140 && vh >= 110, `the ${id} view ${vw}×${vh}`);
    }
    console.log(`ok   ${browserName} ${size}: views ${JSON.stringify(empty.views)}`);
  } catch (e) {
    ++failed;
    console.log(`FAIL ${browserName} ${size}\n${e.stack || e}`);
  } finally {
    await page.close();
  }
}
try {
  assert.deepEqual(foreign, [], 'requests leaving the page');
  assert.deepEqual(errors, [], 'script errors');
  console.log('ok   no request left the page, no script error');
} catch (e) {
  ++failed;
  console.log('FAIL ' + e.message + '\n' + JSON.stringify([foreign, errors], null, 1));
}
console.log(`screenshots in ${work}`);
await browser.close();
process.exit(failed ? 1 : 0);
