// The module in node: convert() against the native trajecta, byte for
// byte, for every case of cases.mjs; its errors as trajecta's; the
// values beside the files as the summary has them.
//
//   TRAJECTA=... TRAJECTA_JS=.../trajecta.js WRITE_PROGRAMS=... GENERATE_PROGRAM=...
//   TRAJECTA_SOURCE=... WORK_DIR=... node --test convert.test.js
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import { env, makeCases, expected, native } from './cases.mjs';
import { keepLoopAlive } from './event_loop.mjs';

keepLoopAlive();
const { convert } = await import(env.module);
const cases = makeCases();

test(`every output and summary as trajecta's (${cases.length} cases)`, async () => {
  for (const c of cases) {
    const want = expected(c);
    const bytes = new Uint8Array(fs.readFileSync(path.join(c.dir, c.name)));
    const got = await convert(bytes, c.options);
    const what = `${c.name} ${JSON.stringify(c.options)}`;
    for (const f of c.options.formats) {
      assert.ok(Buffer.from(got[f]).equals(want.files[f]), `${f} of ${what}`);
    }
    assert.equal(got.summary, want.summary, `summary of ${what}`);
  }
});

test('only the formats asked for, the summary naming only their files', async () => {
  const c = cases[0];
  const bytes = new Uint8Array(fs.readFileSync(path.join(c.dir, c.name)));
  for (const formats of [[], ['dxf'], ['html', 'lsp']]) {
    const options = { ...c.options, formats };
    const got = await convert(bytes, options);
    for (const f of ['lsp', 'dxf', 'html']) assert.equal(f in got, formats.includes(f), `${f} for ${formats}`);
    const all = expected({ ...c, options: { ...options, formats: ['lsp', 'dxf', 'html'] } }).summary;
    const kept = all.split('\n').filter((l) => !/^ {2}записан файл /.test(l) ||
      formats.some((f) => l.endsWith('.' + f))).join('\n');
    assert.equal(got.summary, kept, `summary for ${formats}`);
  }
});

test("the cut: the STL byte for byte as trajecta's, its figures, notes and heights", async () => {
  const some = /^(worked_example|gen-1|tool_changes|dwell_and_limits)\b/;
  const picked = cases.filter((k) => some.test(k.name));
  assert.ok(picked.length > 0);
  for (const c of picked) {
    for (const cut of [{ tools: '8,2=6/3,3=10/1' }, { tools: '6', stock: '-50,-50,-10,50,50,0', resolution: 0.5 }]) {
      const options = { ...c.options, ...cut, formats: ['lsp', 'stl'] };
      const what = `${c.name} ${JSON.stringify(options)}`;
      const want = expected({ ...c, options });
      const bytes = new Uint8Array(fs.readFileSync(path.join(c.dir, c.name)));
      const got = await convert(bytes, options);
      assert.ok(Buffer.from(got.stl).equals(want.files.stl), `stl of ${what}`);
      assert.ok(Buffer.from(got.lsp).equals(want.files.lsp), `lsp of ${what}`);
      assert.equal(got.summary, want.summary, `summary of ${what}`);
      // The figures as the summary's lines give them.
      const stock = /^ {2}заготовка: X от (\S+) до (\S+), Y от (\S+) до (\S+), Z от (\S+) до (\S+)$/m.exec(got.summary);
      const { min, max } = got.cut.stock;
      // Within half the summary's last decimal: it rounds halves its own way.
      const near = (v, shown, unit) => Math.abs(v - Number(shown)) <= unit / 2 + 1e-9 * Math.abs(v);
      [min[0], max[0], min[1], max[1], min[2], max[2]].forEach((v, k) => {
        assert.ok(near(v, stock[k + 1], 0.01), `stock of ${what}: ${v} for ${stock[k + 1]}`);
      });
      const tools = [...got.summary.matchAll(/^ {2}фреза T(-?\d+), диаметр (\S+) мм, радиус угла (\S+) мм: снято (\S+) куб\. см, глубже всего Z (\S+)(?: в кадре N(-?\d+))?$/gm)];
      assert.deepEqual(got.cut.tools.map((t) => [t.tool, t.lowestBlock]),
        tools.map((m) => [Number(m[1]), m[6] === undefined ? null : Number(m[6])]), `tools of ${what}`);
      tools.forEach((m, k) => {
        assert.ok(near(got.cut.tools[k].removed / 1000, m[4], 0.001), `volume of T${m[1]} of ${what}`);
        assert.ok(near(got.cut.tools[k].lowestZ, m[5], 0.01), `lowest Z of T${m[1]} of ${what}`);
      });
      // The notes as the summary lists them, the cut's among the reader's.
      const noted = [...got.summary.matchAll(/^ {2}замечание: строка (\d+)(?:, кадр N-?\d+)?: (.*)$/gm)];
      assert.deepEqual(got.notes.slice(0, 20).map((n) => [n.line, n.text]), noted.map((m) => [Number(m[1]), m[2]]),
        `notes of ${what}`);
      // The heights, nx * ny of them, within the stock.
      assert.equal(got.cut.heights.length, got.cut.nx * got.cut.ny);
      assert.ok(got.cut.heights.every((h) => h >= min[2] && h <= max[2]), `heights of ${what}`);
      const left = got.cut.heights.reduce((sum, h) => sum + (h - min[2]), 0);
      assert.ok(left > 0, `something left of the stock of ${what}`);
    }
  }
  // No tools, no cut.
  const c = cases[0];
  const got = await convert(new Uint8Array(fs.readFileSync(path.join(c.dir, c.name))), c.options);
  assert.equal(got.cut, null);
});

test('bad options are thrown Errors with the message trajecta gives', async () => {
  const c = cases[0];
  const bytes = new Uint8Array(fs.readFileSync(path.join(c.dir, c.name)));
  const bad = [
    { edition: 3 }, { edition: '' }, { start: '1,2' }, { start: '0,0,0,0' }, { start: 'x,0,0' },
    { start: ' 1,2,3' }, { start: '' }, { formats: ['pdf'] }, { formats: ['lsp', ''] },
    { start: '1,2', formats: ['pdf'] }, { tools: 'x' }, { tools: '10', resolution: 0.001 },
    { formats: ['stl'] }, { tools: '10', stock: '0,0,0,1,1' },
  ];
  for (const change of bad) {
    const options = { ...c.options, ...change };
    const run = native(c.dir, c.name, options);
    assert.equal(run.status, 2, JSON.stringify(change));
    await assert.rejects(convert(bytes, options), (e) => e instanceof Error && e.message === run.stderr,
      JSON.stringify(change));
  }
});

test('the figures, omissions, notes, blocks and elements as the summary counts them', async () => {
  const some = /^(worked_example|marks|gen-1|gen-2|set-3|set-120|tool_changes|other_planes|dwell_and_limits|long_field|nul-bytes|one-mb-line)\b/;
  for (const c of cases.filter((k) => some.test(k.name))) {
    const bytes = new Uint8Array(fs.readFileSync(path.join(c.dir, c.name)));
    const got = await convert(bytes, { ...c.options, formats: [] });
    const lines = got.summary.split('\n');
    assert.equal(got.figures.blocks, Number(/кадров прочитано: (\d+)/.exec(lines[0])[1]));
    assert.equal(got.blocks.count, got.figures.blocks);
    assert.equal(got.blocks.line.length, got.blocks.count);
    assert.equal(got.blocks.position.length, 3 * got.blocks.count);
    const layers = lines.map((l) => /^ {2}слой (\S+): линий (\d+), дуг (\d+), длина пути (\S+) мм$/.exec(l)).filter(Boolean);
    assert.deepEqual(got.figures.layers.map((l) => [l.name, l.lines, l.arcs]),
      layers.map((m) => [m[1], Number(m[2]), Number(m[3])]));
    got.figures.layers.forEach((l, k) => {
      const shown = Number(layers[k][4]);
      assert.ok(Math.abs(l.length - shown) <= 0.005 + 1e-15 * Math.abs(shown), `length of ${l.name}`);
      assert.equal(l.lengthText, layers[k][4], `length of ${l.name} as the summary writes it`);
    });
    const all = /^ {2}всего: линий \d+, дуг \d+, длина пути (\S+) мм$/m.exec(got.summary);
    assert.equal(got.figures.total.lengthText, all[1]);
    const e = got.elements;
    assert.equal(e.kind.filter((k) => k < 3).length, got.figures.total.lines + got.figures.total.arcs);
    for (const [key, per] of [['kind', 1], ['block', 1], ['layer', 1], ['colour', 1], ['top', 4], ['front', 4],
      ['side', 4], ['centre', 2], ['radius', 1], ['sweep', 2]]) {
      assert.equal(e[key].length, per * e.count, key);
    }
    for (let k = 0; k < e.count; ++k) {
      assert.ok(got.figures.layers[e.layer[k]] || (e.kind[k] === 3 && e.layer[k] === -1), `element ${k}'s layer`);
      assert.ok(k === 0 || e.block[k] >= e.block[k - 1], 'elements in the order of their blocks');
      if (e.kind[k] === 0 || e.kind[k] === 3) assert.ok(Number.isNaN(e.centre[2 * k]) && e.radius[k] === 0);
      else assert.ok(e.radius[k] > 0 && e.sweep[2 * k + 1] > 0 && e.sweep[2 * k + 1] <= Math.PI + 1e-12);
    }
    const perLayer = got.figures.layers.map(() => [0, 0]);
    for (let k = 0; k < e.count; ++k) if (e.kind[k] < 3) perLayer[e.layer[k]][e.kind[k] === 0 ? 0 : 1] += 1;
    assert.deepEqual(perLayer, got.figures.layers.map((l) => [l.lines, l.arcs]));
    const omitted = lines.map((l) => /^ {2}не начерчен кадр N(-?\d+): (.*)$/.exec(l)).filter(Boolean);
    assert.deepEqual(got.omissions.map((o) => [o.n, o.reason]), omitted.map((m) => [Number(m[1]), m[2]]));
    // The summary shows the first 20 notes, each "строка <line>[, кадр N<n>]: <text>".
    const said = lines.map((l) => /^ {2}замечание: строка (\d+)(?:, кадр N(-?\d+))?: (.*)$/.exec(l)).filter(Boolean);
    assert.deepEqual(got.notes.slice(0, 20).map((n) => [n.line, n.n, n.text]),
      said.map((m) => [Number(m[1]), m[2] === undefined ? null : Number(m[2]), m[3]]));
    for (const n of got.notes) {
      assert.match(n.kind, /^[a-z-]+$/);
      assert.ok(n.block >= 0 && n.block < got.blocks.count && n.column >= 0 && n.length >= 0);
    }
    // The blocks' places, in the order of the text, from the start point on.
    for (let b = 1; b < got.blocks.count; ++b) {
      const l = got.blocks.line, col = got.blocks.column;
      assert.ok(l[b] > l[b - 1] || (l[b] === l[b - 1] && col[b] > col[b - 1]), `block ${b} after ${b - 1}`);
    }
    assert.ok(got.blocks.position.every(Number.isFinite) || c.name.startsWith('long_field'));
  }
});

test('notesPerLine: at most so many notes of a line, the rest counted by line, the summary the same', async () => {
  // A line of thousands of slips between ordinary ones, and a program of
  // many lines with few each.
  const long = 'N1 X1\r\n' + 'x1'.repeat(3000) + '\r\nN2 Y2 y3 y4\r\n' + 'X1'.repeat(2000) + '\r\nN3 Z-5\r\n';
  for (const text of [long, 'N1 x1 y2\r\nN2 x3\r\n'.repeat(50)]) {
    const bytes = new Uint8Array(Buffer.from(text, 'latin1'));
    const all = await convert(bytes, { formats: [] });
    for (const perLine of [1, 20, 25]) {
      const cut = await convert(bytes, { formats: [], notesPerLine: perLine });
      assert.equal(cut.summary, all.summary, `summary with ${perLine} a line`);
      const most = Math.max(perLine, 20);
      const byLine = new Map();
      for (const n of all.notes) byLine.set(n.line, [...(byLine.get(n.line) ?? []), n]);
      const kept = [...byLine.values()].flatMap((notes) => notes.slice(0, most));
      assert.deepEqual(cut.notes, kept.sort((a, b) => all.notes.indexOf(a) - all.notes.indexOf(b)));
      assert.deepEqual(cut.notesLeftOut, [...byLine].filter(([, n]) => n.length > most)
        .map(([line, n]) => ({ line, count: n.length - most })));
    }
    assert.deepEqual(all.notesLeftOut, []);
  }
});

test("a result handed back for reuse: each call gives its own program's tables", async () => {
  // Large and small programs in turn, each call writing over the tables of
  // the call before the last, as the studio converts.
  const some = cases.filter((k) => /^(gen-1|gen-2|worked_example|tool_changes|set-120|empty)\b/.test(k.name)).slice(0, 8);
  const tables = (r) => [r.blocks.line, r.blocks.column, r.blocks.position, ...['kind', 'block', 'layer', 'colour', 'top',
    'front', 'side', 'centre', 'radius', 'sweep'].map((k) => r.elements[k])].map((a) => Array.from(a));
  let before = null, last = null;
  for (const c of [...some, ...some.reverse()]) {
    const bytes = new Uint8Array(fs.readFileSync(path.join(c.dir, c.name)));
    const options = { ...c.options, formats: [] };
    const fresh = await convert(bytes, options);
    const reused = await convert(bytes, { ...options, reuse: before });
    assert.deepEqual(tables(reused), tables(fresh), c.name);
    assert.equal(reused.elements.count, fresh.elements.count, c.name);
    [before, last] = [last, reused];
  }
});

// The DXF's entities, in their order: [{ type, layer, colour, codes }].
function dxfEntities(bytes) {
  const lines = Buffer.from(bytes).toString('latin1').split('\r\n');
  const entities = [];
  let at = lines.indexOf('ENTITIES');
  let entity = null;
  for (at += 1; at + 1 < lines.length && lines[at + 1] !== 'ENDSEC'; at += 2) {
    const code = Number(lines[at]), value = lines[at + 1];
    if (code === 0) entities.push(entity = { type: value, colour: 256, codes: {} });
    else if (code === 8) entity.layer = value;
    else if (code === 62) entity.colour = Number(value);
    else entity.codes[code] = Number(value);
  }
  return entities;
}

test("the elements are the DXF's entities, number for number", async () => {
  for (const c of cases.filter((k) => /^(worked_example|marks|gen-[1-9]|set-1[0-9]|edge-arcs|tool_changes)\b/.test(k.name))) {
    const bytes = new Uint8Array(fs.readFileSync(path.join(c.dir, c.name)));
    const got = await convert(bytes, { ...c.options, formats: ['dxf'] });
    const entities = dxfEntities(got.dxf).filter((x) => x.type === 'LINE' || x.type === 'ARC');
    const e = got.elements;
    const drawn = [];
    for (let k = 0; k < e.count; ++k) if (e.kind[k] < 3) drawn.push(k);
    assert.equal(drawn.length, entities.length, c.name);
    drawn.forEach((k, i) => {
      const x = entities[i], what = `${c.name}: element ${k}`;
      assert.equal(x.type, e.kind[k] === 0 ? 'LINE' : 'ARC', what);
      assert.equal(x.layer, got.figures.layers[e.layer[k]].name.toUpperCase(), what);  // the DXF's names are upper case
      assert.equal(x.colour, e.colour[k], what);
      if (x.type === 'LINE') {
        assert.deepEqual([...e.top.slice(4 * k, 4 * k + 4)], [x.codes[10], x.codes[20], x.codes[11], x.codes[21]], what);
        assert.deepEqual([...e.front.slice(4 * k, 4 * k + 4)], [x.codes[10], x.codes[30], x.codes[11], x.codes[31]], what);
      } else {
        assert.deepEqual([e.centre[2 * k], e.centre[2 * k + 1], e.radius[k]], [x.codes[10], x.codes[20], x.codes[40]], what);
        const start = (x.codes[50] * Math.PI) / 180;
        const turn = (a) => ((a % (2 * Math.PI)) + 2 * Math.PI) % (2 * Math.PI);
        const off = Math.abs(turn(e.sweep[2 * k]) - turn(start));
        assert.ok(Math.min(off, 2 * Math.PI - off) < 1e-9, `${what}: start angle`);
        const sweep = turn(((x.codes[51] - x.codes[50]) * Math.PI) / 180);
        assert.ok(Math.abs(sweep - e.sweep[2 * k + 1]) < 1e-9, `${what}: sweep`);
      }
    });
  }
});

test('each call gives its memory back', { skip: typeof global.gc !== 'function' && 'run node with --expose-gc' }, async () => {
  const name = path.join(env.work, 'memory.up');
  execFileSync(env.generateProgram, ['3000000', '9', name]);
  const bytes = new Uint8Array(fs.readFileSync(name));
  // What the memory of the module's instances and of the arrays handed
  // out comes to once the collector has had its turns (process RSS would
  // count what the allocator keeps for later, which varies by a whole
  // instance from one run to the next).
  const settled = async () => {
    for (let k = 0; k < 3; ++k) {
      await new Promise((done) => setTimeout(done, 10));
      global.gc();
    }
    return process.memoryUsage().external;
  };
  const all = { formats: ['lsp', 'dxf', 'html'] };
  const calls = async (count) => {
    for (let k = 0; k < count; ++k) await convert(bytes, all);
    return settled();
  };
  // An instance of this program takes some 60 MB: one kept by each call
  // would be 360 MB more after six.
  const before = await calls(2);
  const after = await calls(6);
  const mb = (size) => Math.round(size / (1 << 20));
  assert.ok(after - before < 30 * 1024 * 1024, `${mb(after - before)} MB kept by six more calls, after ${mb(before)} MB`);
});
