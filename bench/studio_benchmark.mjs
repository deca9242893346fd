// The studio page on large programs, in headless chromium and in headless
// Firefox ESR on this machine, each browser in turn. For the generated
// programs of about 1 and 10 MB (bench/generate_program, seed 1) it
// measures how long the page takes to open each program until it is drawn
// (the page loaded, then window.trajecta.open, then a frame), and for the
// 1 MB program an edit of one block until the views are redrawn (a key
// typed in the editor, to the frame after the redraw; the median of EDITS,
// default 20); beside it, the same browser loading trajecta's -f html
// page of the same program until drawn (its load event, then a frame). With
// the cut on (every tool a 10 mm end mill, the stock and grid as trajecta
// takes them), for the programs of about 0.1 and 1 MB (CUT_SIZES): the
// opening until drawn, the cut's view with it, and the median edit. The
// best of RUNS runs (default 3), each in a browser of its own. A browser that
// is not installed is passed over, saying so. It measures; it judges
// nothing.
//
//   node bench/studio_benchmark.mjs TRAJECTA GENERATE_PROGRAM STUDIO_PAGE [WORK]
//   (SIZES="1 10" CUT_SIZES="0.1 1" RUNS=3 EDITS=20 BROWSERS="chromium firefox")
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { skip, findDriver, launch, runNative } from '../tests/browser/harness.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const [trajecta, generateProgram, studioPage, work = path.join(root, 'build', 'studio-work')] =
  process.argv.slice(2).map((a) => path.resolve(a));
if (!studioPage || !fs.existsSync(studioPage)) {
  console.error('usage: node bench/studio_benchmark.mjs TRAJECTA GENERATE_PROGRAM STUDIO_PAGE [WORK]\n' +
    '(the page: cmake --preset wasm && cmake --build --preset wasm; the driver: npm ci in studio/)');
  process.exit(2);
}
const sizes = (process.env.SIZES ?? '1 10').split(/\s+/).filter(Boolean).map(Number);
const cutSizes = (process.env.CUT_SIZES ?? '0.1 1').split(/\s+/).filter(Boolean).map(Number);
const runs = Number(process.env.RUNS || 3);
const edits = Number(process.env.EDITS || 20);
const drivers = (process.env.BROWSERS || 'chromium firefox').split(/\s+/).filter(Boolean).map((browser) => {
  const driver = findDriver(path.join(root, 'studio', 'package.json'), 'studio/', browser);
  if (driver.why) console.log(`${browser} passed over: ${driver.why}`);
  return driver;
}).filter((d) => !d.why);
if (!drivers.length) skip('no browser to measure in');

fs.mkdirSync(work, { recursive: true });

const frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

// With `webgl`, chromium draws the cut's view by SwiftShader (without it,
// it has no WebGL and draws the relief).
async function withPage(driver, fn, webgl = false) {
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  const browser = await launch(driver.puppeteer, driver.executablePath,
    { browser: driver.browser, profile, viewport: { width: 1280, height: 900 }, protocolTimeout: 600000, webgl });
  try {
    const page = await browser.newPage();
    return await fn(page);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The -f html page loaded until drawn, in milliseconds.
const htmlPage = (driver, file) => withPage(driver, async (page) => {
  const t0 = Date.now();
  await page.goto('file://' + file, { waitUntil: 'load', timeout: 600000 });
  await page.evaluate(frame);
  return Date.now() - t0;
});

// The studio page loaded and the program opened until drawn: [load, open].
// Colours by tool, as the -f html pages are made.
const plain = { start: '0,0,0', colourByTool: true, edition: 2 };
const cutting = { ...plain, cut: { cut: true, diameter: '10', tools: {}, stock: '', resolution: '' } };
const studio = (driver, file, name, editCount = 0, settings = plain) => withPage(driver, async (page) => {
  // (Firefox refuses the storage of the blank page a tab starts with.)
  await page.evaluateOnNewDocument((settings) => location.protocol === 'file:' && localStorage.setItem(
    'trajecta-studio.settings', settings), JSON.stringify(settings));
  const t0 = Date.now();
  await page.goto('file://' + studioPage, { waitUntil: 'load', timeout: 600000 });
  await page.waitForFunction(() => window.trajecta);
  const load = Date.now() - t0;
  // The program's bytes handed over first, outside the time measured.
  const base64 = fs.readFileSync(file).toString('base64');
  await page.evaluate((b) => { window.benchBytes = Uint8Array.from(atob(b), (c) => c.charCodeAt(0)); }, base64);
  const open = await page.evaluate(async (name, frameText) => {
    const frame = eval(frameText);
    const t = performance.now();
    await window.trajecta.open(window.benchBytes, name);
    await frame();
    return performance.now() - t;
  }, name, frame.toString());
  const times = [];
  if (editCount) {
    // The cursor into the middle of the program, on a block of its own.
    await page.click('.cm-content');
    await page.keyboard.down('Control');
    await page.keyboard.press('Home');
    await page.keyboard.up('Control');
    for (let k = 0; k < 300; ++k) await page.keyboard.press('PageDown');
    await page.keyboard.press('End');
    await page.evaluate(() => window.trajecta.settled());
    for (let k = 0; k < editCount; ++k) {
      await page.evaluate((frameText) => {
        const frame = eval(frameText);
        window.editTime = new Promise((resolve) => {
          window.addEventListener('keydown', (e) => {
            const t = e.timeStamp;
            const seen = document.body.dataset.generation;
            const wait = () => (document.body.dataset.generation !== seen && !document.body.dataset.pending
              ? frame().then(() => resolve(performance.now() - t)) : setTimeout(wait, 0));
            setTimeout(wait, 0);
          }, { once: true, capture: true });
        });
      }, frame.toString());
      await page.keyboard.press(k % 2 ? 'Backspace' : '7');
      times.push(await page.evaluate(() => window.editTime));
    }
  }
  const cutView = await page.evaluate(() => document.getElementById('cut').dataset.mode);
  return { load, open, edits: times, cutView };
}, settings !== plain);

const median = (values) => {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const fmt = (ms) => ms.toFixed(0).padStart(7) + ' ms';

console.log(`studio page: ${fs.statSync(studioPage).size} bytes`);
function generated(size) {
  const up = path.join(work, `p${size}.up`);
  if (!fs.existsSync(up)) execFileSync(generateProgram, [String(Math.round(size * 1000000)), '1', up]);
  return up;
}
const programs = sizes.map((size) => {
  const up = generated(size);
  const summary = runNative(trajecta, ['-c', '-f', 'html', up]).stdout;
  return { size, up, blocks: /: кадров прочитано: (\d+)/.exec(summary)[1] };
});
for (const driver of drivers) {
  const version = await withPage(driver, (page) => page.browser().version());
  console.log(`\n${version}`);
  console.log('program    blocks    html page   studio load  studio open  studio total   ratio');
  for (const { size, up, blocks } of programs) {
    let html = Infinity, best = null;
    for (let r = 0; r < runs; ++r) {
      html = Math.min(html, await htmlPage(driver, up.replace(/\.up$/, '.html')));
      const s = await studio(driver, up, path.basename(up).toUpperCase());
      if (!best || s.load + s.open < best.load + best.open) best = s;
    }
    console.log(`${(size + ' MB').padEnd(8)} ${blocks.padStart(8)} ${fmt(html)} ${fmt(best.load)} ${fmt(best.open)} ` +
      `${fmt(best.load + best.open)}  ${(html / (best.load + best.open)).toFixed(1).padStart(5)}x`);
  }
  if (edits && sizes.includes(1)) {
    // The settings the pages above were made with: colours by tool.
    const s = await studio(driver, path.join(work, 'p1.up'), 'P1.UP', edits);
    console.log(`edit of one block of the 1 MB program, redrawn: median ${median(s.edits).toFixed(1)} ms, ` +
      `best ${Math.min(...s.edits).toFixed(1)}, worst ${Math.max(...s.edits).toFixed(1)} (${edits} edits)`);
  }
  for (const size of cutSizes) {
    const up = generated(size);
    let best = null;
    for (let r = 0; r < runs; ++r) {
      const s = await studio(driver, up, path.basename(up).toUpperCase(), 0, cutting);
      if (!best || s.load + s.open < best.load + best.open) best = s;
    }
    const s = await studio(driver, up, path.basename(up).toUpperCase(), edits, cutting);
    // The same edits without the cut, beside them, at the machine's speed
    // of the minute.
    const without = await studio(driver, up, path.basename(up).toUpperCase(), edits, plain);
    console.log(`with the cut (${best.cutView}), ${size} MB: opened and drawn ${best.open.toFixed(0)} ms ` +
      `(page loaded ${best.load} ms); an edit redrawn: median ${median(s.edits).toFixed(1)} ms, ` +
      `best ${Math.min(...s.edits).toFixed(1)}, worst ${Math.max(...s.edits).toFixed(1)} (${edits} edits); ` +
      `without the cut: median ${median(without.edits).toFixed(1)} ms`);
  }
}
