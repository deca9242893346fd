// The browser tests' harness: the browser found on the PATH wherever it
// is, the native program's status and texts, and a page's script errors
// and requests leaving it caught, in chromium and in Firefox ESR (each
// skipped where it or puppeteer-core, from tests/html's npm ci, is missing).
//
//   node --test harness.test.mjs
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { findBrowser, findDriver, launch, watch, local, runNative } from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'harness-'));
const withPath = (dirs, fn) => {
  const saved = process.env.PATH;
  process.env.PATH = dirs.join(path.delimiter);
  try {
    return fn();
  } finally {
    process.env.PATH = saved;
  }
};

test('a browser is found on the PATH, in any folder, and only as a program', () => {
  const bin = path.join(work, 'bin');
  const plain = path.join(work, 'plain');
  fs.mkdirSync(bin);
  fs.mkdirSync(plain);
  fs.writeFileSync(path.join(plain, 'chromium'), '');
  fs.writeFileSync(path.join(bin, 'chromium'), '#!/bin/sh\n', { mode: 0o755 });
  fs.writeFileSync(path.join(bin, 'firefox-esr'), '#!/bin/sh\n', { mode: 0o755 });
  const saved = process.env.CHROMIUM;
  delete process.env.CHROMIUM;
  try {
    assert.equal(withPath([plain, bin], () => findBrowser('chromium')), path.join(bin, 'chromium'));
    assert.equal(withPath([plain, bin], () => findBrowser('firefox')), path.join(bin, 'firefox-esr'));
    assert.equal(withPath([plain], () => findBrowser('chromium')), null);
    assert.match(withPath([plain], () => findDriver(path.join(here, '../html/package.json'), 'tests/html')).why ?? '',
      /^(no chromium: apt-get install -y chromium|puppeteer-core is not installed: run "npm ci" in tests\/html)$/);
  } finally {
    if (saved !== undefined) process.env.CHROMIUM = saved;
  }
});

test('the native program runs in a UTF-8 locale; a failure throws unless it may fail', () => {
  assert.deepEqual(runNative('/bin/sh', ['-c', 'printf "%s" "$LC_ALL"; printf "слой" >&2']),
    { status: 0, stdout: 'C.UTF-8', stderr: 'слой' });
  assert.equal(runNative('/bin/sh', ['-c', 'exit 3'], { mayFail: true }).status, 3);
  assert.throws(() => runNative('/bin/sh', ['-c', 'echo bad >&2; exit 3']), /status 3\nbad/);
});

// A page that throws, writes an error, and asks for a file and a host.
const page = path.join(work, 'page.html');
fs.writeFileSync(page, '<!DOCTYPE html><meta charset="utf-8"><title>t</title>\n' +
  '<img src="other.png"><img src="http://example.invalid/x.png">\n' +
  '<script>console.error("written"); throw new Error("thrown");</script>\n');
const url = 'file://' + page;

for (const browser of ['chromium', 'firefox']) {
  const { puppeteer, executablePath, why } = findDriver(path.join(here, '../html/package.json'), 'tests/html', browser);
  test(`a page's errors and requests leaving it are caught (${browser})`, { skip: why }, async () => {
    const b = await launch(puppeteer, executablePath, { browser, profile: path.join(work, 'profile-' + browser) });
    try {
      // Every request but the page's own is foreign here; none is stopped.
      const tab = await b.newPage();
      const seen = await watch(tab, { allowed: (u) => u === url });
      await tab.goto(url, { waitUntil: 'load' });
      assert.ok(seen.errors.some((e) => /thrown/.test(e)), String(seen.errors));
      assert.ok(seen.errors.some((e) => /written/.test(e)), String(seen.errors));
      // (Firefox asks for the host by https, and reports no file asked for.)
      assert.ok(seen.foreign.some((u) => /^https?:\/\/example\.invalid\/x\.png$/.test(u)), String(seen.foreign));
      await tab.close();
      if (browser !== 'chromium') return;
      assert.deepEqual([...seen.foreign].sort(), ['file://' + path.join(work, 'other.png'),
        'http://example.invalid/x.png']);
      // The files are the page's machine's; the host is stopped, and a
      // request that fails is an error where asked.
      const blocked = await b.newPage();
      const stopped = await watch(blocked, { allowed: local, block: true, failed: true });
      await blocked.goto(url, { waitUntil: 'load' });
      assert.deepEqual(stopped.foreign, ['http://example.invalid/x.png']);
      assert.ok(stopped.errors.includes('request failed: http://example.invalid/x.png'), String(stopped.errors));
      await blocked.close();
    } finally {
      await b.close();
    }
  });
}

test.after(() => fs.rmSync(work, { recursive: true, force: true }));
