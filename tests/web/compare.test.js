// The module's comparison in node: compare() against the native
// trajecta --compare, for a table of program pairs each with one kind of
// change: the same report, byte for byte in UTF-8, the same status, and
// the listed differences, shifts and counts as the report tells them.
//
//   TRAJECTA=... TRAJECTA_JS=.../trajecta.js TRAJECTA_SOURCE=... WORK_DIR=... node --test compare.test.js
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { runNative } from '../browser/harness.mjs';
import { keepLoopAlive } from './event_loop.mjs';

const env = {
  trajecta: process.env.TRAJECTA,
  module: process.env.TRAJECTA_JS,
  source: process.env.TRAJECTA_SOURCE,
  work: process.env.WORK_DIR,
};
keepLoopAlive();
const { compare } = await import(env.module);

const read = (name) => fs.readFileSync(path.join(env.source, name), 'latin1');
const plate = read('examples/PLATE.UP');
const pocket = read('examples/POCKET.UP');
const slips = read('examples/SLIPS.UP');
const worked = read('tests/fixtures/worked_example.up');
const lines = (text) => text.split(/\r?\n/);
// The text with line `k` (from 0) made `line`, or removed for null, or
// `line` put before it with `insert`.
const edit = (text, k, line, insert = false) => {
  const all = lines(text);
  if (line === null) all.splice(k, 1);
  else all.splice(k, insert ? 0 : 1, line);
  return all.join('\n');
};
const renumbered = (text) => lines(text).map((l) => l.replace(/^N(\d+)/, (_, n) => `N${n * 10}`)).join('\n');

// [name, older, newer, settings]
const PAIRS = [
  ['the same', plate, plate, {}],
  ['renumbered, a comment', plate, `(plate, once more)\n${renumbered(plate)}`, {}],
  ['one increment changed', worked, edit(worked, 1, 'N2 Y700'), {}],
  ['a change and its compensation', worked, edit(edit(worked, 1, 'N2 Y700'), 3, 'N4 G1 X1000 Y-200'), {}],
  ['a block inserted', pocket, edit(pocket, 10, 'N999 X250', true), {}],
  ['a block removed', pocket, edit(pocket, 12, null), {}],
  ['a tool change added, with colours', worked, edit(worked, 3, 'N4 T3 G1 X1000'), { colourByTool: true }],
  ['the slips, edition 1, another start', slips, edit(slips, 5, lines(slips)[5] + ' X1'),
    { edition: 1, start: '5,-5,10' }],
  ['nothing in common', plate, pocket, {}],
  ['with tools, the same', worked, renumbered(worked), { tools: '8,2=6/3' }],
  ['with tools, one move deeper', worked, edit(worked, 0, 'N1 G1 X1000 Y0 Z-200'),
    { tools: '8,2=6/3', resolution: 0.2 }],
];

function nativeWords(settings) {
  const { edition = 2, start = '0,0,0', colourByTool = false, tools, stock, resolution } = settings;
  const w = ['-e', String(edition), '-s', String(start)];
  if (colourByTool) w.push('-c');
  if (tools !== undefined) w.push('-t', String(tools));
  if (stock !== undefined) w.push('--stock', String(stock));
  if (resolution !== undefined) w.push('--resolution', String(resolution));
  return w;
}

function nativeCompare(older, newer, settings) {
  const dir = fs.mkdtempSync(path.join(env.work, 'pair-'));
  fs.writeFileSync(path.join(dir, 'OLD.UP'), older, 'latin1');
  fs.writeFileSync(path.join(dir, 'NEW.UP'), newer, 'latin1');
  return runNative(env.trajecta, [...nativeWords(settings), '--compare', '--', 'OLD.UP', 'NEW.UP'],
    { cwd: dir, mayFail: true });
}

fs.mkdirSync(env.work, { recursive: true });

test(`the report and the status as trajecta --compare's (${PAIRS.length} pairs)`, async () => {
  for (const [name, older, newer, settings] of PAIRS) {
    const want = nativeCompare(older, newer, settings);
    assert.ok(want.status === 0 || want.status === 1, `${name}: ${want.stderr}`);
    const got = await compare(Buffer.from(older, 'latin1'), Buffer.from(newer, 'latin1'), settings);
    assert.equal(got.report, want.stdout, name);
    assert.equal(got.same, want.status === 0, name);
  }
});

test('the differences, the shifts and the figures as the report tells them', async () => {
  for (const [name, older, newer, settings] of PAIRS) {
    const got = await compare(Buffer.from(older, 'latin1'), Buffer.from(newer, 'latin1'), settings);
    const report = got.report.split('\n');
    const count = Number(/^ {2}различий в кадрах: (\d+)$/m.exec(got.report)[1]);
    assert.equal(got.differenceCount, count, name);
    // Every difference listed, the first 20 as the report's lines.
    assert.ok(got.differences.length >= Math.min(count, 20), name);
    const told = report.filter((l) => /^ {2}(изменён|удалён|добавлен) кадр: /.test(l));
    assert.deepEqual(got.differences.slice(0, 20).map((d) => `  ${d.text}`), told, name);
    for (const d of got.differences) {
      assert.equal(d.older === null, d.kind === 'added', name);
      assert.equal(d.newer === null, d.kind === 'removed', name);
    }
    // Where the paths part, and the shifts of the report.
    assert.equal(got.path.parted, /^ {2}пути расходятся: /m.test(got.report), name);
    const shifts = report.filter((l) => /сдвинут на /.test(l));
    assert.equal(Math.min(got.path.shifts.length, 20), shifts.length, name);
    got.path.shifts.slice(0, shifts.length).forEach((s, k) => {
      const [x, y, z] = /X(\S+) Y(\S+) Z(\S+)$/.exec(shifts[k]).slice(1).map(Number);
      assert.ok(Math.abs(s.offset[0] - x) <= 0.005 && Math.abs(s.offset[1] - y) <= 0.005 &&
        Math.abs(s.offset[2] - z) <= 0.005, `${name}: ${shifts[k]}`);
      const from = s.from.newer ?? s.from.older;
      assert.ok(shifts[k].startsWith(`  от строки ${from.line}`), `${name}: ${shifts[k]}`);
    });
    assert.equal(got.figures.total !== null, /^ {2}всего было: /m.test(got.report), name);
    assert.equal(got.cut !== null, settings.tools !== undefined, name);
    if (got.cut) {
      assert.equal(got.cut.removed !== null, /^ {2}снято всего было: /m.test(got.report), name);
      for (const t of got.cut.tools) assert.ok(got.report.includes(`  фреза T${t.tool} `), name);
    }
  }
});

test("a cut that cannot be made, and a bad option, are trajecta's errors", async () => {
  const pairs = [
    [{ tools: '2=6' }, worked, worked],
    [{ edition: 3 }, worked, worked],
  ];
  for (const [settings, older, newer] of pairs) {
    const want = nativeCompare(older, newer, settings);
    assert.equal(want.status, 2);
    await assert.rejects(compare(Buffer.from(older, 'latin1'), Buffer.from(newer, 'latin1'), settings),
      (e) => e.message === want.stderr, JSON.stringify(settings));
  }
});
