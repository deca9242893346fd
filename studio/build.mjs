// Builds the studio page: the modules bundled by esbuild with the engine's
// module (ENGINE, trajecta.js of the wasm build), the style and the script
// put into page.html, one UTF-8 file that fetches nothing.
//
//   node build.mjs ENGINE OUTPUT
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const [engine, output] = process.argv.slice(2);
if (!engine || !output) {
  console.error('usage: node build.mjs ENGINE OUTPUT');
  process.exit(2);
}

// Without the npm packages the rest of the wasm build goes on, without
// the page (and without an old one, which its tests would take for it).
let esbuild;
try {
  esbuild = await import('esbuild');
} catch {
  console.error(`trajecta-studio.html not built: esbuild and the editor are not installed: run "npm ci" in ${here}`);
  fs.rmSync(output, { force: true });
  process.exit(0);
}

const common = {
  bundle: true,
  target: 'es2022',
  minify: !process.env.STUDIO_UNMINIFIED,
  legalComments: 'none',
  charset: 'utf8',
  write: false,
  alias: { 'trajecta-engine': path.resolve(engine) },
  logLevel: 'warning',
};
// The engine's worker, a script of its own that the page starts from its
// text (the page has the engine too, for where no worker starts).
const worker = await esbuild.build({ ...common, entryPoints: [path.join(here, 'src', 'engine_worker.js')],
  format: 'iife' });
const bundle = await esbuild.build({ ...common, entryPoints: [path.join(here, 'src', 'main.js')], format: 'esm',
  define: { STUDIO_ENGINE_WORKER: JSON.stringify(worker.outputFiles[0].text) } });
const script = bundle.outputFiles[0].text;
if (/<\/script/i.test(script)) throw new Error('the bundle holds "</script"');
const style = fs.readFileSync(path.join(here, 'style.css'), 'utf8');
const page = fs.readFileSync(path.join(here, 'page.html'), 'utf8')
  .replace('/*STYLE*/', () => style)
  .replace('/*SCRIPT*/', () => script);
fs.mkdirSync(path.dirname(path.resolve(output)), { recursive: true });
fs.writeFileSync(output + '.tmp', page);
fs.renameSync(output + '.tmp', output);
