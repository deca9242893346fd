// Code page 866, one byte to one character and back. The bytes that the
// code page gives no text (the C0 controls but tab and line feed, and DEL)
// stay as the characters of the same codes, so that a program keeps them
// through an edit; the editor shows them in caret notation.

const HIGH =
  'АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ' +
  'абвгдежзийклмноп' +
  '░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' +
  'рстуфхцчшщъыьэюя' +
  'ЁёЄєЇїЎў°∙·√№¤■\u00a0';

// The character code of each byte.
export const CODES = new Uint16Array(256);
for (let b = 0; b < 128; ++b) CODES[b] = b;
for (let b = 128; b < 256; ++b) CODES[b] = HIGH.charCodeAt(b - 128);

// The byte of each character code, -1 where code page 866 has none.
const BYTES = new Int16Array(65536).fill(-1);
for (let b = 0; b < 256; ++b) BYTES[CODES[b]] = b;

// Whether a character code is one that the code page gives no text.
export function isControl(code) {
  return (code < 0x20 && code !== 0x09 && code !== 0x0a) || code === 0x7f;
}

// Caret notation of a control code: ^@ for NUL, ^M for CR, ^? for DEL.
export function caret(code) {
  return '^' + String.fromCharCode(code ^ 0x40);
}

// The text of `bytes` (a Uint8Array), a character a byte; with `crlf`,
// each carriage return right before a line feed left out.
export function decode(bytes, crlf = false) {
  const chunk = 1 << 16;
  const units = new Uint16Array(chunk);
  const parts = [];
  const utf16 = new TextDecoder('utf-16le');
  let n = 0;
  for (let k = 0; k < bytes.length; ++k) {
    const b = bytes[k];
    if (crlf && b === 13 && bytes[k + 1] === 10) continue;
    units[n++] = CODES[b];
    if (n === chunk) {
      parts.push(utf16.decode(units));
      n = 0;
    }
  }
  parts.push(utf16.decode(units.subarray(0, n)));
  return parts.join('');
}

// The bytes of `text`, with `crlf` each line feed written as CR LF; or,
// at its first character that code page 866 has no byte for, { index,
// character } (the index in `text`). With `replacement` (a byte), such a
// character becomes that byte instead.
export function encode(text, { crlf = false, replacement } = {}) {
  let feeds = 0;
  if (crlf) for (let k = text.indexOf('\n'); k >= 0; k = text.indexOf('\n', k + 1)) ++feeds;
  const out = new Uint8Array(text.length + feeds);
  let n = 0;
  for (let k = 0; k < text.length; ++k) {
    const code = text.charCodeAt(k);
    const b = BYTES[code];
    if (b >= 0) {
      if (code === 10 && crlf) out[n++] = 13;
      out[n++] = b;
    } else if (replacement !== undefined) {
      out[n++] = replacement;
    } else {
      return { index: k, character: String.fromCodePoint(text.codePointAt(k)) };
    }
  }
  return out;
}
