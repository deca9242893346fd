// The studio page in a real browser, as a programmer uses it: Debian's
// chromium or Firefox ESR, headless, driven by puppeteer-core (over the
// DevTools protocol and over WebDriver BiDi), the network blocked; every
// check the same in both. A
// program opened by the button and by a drop; typing that changes the
// figures to what trajecta's summary says of the edited text; the cursor's
// block lit in the drawing and a click on the drawing taking the cursor to
// its block; a layer hidden; the slider; every export byte for byte against
// trajecta's files; renumbering; a save unedited byte for byte, an edited
// one as typed, a character outside code page 866 refused with nothing
// written; a draft offered back after a reload; the compare mode (the
// older path faint, the gutter's marks, the list, live, off again); no
// request leaving the page and no script error.
//
// Usage: node browser_test.mjs TRAJECTA GENERATE_PROGRAM FIXTURES PAGE WORK_DIR [chromium|firefox]
// Exit status 0 when every case passes, 1 when one fails, 77 (skipped) when
// the page, the browser or puppeteer-core is missing.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import assert from 'node:assert/strict';
import { aciColour } from '../src/aci.js';
import { cutArguments, cutDefaults } from '../src/cut_settings.js';
import { skip, findDriver, launch, watch, local, runNative } from '../../tests/browser/harness.mjs';

const [trajecta, generateProgram, fixtures, pagePath, work] = process.argv.slice(2, 7).map((a) => path.resolve(a));
const browserName = process.argv[7] || 'chromium';
if (!fs.existsSync(pagePath)) {
  skip(`no ${pagePath}: build it with cmake --preset wasm && cmake --build --preset wasm (npm ci in studio/ first)`);
}
const { puppeteer, executablePath, why } = findDriver(import.meta.url, 'studio/', browserName);
if (why) skip(why);

fs.rmSync(work, { recursive: true, force: true });
const downloads = path.join(work, 'downloads');
fs.mkdirSync(downloads, { recursive: true });
const pageUrl = 'file://' + path.resolve(pagePath);

// The page is one file that names nothing outside itself.
const pageText = fs.readFileSync(pagePath, 'utf8');
assert.doesNotMatch(pageText, /<(script|link|img|iframe)[^>]+(src|href)=/i, 'the page loads nothing by name');

// trajecta's files and summary for `bytes` named `name` with `options`.
function native(name, bytes, options, formats = 'lsp,dxf,html') {
  const dir = fs.mkdtempSync(path.join(work, 'native-'));
  const file = path.join(dir, name);
  fs.writeFileSync(file, bytes);
  const args = ['-f', formats, '-e', String(options.edition ?? 2), '-s', options.start ?? '0,0,0'];
  if (options.colourByTool) args.push('-c');
  if (options.cut) args.push(...cutArguments(options.cut));
  const summary = runNative(trajecta, [...args, name], { cwd: dir }).stdout;
  const out = { summary, dir };
  for (const f of formats.split(',')) out[f] = fs.readFileSync(path.join(dir, name.replace(/\.[^.]*$/, '') + '.' + f));
  return out;
}
// The summary as the page shows it: the live pass writes no file.
const withoutFiles = (summary) => summary.split('\n').filter((l) => !/^ {2}записан файл /.test(l)).join('\n');

const browser = await launch(puppeteer, executablePath, {
  browser: browserName, profile: path.join(work, 'profile'), viewport: { width: 1400, height: 900 },
});
// Downloads go to `downloads`, unasked, in either browser.
const context = await browser.createBrowserContext({ downloadBehavior: { policy: 'allow', downloadPath: downloads } });

const errors = [];
const leaving = [];
// The page, with the network blocked, script errors and requests noted,
// downloads going to `downloads` and the file-saving interface standing in
// for a disk: what it writes is kept in window.saved.
async function openPage({ picker = true } = {}) {
  const page = await context.newPage();
  await watch(page, { errors, foreign: leaving, allowed: local, block: true });
  page.on('dialog', (d) => d.accept());
  await page.evaluateOnNewDocument((picker) => {
    window.saved = [];
    if (!picker) {
      delete window.showSaveFilePicker;
      return;
    }
    window.showSaveFilePicker = async ({ suggestedName }) => ({
      name: suggestedName,
      createWritable: async () => {
        const parts = [];
        return {
          write: async (bytes) => parts.push(...new Uint8Array(bytes)),
          close: async () => window.saved.push({ name: suggestedName, bytes: parts }),
        };
      },
    });
  }, picker);
  await page.goto(pageUrl, { waitUntil: 'load', timeout: 60000 });
  await page.waitForFunction(() => window.trajecta);
  await settle(page);
  return page;
}
const settle = (page) => page.evaluate(() => window.trajecta.settled());
const summaryOf = (page) => page.$eval('#summary', (e) => e.textContent);
const saved = (page) => page.evaluate(() => window.saved.map((s) => ({ name: s.name, bytes: s.bytes })));

// Sets the settings through their controls.
async function setSettings(page, { start, colourByTool, edition }) {
  await page.$eval('#start', (e, v) => { e.value = v; e.dispatchEvent(new Event('change')); }, start);
  await page.$eval('#colour', (e, v) => { if (e.checked !== v) e.click(); }, colourByTool);
  await page.select('#edition', String(edition));
  await settle(page);
}

// Waits for a download named `name` and gives its bytes.
async function downloaded(name) {
  const file = path.join(downloads, name);
  for (let k = 0; k < 200; ++k) {
    if (fs.existsSync(file)) {
      const bytes = fs.readFileSync(file);
      await new Promise((r) => setTimeout(r, 50));
      if (fs.readFileSync(file).equals(bytes)) {
        fs.rmSync(file);
        return bytes;
      }
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error('no download ' + name);
}

// The editor's cursor line, as its gutter lights it.
const cursorLine = (page) => page.$eval('.cm-activeLineGutter', (e) => Number(e.textContent));

// Puts the cursor at the end of line `n` (of a program short enough to be
// shown whole) by clicking on it and pressing End.
async function clickLine(page, n) {
  await (await page.$$('.cm-line'))[n - 1].click();
  await page.keyboard.press('End');
}

// The pixel of view `which` where the drawing's point (u, v) is.
async function screenPoint(page, which, u, v) {
  const [scale, x, y] = (await page.$eval(`#${which} .over`, (e) => e.dataset.view)).split(',').map(Number);
  return [x + u * scale, y - v * scale];
}
// The colour [r, g, b, a] of a canvas at a CSS pixel.
function pixel(page, which, layer, sx, sy) {
  return page.$eval(`#${which} .${layer}`, (c, sx, sy) => {
    const ratio = c.width / c.getBoundingClientRect().width;
    return Array.from(c.getContext('2d').getImageData(Math.round(sx * ratio), Math.round(sy * ratio), 1, 1).data);
  }, sx, sy);
}
// How many pixels of the canvas show the colour `rgb`, at any brightness
// (a line of one pixel between two rows of them is half as bright in each).
function countColour(page, which, layer, rgb) {
  return page.$eval(`#${which} .${layer}`, (c, rgb) => {
    const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const top = Math.max(...rgb);
    let n = 0;
    for (let k = 0; k < data.length; k += 4) {
      const bright = Math.max(data[k], data[k + 1], data[k + 2]);
      if (data[k + 3] < 200 || bright < 80) continue;
      const scale = bright / top;
      if ([0, 1, 2].every((i) => Math.abs(data[k + i] - rgb[i] * scale) < 24)) ++n;
    }
    return n;
  }, rgb);
}

const cases = [];
const check = (name, fn) => cases.push({ name, fn });

const worked = fs.readFileSync(path.join(fixtures, 'worked_example.up'));
const workedOptions = { start: '0,0,1.5', colourByTool: true, edition: 2 };

// A page with the worked example opened, and the engine's tables of it.
async function workedPage() {
  const page = await openPage();
  await setSettings(page, workedOptions);
  await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'PROG.UP'), Array.from(worked));
  const result = await page.evaluate(async (b, o) => {
    const r = await window.trajecta.convert(new Uint8Array(b), { name: 'PROG.UP', ...o, formats: [] });
    return { block: Array.from(r.elements.block), top: Array.from(r.elements.top),
      front: Array.from(r.elements.front), side: Array.from(r.elements.side), kind: Array.from(r.elements.kind),
      line: Array.from(r.blocks.line), position: Array.from(r.blocks.position) };
  }, Array.from(worked), workedOptions);
  return { page, result };
}

check('a program opened by the button shows trajecta\'s summary, and typing changes it as trajecta says', async () => {
  const page = await openPage();
  await setSettings(page, workedOptions);
  const file = path.join(work, 'PROG.UP');
  fs.writeFileSync(file, worked);
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open')]);
  await chooser.accept([file]);
  await page.waitForFunction(() => document.getElementById('name').textContent === 'PROG.UP');
  await settle(page);
  assert.equal(await summaryOf(page), withoutFiles(native('PROG.UP', worked, workedOptions).summary));
  // A move added at the end of the fourth block, and a block of a new tool.
  await clickLine(page, 4);
  await page.keyboard.type(' Y250');
  await page.keyboard.press('End');
  await clickLine(page, 6);
  await page.keyboard.type('\nN7 T3 X-500 Y-500\nN8 G3 X500 Y500 I500 J0');
  await settle(page);
  const edited = Buffer.from(await page.evaluate(() => Array.from(window.trajecta.program())));
  assert.equal(edited.toString('latin1'),
    worked.toString('latin1').replace('N4 G1 X1000', 'N4 G1 X1000 Y250')
      .replace('N6 X-2500', 'N6 X-2500\nN7 T3 X-500 Y-500\nN8 G3 X500 Y500 I500 J0'));
  const summary = native('PROG.UP', edited, workedOptions).summary;
  assert.equal(await summaryOf(page), withoutFiles(summary));
  // The layers' table has the summary's lengths.
  const rows = await page.$$eval('#layers .row', (rs) => rs.map((r) => Array.from(r.children).slice(1)
    .map((cell) => cell.textContent.trim())));
  const layers = [...summary.matchAll(/^ {2}слой (\S+): линий (\d+), дуг (\d+), длина пути (\S+) мм$/gm)]
    .map((m) => m.slice(1));
  assert.deepEqual(rows, layers);
  await page.close();
});

check('the tools\' colours are the preview page\'s', async () => {
  // Each tool change followed by a move drawn in its layer.
  const text = Array.from({ length: 99 }, (_, k) => `N${2 * k + 1} T${k + 1} X100\nN${2 * k + 2} Y${k % 2 ? -50 : 50}\n`)
    .join('');
  const options = { start: '0,0,0', colourByTool: true, edition: 2 };
  const want = native('TOOLS.UP', Buffer.from(text), options, 'html');
  const classes = new Map([...want.html.toString('utf8').matchAll(/\.c(\d+)\{stroke:#([0-9a-f]{6})/g)]
    .map((m) => [Number(m[1]), m[2]]));
  for (let c = 1; c <= 99; ++c) assert.equal(aciColour(c).toString(16).padStart(6, '0'), classes.get(c), `colour ${c}`);
  const page = await openPage();
  await setSettings(page, options);
  await page.evaluate((t) => window.trajecta.open(new TextEncoder().encode(t), 'TOOLS.UP'), text);
  const swatches = await page.$$eval('#layers .row', (rs) => rs.map((r) => [r.children[1].textContent.trim(),
    getComputedStyle(r.querySelector('.sw')).color.match(/\d+/g).map(Number)]));
  assert.equal(swatches.length, 99);
  for (const [layer, rgb] of swatches) {
    const tool = Number(/^t(\d+)_/.exec(layer)[1]);
    assert.equal(rgb.map((v) => v.toString(16).padStart(2, '0')).join(''), classes.get(tool), layer);
  }
  await page.close();
});

check('a program dropped on the page is opened', async () => {
  const page = await openPage();
  const program = path.join(work, 'dropped.up');
  execFileSync(generateProgram, ['30000', '7', program]);
  const bytes = fs.readFileSync(program);
  await page.evaluate((bytes) => {
    const data = new DataTransfer();
    data.items.add(new File([new Uint8Array(bytes)], 'DROP.UP'));
    for (const type of ['dragenter', 'dragover', 'drop']) {
      document.getElementById('editor').dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true,
        cancelable: true }));
    }
  }, Array.from(bytes));
  await page.waitForFunction(() => document.getElementById('name').textContent === 'DROP.UP');
  await settle(page);
  const options = await page.evaluate(() => JSON.parse(localStorage.getItem('trajecta-studio.settings'))) ?? {};
  const summary = native('DROP.UP', bytes, options).summary;
  assert.equal(await summaryOf(page), withoutFiles(summary));
  // The blocks not drawn listed as the summary has them.
  const omitted = [...summary.matchAll(/^ {2}не начерчен (кадр N.*)$/gm)].map((m) => m[1]);
  assert.ok(omitted.length > 0);
  assert.deepEqual(await page.$$eval('#omitted li', (lis) => lis.map((li) => li.textContent)), omitted);
  assert.equal(await page.$eval('#drop', (e) => e.hidden), true);
  await page.close();
});

check('a large program converted in the engine\'s worker, edits and all', async () => {
  const page = await openPage();
  const program = path.join(work, 'large.up');
  execFileSync(generateProgram, ['3500000', '11', program]);
  const bytes = fs.readFileSync(program);
  const options = { start: '0,0,0', colourByTool: true, edition: 2 };
  await setSettings(page, options);
  await page.evaluate((b) => window.trajecta.open(Uint8Array.from(atob(b), (c) => c.charCodeAt(0)), 'LARGE.UP'),
    bytes.toString('base64'));
  assert.equal(page.workers().length, 1, 'the engine\'s worker');
  assert.equal(await summaryOf(page), withoutFiles(native('LARGE.UP', bytes, options).summary));
  await clickLine(page, 3);
  await page.keyboard.type(' X-1234');
  await settle(page);
  const edited = Buffer.from(await page.evaluate(() => {
    const bytes = window.trajecta.program();
    let text = '';
    for (let k = 0; k < bytes.length; k += 0x8000) text += String.fromCharCode(...bytes.subarray(k, k + 0x8000));
    return btoa(text);
  }), 'base64');
  assert.notDeepEqual(edited, bytes);
  assert.equal(await summaryOf(page), withoutFiles(native('LARGE.UP', edited, options).summary));
  // Compared, in the worker too, as trajecta --compare compares them.
  await page.click('#compare');
  await page.evaluate(async () => {
    await window.trajecta.settled();
    await window.trajecta.compared();
  });
  const dir = fs.mkdtempSync(path.join(work, 'large-compare-'));
  fs.writeFileSync(path.join(dir, 'OLD.UP'), bytes);
  fs.writeFileSync(path.join(dir, 'NEW.UP'), edited);
  const report = runNative(trajecta, ['-c', '--compare', 'OLD.UP', 'NEW.UP'], { cwd: dir, mayFail: true }).stdout;
  // The second X is passed over: a note gained, the path the same.
  assert.match(report, /^ {2}различий в кадрах: 0\n {2}пути одинаковы\n {2}замечание появилось: строка 3,/m);
  assert.deepEqual(await page.$$eval('#compare-list li', (lis) => lis.map((li) => li.textContent)),
    report.split('\n').filter((l) => /^ {2}(пути одинаковы|замечание (появилось|исчезло): )/.test(l))
      .map((l) => l.slice(2)));
  await page.close();
});

check('the cursor\'s block is lit in every view; a click on an element takes the cursor to its block', async () => {
  const { page, result } = await workedPage();
  for (const e of [0, 3, result.block.length - 1]) {
    const b = result.block[e];
    if (result.kind[e] !== 0) continue;
    await clickLine(page, result.line[b]);
    await page.waitForFunction((b) => document.body.dataset.block === String(b), {}, b);
    for (const which of ['top', 'front', 'side']) {
      const p = result[which];
      if (Math.hypot(p[4 * e] - p[4 * e + 2], p[4 * e + 1] - p[4 * e + 3]) < 1) continue; // seen end on
      const [sx, sy] = await screenPoint(page, which, (p[4 * e] + p[4 * e + 2]) / 2, (p[4 * e + 1] + p[4 * e + 3]) / 2);
      const [r, g, bl, a] = await pixel(page, which, 'over', sx, sy);
      assert.ok(a > 200 && r > 230 && g > 230 && bl > 230, `element ${e} lit in the ${which} view: ${[r, g, bl, a]}`);
    }
  }
  // Element to cursor: a click on the middle of each line of the top view
  // takes the cursor to its block, or to that of another element drawn
  // through the same point.
  const through = (e, u, v) => {
    const [x0, y0, x1, y1] = result.top.slice(4 * e, 4 * e + 4);
    const length = Math.hypot(x1 - x0, y1 - y0);
    return result.kind[e] === 0 && length > 0 &&
      Math.abs((x1 - x0) * (v - y0) - (y1 - y0) * (u - x0)) / length < 0.01;
  };
  for (let e = 0; e < result.block.length; ++e) {
    if (result.kind[e] !== 0) continue;
    const u = (result.top[4 * e] + result.top[4 * e + 2]) / 2, v = (result.top[4 * e + 1] + result.top[4 * e + 3]) / 2;
    const [sx, sy] = await screenPoint(page, 'top', u, v);
    const box = await (await page.$('#top .over')).boundingBox();
    await page.mouse.click(box.x + sx, box.y + sy);
    const lines = result.block.map((b, k) => (through(k, u, v) ? result.line[b] : -1)).filter((l) => l > 0);
    assert.ok(lines.includes(await cursorLine(page)), `element ${e} clicked: line ${await cursorLine(page)}`);
  }
  await page.close();
});

check('the reader\'s notes are listed as the summary has them and marked in the text, their text on hover', async () => {
  const slips = fs.readFileSync(path.join(fixtures, '..', '..', 'examples', 'SLIPS.UP'));
  const options = { start: '0,0,5', colourByTool: true, edition: 2 };
  const page = await openPage();
  await setSettings(page, options);
  await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'SLIPS.UP'), Array.from(slips));
  const summary = native('SLIPS.UP', slips, options).summary;
  const noted = [...summary.matchAll(/^ {2}замечание: (.*)$/gm)].map((m) => m[1]);
  const listed = await page.$$eval('#notes li', (lis) => lis.map((li) => li.textContent));
  assert.deepEqual(listed.slice(0, noted.length), noted);
  // Each mark tells its note when the pointer rests on it.
  const marks = await page.$$('.cm-note');
  assert.ok(marks.length >= Math.min(noted.length, 1), 'the notes marked in the text');
  for (const mark of marks) {
    await mark.hover();
    const text = await page.waitForSelector('.cm-note-text').then((e) => e.evaluate((d) => d.textContent));
    assert.ok(listed.some((l) => text.split('\n').some((t) => l.endsWith(': ' + t))), `a mark's text: ${text}`);
    await page.mouse.move(5, 5);
    await page.waitForFunction(() => !document.querySelector('.cm-note-text'));
  }
  // A note in the list takes the cursor to its place.
  const lines = [...summary.matchAll(/^ {2}замечание: строка (\d+)/gm)].map((m) => Number(m[1]));
  if (lines.length) {
    await page.click('#notes li:last-of-type');
    assert.equal(await cursorLine(page), lines[lines.length - 1]);
  }
  await page.close();
});

check('a layer hidden by its check box is not drawn, and comes back', async () => {
  const page = await openPage();
  await setSettings(page, workedOptions);
  await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'PROG.UP'), Array.from(worked));
  const colour = await page.$$eval('#layers .row', (rs) =>
    getComputedStyle(rs[rs.length - 1].querySelector('.sw')).color.match(/\d+/g).map(Number));
  const before = await countColour(page, 'top', 'base', colour);
  assert.ok(before > 20, 'the last layer is drawn');
  await page.$$eval('#layers .row input', (boxes) => boxes[boxes.length - 1].click());
  assert.equal(await countColour(page, 'top', 'base', colour), 0);
  await page.$$eval('#layers .row input', (boxes) => boxes[boxes.length - 1].click());
  assert.equal(await countColour(page, 'top', 'base', colour), before);
  await page.close();
});

check('the wheel zooms about the pointer, dragging pans, a double click fits', async () => {
  const page = await openPage();
  await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'PROG.UP'), Array.from(worked));
  const view = async () => (await page.$eval('#top .over', (e) => e.dataset.view)).split(',').map(Number);
  const world = ([scale, x, y], sx, sy) => [(sx - x) / scale, (y - sy) / scale];
  const box = await (await page.$('#top .over')).boundingBox();
  const fitted = await view();
  await page.mouse.move(box.x + 100, box.y + 150);
  await page.mouse.wheel({ deltaY: -300 });
  await page.waitForFunction((v) => document.querySelector('#top .over').dataset.view !== v, {}, fitted.join(','));
  const zoomed = await view();
  assert.ok(zoomed[0] > fitted[0] * 1.2, 'zoomed in');
  // The drawing's point under the pointer stays under it (to the pixel the
  // pointer's place is rounded to).
  const [u0, v0] = world(fitted, 100, 150), [u1, v1] = world(zoomed, 100, 150);
  assert.ok(Math.hypot(u1 - u0, v1 - v0) * zoomed[0] < 1, `the same point: ${[u0, v0]} and ${[u1, v1]}`);
  await page.mouse.down();
  await page.mouse.move(box.x + 160, box.y + 110, { steps: 4 });
  await page.mouse.up();
  await page.waitForFunction((v) => document.querySelector('#top .over').dataset.view !== v, {}, zoomed.join(','));
  const panned = await view();
  assert.deepEqual([panned[0], Math.round(panned[1] - zoomed[1]), Math.round(panned[2] - zoomed[2])], [zoomed[0], 60, -40]);
  // Two clicks, the second a double click (a single press said to be the
  // second click gives a double click in chromium only).
  await page.mouse.click(box.x + 10, box.y + 10, { count: 2 });
  assert.deepEqual(await view(), fitted);
  await page.close();
});

check('the slider puts the tool where the reader stands after its block', async () => {
  const { page, result: { position: positions } } = await workedPage();
  const count = positions.length / 3;
  await page.focus('#slider');
  await page.keyboard.press('Home');
  for (let b = 0; b < count; ++b) {
    if (b > 0) await page.keyboard.press('ArrowRight');
    assert.match(await page.$eval('#step', (e) => e.textContent), new RegExp(`^кадр ${b + 1} из ${count}`));
    const [sx, sy] = await screenPoint(page, 'top', positions[3 * b], positions[3 * b + 1]);
    const [tr, tg, tb, ta] = await pixel(page, 'top', 'over', sx, sy - 9);
    assert.ok(ta > 200 && tr > 240 && tg > 180 && tb < 90, `the tool after block ${b}: ${[tr, tg, tb, ta]}`);
  }
  // Played to the end.
  await page.keyboard.press('Home');
  await page.click('#play');
  await page.waitForFunction((n) => document.getElementById('step').textContent.startsWith(`кадр ${n} из`), {}, count);
  await page.close();
});

check('every export is byte for byte trajecta\'s file, with the settings in force', async () => {
  const page = await openPage({ picker: false });
  const program = path.join(work, 'export.up');
  execFileSync(generateProgram, ['20000', '3', program]);
  const bytes = fs.readFileSync(program);
  for (const options of [workedOptions, { start: '-12.5,3,100', colourByTool: false, edition: 1 }]) {
    await setSettings(page, options);
    await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'ДЕТАЛЬ.UP'), Array.from(bytes));
    const want = native('ДЕТАЛЬ.UP', bytes, options);
    for (const format of ['lsp', 'dxf', 'html']) {
      await page.click('#export-' + format);
      assert.ok((await downloaded('ДЕТАЛЬ.' + format)).equals(want[format]), `${format} with ${JSON.stringify(options)}`);
    }
  }
  await page.close();
});

// Sets the cut's settings through its panel: `cut` of the settings and
// each tool's { diameter, cornerRadius } by its row.
async function setCut(page, { cut, stock, resolution, diameter, tools = {} }) {
  await page.$eval('#cut-on', (e, v) => { if (e.checked !== v) e.click(); }, cut);
  for (const [id, v] of [['stock', stock], ['resolution', resolution], ['tool-default', diameter]]) {
    await page.$eval('#' + id, (e, v) => { e.value = v; e.dispatchEvent(new Event('change')); }, v);
  }
  await settle(page);
  for (const [tool, { diameter, cornerRadius }] of Object.entries(tools)) {
    await page.$eval(`#tool-rows .row[data-tool="${tool}"]`, (row, d, r) => {
      const [di, ri] = row.querySelectorAll('input');
      di.value = d;
      ri.value = r;
      di.dispatchEvent(new Event('change'));
      ri.dispatchEvent(new Event('change'));
    }, diameter, cornerRadius);
    await settle(page);
  }
}

check('the cut: the program\'s tools listed, an edit of one cuts as trajecta -t does, the STL byte for byte', async () => {
  const page = await openPage({ picker: false });
  await setSettings(page, workedOptions);
  const text = worked.toString('latin1') + 'N7 T3 G1 Z-300\nN8 X-1500 Y-800\n';
  const bytes = Buffer.from(text, 'latin1');
  await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'ДЕТАЛЬ.UP'), Array.from(bytes));
  assert.equal(await page.$$eval('#tool-rows .row', (rs) => rs.length), 0, 'no tools listed before the cut');
  let cut = { ...cutDefaults, cut: true, diameter: '8' };
  await setCut(page, cut);
  let want = native('ДЕТАЛЬ.UP', bytes, { ...workedOptions, cut }, 'stl');
  const tools = [...want.summary.matchAll(/^ *фреза T(\d+), диаметр 8\.00 мм/gm)].map((m) => m[1]);
  assert.ok(tools.length >= 2, want.summary);
  assert.deepEqual(await page.$$eval('#tool-rows .row', (rs) => rs.map((r) => r.dataset.tool)), tools);
  assert.equal(await summaryOf(page), withoutFiles(want.summary));
  // One tool a ball end, another a bull nose, on a stock of its own.
  cut = { ...cut, stock: '-40,-30,-6,30,30,0', resolution: '0.2',
    tools: { [tools[0]]: { diameter: '6', cornerRadius: '3' }, 3: { diameter: '4', cornerRadius: '0.5' } } };
  await setCut(page, cut);
  want = native('ДЕТАЛЬ.UP', bytes, { ...workedOptions, cut }, 'stl');
  assert.match(want.summary, new RegExp(`фреза T${tools[0]}, диаметр 6\\.00 мм, радиус угла 3\\.00 мм`));
  assert.equal(await summaryOf(page), withoutFiles(want.summary));
  const notes = [...want.summary.matchAll(/^ *замечание: /gm)].length;
  assert.equal(await page.$eval('#notes-count', (e) => Number(e.textContent)), notes);
  await page.click('#export-stl');
  assert.ok((await downloaded('ДЕТАЛЬ.stl')).equals(want.stl), 'the STL');
  // Kept with the settings.
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.trajecta);
  await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'ДЕТАЛЬ.UP'), Array.from(bytes));
  assert.equal(await page.$eval('#cut-on', (e) => e.checked), true);
  assert.equal(await page.$eval('#stock', (e) => e.value), cut.stock);
  assert.equal(await page.$eval(`#tool-rows .row[data-tool="${tools[0]}"] .diameter`, (e) => e.value), '6');
  assert.equal(await summaryOf(page), withoutFiles(want.summary));
  // Off again: no cut, no STL.
  await setCut(page, { ...cut, cut: false });
  assert.equal(await summaryOf(page), withoutFiles(native('ДЕТАЛЬ.UP', bytes, workedOptions).summary));
  assert.equal(await page.$eval('#export-stl', (e) => e.disabled), true);
  await page.close();
});

// The cut's view's canvas in sight: how many of its pixels are lit, how
// many in the stock's grey, in the deep blue and in the path's yellow, and
// a sum that changes with the picture.
function cutPicture(page) {
  return page.evaluate(() => {
    const c = [...document.querySelectorAll('#cut canvas')].find((e) => !e.hidden);
    const copy = document.createElement('canvas');
    copy.width = c.width;
    copy.height = c.height;
    const ctx = copy.getContext('2d');
    ctx.drawImage(c, 0, 0);
    const data = ctx.getImageData(0, 0, c.width, c.height).data;
    const out = { pixels: c.width * c.height, lit: 0, grey: 0, blue: 0, yellow: 0, sum: 0 };
    for (let k = 0; k < data.length; k += 4) {
      const [r, g, b] = [data[k], data[k + 1], data[k + 2]];
      out.sum = (out.sum * 31 + r * 7 + g * 3 + b) % 1000000007;
      if (r + g + b < 30) continue;
      ++out.lit;
      if (Math.abs(r - g) < 16 && r > 120 && b < r) ++out.grey;
      if (b > r + 50 && b > g) ++out.blue;
      if (r > 200 && g > 160 && b < 90) ++out.yellow;
    }
    return out;
  });
}

check('the cut\'s view: the part in three dimensions where WebGL is, turned and zoomed; else its relief', async () => {
  // Headless chromium draws WebGL only with SwiftShader: a browser of its
  // own for this case, the others' without it.
  const withGl = browserName === 'chromium' ? await launch(puppeteer, executablePath, { browser: browserName,
    profile: path.join(work, 'profile-webgl'), viewport: { width: 1400, height: 900 }, webgl: true }) : null;
  let page;
  if (withGl) {
    page = await withGl.newPage();
    await watch(page, { errors, foreign: leaving, allowed: local, block: true });
    await page.goto(pageUrl, { waitUntil: 'load', timeout: 60000 });
    await page.waitForFunction(() => window.trajecta);
  } else {
    page = await openPage();
  }
  const pocket = fs.readFileSync(path.join(fixtures, '..', '..', 'examples', 'POCKET.UP'));
  await setSettings(page, { start: '0,0,0', colourByTool: false, edition: 2 });
  await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'POCKET.UP'), Array.from(pocket));
  // The tool set here whatever an earlier case kept.
  const cut = { ...cutDefaults, cut: true, diameter: '10', tools: { 3: { diameter: '10', cornerRadius: '0' } } };
  await setCut(page, cut);
  const drawn = () => page.$eval('#cut', (e) => Number(e.dataset.drawn || 0));
  // Drawn, and (in three dimensions) drawn again finer once the edits pause.
  const final = () => page.waitForFunction(() => document.getElementById('cut').dataset.final === '1');
  await final();
  const mode = await page.$eval('#cut', (e) => e.dataset.mode);
  assert.equal(mode, withGl ? 'solid' : 'relief');
  const first = await cutPicture(page);
  await page.screenshot({ path: path.join(work, `cut-${browserName}-${mode}.png`) });
  assert.ok(first.lit > first.pixels * 0.1, `the part drawn: ${JSON.stringify(first)}`);
  assert.ok(first.grey > first.pixels * 0.01 && first.blue > first.pixels * 0.05, `coloured by depth: ${JSON.stringify(first)}`);
  assert.equal(first.yellow, 0, 'no path');
  const box = await page.$eval('#cut', (e) => { const r = e.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; });
  const [cx, cy] = [box[0] + box[2] / 2, box[1] + box[3] / 2];
  if (withGl) {
    // Turned by a drag.
    let n = await drawn();
    await page.mouse.move(cx, cy);
    await page.mouse.down();
    await page.mouse.move(cx + 90, cy + 40, { steps: 6 });
    await page.mouse.up();
    await page.waitForFunction((n) => Number(document.getElementById('cut').dataset.drawn) > n, {}, n);
    const turned = await cutPicture(page);
    assert.notEqual(turned.sum, first.sum, 'the picture turned');
    assert.ok(turned.lit > turned.pixels * 0.1);
    await page.screenshot({ path: path.join(work, `cut-${browserName}-turned.png`) });
  }
  // Zoomed about the pointer: the view's scale grows, the pixel under it
  // keeps its place (x + u * scale the same for the point there).
  let n = await drawn();
  const before = (await page.$eval('#cut', (e) => e.dataset.view)).split(',').map(Number);
  const ratio = await page.evaluate(() => window.devicePixelRatio || 1);
  const [px, py] = [Math.round(cx - box[2] / 5), Math.round(cy + box[3] / 6)];
  await page.mouse.move(px, py);
  await page.mouse.wheel({ deltaY: -300 });
  await page.waitForFunction((n) => Number(document.getElementById('cut').dataset.drawn) > n, {}, n);
  const after = (await page.$eval('#cut', (e) => e.dataset.view)).split(',').map(Number);
  assert.ok(after[0] > before[0] * 1.2, `zoomed: ${before} to ${after}`);
  const sx = (px - box[0]) * ratio, sy = (py - box[1]) * ratio;
  assert.ok(Math.abs((sx - before[1]) / before[0] - (sx - after[1]) / after[0]) < 1e-6, `about the pointer, x: ${[sx, sy, before, after]}`);
  assert.ok(Math.abs((sy - before[2]) / before[0] - (sy - after[2]) / after[0]) < 1e-6, 'about the pointer, y');
  // The path over it.
  n = await drawn();
  await page.click('#cut-path');
  await page.waitForFunction((n) => Number(document.getElementById('cut').dataset.drawn) > n, {}, n);
  assert.ok((await cutPicture(page)).yellow > 100, 'the path drawn over the part');
  await page.screenshot({ path: path.join(work, `cut-${browserName}-${mode}-path.png`) });
  // An edit cut again.
  n = await drawn();
  await clickLine(page, 4);
  await page.keyboard.type(' Y500');
  await settle(page);
  const edited = Buffer.from(await page.evaluate(() => Array.from(window.trajecta.program())));
  assert.equal(await summaryOf(page), withoutFiles(native('POCKET.UP', edited, { start: '0,0,0', cut }, 'lsp').summary));
  await page.waitForFunction((n) => Number(document.getElementById('cut').dataset.drawn) > n, {}, n);
  await final();
  // The cases after this one without the cut.
  await setCut(page, { ...cut, cut: false });
  await page.close();
  if (withGl) await withGl.close();
});

check('search and replace, and undo', async () => {
  const page = await openPage();
  await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'PROG.UP'), Array.from(worked));
  await clickLine(page, 1);
  await page.keyboard.down('Control');
  await page.keyboard.press('f');
  await page.keyboard.up('Control');
  await page.waitForSelector('.cm-search input[name=search]');
  assert.equal(await page.$eval('.cm-search input[name=search]', (e) => e.placeholder), 'Найти');
  await page.type('.cm-search input[name=search]', 'X1000');
  await page.type('.cm-search input[name=replace]', 'X1200');
  await page.click('.cm-search button[name=replaceAll]');
  await settle(page);
  const program = async () => Buffer.from(await page.evaluate(() => Array.from(window.trajecta.program()))).toString('latin1');
  assert.equal(await program(), worked.toString('latin1').replaceAll('X1000', 'X1200'));
  await page.focus('.cm-content');
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  await settle(page);
  assert.equal(await program(), worked.toString('latin1'));
  await page.close();
});

check('renumbering changes the N words only', async () => {
  const page = await openPage();
  const text = '% T\r\nN5 G1 X100\r\nY5\r\nN7 X-100 ; N8\r\n';
  await page.evaluate((t) => window.trajecta.open(new TextEncoder().encode(t), 'R.UP'), text);
  await page.click('#renumber-box summary');
  await page.$eval('#renumber-first', (e) => { e.value = '10'; });
  await page.$eval('#renumber-step', (e) => { e.value = '5'; });
  await page.click('#renumber button');
  await settle(page);
  const bytes = Buffer.from(await page.evaluate(() => Array.from(window.trajecta.program())));
  assert.equal(bytes.toString('latin1'), '% T\r\nN10 G1 X100\r\nY5\r\nN15 X-100 ; N8\r\n');
  await page.close();
});

check('saving: unedited the same bytes, edited as typed, a character outside code page 866 refused', async () => {
  // Code page 866 letters, CR LF line ends, a NUL, a lone CR and a Ctrl+Z.
  const stored = Buffer.concat([Buffer.from('N1 X100 ; '), Buffer.from([0x84, 0xa5, 0xe2, 0xa0, 0xab, 0xec]),
    Buffer.from('\r\nN2 Y\x0050\r\nN3 Z5\rZ6\r\nN4 X1\x1a\r\n', 'latin1')]);
  const page = await openPage();
  await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'S.UP'), Array.from(stored));
  assert.deepEqual(await page.$$eval('.cm-caret', (es) => es.map((e) => e.textContent)), ['^@', '^M', '^Z']);
  assert.match(await page.$eval('.cm-line', (e) => e.textContent), /Деталь/);
  await page.keyboard.down('Control');
  await page.keyboard.press('s');
  await page.keyboard.up('Control');
  await page.waitForFunction(() => window.saved.length === 1);
  let s = await saved(page);
  assert.equal(s[0].name, 'S.UP');
  assert.ok(Buffer.from(s[0].bytes).equals(stored), 'unedited');
  await clickLine(page, 2);
  await page.keyboard.type(' Ж');
  await page.keyboard.press('Enter');
  await page.keyboard.type('N2.5');
  await page.click('#save');
  await page.waitForFunction(() => window.saved.length === 2);
  s = await saved(page);
  const edited = Buffer.concat([stored.subarray(0, stored.indexOf('\r\nN3')), Buffer.from([0x20, 0x86]),
    Buffer.from('\r\nN2.5'), stored.subarray(stored.indexOf('\r\nN3'))]);
  assert.ok(Buffer.from(s[1].bytes).equals(edited), 'edited: ' + Buffer.from(s[1].bytes).toString('latin1'));
  // What the live pass converted is what was saved.
  const settings = await page.evaluate(() => JSON.parse(localStorage.getItem('trajecta-studio.settings'))) ?? {};
  await settle(page);
  assert.equal(await summaryOf(page), withoutFiles(native('S.UP', edited, settings).summary));
  assert.equal(await page.$eval('#dirty', (e) => e.textContent), '');
  await clickLine(page, 3);
  await page.keyboard.type('€');
  await page.click('#save');
  await page.waitForFunction(() => document.getElementById('status').classList.contains('error'));
  assert.equal(await page.$eval('#status', (e) => e.textContent),
    'Файл не записан: символа «€» нет в кодовой странице 866 (строка 3, столбец 5)');
  assert.equal((await saved(page)).length, 2, 'nothing written');
  // Ctrl+S in the editor saves once.
  await clickLine(page, 3);
  await page.keyboard.press('End');
  await page.keyboard.press('Backspace');
  await page.keyboard.down('Control');
  await page.keyboard.press('s');
  await page.keyboard.up('Control');
  await page.waitForFunction(() => window.saved.length >= 3);
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.equal((await saved(page)).length, 3, 'one save a key');
  await page.close();
  // Without the file-saving interface, a download.
  const plain = await openPage({ picker: false });
  await plain.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'S.UP'), Array.from(stored));
  await plain.click('#save');
  assert.ok((await downloaded('S.UP')).equals(stored), 'downloaded unedited');
  await plain.close();
});

check('unsaved text is offered back after the page is closed', async () => {
  const page = await openPage();
  await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'D.UP'), Array.from(worked));
  await clickLine(page, 1);
  await page.keyboard.type(' Z-100');
  await settle(page);
  // The draft is kept once the typing pauses.
  await page.waitForFunction(() => Object.keys(localStorage).some((k) => k.startsWith('trajecta-studio.draft/') &&
    localStorage.getItem(k).includes('Z-100')));
  const text = await page.evaluate(() => new TextDecoder('latin1').decode(window.trajecta.program()));
  // Leaving asks first (the dialog is accepted); the draft stays.
  let asked = false;
  page.once('dialog', (d) => { asked = d.type() === 'beforeunload'; });
  await page.goto('about:blank');
  assert.ok(asked, 'leaving with unsaved edits asks');
  await page.goto(pageUrl, { waitUntil: 'load' });
  await page.waitForFunction(() => !document.getElementById('draft').hidden);
  assert.match(await page.$eval('#draft-text', (e) => e.textContent), /D\.UP/);
  await page.click('#draft-restore');
  await settle(page);
  assert.equal(await page.evaluate(() => new TextDecoder('latin1').decode(window.trajecta.program())), text);
  assert.equal(await page.$eval('#name', (e) => e.textContent), 'D.UP');
  // The settings are kept for the next opening too.
  await setSettings(page, { start: '1,2,3', colourByTool: true, edition: 1 });
  await page.reload({ waitUntil: 'load' });
  assert.deepEqual(await page.evaluate(() => [document.getElementById('start').value,
    document.getElementById('colour').checked, document.getElementById('edition').value]), ['1,2,3', true, '1']);
  // Discarded, it is not offered again.
  await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('trajecta-studio.draft/'))
    .forEach((k) => localStorage.removeItem(k)));
  await page.close();
});

check('a bad start point is refused with trajecta\'s message, the last drawing kept', async () => {
  const { page } = await workedPage();
  const summary = await summaryOf(page);
  await page.$eval('#start', (e) => { e.value = '1,2'; e.dispatchEvent(new Event('change')); });
  await settle(page);
  let message = '';
  try {
    execFileSync(trajecta, ['-s', '1,2', '-f', 'lsp', path.join(fixtures, 'worked_example.up')], { stdio: 'pipe' });
  } catch (e) {
    message = e.stderr.toString('utf8');
  }
  const shown = await page.$eval('#status', (e) => e.textContent);
  assert.ok(shown.includes('1,2') && message.startsWith(shown), `${shown} / ${message}`);
  // In the page's own words: without the command line's hint.
  assert.ok(!shown.includes('Подробнее') && message.includes('Подробнее: trajecta --help'), shown);
  assert.equal(await page.$eval('#start', (e) => e.classList.contains('bad')), true);
  assert.equal(await summaryOf(page), summary);
  await setSettings(page, workedOptions);
  assert.equal(await page.$eval('#start', (e) => e.classList.contains('bad')), false);
  await page.close();
});

check('the help panel lists the keys', async () => {
  const page = await openPage();
  await page.keyboard.press('F1');
  assert.equal(await page.$eval('#help', (e) => e.open), true);
  assert.ok((await page.$$('#keys tr')).length >= 8);
  await page.close();
});

let failed = 0;
// The drafts kept in the page's storage: { key: text }.
const drafts = (page) => page.evaluate(() => Object.fromEntries(Object.keys(localStorage)
  .filter((k) => k.startsWith('trajecta-studio.draft/')).map((k) => [k, JSON.parse(localStorage.getItem(k)).text])));
// A key pressed as the Russian layout reports it: its code, and the
// character it types there.
const russianKey = (page, code, key) => page.evaluate((code, key) => {
  const e = new KeyboardEvent('keydown', { code, key, ctrlKey: true, bubbles: true, cancelable: true });
  (document.activeElement || document.body).dispatchEvent(e);
  return e.defaultPrevented;
}, code, key);

check('the shortcuts go by the key, with the Russian layout on and wherever the focus is', async () => {
  const { page } = await workedPage();
  await page.evaluate(() => {
    window.fileChosen = 0;
    document.getElementById('file').click = () => ++window.fileChosen;
  });
  // After a button and after a click on the drawing, not in the editor.
  await page.focus('#fit');
  assert.equal(await russianKey(page, 'KeyS', 'ы'), true, 'Ctrl+S taken');
  await page.waitForFunction(() => window.saved.length === 1);
  assert.equal(await russianKey(page, 'KeyO', 'щ'), true, 'Ctrl+O taken');
  assert.equal(await page.evaluate(() => window.fileChosen), 1);
  await page.click('#top canvas.over');
  assert.equal(await russianKey(page, 'KeyF', 'а'), true, 'Ctrl+F taken');
  await page.waitForSelector('.cm-search');
  await page.close();
});

check('opening another program asks before unsaved text goes: save, discard or cancel', async () => {
  const page = await openPage();
  await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'PLATE.UP'), Array.from(worked));
  await clickLine(page, 1);
  await page.keyboard.type(' Z-7');
  await settle(page);
  const edited = await page.evaluate(() => new TextDecoder('latin1').decode(window.trajecta.program()));
  const other = path.join(work, 'POCKET.UP');
  fs.writeFileSync(other, 'N1 X100\r\n');
  const choose = async (answer) => {
    await (await page.$('#file')).uploadFile(other);
    await page.waitForFunction(() => document.getElementById('ask').open);
    await page.click(`#ask button[value=${answer}]`);
    await page.waitForFunction(() => !document.getElementById('ask').open);
    await settle(page);
  };
  await choose('cancel');
  assert.equal(await page.evaluate(() => new TextDecoder('latin1').decode(window.trajecta.program())), edited);
  assert.equal(await page.$eval('#name', (e) => e.textContent), 'PLATE.UP');
  await choose('save');
  await page.waitForFunction(() => document.getElementById('name').textContent === 'POCKET.UP');
  assert.equal(Buffer.from((await saved(page)).at(-1).bytes).toString('latin1'), edited, 'saved first');
  await clickLine(page, 1);
  await page.keyboard.type(' Y1');
  await choose('discard');
  await page.waitForFunction(() => document.getElementById('dirty').textContent === '');
  await page.close();
});

check('a save through a download says so and keeps the text changed and its draft', async () => {
  const page = await openPage({ picker: false });
  await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'DL.UP'), Array.from(worked));
  await clickLine(page, 1);
  await page.keyboard.type(' Z-3');
  await page.waitForFunction(() => Object.values(localStorage).some((v) => v.includes('Z-3')));
  await page.click('#save');
  const bytes = await downloaded('DL.UP');
  assert.ok(bytes.toString('latin1').includes('Z-3'));
  assert.match(await page.$eval('#status', (e) => e.textContent), /^Браузер загрузил программу в папку загрузок как DL\.UP/);
  assert.notEqual(await page.$eval('#dirty', (e) => e.textContent), '', 'still marked changed');
  assert.ok(Object.values(await drafts(page)).some((t) => t.includes('Z-3')), 'the draft kept');
  await page.close();
});

check('drafts: written within a second, per program and tab, never overwritten while offered, the banner gone', async () => {
  const page = await openPage();
  await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'ONE.UP'), Array.from(worked));
  await clickLine(page, 1);
  await page.keyboard.type(' Z-1');
  // Within a second of the last key, and at once when the page hides.
  await page.waitForFunction(() => Object.values(localStorage).some((v) => v.includes('Z-1')), { timeout: 1500 });
  await page.keyboard.type('1');
  await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
  assert.ok(Object.values(await drafts(page)).some((t) => t.includes('Z-11')), 'kept on pagehide');
  // Another tab keeps a draft of its own.
  const second = await openPage();
  await second.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'ONE.UP'), Array.from(worked));
  await clickLine(second, 1);
  await second.keyboard.type(' Y-2');
  await second.evaluate(() => window.dispatchEvent(new Event('pagehide')));
  const both = Object.values(await drafts(second));
  assert.ok(both.some((t) => t.includes('Z-11')) && both.some((t) => t.includes('Y-2')), 'two tabs, two drafts');
  await second.close();
  // Reloaded: its own draft offered with its time and size; typing into
  // the empty editor leaves it be; opening another program takes the
  // banner away.
  page.off('dialog');
  page.on('dialog', (d) => d.accept());
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => !document.getElementById('draft').hidden);
  assert.match(await page.$eval('#draft-text', (e) => e.textContent), /ONE\.UP \(.+, [\d\s\u00a0]+ знаков\)/);
  await page.evaluate(() => {
    // The untitled program's draft, which typing would write.
    const old = Object.keys(localStorage).find((k) => k.startsWith('trajecta-studio.draft/') &&
      localStorage.getItem(k).includes('Z-11'));
    const offered = old.replace(/[^/]*$/, 'ПРОГРАММА.UP');
    const draft = JSON.parse(localStorage.getItem(old));
    localStorage.setItem(offered, JSON.stringify({ ...draft, name: 'ПРОГРАММА.UP', time: draft.time + 1000 }));
  });
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => document.getElementById('draft-text').textContent.includes('ПРОГРАММА.UP'));
  await page.click('.cm-content');
  await page.keyboard.type('N1 X5');
  await new Promise((r) => setTimeout(r, 1500));
  assert.ok(Object.values(await drafts(page)).filter((t) => t.includes('Z-11')).length === 2, 'the offered draft kept');
  await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'TWO.UP'), Array.from(worked));
  assert.equal(await page.$eval('#draft', (e) => e.hidden), true, 'the banner gone');
  await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('trajecta-studio.draft/'))
    .forEach((k) => localStorage.removeItem(k)));
  await page.close();
});

check('a pathological line is shown cut with a note, its notes capped in the list with their total', async () => {
  const page = await openPage();
  const text = 'N1 X100\r\n' + 'x1'.repeat(50000) + '\r\nN2 Y100\r\n';
  await page.evaluate((t) => window.trajecta.open(new Uint8Array([...t].map((c) => c.charCodeAt(0))), 'LONG.UP'), text);
  const total = Number(/замечаний всего: (\d+)/.exec(await summaryOf(page))[1]);
  assert.ok(total > 40000, `${total} notes`);
  const shown = await page.$$eval('.cm-line', (lines) => lines.map((l) => l.textContent.length));
  assert.ok(Math.max(...shown) < 2200, `lines of ${shown} characters shown`);
  assert.match(await page.$eval('.cm-cut', (e) => e.textContent), /строка показана не вся: ещё 98\s000 знаков/);
  assert.equal(await page.$eval('#notes-count', (e) => e.textContent), String(total));
  const items = await page.$$eval('#notes li', (lis) => lis.map((li) => li.textContent));
  assert.equal(items.length, 21);
  assert.match(items[20], new RegExp(`^строка 2: … и ещё ${(total - 20).toLocaleString('ru-RU')} замечаний этой строки$`));
  // Typing on the line below still redraws it.
  await clickLine(page, 3);
  await page.keyboard.type(' X5');
  await settle(page);
  assert.match(await summaryOf(page), /всего: линий 2,/);
  await page.close();
});

check('the title follows the name the program is saved under', async () => {
  const page = await openPage();
  await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'OLD.UP'), Array.from(worked));
  await page.evaluate(() => {
    const picker = window.showSaveFilePicker;
    window.showSaveFilePicker = async () => ({ ...(await picker({ suggestedName: 'NEW.UP' })) });
  });
  await page.click('#save');
  await page.waitForFunction(() => document.title.startsWith('NEW.UP'));
  await page.close();
});

check('Export refuses a character that code page 866 lacks, as Save does', async () => {
  const page = await openPage();
  await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'EURO.UP'), Array.from(worked));
  await clickLine(page, 2);
  await page.keyboard.type(' €');
  await settle(page);
  await page.click('#export-lsp');
  assert.match(await page.$eval('#status', (e) => e.textContent), /^Экспорт не выполнен: символа «€» нет в кодовой странице 866/);
  await new Promise((r) => setTimeout(r, 300));
  assert.equal(fs.existsSync(path.join(downloads, 'EURO.lsp')), false, 'nothing exported');
  await page.close();
});

check('▶ plays at a speed in blocks a second, kept with the settings', async () => {
  const page = await openPage();
  await page.$eval('#speed', (e) => { e.value = '120'; e.dispatchEvent(new Event('change')); });
  await page.reload({ waitUntil: 'load' });
  assert.equal(await page.$eval('#speed', (e) => e.value), '120');
  await page.$eval('#speed', (e) => { e.value = '50'; e.dispatchEvent(new Event('change')); });
  await page.close();
});


// trajecta --compare's report of `older` and `newer` (bytes), in UTF-8.
function nativeCompare(older, newer) {
  const dir = fs.mkdtempSync(path.join(work, 'compare-'));
  fs.writeFileSync(path.join(dir, 'OLD.UP'), older);
  fs.writeFileSync(path.join(dir, 'NEW.UP'), newer);
  return runNative(trajecta, ['--compare', 'OLD.UP', 'NEW.UP'], { cwd: dir, mayFail: true }).stdout;
}
const compared = (page) => page.evaluate(async () => {
  await window.trajecta.settled();
  await window.trajecta.compared();
});
const compareList = (page) => page.$$eval('#compare-list li', (lis) => lis.map((li) => li.textContent));
const gutterMarks = (page) => page.$$eval('.cm-changes .cm-gutterElement span',
  (spans) => spans.map((s) => ({ kind: s.className, top: s.getBoundingClientRect().top })));
const lineTop = (page, n) => page.$$eval('.cm-lineNumbers .cm-gutterElement', (els, n) =>
  els.find((e) => e.textContent === String(n)).getBoundingClientRect().top, n);
// The key by its code, as a programmer presses it with the Russian layout on.
async function pressCtrl(page, code) {
  await page.keyboard.down('Control');
  await page.keyboard.press(code);
  await page.keyboard.up('Control');
}

check('Compare: the saved version faint under the path, the blocks changed in the gutter, the list, live, off again', async () => {
  const page = await openPage();
  await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'PROG.UP'), Array.from(worked));
  const grey = [0xb0, 0xb0, 0xb0];
  const greyOff = await countColour(page, 'top', 'base', grey);
  // By the key, with the focus in the editor: nothing changed yet.
  await clickLine(page, 2);
  await pressCtrl(page, 'KeyK');
  await compared(page);
  assert.equal(await page.$eval('#compare', (e) => e.getAttribute('aria-pressed')), 'true');
  assert.equal(await page.$eval('#compare-box', (e) => e.hidden), false);
  assert.deepEqual(await compareList(page), ['пути одинаковы']);
  assert.deepEqual(await gutterMarks(page), []);
  // An edit, compared as trajecta --compare compares the two files.
  await page.keyboard.type('0');
  await compared(page);
  const edited = Buffer.from(worked.toString('latin1').replace('N2 Y500', 'N2 Y5000'), 'latin1');
  const report = nativeCompare(worked, edited).split('\n').map((l) => l.slice(2));
  const list = await compareList(page);
  for (const said of ['изменён кадр: строка 2, кадр N2: было Y500, стало Y5000', 'пути расходятся: строка 2, кадр N2',
    'от строки 2, кадр N2, до конца: сдвинут на X0.00 Y45.00 Z0.00']) {
    assert.ok(list.includes(said), `${said} in ${list}`);
    assert.ok(report.includes(said), `${said} in trajecta's report`);
  }
  const marks = await gutterMarks(page);
  assert.equal(marks.length, 1);
  assert.equal(marks[0].kind, 'cm-change-changed');
  assert.ok(Math.abs(marks[0].top - (await lineTop(page, 2))) < 3, 'the mark on line 2');
  // The older path, faint under the newer where they part.
  assert.ok(await countColour(page, 'top', 'base', grey) > greyOff + 20, 'the older path drawn');
  // An entry clicked takes the cursor to its block.
  await clickLine(page, 5);
  await page.$$eval('#compare-list li', (lis) => lis.find((li) => li.textContent.startsWith('изменён')).click());
  assert.equal(await cursorLine(page), 2);
  // Another edit, live: a block added.
  await clickLine(page, 6);
  await page.keyboard.type('\nN7 X100');
  await compared(page);
  assert.ok((await compareList(page)).includes('добавлен кадр: строка 7, кадр N7: "N7 X100"'));
  assert.deepEqual((await gutterMarks(page)).map((m) => m.kind), ['cm-change-changed', 'cm-change-added']);
  // Off again by the button: no marks, no list, no older path.
  const greyOn = await countColour(page, 'top', 'base', grey);
  await page.click('#compare');
  await compared(page);
  assert.equal(await page.$eval('#compare', (e) => e.getAttribute('aria-pressed')), 'false');
  assert.equal(await page.$eval('#compare-box', (e) => e.hidden), true);
  assert.deepEqual(await gutterMarks(page), []);
  assert.ok(await countColour(page, 'top', 'base', grey) < greyOn - 20, 'the older path gone');
  await page.close();
});

check('Compare with a file opened for it, and with the version just saved', async () => {
  const page = await openPage();
  await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'PROG.UP'), Array.from(worked));
  const other = Buffer.from(worked.toString('latin1').replace('N4 G1 X1000', 'N4 G1 X1200'), 'latin1');
  await page.evaluate((b) => window.trajecta.compareWith(new Uint8Array(b), 'OTHER.UP'), Array.from(other));
  await compared(page);
  assert.equal(await page.$eval('#compare-with', (e) => e.value), 'file');
  assert.match(await page.$eval('#compare-base', (e) => e.textContent), /OTHER\.UP/);
  const report = nativeCompare(other, worked).split('\n').map((l) => l.slice(2));
  const list = await compareList(page);
  const changed = list.filter((l) => /^изменён кадр/.test(l));
  assert.deepEqual(changed, report.filter((l) => /^изменён кадр/.test(l)));
  assert.equal(changed.length, 1);
  // Back to the saved version; saved after an edit, nothing differs.
  await page.select('#compare-with', 'saved');
  await compared(page);
  assert.deepEqual(await compareList(page), ['пути одинаковы']);
  await clickLine(page, 3);
  await page.keyboard.type(' Z-100');
  await compared(page);
  assert.notDeepEqual(await compareList(page), ['пути одинаковы']);
  await page.click('#save');
  await page.waitForFunction(() => !document.getElementById('dirty').textContent);
  await compared(page);
  assert.deepEqual(await compareList(page), ['пути одинаковы']);
  await page.close();
});

check('Compare with the cut on: the cut\'s figures that differ listed as trajecta --compare -t tells them', async () => {
  const page = await openPage();
  const slot = Buffer.from('N1 Z-200\nN2 X2000\nN3 Z200\n', 'latin1');
  await setSettings(page, { start: '0,0,0', colourByTool: false, edition: 2 });
  await page.evaluate((b) => window.trajecta.open(new Uint8Array(b), 'SLOT.UP'), Array.from(slot));
  await setCut(page, { cut: true, stock: '0,-10,-25,30,10,0', resolution: '0.1', diameter: '10' });
  await page.click('#compare');
  await clickLine(page, 1);
  await page.keyboard.type('0');
  await compared(page);
  const dir = fs.mkdtempSync(path.join(work, 'cut-compare-'));
  fs.writeFileSync(path.join(dir, 'OLD.UP'), slot);
  fs.writeFileSync(path.join(dir, 'NEW.UP'), Buffer.from('N1 Z-2000\nN2 X2000\nN3 Z200\n', 'latin1'));
  // The tool as the studio's summary has it (its rows are kept from the
  // checks before).
  const [, d, r] = /фреза T0, диаметр (\S+) мм, радиус угла (\S+) мм/.exec(await summaryOf(page));
  const report = runNative(trajecta, ['-t', `0=${d}/${r}`, '--stock', '0,-10,-25,30,10,0', '--resolution', '0.1', '--compare',
    'OLD.UP', 'NEW.UP'], { cwd: dir, mayFail: true }).stdout;
  const cutLines = report.split('\n').filter((l) => /^ {2}(фреза T|снято всего )/.test(l)).map((l) => l.slice(2));
  assert.ok(cutLines.length >= 4, report);
  const list = await compareList(page);
  assert.deepEqual(list.filter((l) => /^(фреза T|снято всего )/.test(l)), cutLines);
  await page.close();
});

for (const c of cases) {
  try {
    await c.fn();
    console.log('ok   ' + c.name);
  } catch (e) {
    ++failed;
    console.log('FAIL ' + c.name + '\n' + (e.stack || e));
  }
}
try {
  assert.deepEqual(leaving, [], 'requests leaving the page');
  assert.deepEqual(errors, [], 'script errors');
  console.log('ok   no request left the page, no script error');
} catch (e) {
  ++failed;
  console.log('FAIL ' + e.message + '\n' + JSON.stringify([leaving, errors], null, 1));
}
await browser.close();
process.exit(failed ? 1 : 0);
