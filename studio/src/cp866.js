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

// The text of `bytes` (a Uint8Array), a character a byte.
export function decode(bytes) {
  const chunk = 1 << 16;
  const units = new Uint16Array(Math.min(bytes.length, chunk));
  const parts = [];
  const utf16 = new TextDecoder('utf-16le');
  for (let at = 0; at < bytes.length; at += chunk) {
    const n = Math.min(chunk, bytes.length - at);
    for (let k = 0; k < n; ++k) units[k] = CODES[bytes[at + k]];
    parts.push(utf16.decode(units.subarray(0, n)));
  }
  return parts.join('');
}

// The bytes of `text`, or, at its first character that code page 866 has
// no byte for, { index, character }. With `replacement` (a byte), such a
// character becomes that byte instead.
export function encode(text, replacement) {
  const out = new Uint8Array(text.length);
  for (let k = 0; k < text.length; ++k) {
    const b = BYTES[text.charCodeAt(k)];
    if (b >= 0) {
      out[k] = b;
    } else if (replacement !== undefined) {
      out[k] = replacement;
    } else {
      return { index: k, character: String.fromCodePoint(text.codePointAt(k)) };
    }
  }
  return out;
}
