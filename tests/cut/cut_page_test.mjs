// The page's cut view in headless chromium: trajecta -t -f html of the
// pocket example, loaded with and without its script.
//
//   node cut_page_test.mjs TRAJECTA EXAMPLES WORK
//
// The relief is a picture the browser decodes at the grid's size, in the
// stock's place under the path (a <use> of the top view's drawing), which
// the check box hides; the figures list the stock, the tool and the
// volume as the summary does; a screenshot of the views is left in WORK.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { skip, findDriver, launch, watch } from '../browser/harness.mjs';

const [trajecta, examples, work] = process.argv.slice(2);
const { puppeteer, executablePath, why } = findDriver(new URL('../html/package.json', import.meta.url), 'tests/html');
if (why) skip(why);
fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
fs.copyFileSync(path.join(examples, 'POCKET.UP'), path.join(work, 'POCKET.UP'));
const summary = execFileSync(trajecta, ['-t', '6', '-f', 'html', 'POCKET.UP'], { cwd: work, env: { ...process.env, LC_ALL: 'C' } })
  .toString('latin1');
const url = pathToFileURL(path.join(work, 'POCKET.html')).href;

const browser = await launch(puppeteer, executablePath, {
  profile: path.join(work, 'profile'), viewport: { width: 1280, height: 900 },
});
try {
  for (const script of [true, false]) {
    const page = await browser.newPage();
    const seen = await watch(page, { failed: true });
    await page.setJavaScriptEnabled(script);
    await page.goto(url, { waitUntil: 'load', timeout: 60000 });
    const view = await page.evaluate(async () => {
      const figure = document.getElementById('cut');
      const image = figure.querySelector('image');
      const picture = new Image();
      picture.src = image.getAttribute('href');
      await picture.decode();
      const box = (el) => { const r = el.getBoundingClientRect(); return [r.width, r.height]; };
      const use = figure.querySelector('use');
      const text = (id) => document.getElementById(id).textContent;
      return {
        size: [picture.naturalWidth, picture.naturalHeight],
        place: ['x', 'y', 'width', 'height'].map((a) => Number(image.getAttribute(a))),
        use: use.getAttribute('href'),
        drawing: !!document.querySelector('#top g.dr#dr-top'),
        shown: getComputedStyle(use).display,
        figure: box(figure), top: box(document.getElementById('top')),
        stock: text('stock'), removed: text('removed'),
        tools: Array.from(document.querySelectorAll('#figures td.tool')).map((td) => td.textContent),
      };
    });
    // The default grid: the longer side (61 mm) in 1,000 cells, the other
    // (41 mm) in as many more as it needs.
    assert.deepEqual(view.size, [1000, 673], 'the relief at the grid\'s size');
    assert.deepEqual(view.place, [-3, -38, 61, 41], 'the relief in the stock\'s place, Y up');
    assert.equal(view.use, '#dr-top');
    assert.ok(view.drawing, 'the top view\'s drawing has the id the use takes');
    assert.equal(view.shown, 'inline', 'the path shown over the relief');
    assert.ok(view.figure[0] > 300 && view.figure[1] > 300, `the view is ${view.figure}`);
    assert.equal(view.stock, 'X от -3.00 до 58.00Y от -3.00 до 38.00Z от -9.00 до 0.00');
    // The summary's volume, in its own bytes (code page 866 around it).
    const total = summary.match(/(\d+\.\d{3})[^\n]*\r?\n[^\n]*\r?\n?$/);
    assert.ok(total, summary);
    assert.equal(view.removed, `${total[1]} куб. см`);
    assert.deepEqual(view.tools, ['диаметр 6.00 мм, радиус угла 0.00 мм: снято 16.062 куб. см, глубже всего Z -8.00 в кадре N53']);
    await page.click('#cutpath');
    assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('#cut use')).display), 'none',
      'the check box hides the path');
    await page.click('#cutpath');
    if (script) {
      const box = await (await page.$('#views')).boundingBox();
      await page.screenshot({ path: path.join(work, 'views.png'), clip: box });
    }
    assert.deepEqual(seen.errors, [], 'script errors');
    assert.deepEqual(seen.foreign, [], 'fetched');
    await page.close();
  }
  console.log(`the cut's view: relief 1000 x 673 in the stock's place, path on a check box; ${path.join(work, 'views.png')}`);
} finally {
  await browser.close();
}
