// What the browser tests and benchmarks share: a skip that says why, the
// driver (puppeteer-core) as the caller's own node_modules has it, the
// browser found on the PATH and launched headless with the flags these
// machines need, a page watched for script errors and requests leaving
// it, and the native trajecta run as an operator runs it.
//
//   import { skip, findDriver, launch, watch, runNative } from '.../tests/browser/harness.mjs';
//   const { puppeteer, executablePath, why } = findDriver(import.meta.url, 'tests/html');
//   if (why) skip(why);
//   const browser = await launch(puppeteer, executablePath, { profile: path.join(work, 'profile') });
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';

// Ends a test script as skipped: status 77, which CTest reports as such.
// (A test of node's runner takes `why` as its `skip` option instead.)
export function skip(why) {
  console.log('SKIPPED: ' + why);
  process.exit(77);
}

// The browsers, each with the names Debian and others give its program,
// the variable that may name it outright, and its package.
const BROWSERS = {
  chromium: { names: ['chromium', 'chromium-browser'], variable: 'CHROMIUM', install: 'chromium' },
  firefox: { names: ['firefox-esr', 'firefox'], variable: 'FIREFOX', install: 'firefox-esr' },
};

const executable = (file) => {
  try {
    fs.accessSync(file, fs.constants.X_OK);
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
};

// The program of `browser` ('chromium' or 'firefox'): the one its variable
// names, else the first of its names on the PATH; null where there is none.
export function findBrowser(browser = 'chromium') {
  const { names, variable } = BROWSERS[browser];
  const dirs = (process.env.PATH || '').split(path.delimiter).filter(Boolean);
  const candidates = [process.env[variable], ...dirs.flatMap((d) => names.map((n) => path.join(d, n)))];
  return candidates.find((p) => p && executable(p)) ?? null;
}

// puppeteer-core resolved from `from` (the caller's import.meta.url, or a
// file in the folder whose node_modules holds it; `npmIn` says which, for
// the reason of a skip) and the program of `browser`: { puppeteer,
// executablePath }, or { why } where either is missing.
export function findDriver(from, npmIn, browser = 'chromium') {
  let puppeteer;
  try {
    puppeteer = createRequire(from)('puppeteer-core');
  } catch {
    return { why: `puppeteer-core is not installed: run "npm ci" in ${npmIn}` };
  }
  const executablePath = findBrowser(browser);
  if (!executablePath) return { why: `no ${browser}: apt-get install -y ${BROWSERS[browser].install}` };
  return { puppeteer, executablePath, browser };
}

// Chromium's flags for a test: no GPU (or, with `webgl`, WebGL drawn by
// SwiftShader), nothing fetched in the background, no first-run pages, no
// scroll bars in screenshots, and no sandbox for root, whom it refuses.
function chromiumFlags({ webgl = false } = {}) {
  const flags = [webgl ? '--use-angle=swiftshader' : '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--no-first-run', '--disable-sync', '--hide-scrollbars'];
  if (webgl) flags.push('--enable-unsafe-swiftshader');
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return flags;
}

// The browser at `executablePath` (from findDriver), headless.
//   profile   its profile's folder (made afresh by the browser where missing)
//   viewport  { width, height } of its pages
//   args      more flags, after the usual ones
//   webgl     WebGL on (chromium)
//   browser   'chromium' or 'firefox'
//   protocolTimeout  for long evaluations, in milliseconds
export function launch(puppeteer, executablePath,
  { profile, viewport, args = [], webgl = false, browser = 'chromium', protocolTimeout } = {}) {
  const options = { executablePath, headless: true, args: [...(browser === 'chromium' ? chromiumFlags({ webgl }) : []),
    ...args] };
  if (browser !== 'chromium') options.browser = browser;
  if (profile) options.userDataDir = profile;
  if (viewport) options.defaultViewport = viewport;
  if (protocolTimeout) options.protocolTimeout = protocolTimeout;
  return puppeteer.launch(options);
}

// URLs of the page's own machine: the file it is, and what it makes itself.
export const local = (url) => /^(file|data|blob):/.test(url);

// Watches `page` from now on: its script errors (thrown, and written to the
// console as errors) into `errors`, and every request that `allowed`
// refuses into `foreign`, stopped there where `block` (which intercepts
// every request). With `failed`, a request that fails is an error too.
// Gives { errors, foreign }, the arrays given or new ones.
export async function watch(page, { errors = [], foreign = [], allowed = local, block = false, failed = false } = {}) {
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  if (failed) page.on('requestfailed', (r) => errors.push('request failed: ' + r.url()));
  if (block) await page.setRequestInterception(true);
  page.on('request', (r) => {
    const ok = allowed(r.url());
    if (!ok) foreign.push(r.url());
    if (block) return ok ? r.continue() : r.abort();
    return undefined;
  });
  return { errors, foreign };
}

// Runs `program` (the native trajecta) with `args` as an operator does, in
// a UTF-8 locale, in `cwd`: { status, stdout, stderr }, the outputs as text.
// Throws where it does not end with status 0, unless `mayFail`.
export function runNative(program, args, { cwd, mayFail = false } = {}) {
  const run = spawnSync(program, args, {
    cwd, env: { ...process.env, LC_ALL: 'C.UTF-8' }, encoding: 'buffer', maxBuffer: 1 << 30,
  });
  if (run.error) throw run.error;
  const out = { status: run.status, stdout: run.stdout.toString('utf8'), stderr: run.stderr.toString('utf8') };
  if (!mayFail && out.status !== 0) {
    throw new Error(`${program} ${args.join(' ')}: status ${out.status}\n${out.stderr}`);
  }
  return out;
}
