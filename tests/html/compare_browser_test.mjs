// The comparison's page in a real browser: Debian's chromium, headless,
// driven by puppeteer-core. trajecta --compare -f html writes the pages of
// a mend that shifts the rest, of the mend compensated, and of a large
// generated program with a block changed in the middle; each page must
// draw both paths (the older grey under the newer), list every difference
// as the report does, link the list, the view's marks and the texts' rows
// both ways, mark where the paths part in both texts, hide each path by
// its check box, and never raise a script error or reach beyond itself.
//
// Usage: node compare_browser_test.mjs TRAJECTA GENERATE_PROGRAM WORK_DIR
// Exit status 0 when every case passes, 1 when one fails, 77 (skipped)
// when chromium or puppeteer-core is missing.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import assert from 'node:assert/strict';
import { skip, findDriver, launch, watch, runNative } from '../browser/harness.mjs';

const [trajecta, generateProgram, work] = process.argv.slice(2);
const { puppeteer, executablePath, why } = findDriver(import.meta.url, 'tests/html');
if (why) skip(why);

fs.rmSync(work, { recursive: true, force: true });
fs.mkdirSync(work, { recursive: true });
const write = (name, text) => fs.writeFileSync(path.join(work, name), text);
const older = 'N1 G1 X1000 Y0\nN2 X0 Y1000\nN3 X10000\nN4 Y-500\nN5 G2 X-2000 Y-500 I-1000\n';
write('OLD.UP', older);
write('MENDED.UP', older.replace('N3 X10000', 'N3 X1000'));
write('COMPENSATED.UP', older.replace('N3 X10000\nN4 Y-500', 'N3 X1000\nN4 X9000 Y-500'));
execFileSync(generateProgram, ['300000', '4', path.join(work, 'BIG.UP')]);
const big = fs.readFileSync(path.join(work, 'BIG.UP'), 'latin1').split('\n');
const middle = Math.floor(big.length / 2);
big[middle] = 'N999999 X12345 Y-678\r';
fs.writeFileSync(path.join(work, 'BIG2.UP'), big.join('\n'), 'latin1');

const cases = [
  { name: 'mended', older: 'OLD.UP', newer: 'MENDED.UP', differences: 1, meets: 0 },
  { name: 'compensated', older: 'OLD.UP', newer: 'COMPENSATED.UP', differences: 2, meets: 1 },
  { name: 'big', older: 'BIG.UP', newer: 'BIG2.UP', differences: 1, meets: 0 },
];

const browser = await launch(puppeteer, executablePath, { profile: path.join(work, 'profile') });
let failed = 0;
try {
  for (const c of cases) {
    try {
      const page = await browser.newPage();
      const { errors, foreign } = await watch(page);
      const out = path.join(work, c.name + '.html');
      const run = runNative(trajecta, ['--compare', '-f', 'html', '-o', out, c.older, c.newer], { cwd: work, mayFail: true });
      assert.equal(run.status, 1, run.stderr);
      const report = run.stdout.split('\n').filter((l) => /^ {2}(изменён|удалён|добавлен) кадр: /.test(l));
      await page.goto('file://' + out);
      const seen = await page.evaluate(() => ({
        old: document.querySelectorAll('#view path.old').length,
        new: document.querySelectorAll('#view path.new').length,
        items: [...document.querySelectorAll('#differences li')].map((li) => li.querySelector('a').textContent),
        marks: document.querySelectorAll('#view circle.difference').length,
        rows: document.querySelectorAll('#texts tr[data-d]').length,
        part: document.querySelectorAll('#view circle.part').length,
        partRows: document.querySelectorAll('#texts tr.part').length,
        meets: document.querySelectorAll('#view circle.meets').length,
        oldShown: getComputedStyle(document.querySelector('#view path.old')).display,
      }));
      assert.ok(seen.old > 0 && seen.new > 0, 'both paths drawn');
      assert.equal(seen.oldShown, 'inline');
      assert.deepEqual(seen.items, report.map((l) => l.trim()), 'the list says what the report says');
      assert.equal(seen.items.length, c.differences);
      assert.equal(seen.marks, c.differences);
      assert.equal(seen.rows, c.differences);
      assert.equal(seen.part, 1);
      assert.equal(seen.partRows, 1, 'where the paths part is marked in both texts');
      assert.equal(seen.meets, c.meets);
      // The list to the text and back, the mark to the list: each lights
      // the difference everywhere.
      await page.click('#d1 a[href="#t1"]');
      assert.equal(await page.evaluate(() => location.hash), '#t1');
      const lit = () => page.evaluate(() => [...document.querySelectorAll('.lit')].map((e) => e.id).sort());
      assert.deepEqual(await lit(), ['d1', 'm1', 't1']);
      await page.evaluate(() => { location.hash = ''; });
      await page.evaluate(() => document.getElementById('m1').dispatchEvent(new MouseEvent('click', { bubbles: true })));
      assert.deepEqual(await lit(), ['d1', 'm1', 't1']);
      // Each path's check box.
      await page.click('#show-old');
      assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('#view path.old')).display), 'none');
      assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('#view path.new')).display), 'inline');
      await page.click('#show-new');
      assert.equal(await page.evaluate(() => getComputedStyle(document.querySelector('#view path.new')).display), 'none');
      await page.click('#show-old');
      await page.click('#show-new');
      await page.screenshot({ path: path.join(work, c.name + '.png') });
      assert.deepEqual(errors, []);
      assert.deepEqual(foreign, []);
      await page.close();
      console.log(`ok ${c.name}`);
    } catch (e) {
      failed = 1;
      console.log(`FAILED ${c.name}: ${e.stack || e}`);
    }
  }
} finally {
  await browser.close();
}
process.exit(failed);
