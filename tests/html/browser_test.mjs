// The preview page in a real browser, as a person sees it: Debian's chromium,
// headless, driven by puppeteer-core. trajecta writes the pages of the
// fixtures and of generated programs; each page must show the figures, the
// legend and the blocks not drawn exactly as the summary has them, hide a
// layer by its check box, tell an element's block on hover, link elements
// and blocks both ways, step through the blocks, show the tools' colours
// (and none without colours by tool), print on one sheet, show the drawing
// without its script, and never raise a script error.
//
// Usage: node browser_test.mjs TRAJECTA GENERATE_PROGRAM FIXTURES WORK_DIR
// Exit status 0 when every case passes, 1 when one fails, 77 (skipped) when
// chromium or puppeteer-core is missing.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import assert from 'node:assert/strict';
import { skip, findDriver, launch, watch, runNative } from '../browser/harness.mjs';

const [trajecta, generateProgram, fixtures, work] = process.argv.slice(2);
const { puppeteer, executablePath, why } = findDriver(import.meta.url, 'tests/html');
if (why) skip(why);

// --- The pages --------------------------------------------------------------
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });

// Each program with the options it is converted with.
const programs = [
  { name: 'worked', source: path.join(fixtures, 'worked_example.up'), options: ['-c', '-s', '0,0,1.5'] },
  { name: 'white', source: path.join(fixtures, 'worked_example.up'), options: ['-s', '0,0,1.5'] },
  { name: 'marks', source: path.join(fixtures, '..', 'html', 'marks.up'), options: ['-c'] },
  { name: 'gen1', bytes: 30000, seed: 1, options: ['-c'] },
  { name: 'gen2', bytes: 30000, seed: 2, options: ['-e', '1'] },
  { name: 'gen3', bytes: 200000, seed: 3, options: ['-c', '-s', '-12.5,3,100'] },
  { name: 'long', bytes: 1300000, seed: 5, options: ['-c'] },
  // Sixty tool changes, a layer each: a legend too long for one column.
  { name: 'tools', text: Array.from({ length: 60 }, (_, k) =>
    `N${2 * k + 1} T${k % 99 + 1} X${300 + k}\nN${2 * k + 2} Y${k % 2 ? -500 : 500} Z-${k}\n`).join(''),
    options: ['-c'] },
  // Nothing at all; numbers as long as the fields take; only arcs that
  // draw nothing.
  { name: 'empty', text: '', options: [] },
  { name: 'huge', text: 'N1 X9999999999999999999 Y-9999999999999999999\nN2 G2 X1 Y1 I99999999999999 J0\n' +
    'N3 G3 X-100 Y0 I-50 J0\nN4 G1 Z.000001\n', options: ['-c', '-s', '-99999,99999,0'] },
  { name: 'notdrawn', text: 'N1 G18 G2 X100 Z100 I50\nN2 G19 G3 Y100 Z50 J50\nN3 G17 G2 X0 Y0 I10\n', options: [] },
  // Slips the reader passes over, a tool change's move across and a
  // dwell's Y: notes, and moves the drawing leaves out.
  { name: 'slips', text: 'N11 X100\nN12 T2 X1500 Y1500\nN13 X100 x5\nN14 G4 X5 Y100\nN15 Y100 X 7\n', options: ['-c'] },
];
const byName = {};
for (const p of programs) {
  const up = path.join(work, p.name + '.up');
  if (p.source) fs.copyFileSync(p.source, up);
  else if (p.text !== undefined) fs.writeFileSync(up, p.text);
  else execFileSync(generateProgram, [String(p.bytes), String(p.seed), up]);
  p.summary = runNative(trajecta, [...p.options, '-f', 'html', up]).stdout;
  p.url = 'file://' + path.join(work, p.name + '.html');
  byName[p.name] = p;
}

// The summary's figures, as the page is to show them.
function summaryFigures(text) {
  const lines = text.split('\n');
  const f = { layers: [], omitted: [], notes: [] };
  f.blocks = /: кадров прочитано: (\d+)$/.exec(lines[0])[1];
  for (const line of lines.slice(1)) {
    let m;
    if ((m = /^ {2}слой (\S+): линий (\d+), дуг (\d+), длина пути (\S+) мм$/.exec(line))) {
      f.layers.push(m.slice(1));
    } else if ((m = /^ {2}всего: линий (\d+), дуг (\d+), длина пути (\S+) мм$/.exec(line))) {
      f.total = m.slice(1);
      f.elements = `линий ${m[1]}, дуг ${m[2]}`;
      f.length = m[3] + ' мм';
    } else if ((m = /^ {2}габариты: (.*)$/.exec(line))) {
      f.extents = m[1];
    } else if ((m = /^ {2}не начерчен кадр (N.*)$/.exec(line))) {
      f.omitted.push(m[1]);
    } else if ((m = /^ {2}замечание: (.*)$/.exec(line))) {
      f.notes.push(m[1]);
    } else if (/^ {2}замечаний всего: /.test(line)) {
      f.notesCut = true;
    }
  }
  return f;
}

// The same figures as the page shows them.
function pageFigures() {
  const text = (id) => document.getElementById(id).innerText.trim();
  const rows = (selector) => Array.from(document.querySelectorAll(selector))
    .map((tr) => Array.from(tr.cells).slice(1).map((td) => td.innerText.trim()));
  return {
    blocks: text('blocks'),
    elements: text('elements'),
    length: text('length'),
    extents: text('extents').split('\n').join(', '),
    layers: rows('#layers tbody tr'),
    total: rows('#layers tfoot tr')[0],
    omitted: Array.from(document.querySelectorAll('#omitted li')).map((li) => li.innerText.trim()),
    notes: Array.from(document.querySelectorAll('#notes li')).map((li) => li.innerText.trim()),
  };
}

// --- The browser ------------------------------------------------------------
const browser = await launch(puppeteer, executablePath, {
  profile: path.join(work, 'profile'), viewport: { width: 1280, height: 900 },
});

// A page of `program`, loaded, with the script errors it raised, the
// requests that failed, and those for anything but a file.
async function open(program, { script = true } = {}) {
  const page = await browser.newPage();
  Object.assign(page, await watch(page, { allowed: (url) => url.startsWith('file:'), failed: true }));
  await page.setJavaScriptEnabled(script);
  await page.goto(program.url, { waitUntil: 'load', timeout: 60000 });
  return page;
}
async function close(page) {
  assert.deepEqual(page.errors, [], 'script errors');
  assert.deepEqual(page.foreign, [], 'fetched');
  await page.close();
}

// How many pixels of each colour of `colours` (0xRRGGBB) the views show,
// as near to it as the core of a line is.
async function colourCounts(page, colours) {
  const box = await (await page.$('#views')).boundingBox();
  const png = await page.screenshot({ clip: box, encoding: 'base64' });
  const reader = await browser.newPage();
  const counts = await reader.evaluate(async (data, colours) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const targets = colours.map((c) => [c >> 16, (c >> 8) & 255, c & 255]);
    const counts = colours.map(() => 0);
    for (let i = 0; i < pixels.length; i += 4) {
      targets.forEach(([r, g, b], k) => {
        if (Math.abs(pixels[i] - r) + Math.abs(pixels[i + 1] - g) + Math.abs(pixels[i + 2] - b) <= 48) ++counts[k];
      });
    }
    return counts;
  }, png, colours);
  await reader.close();
  return counts;
}

// The screen point halfway along the top view's element of block b.
async function pointOnElement(page, b) {
  return page.evaluate((b) => {
    const p = document.querySelector(`#top path[data-b="${b}"]`);
    const at = p.getPointAtLength(p.getTotalLength() / 2);
    const screen = new DOMPoint(at.x, at.y).matrixTransform(p.getScreenCTM());
    return { x: screen.x, y: screen.y };
  }, b);
}

// The top of the line of block b in the text, and of the highlight `id`.
async function lineAndBox(page, b, id) {
  return page.evaluate((b, id) => {
    const pre = document.getElementById('text');
    const range = document.createRange();
    const text = pre.firstChild;
    let at = 0;
    for (let k = 0; k < b; ++k) at = text.data.indexOf('\n', at) + 1;
    range.setStart(text, at);
    range.setEnd(text, text.data.indexOf('\n', at));
    const box = document.getElementById(id);
    return { line: range.getClientRects()[0].top, box: box.getBoundingClientRect().top,
             shown: getComputedStyle(box).display !== 'none' };
  }, b, id);
}

// --- The cases --------------------------------------------------------------
const cases = [];
const test = (name, run) => cases.push({ name, run });

test('the figures, the legend and the blocks not drawn are the summary\'s', async () => {
  for (const program of programs) {
    const page = await open(program);
    const shown = await page.evaluate(pageFigures);
    const expected = summaryFigures(program.summary);
    assert.equal(shown.blocks, expected.blocks, program.name);
    assert.equal(shown.elements, expected.elements, program.name);
    assert.equal(shown.length, expected.length, program.name);
    assert.equal(shown.extents, expected.extents, program.name);
    assert.deepEqual(shown.layers, expected.layers, program.name);
    assert.deepEqual(shown.total, ['всего', ...expected.total], program.name);
    assert.deepEqual(shown.omitted, expected.omitted, program.name);
    // The notes, all of them on the page; the summary's first 20.
    if (expected.notesCut) assert.deepEqual(shown.notes.slice(0, 20), expected.notes, program.name);
    else assert.deepEqual(shown.notes, expected.notes, program.name);
    // A mark for each in every view.
    assert.equal(await page.$$eval('.mk .o', (m) => m.length), 3 * expected.omitted.length, program.name);
    await close(page);
  }
});

test('the drawing and the figures are there without the script', async () => {
  const page = await open(byName.worked, { script: false });
  assert.equal(await page.$eval('#blocks', (e) => e.innerText), '6');
  assert.equal(await page.$$eval('#top path[data-b]', (p) => p.length), 5);
  const [yellow, white] = await colourCounts(page, [0xffff00, 0xffffff]);
  assert.ok(yellow > 50 && white > 50, `yellow ${yellow}, white ${white}`);
  assert.equal(await page.$eval('#top path[data-b="2"] title', (t) => t.textContent),
               'N3: дуга G2 до X15.00 Y10.00 Z1.50');
  await close(page);
});

test('the tools\' colours show, and only white without colours by tool', async () => {
  let page = await open(byName.worked);
  let [yellow, white] = await colourCounts(page, [0xffff00, 0xffffff]);
  assert.ok(yellow > 50 && white > 50, `worked: yellow ${yellow}, white ${white}`);
  await close(page);
  page = await open(byName.white);
  [yellow, white] = await colourCounts(page, [0xffff00, 0xffffff]);
  assert.ok(yellow === 0 && white > 50, `white: yellow ${yellow}, white ${white}`);
  await close(page);
  // Each tool of the legend in its colour, as the swatch has it.
  for (const name of ['marks', 'gen1']) {
    page = await open(byName[name]);
    const colours = await page.$$eval('#layers tbody .sw', (sw) => Array.from(new Set(sw.map((s) => {
      const [r, g, b] = getComputedStyle(s).backgroundColor.match(/\d+/g).map(Number);
      return (r << 16) | (g << 8) | b;
    }))));
    assert.ok(colours.length >= 4, name);
    const counts = await colourCounts(page, colours);
    counts.forEach((n, k) => assert.ok(n > 3, `${name}: colour ${colours[k].toString(16)} ${n} pixels`));
    await close(page);
  }
  // Without colours by tool no tool colour at all: white lines and the
  // red marks only.
  page = await open(byName.gen2);
  const tools = [0xffff00, 0x00ff00, 0x00ffff, 0x0000ff, 0xff00ff, 0xff7f00, 0x7fff00];
  const counts = await colourCounts(page, tools);
  assert.deepEqual(counts, tools.map(() => 0));
  assert.equal(await page.$$eval('#layers tbody tr', (r) => r.length), 1);
  await close(page);
});

test('a layer\'s check box hides it in every view and shows it again', async () => {
  const page = await open(byName.worked);
  const box = await page.$('input[data-l="Lt2_1"]');
  await box.click();
  assert.deepEqual(await page.$$eval('.Lt2_1', (g) => g.map((e) => getComputedStyle(e).display)),
                   ['none', 'none', 'none']);
  let [yellow] = await colourCounts(page, [0xffff00]);
  assert.equal(yellow, 0);
  await box.click();
  [yellow] = await colourCounts(page, [0xffff00]);
  assert.ok(yellow > 50, `yellow ${yellow}`);
  await close(page);
});

test('an element tells its block on hover; clicking it marks its block in the text', async () => {
  const page = await open(byName.worked);
  const at = await pointOnElement(page, 2);
  await page.mouse.move(at.x, at.y);
  assert.equal(await page.$eval('#status', (s) => s.textContent), 'N3: дуга G2 до X15.00 Y10.00 Z1.50');
  await page.mouse.click(at.x, at.y);
  assert.ok(await page.$eval('#top path[data-b="2"]', (p) => p.classList.contains('sel')));
  const { line, box, shown } = await lineAndBox(page, 2, 'hl');
  assert.ok(shown && Math.abs(line - box) < 2, `line at ${line}, highlight at ${box}`);
  assert.match(await page.$eval('#status', (s) => s.textContent), /N3 G2 X500 Y500 I500 J0$/);
  // The front view's shadow of it is marked too.
  assert.equal(await page.$eval('#front .hi', (p) => p.getAttribute('d')), 'M10 1.5L15 1.5');
  await close(page);
});

test('clicking a block in the text marks its element; a block not drawn marks its place', async () => {
  let page = await open(byName.worked);
  const line = await page.evaluate(() => {
    const text = document.getElementById('text').firstChild;
    const range = document.createRange();
    const at = text.data.indexOf('N6 X-2500');
    range.setStart(text, at + 2);
    range.setEnd(text, at + 3);
    const r = range.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  });
  await page.mouse.click(line.x, line.y);
  assert.deepEqual(await page.$$eval('#top .sel', (s) => s.map((p) => p.dataset.b)), ['5']);
  assert.equal(await page.$eval('#side .hi', (p) => p.getAttribute('d')), 'M0 1.5L0 1.5');
  await close(page);
  page = await open(byName.marks);
  await page.click('#omitted li[data-b="8"]');
  assert.equal(await page.$$eval('.mk .o.sel', (m) => m.length), 3);
  const { line: top, box, shown } = await lineAndBox(page, 8, 'hl');
  assert.ok(shown && Math.abs(top - box) < 2, `line at ${top}, highlight at ${box}`);
  assert.match(await page.$eval('#status', (s) => s.textContent), /^N7: полная окружность {3}\| {3}N7 G2/);
  await close(page);
});

test('the arrow keys and the slider draw the path up to a block, the tool marked', async () => {
  const page = await open(byName.worked);
  await page.focus('#fit');
  for (let k = 0; k < 3; ++k) await page.keyboard.press('ArrowLeft');
  assert.equal(await page.$eval('#at', (o) => o.textContent), '3 / 6');
  assert.deepEqual(await page.$$eval('#top path[data-b]', (p) => p.map((e) => getComputedStyle(e).display)),
                   ['inline', 'inline', 'inline', 'none', 'none']);
  assert.deepEqual(await page.$$eval('.mk .t', (t) => t.map((e) => [e.getAttribute('d'), getComputedStyle(e).visibility])),
                   [['M15 10h0', 'visible'], ['M15 1.5h0', 'visible'], ['M10 1.5h0', 'visible']]);
  // The front view's path cut after the third element.
  assert.equal(await page.$eval('#front .dr path:nth-of-type(2)', (p) => p.getAttribute('d')), 'M10 1.5L10 1.5L15 1.5');
  const { line, box, shown } = await lineAndBox(page, 2, 'cur');
  assert.ok(shown && Math.abs(line - box) < 2);
  // The slider to its start, then to its end: the whole drawing again.
  await page.$eval('#step', (s) => { s.value = '0'; s.dispatchEvent(new Event('input')); });
  assert.equal(await page.$$eval('#top path[data-b]', (p) => p.filter((e) => getComputedStyle(e).display !== 'none').length), 0);
  assert.equal(await page.$eval('#top .mk .t', (t) => t.getAttribute('d')), 'M0 0h0');
  await page.focus('#fit');
  for (let k = 0; k < 7; ++k) await page.keyboard.press('ArrowRight');
  assert.equal(await page.$eval('#at', (o) => o.textContent), '6 / 6');
  assert.equal(await page.$$eval('#top path[data-b]', (p) => p.filter((e) => getComputedStyle(e).display !== 'none').length), 5);
  assert.equal(await page.$eval('#top .mk .t', (t) => getComputedStyle(t).visibility), 'hidden');
  await close(page);
});

test('each note is linked both ways with its block and marked in the program\'s text', async () => {
  const page = await open(byName.slips);
  // A note clicked: its block's element chosen, its line marked.
  await page.click('#notes li[data-b="2"]');
  assert.deepEqual(await page.$$eval('#top .dr .sel', (s) => s.map((p) => p.dataset.b)), ['2']);
  assert.ok(await page.$eval('#notes li[data-b="2"]', (li) => li.classList.contains('sel')));
  const { line, box, shown } = await lineAndBox(page, 2, 'hl');
  assert.ok(shown && Math.abs(line - box) < 2, `line at ${line}, highlight at ${box}`);
  // An element clicked: its block's notes chosen.
  await page.click('#notes li[data-b="4"]');
  const at = await pointOnElement(page, 2);
  await page.mouse.click(at.x, at.y);
  assert.deepEqual(await page.$$eval('#notes li.sel', (s) => s.map((li) => li.dataset.b)), ['2']);
  // Each note's words marked in the text: the whole block of the tool
  // change and the dwell, the words of the slips.
  assert.deepEqual(await page.evaluate(() => Array.from(CSS.highlights.get('note')).map((r) => r.toString())),
                   ['N12 T2 X1500 Y1500', 'x5', 'N14 G4 X5 Y100', 'X 7']);
  await close(page);
});

test('the moves left out are dashed where the reader stands, each with its block; a check box hides them', async () => {
  const page = await open(byName.slips);
  const moves = await page.$$eval('.dr path.lo', (p) => p.map((e) => [e.closest('figure').id, e.dataset.m,
    e.getAttribute('d'), getComputedStyle(e).strokeDasharray !== 'none']));
  assert.deepEqual(moves, [
    ['top', '1', 'M1 0L16 15', true], ['top', '3', 'M17 15L17 16', true],
    ['front', '1', 'M1 0L16 0', true],
    ['side', '1', 'M0 0L15 0', true], ['side', '3', 'M15 0L16 0', true],
  ]);
  const at = await page.evaluate(() => {
    const p = document.querySelector('#top path.lo[data-m="1"]');
    const point = p.getPointAtLength(p.getTotalLength() / 3);
    const screen = new DOMPoint(point.x, point.y).matrixTransform(p.getScreenCTM());
    return { x: screen.x, y: screen.y };
  });
  await page.mouse.move(at.x, at.y);
  assert.equal(await page.$eval('#status', (s) => s.textContent), 'N12: ход не показан на чертеже, до X16.00 Y15.00 Z0.00');
  await page.click('input[data-l="lo"]');
  assert.ok(await page.$$eval('.dr path.lo', (p) => p.every((e) => getComputedStyle(e).display === 'none')));
  await page.click('input[data-l="lo"]');
  assert.ok(await page.$$eval('.dr path.lo', (p) => p.every((e) => getComputedStyle(e).display !== 'none')));
  await close(page);
});

test('the slider\'s tool stands where the reader is after the block, after a tool change\'s move too', async () => {
  const page = await open(byName.slips);
  const tool = () => page.$$eval('.mk .t', (t) => t.map((e) => e.getAttribute('d')));
  // After N12 T2 X1500 Y1500, whose move the drawing leaves out.
  await page.$eval('#step', (s) => { s.value = '2'; s.dispatchEvent(new Event('input')); });
  assert.deepEqual(await tool(), ['M16 15h0', 'M16 0h0', 'M15 0h0']);
  assert.equal(await page.$eval('#top path.lo[data-m="1"]', (p) => getComputedStyle(p).display), 'inline');
  assert.equal(await page.$eval('#top path.lo[data-m="3"]', (p) => getComputedStyle(p).display), 'none');
  // After the dwell: its Y stays.
  await page.$eval('#step', (s) => { s.value = '4'; s.dispatchEvent(new Event('input')); });
  assert.deepEqual(await tool(), ['M17 16h0', 'M17 0h0', 'M16 0h0']);
  await close(page);
});

test('the wheel zooms, dragging pans, the fit button fits the whole drawing again', async () => {
  const page = await open(byName.gen3);
  const viewBox = () => page.$eval('#top svg', (s) => s.getAttribute('viewBox').split(' ').map(Number));
  const fitted = await viewBox();
  const box = await (await page.$('#top svg')).boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.wheel({ deltaY: -300 });
  const zoomed = await viewBox();
  assert.ok(zoomed[2] < fitted[2] * 0.7, `zoomed ${zoomed} from ${fitted}`);
  assert.ok(Math.abs(zoomed[2] / zoomed[3] - fitted[2] / fitted[3]) < 1e-6, 'to scale');
  await page.mouse.down();
  await page.mouse.move(box.x + box.width / 2 + 100, box.y + box.height / 2, { steps: 5 });
  await page.mouse.up();
  const panned = await viewBox();
  assert.ok(panned[0] < zoomed[0] && Math.abs(panned[2] / zoomed[2] - 1) < 1e-6, `panned ${panned} from ${zoomed}`);
  // The scale bar says what it measures at the new zoom.
  const bar = await page.$eval('#top .sb', (g) => {
    const path = g.querySelector('path').getBBox();
    const ctm = g.getScreenCTM();
    return { px: path.width * ctm.a, mm: parseFloat(g.querySelector('text').textContent), width: path.width };
  });
  assert.ok(Math.abs(bar.mm - bar.width) < 1e-6 * bar.mm && bar.px > 30 && bar.px < 300, JSON.stringify(bar));
  await page.click('#fit');
  assert.deepEqual(await viewBox(), fitted);
  await close(page);
});

test('printed: one white sheet, colour 7 in black, to its stated scale', async () => {
  for (const name of ['worked', 'marks', 'gen3', 'tools']) {
    const page = await open(byName[name]);
    await page.emulateMediaType('print');
    const sheet = await page.evaluate(() => ({
      background: getComputedStyle(document.body).backgroundColor,
      white: (() => {
        const probe = document.querySelector('#top .dr').appendChild(
          document.createElementNS('http://www.w3.org/2000/svg', 'g'));
        probe.setAttribute('class', 'c7');
        return getComputedStyle(probe).stroke;
      })(),
      text: getComputedStyle(document.getElementById('prog')).display,
      legend: getComputedStyle(document.getElementById('legend')).display,
      scale: document.getElementById('scale').innerText,
      width: document.querySelector('#top svg').getBoundingClientRect().width,
      boxWidth: Number(document.querySelector('#top svg').getAttribute('viewBox').split(' ')[2]),
    }));
    assert.equal(sheet.background, 'rgb(255, 255, 255)', name);
    assert.equal(sheet.white, 'rgb(0, 0, 0)', name);
    assert.equal(sheet.text, 'none', name);
    assert.notEqual(sheet.legend, 'none', name);
    // The sheet's mm per drawing mm is the scale stated (96 px to 25.4 mm).
    const [paper, drawing] = /(\d+(?:\.\d+)?):(\d+(?:\.\d+)?)$/.exec(sheet.scale).slice(1).map(Number);
    const ratio = (sheet.width * 25.4 / 96) / sheet.boxWidth;
    assert.ok(Math.abs(ratio / (paper / drawing) - 1) < 0.01, `${name}: ${sheet.scale}, ${ratio}`);
    const pdf = Buffer.from(await page.pdf({ preferCSSPageSize: true, printBackground: true }));
    fs.writeFileSync(path.join(work, name + '.pdf'), pdf);
    const pages = (pdf.toString('latin1').match(/\/Type\s*\/Page(?!s)/g) || []).length;
    assert.equal(pages, 1, `${name}: ${pages} pages`);
    await close(page);
  }
});

test('a long program says what it gives up, and keeps its figures whole', async () => {
  const page = await open(byName.long);
  const note = await page.$eval('#given-up', (p) => p.innerText);
  assert.match(note, /^Программа длиннее 50000 кадров\./);
  assert.equal(await page.$eval('#step', (s) => s.max), '50000');
  assert.equal(await page.$eval('#text', (t) => t.textContent.split('\n').length - 1), 50000);
  assert.ok(await page.$$eval('#top path.m', (p) => p.length) > 0);
  // A step back from the end hides the blocks shown merged.
  await page.focus('#fit');
  await page.keyboard.press('ArrowLeft');
  assert.ok(await page.$$eval('#top path.m', (p) => p.every((e) => getComputedStyle(e).display === 'none')));
  await close(page);
});

// --- Running them -----------------------------------------------------------
let failed = 0;
for (const c of cases) {
  try {
    await c.run();
    console.log('ok      ' + c.name);
  } catch (e) {
    ++failed;
    console.log('FAILED  ' + c.name + '\n' + (e.stack || e));
  }
}
await browser.close();
console.log(`${cases.length - failed} of ${cases.length} passed`);
process.exit(failed ? 1 : 0);
