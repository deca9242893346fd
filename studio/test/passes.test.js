// The live passes with a stand-in conversion: one at a time, the last
// edit always converted, quick passes at once and slow ones once the
// typing pauses, settled() after the last.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createPasses, QUICK_PASS_MS } from '../src/passes.js';

// A conversion whose passes finish when the test says, at a clock the
// test moves; the text is a counter of edits.
function standIn() {
  const log = { converted: [], shown: [], errors: [], busy: 0, settled: 0 };
  const open = [];
  let clock = 0;
  let text = 0;
  const timers = { setTimeout: (fn, ms) => setTimeout(fn, ms), clearTimeout: (t) => clearTimeout(t) };
  const passes = createPasses({
    convert: () => {
      const seen = text;
      log.converted.push(seen);
      return new Promise((resolve, reject) => open.push({ resolve: () => resolve(seen), reject }));
    },
    onResult: (r) => log.shown.push(r),
    onError: (e) => log.errors.push(e.message),
    onBusy: () => ++log.busy,
    onSettled: () => ++log.settled,
    now: () => clock,
    timers,
  });
  return {
    passes, log,
    edit() { ++text; passes.schedule(); },
    // Lets the open pass finish after `ms`.
    async finish(ms = 1) {
      while (!open.length) await new Promise((r) => setTimeout(r, 1));
      clock += ms;
      open.shift().resolve();
      await new Promise((r) => setTimeout(r, 0));
    },
    async fail() {
      while (!open.length) await new Promise((r) => setTimeout(r, 1));
      open.shift().reject(new Error('bad start'));
      await new Promise((r) => setTimeout(r, 0));
    },
    pending: () => open.length,
  };
}

test('an edit is converted at once, and settled() waits for it', async () => {
  const s = standIn();
  s.edit();
  let settled = false;
  const done = s.passes.settled().then(() => { settled = true; });
  await s.finish();
  await done;
  assert.ok(settled);
  assert.deepEqual(s.log.converted, [1]);
  assert.deepEqual(s.log.shown, [1]);
  assert.equal(s.log.busy, 1);
  assert.equal(s.log.settled, 1);
});

test('keys typed while a pass runs make one pass after it, of the last text', async () => {
  const s = standIn();
  s.edit();
  await new Promise((r) => setTimeout(r, 0));
  s.edit();
  s.edit();
  s.edit();
  await s.finish();
  await s.finish();
  await s.passes.settled();
  assert.deepEqual(s.log.converted, [1, 4]);
  assert.deepEqual(s.log.shown, [1, 4]);
  assert.equal(s.log.settled, 1, 'settled once, after the last');
});

test('edits in one task make one pass', async () => {
  const s = standIn();
  for (let k = 0; k < 5; ++k) s.edit();
  await s.finish();
  await s.passes.settled();
  assert.deepEqual(s.log.converted, [5]);
});

test('after a slow pass the next waits for the typing to pause', async () => {
  const s = standIn();
  s.edit();
  await s.finish(QUICK_PASS_MS + 50);
  await s.passes.settled();
  s.edit();
  await new Promise((r) => setTimeout(r, 20));
  assert.equal(s.pending(), 0, 'no pass yet');
  s.edit();
  await new Promise((r) => setTimeout(r, 250));
  assert.equal(s.pending(), 1, 'one pass once the typing paused');
  await s.finish(5);
  await s.passes.settled();
  assert.deepEqual(s.log.converted, [1, 3]);
});

test('a failed pass is told, the result before it kept, and the next edit converted', async () => {
  const s = standIn();
  s.edit();
  await s.fail();
  await s.passes.settled();
  assert.deepEqual(s.log.errors, ['bad start']);
  assert.deepEqual(s.log.shown, []);
  s.edit();
  await s.finish();
  await s.passes.settled();
  assert.deepEqual(s.log.shown, [2]);
});

test('run() converts now, also with a pass waiting for a pause', async () => {
  const s = standIn();
  s.edit();
  await s.finish(QUICK_PASS_MS + 50);
  s.edit();
  const ran = s.passes.run();
  assert.equal(s.pending(), 1);
  await s.finish();
  await ran;
  await s.passes.settled();
  assert.deepEqual(s.log.converted, [1, 2]);
  assert.equal(s.passes.busy, false);
});
