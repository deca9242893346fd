// A program's bytes as the editor holds them and back. The editor's lines
// end with a line feed; a file whose every line feed follows a carriage
// return is held without those returns and saved with them again, so that
// a program opened and saved unedited is the same bytes. In any other file
// a carriage return is a character of the text (shown as ^M).
import { decode, encode } from './cp866.js';

// { text, crlf } of a program's bytes.
export function openProgram(bytes) {
  let feeds = 0;
  let crlf = true;
  for (let k = bytes.indexOf(10); k >= 0; k = bytes.indexOf(10, k + 1)) {
    ++feeds;
    if (k === 0 || bytes[k - 1] !== 13) {
      crlf = false;
      break;
    }
  }
  crlf = crlf && feeds > 0;
  return { text: decode(bytes, crlf), crlf };
}

// The bytes that saving `text` writes: a Uint8Array, or { line, column,
// character } (both counted from 1) of the first character that code page
// 866 has no byte for. With `replacement`, such characters become that
// byte (the live conversion's way, never a save's).
export function saveProgram(text, crlf, replacement) {
  const bytes = encode(text, { crlf, replacement });
  if (bytes instanceof Uint8Array) return bytes;
  const start = text.lastIndexOf('\n', bytes.index - 1) + 1;
  let line = 1;
  for (let k = text.indexOf('\n'); k >= 0 && k < start; k = text.indexOf('\n', k + 1)) ++line;
  return { line, column: bytes.index - start + 1, character: bytes.character };
}

// `bytes` with the pieces ({ from, to, insert: Uint8Array }, byte offsets
// into `bytes`, in order and apart) put in place of what they cover.
export function spliceBytes(bytes, pieces) {
  let size = bytes.length;
  for (const p of pieces) size += p.insert.length - (p.to - p.from);
  const out = new Uint8Array(size);
  let at = 0;
  let n = 0;
  for (const p of pieces) {
    out.set(bytes.subarray(at, p.from), n);
    n += p.from - at;
    out.set(p.insert, n);
    n += p.insert.length;
    at = p.to;
  }
  out.set(bytes.subarray(at), n);
  return out;
}
