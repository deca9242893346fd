// trajecta's engine for pages: the conversion of a control program, the
// same code as the trajecta command line's, built for WebAssembly. The
// module is inside this file (base64), so that a page opened from file://
// loads it with nothing fetched.
//
//   import { convert, compare } from './trajecta.js';
//   const out = await convert(bytes, options);
//   const differences = await compare(olderBytes, newerBytes, options);
//
// The options and the result are described in docs/module.md; what the
// module hands over, in web/interface.h, which this script reads, so that a
// column or a result is added in web/ alone.

const MODULE = '__MODULE_BASE64__';

// A column of a table, taking its rows batch by batch into memory of its
// own, with room for `rows` rows at first: memory never written costs
// nothing, and the arrays are views on it as long as the rows.
class Column {
  constructor(Type, width, rows) {
    this.Type = Type;
    this.bytes = new Uint8Array(rows * width * Type.BYTES_PER_ELEMENT);
    this.size = 0;
  }

  take(rows) {
    if (this.size + rows.length > this.bytes.length) {
      const more = new Uint8Array(Math.max(2 * this.bytes.length, this.size + rows.length));
      more.set(this.bytes.subarray(0, this.size));
      this.bytes = more;
    }
    this.bytes.set(rows, this.size);
    this.size += rows.length;
  }

  array() {
    return new this.Type(this.bytes.buffer, 0, this.size / this.Type.BYTES_PER_ELEMENT);
  }

  // The column again without its rows, its memory kept for the next ones.
  emptied() {
    this.size = 0;
    return this;
  }
}

// Where a result keeps the columns of its tables, for options.reuse.
const COLUMNS = Symbol('columns');

let compiled = null;

// The module, compiled once; each conversion runs in an instance of its
// own, whose memory goes with it.
function compiledModule() {
  if (compiled === null) {
    const text = atob(MODULE);
    const bytes = new Uint8Array(text.length);
    for (let k = 0; k < text.length; ++k) bytes[k] = text.charCodeAt(k);
    compiled = WebAssembly.compile(bytes);
  }
  return compiled;
}

// The three system calls the module imports; it has no files, and what it
// would write goes nowhere.
const EBADF = 8;
const wasi = {
  fd_write: () => EBADF,
  fd_seek: () => EBADF,
  fd_close: () => EBADF,
};

const utf8 = new TextDecoder('utf-8');
const encoder = new TextEncoder();

// The settings' words, as trajecta's command line has them.
function settingWords(options) {
  const {
    edition = 2, start = '0,0,0', colourByTool = false, tools, stock, resolution,
  } = options;
  const words = ['-e', String(edition), '-s', String(start)];
  if (colourByTool) words.push('-c');
  // The cut, as trajecta's -t, --stock and --resolution read them.
  if (tools !== undefined) words.push('-t', String(tools));
  if (stock !== undefined) words.push('--stock', String(stock));
  if (resolution !== undefined) words.push('--resolution', String(resolution));
  return words;
}

function commandLine(options) {
  const { name = 'PROG.UP', formats = ['lsp'] } = options;
  if (!Array.isArray(formats)) throw new TypeError('formats: an array of lsp, dxf, html, stl');
  const words = settingWords(options);
  if (formats.length > 0) words.push('-f', formats.join(','));
  words.push('--', String(name));
  return { words, formats };
}

// The module's description of what it hands over (web/interface.h): the
// files by number, and the columns of the drawing's tables, read once.
let described = null;
function description(api) {
  if (described === null) {
    const at = api.trajecta_interface();
    described = JSON.parse(utf8.decode(new Uint8Array(api.memory.buffer, at, api.trajecta_interface_size())));
  }
  return described;
}

export async function convert(bytes, options = {}) {
  if (!(bytes instanceof Uint8Array)) throw new TypeError('convert: the program as a Uint8Array');
  const { words, formats } = commandLine(options);
  const tables = options.drawing ?? true;
  let api = null;
  let columns = [];
  const rows = () => {
    for (let c = 0; c < columns.length; ++c) {
      const size = api.trajecta_rows_size(c);
      if (size > 0) columns[c].take(new Uint8Array(api.memory.buffer, api.trajecta_rows(c), size));
    }
  };
  let files = [];
  const fileBytes = (file, at, size) => files[file].take(new Uint8Array(api.memory.buffer, at, size));
  const instance = await WebAssembly.instantiate(await compiledModule(), {
    wasi_snapshot_preview1: wasi, trajecta: { rows, bytes: fileBytes },
  });
  api = instance.exports;
  api._initialize();
  const about = description(api);

  // Room for an element and a block every 16 bytes of the program, more
  // than most programs have (a block a line).
  const rowsAbout = Math.floor(bytes.length / 16) + 64;
  if (tables) {
    const old = options.reuse?.[COLUMNS];
    columns = about.columns.map(({ type, width }, c) => (old?.[c] ? old[c].emptied()
      : new Column(globalThis[type], width, rowsAbout)));
  }
  // Room for about what each file takes (the script two and a half times
  // the program, a DXF or a page some more).
  files = about.files.map((format) => (formats.includes(format)
    ? new Column(Uint8Array, 1, bytes.length * (format === 'lsp' ? 3 : 6) + 4096) : null));

  const line = encoder.encode(words.map((w) => `${w}\0`).join(''));
  const program = api.trajecta_alloc(bytes.length);
  new Uint8Array(api.memory.buffer, program, bytes.length).set(bytes);
  const wordsAt = api.trajecta_alloc(line.length);
  new Uint8Array(api.memory.buffer, wordsAt, line.length).set(line);
  const status = api.trajecta_convert(program, bytes.length, wordsAt, line.length, formats.length === 0 ? 1 : 0,
    tables ? 0 : 1, Math.max(0, Math.trunc(options.notesPerLine ?? 0)));

  const results = JSON.parse(utf8.decode(new Uint8Array(api.memory.buffer, api.trajecta_results(),
    api.trajecta_results_size())));
  if (status !== 0) throw new Error(results.errors);

  const { layerIndexes, reasons, ...result } = results;
  // The cut's height field, copied out of the instance's memory.
  if (result.cut) {
    result.cut.heights = new Float64Array(new Float64Array(api.memory.buffer, api.trajecta_heights(),
      api.trajecta_heights_size() / 8));
  }
  for (const o of result.omissions) o.reason = reasons[o.reason];
  if (tables) Object.defineProperty(result, COLUMNS, { value: columns });
  about.files.forEach((format, f) => {
    if (files[f] !== null) result[format] = files[f].array();
  });
  // The tables, each an object of its columns and their count of rows.
  about.columns.forEach(({ table, name, type, width }, c) => {
    const array = tables ? columns[c].array() : new globalThis[type](0);
    result[table] ??= { count: array.length / width };
    result[table][name] = array;
  });
  // The elements' layers as the module numbers them, made indexes into
  // figures.layers (most often they are already).
  const layer = result.elements.layer;
  if (layerIndexes.some((to, from) => to !== from)) for (let k = 0; k < layer.length; ++k) layer[k] = layerIndexes[layer[k]];
  return result;
}

// Compares two versions of a program as trajecta --compare does (the
// settings as convert's options, the names as olderName and newerName):
// the results of web/results.h's comparison, in a fresh instance.
export async function compare(older, newer, options = {}) {
  if (!(older instanceof Uint8Array) || !(newer instanceof Uint8Array)) {
    throw new TypeError('compare: both versions as Uint8Array');
  }
  const { olderName = 'OLD.UP', newerName = 'NEW.UP' } = options;
  const words = [...settingWords(options), '--compare', '--', String(olderName), String(newerName)];
  const instance = await WebAssembly.instantiate(await compiledModule(), {
    wasi_snapshot_preview1: wasi, trajecta: { rows: () => {}, bytes: () => {} },
  });
  const api = instance.exports;
  api._initialize();
  const put = (bytes) => {
    const at = api.trajecta_alloc(bytes.length);
    new Uint8Array(api.memory.buffer, at, bytes.length).set(bytes);
    return at;
  };
  const line = encoder.encode(words.map((w) => `${w}\0`).join(''));
  const olderAt = put(older);
  const newerAt = put(newer);
  const wordsAt = put(line);
  const status = api.trajecta_compare(olderAt, older.length, newerAt, newer.length, wordsAt, line.length);
  const results = JSON.parse(utf8.decode(new Uint8Array(api.memory.buffer, api.trajecta_results(),
    api.trajecta_results_size())));
  if (status > 1) throw new Error(results.errors);
  return results;
}
