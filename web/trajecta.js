// trajecta's engine for pages: the conversion of a control program, the
// same code as the trajecta command line's, built for WebAssembly. The
// module is inside this file (base64), so that a page opened from file://
// loads it with nothing fetched.
//
//   import { convert } from './trajecta.js';
//   const out = await convert(bytes, options);
//
// The options and the result are described in docs/module.md.

const MODULE = '__MODULE_BASE64__';

// The parts the module leaves, by number (web/entry.cc).
const PART = {
  summary: 0, errors: 1, layerNames: 2, layerFigures: 3, total: 4, extents: 5, omissions: 6, reasons: 7,
  kind: 8, block: 9, layer: 10, colour: 11, top: 12, front: 13, side: 14, centre: 15, radius: 16, sweep: 17,
  blockLine: 18, blockColumn: 19, blockPosition: 20, notes: 21, noteKinds: 22, noteTexts: 23, layerIndexes: 24,
};
// The columns of the drawing's tables, the module's parts that hold each
// batch's rows: the elements', then the blocks'.
const ELEMENT_COLUMNS = [
  ['kind', Uint8Array, 1], ['block', Int32Array, 1], ['layer', Int32Array, 1], ['colour', Int32Array, 1],
  ['top', Float64Array, 4], ['front', Float64Array, 4], ['side', Float64Array, 4],
  ['centre', Float64Array, 2], ['radius', Float64Array, 1], ['sweep', Float64Array, 2],
];
const BLOCK_COLUMNS = [['blockLine', Int32Array, 1], ['blockColumn', Int32Array, 1], ['blockPosition', Float64Array, 3]];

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
const FORMATS = ['lsp', 'dxf', 'html'];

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

function commandLine(options) {
  const {
    name = 'PROG.UP', edition = 2, start = '0,0,0', colourByTool = false, formats = ['lsp'],
  } = options;
  if (!Array.isArray(formats)) throw new TypeError('formats: an array of lsp, dxf, html');
  const words = ['-e', String(edition), '-s', String(start)];
  if (colourByTool) words.push('-c');
  if (formats.length > 0) words.push('-f', formats.join(','));
  words.push('--', String(name));
  return { words, formats };
}

export async function convert(bytes, options = {}) {
  if (!(bytes instanceof Uint8Array)) throw new TypeError('convert: the program as a Uint8Array');
  const { words, formats } = commandLine(options);
  const tables = options.drawing ?? true;
  // Room for an element and a block every 16 bytes of the program, more
  // than most programs have (a block a line).
  const about = Math.floor(bytes.length / 16) + 64;
  const columns = {};
  if (tables) {
    const old = options.reuse?.[COLUMNS];
    for (const [name, Type, width] of [...ELEMENT_COLUMNS, ...BLOCK_COLUMNS]) {
      columns[name] = old?.[name] ? old[name].emptied() : new Column(Type, width, about);
    }
  }
  let api = null;
  const rows = () => {
    for (const name in columns) {
      const size = api.trajecta_part_size(PART[name]);
      if (size > 0) columns[name].take(new Uint8Array(api.memory.buffer, api.trajecta_part(PART[name]), size));
    }
  };
  // Room for about what each file takes (the script two and a half times
  // the program, a DXF or a page some more).
  const files = FORMATS.map((format, f) => (formats.includes(format) ? new Column(Uint8Array, 1, bytes.length * (f === 0 ? 3 : 6) + 4096) : null));
  const fileBytes = (file, at, size) => files[file].take(new Uint8Array(api.memory.buffer, at, size));
  const instance = await WebAssembly.instantiate(await compiledModule(), {
    wasi_snapshot_preview1: wasi, trajecta: { rows, bytes: fileBytes },
  });
  api = instance.exports;
  api._initialize();

  const line = encoder.encode(words.map((w) => `${w}\0`).join(''));
  const program = api.trajecta_alloc(bytes.length);
  new Uint8Array(api.memory.buffer, program, bytes.length).set(bytes);
  const wordsAt = api.trajecta_alloc(line.length);
  new Uint8Array(api.memory.buffer, wordsAt, line.length).set(line);
  const status = api.trajecta_convert(program, bytes.length, wordsAt, line.length, formats.length === 0 ? 1 : 0,
    tables ? 0 : 1);

  const buffer = api.memory.buffer;
  const part = (which, Type = Uint8Array) => {
    const at = api.trajecta_part(which);
    const size = api.trajecta_part_size(which);
    return new Type(buffer.slice(at, at + size));
  };
  const text = (which) => utf8.decode(part(which));
  const list = (which) => {
    const all = text(which);
    return all === '' ? [] : all.slice(0, -1).split('\0');
  };
  if (status !== 0) throw new Error(text(PART.errors));

  const result = {};
  if (tables) Object.defineProperty(result, COLUMNS, { value: columns });
  FORMATS.forEach((format, f) => {
    if (files[f] !== null) result[format] = files[f].array();
  });
  result.summary = text(PART.summary);

  const layerFigures = part(PART.layerFigures, Float64Array);
  const total = part(PART.total, Float64Array);
  const extents = part(PART.extents, Float64Array);
  result.figures = {
    blocks: total[0],
    layers: list(PART.layerNames).map((name, k) => ({
      name, lines: layerFigures[3 * k], arcs: layerFigures[3 * k + 1], length: layerFigures[3 * k + 2],
    })),
    total: { lines: total[1], arcs: total[2], length: total[3] },
    extents: extents[0] ? { min: [extents[1], extents[2], extents[3]], max: [extents[4], extents[5], extents[6]] } : null,
  };

  const reasons = list(PART.reasons);
  const omitted = part(PART.omissions, Float64Array);
  result.omissions = [];
  for (let k = 0; k < omitted.length; k += 6) {
    result.omissions.push({
      block: omitted[k], n: omitted[k + 1], reason: reasons[omitted[k + 2]],
      at: [omitted[k + 3], omitted[k + 4], omitted[k + 5]],
    });
  }
  const kinds = list(PART.noteKinds);
  const texts = list(PART.noteTexts);
  const noted = part(PART.notes, Float64Array);
  result.notes = [];
  for (let k = 0; k < noted.length; k += 6) {
    result.notes.push({
      block: noted[k], n: Number.isNaN(noted[k + 1]) ? null : noted[k + 1], line: noted[k + 2],
      column: noted[k + 3], length: noted[k + 4], kind: kinds[noted[k + 5]], text: texts[k / 6],
    });
  }

  const table = (name, Type) => (tables ? columns[name].array() : new Type(0));
  const line0 = table('blockLine', Int32Array);
  result.blocks = {
    count: line0.length,
    line: line0,
    column: table('blockColumn', Int32Array),
    position: table('blockPosition', Float64Array),
  };

  // The elements' layers as the module numbers them, made indexes into
  // figures.layers (most often they are already).
  const layer = table('layer', Int32Array);
  const index = part(PART.layerIndexes, Int32Array);
  if (index.some((to, from) => to !== from)) for (let k = 0; k < layer.length; ++k) layer[k] = index[layer[k]];
  const kind = table('kind', Uint8Array);
  result.elements = {
    count: kind.length,
    kind,
    block: table('block', Int32Array),
    layer,
    colour: table('colour', Int32Array),
    top: table('top', Float64Array),
    front: table('front', Float64Array),
    side: table('side', Float64Array),
    centre: table('centre', Float64Array),
    radius: table('radius', Float64Array),
    sweep: table('sweep', Float64Array),
  };
  return result;
}
