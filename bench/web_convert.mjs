// One timed conversion by the engine's module in node, for the
// benchmark: convert() of PROGRAM to lsp, the program already in memory
// and the module compiled and run once on a small program first, so that
// the time is the conversion's own: a fresh instance, the program copied
// in, converted, and the script copied out. Prints milliseconds.
//
//   node bench/web_convert.mjs TRAJECTA_JS PROGRAM [no-drawing]
// (no-drawing: without the elements and blocks, as trajecta -f lsp).
import fs from 'node:fs';

const [module, program, tables] = process.argv.slice(2);
const drawing = tables !== 'no-drawing';
const { convert } = await import(module);
const bytes = new Uint8Array(fs.readFileSync(program));
await convert(new TextEncoder().encode('N1 X100\r\n'), { formats: ['lsp'] });
const t0 = performance.now();
const out = await convert(bytes, { name: 'PROG.UP', formats: ['lsp'], drawing });
const t1 = performance.now();
if (out.lsp.length === 0) throw new Error('no script');
console.log((t1 - t0).toFixed(1));
