// The programs that the module's tests convert, each with the options it
// is converted with, and what the native trajecta makes of the same: its
// files, byte for byte, and its summary in UTF-8. The fixtures, the fuzz
// seeds, odd programs (empty, NUL bytes, a 1 MB line, Ctrl+Z), the set of
// the reader tests with their start points (tests/dxf/write_programs) and
// programs of bench/generate_program; both editions, colours on and off,
// by turns.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { runNative } from '../browser/harness.mjs';

export const env = {
  trajecta: process.env.TRAJECTA,
  module: process.env.TRAJECTA_JS,
  writePrograms: process.env.WRITE_PROGRAMS,
  generateProgram: process.env.GENERATE_PROGRAM,
  source: process.env.TRAJECTA_SOURCE,
  work: process.env.WORK_DIR,
};

const STARTS = ['0,0,0', '0,0,1.5', '-12.5,3.75,100', '1e3,-0.001,2.5'];
const FORMATS = ['lsp', 'dxf', 'html'];

// The words of trajecta's command line for `options`, as trajecta.js
// makes them.
export function words(options) {
  const w = ['-e', String(options.edition), '-s', String(options.start)];
  if (options.colourByTool) w.push('-c');
  if (options.tools !== undefined) w.push('-t', String(options.tools));
  if (options.stock !== undefined) w.push('--stock', String(options.stock));
  if (options.resolution !== undefined) w.push('--resolution', String(options.resolution));
  if (options.formats.length > 0) w.push('-f', options.formats.join(','));
  return w;
}

// Runs the native trajecta on `name` in `dir` as an operator would, in a
// UTF-8 locale; gives its status, standard output and standard error.
export function native(dir, name, options) {
  return runNative(env.trajecta, [...words(options), '--', name], { cwd: dir, mayFail: true });
}

// The odd programs, as bytes.
function oddPrograms() {
  const longLine = 'N1 ' + 'X1'.repeat(500000) + '\r\nN2 Y100\r\n';
  return {
    'empty.up': Buffer.alloc(0),
    'nul-bytes.up': Buffer.from('N1 X1\0\0 Y2\r\nN2\0 G2 X100 I50\r\n\0\0\0\r\nN3 Z-5\r\n', 'latin1'),
    'one-mb-line.up': Buffer.from(longLine, 'latin1'),
    'ctrl-z.up': Buffer.from('N1 X100\r\nN2 Y100\r\n\x1aN3 X-500 Y-500\r\n', 'latin1'),
    'cp866-name-\u0414\u0415\u0422\u0410\u041b\u042c.up': Buffer.from('N1 X100 Y200\r\nN2 G3 X-100 I-50\r\n'),
  };
}

// Every case: { dir, name, options }, the program in dir/name. `generated`
// programs of bench/generate_program, of a few kilobytes up to ~60 KB.
export function makeCases(generated = 150) {
  const dir = path.join(env.work, 'programs');
  fs.rmSync(env.work, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  const cases = [];
  let turn = 0;
  const add = (name, start) => {
    const k = turn++;
    cases.push({
      dir, name,
      options: {
        name, edition: 1 + (k % 2), colourByTool: (k >> 1) % 2 === 1,
        start: start ?? STARTS[(k >> 2) % STARTS.length], formats: FORMATS,
      },
    });
  };
  // The fixtures and seeds in every edition and colour, from two starts.
  const copied = [
    ...fs.readdirSync(path.join(env.source, 'tests/fixtures')).filter((f) => f.endsWith('.up'))
      .map((f) => path.join(env.source, 'tests/fixtures', f)),
    path.join(env.source, 'tests/html/marks.up'),
    ...fs.readdirSync(path.join(env.source, 'fuzz/seeds')).map((f) => path.join(env.source, 'fuzz/seeds', f)),
  ];
  for (const file of copied) {
    const name = path.basename(file);
    fs.copyFileSync(file, path.join(dir, name));
    for (let k = 0; k < 8; ++k) add(name);
  }
  for (const [name, bytes] of Object.entries(oddPrograms())) {
    fs.writeFileSync(path.join(dir, name), bytes);
    for (let k = 0; k < 4; ++k) add(name);
  }
  execFileSync(env.writePrograms, [dir]);
  for (const line of fs.readFileSync(path.join(dir, 'manifest.txt'), 'utf8').trim().split('\n')) {
    const [name, start] = line.split(' ');
    add(name + '.up', start);
  }
  for (let seed = 1; seed <= generated; ++seed) {
    const name = `gen-${seed}.up`;
    execFileSync(env.generateProgram, [String(1000 + ((seed * 7919) % 60000)), String(seed), path.join(dir, name)]);
    add(name);
  }
  return cases;
}

// What the native trajecta makes of `c`: its files and its summary.
export function expected(c) {
  const run = native(c.dir, c.name, c.options);
  if (run.status !== 0) throw new Error(`trajecta failed on ${c.name}: ${run.stderr}`);
  const stem = c.name.replace(/\.[^.]*$/, '');
  const files = {};
  for (const f of c.options.formats) files[f] = fs.readFileSync(path.join(c.dir, `${stem}.${f}`));
  return { files, summary: run.stdout };
}
