// The module in a real browser: Debian's chromium, headless, driven by
// puppeteer-core (from tests/html's npm ci), opens from file:// a page that
// holds trajecta.js in its script, as the studio page does, and converts
// programs of cases.mjs; every file and summary must be the native
// trajecta's, byte for byte, a bad option must throw trajecta's message,
// and the page must fetch nothing and raise no error.
//
// Environment as convert.test.js's. Exit status 0 when every case passes,
// 1 when one fails, 77 (skipped) when chromium or puppeteer-core is missing.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { env, makeCases, expected, native } from './cases.mjs';
import { skip, findDriver, launch, watch } from '../browser/harness.mjs';

const { puppeteer, executablePath, why } = findDriver(path.join(env.source, 'tests/html/package.json'), 'tests/html');
if (why) skip(why);

// Fewer generated programs than in node: the browser is the slower way.
const cases = makeCases(40);
const page = path.join(env.work, 'convert.html');
const script = fs.readFileSync(env.module, 'utf8');
assert.ok(!/<\/script/i.test(script));
fs.writeFileSync(page, `<!DOCTYPE html>\n<meta charset="utf-8">\n<title>trajecta.js</title>\n` +
  `<script type="module">\n${script}\nwindow.trajectaConvert = convert;\n</script>\n`);
const url = 'file://' + page;

const browser = await launch(puppeteer, executablePath, {
  profile: path.join(env.work, 'profile'), args: ['--allow-file-access-from-files'],
});
let failed = 0;
try {
  const tab = await browser.newPage();
  // Nothing but the page itself is fetched.
  const { errors, foreign } = await watch(tab, { allowed: (u) => u === url });
  await tab.goto(url);
  await tab.waitForFunction(() => typeof window.trajectaConvert === 'function');

  const inPage = (bytes, options) => tab.evaluate(async (b64, o) => {
    const text = atob(b64);
    const program = new Uint8Array(text.length);
    for (let k = 0; k < text.length; ++k) program[k] = text.charCodeAt(k);
    const asText = (u) => {
      let s = '';
      for (let k = 0; k < u.length; k += 0x8000) s += String.fromCharCode(...u.subarray(k, k + 0x8000));
      return btoa(s);
    };
    try {
      const out = await window.trajectaConvert(program, o);
      const files = {};
      for (const f of o.formats) files[f] = asText(out[f]);
      return { files, summary: out.summary, elements: out.elements.count };
    } catch (e) {
      return { error: e instanceof Error ? e.message : String(e) };
    }
  }, bytes.toString('base64'), options);

  for (const c of cases) {
    const what = `${c.name} ${JSON.stringify(c.options)}`;
    try {
      const want = expected(c);
      const got = await inPage(fs.readFileSync(path.join(c.dir, c.name)), c.options);
      assert.equal(got.error, undefined, what);
      for (const f of c.options.formats) {
        assert.ok(Buffer.from(got.files[f], 'base64').equals(want.files[f]), `${f} of ${what}`);
      }
      assert.equal(got.summary, want.summary, `summary of ${what}`);
    } catch (e) {
      ++failed;
      console.log('FAIL ' + e.message);
    }
  }
  const c = cases[0];
  for (const change of [{ start: '1,2' }, { edition: 0 }, { formats: ['svg'] }]) {
    const options = { ...c.options, ...change };
    const got = await inPage(fs.readFileSync(path.join(c.dir, c.name)), options);
    const run = native(c.dir, c.name, options);
    if (got.error !== run.stderr) {
      ++failed;
      console.log(`FAIL error for ${JSON.stringify(change)}: ${got.error}`);
    }
  }
  if (errors.length > 0) {
    ++failed;
    console.log('FAIL page errors: ' + errors.join('; '));
  }
  if (foreign.length > 0) {
    ++failed;
    console.log('FAIL the page fetched: ' + foreign.join(' '));
  }
  console.log(`${cases.length} cases in chromium, ${failed} failed`);
} finally {
  await browser.close();
}
process.exit(failed === 0 ? 0 : 1);
