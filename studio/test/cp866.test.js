import { test } from 'node:test';
import assert from 'node:assert/strict';
import { decode, encode, caret, isControl, CODES } from '../src/cp866.js';
import { openProgram, saveProgram, spliceBytes } from '../src/program.js';

const bytes = (...b) => new Uint8Array(b);

test('every byte decodes to one character and back', () => {
  const all = Uint8Array.from({ length: 256 }, (_, k) => k);
  const text = decode(all);
  assert.equal(text.length, 256);
  assert.deepEqual(encode(text), all);
  assert.equal(new Set(CODES).size, 256);
});

test('the Russian letters and signs of the code page', () => {
  const cases = [
    [0x80, 'А'], [0x9f, 'Я'], [0xa0, 'а'], [0xaf, 'п'], [0xe0, 'р'], [0xef, 'я'],
    [0xf0, 'Ё'], [0xf1, 'ё'], [0xfc, '№'], [0xff, '\u00a0'], [0xb0, '░'], [0xdb, '█'], [0x58, 'X'],
  ];
  for (const [b, ch] of cases) {
    assert.equal(decode(bytes(b)), ch, `byte ${b.toString(16)}`);
    assert.deepEqual(encode(ch), bytes(b));
  }
});

test('the bytes without text keep their codes and read in caret notation', () => {
  assert.equal(decode(bytes(0, 13, 0x1a, 0x7f)), '\0\r\x1a\x7f');
  assert.deepEqual([0, 13, 0x1a, 0x7f].map(caret), ['^@', '^M', '^Z', '^?']);
  assert.deepEqual([0, 9, 10, 13, 31, 32, 0x7f, 0x80].map(isControl),
    [true, false, false, true, true, false, true, false]);
});

test('a character outside the code page is named by its place', () => {
  assert.deepEqual(encode('N1 X€'), { index: 4, character: '€' });
  assert.deepEqual(encode('X😀'), { index: 1, character: '😀' });
  assert.deepEqual(encode('N1 X€', { replacement: 0x3f }), new TextEncoder().encode('N1 X?'));
  assert.deepEqual(encode('a\nb€\n', { crlf: true, replacement: 0x3f }), new TextEncoder().encode('a\r\nb?\r\n'));
});

test('a program opened and saved unedited is the same bytes', () => {
  const cases = [
    'N1 X100\nN2 Y5\n', 'N1 X100\r\nN2 Y5\r\n', 'N1 X100\r\nN2 Y5', 'N1 X100\nN2 Y5\r\n', 'a\rb\r\n',
    '\r\r\n', '\r\n\n', '', '\r', 'N1 X1\0\x1a tail\r\n', 'ТЕКСТ\r\nх100\r\n',
  ];
  for (const c of cases) {
    const stored = encode(c);
    const { text, crlf } = openProgram(stored);
    assert.deepEqual(saveProgram(text, crlf), stored, JSON.stringify(c));
  }
});

test('line ends as opened: CR LF held as line feeds and written back', () => {
  assert.deepEqual(openProgram(encode('N1\r\nN2\r\n')), { text: 'N1\nN2\n', crlf: true });
  assert.deepEqual(openProgram(encode('N1\r\nN2\n')), { text: 'N1\r\nN2\n', crlf: false });
  assert.deepEqual(saveProgram('N1\nN2 X5\nN3\n', true), encode('N1\r\nN2 X5\r\nN3\r\n'));
});

test('a save refused names the line and column, counted from 1', () => {
  const cases = [
    ['N1 X1\nN2 Y€\n', false, 2, 5], ['N1 X1\nN2 Y€\n', true, 2, 5], ['€', true, 1, 1], ['a\nb\nc\n€', true, 4, 1],
  ];
  for (const [text, crlf, line, column] of cases) {
    assert.deepEqual(saveProgram(text, crlf), { line, column, character: '€' }, JSON.stringify([text, crlf]));
  }
});

test('bytes spliced as the edits of the text', () => {
  const bytes = encode('N1 X100\nN2 Y5\n');
  const cases = [
    [[], 'N1 X100\nN2 Y5\n'],
    [[{ from: 0, to: 0, insert: encode('%\n') }], '%\nN1 X100\nN2 Y5\n'],
    [[{ from: 4, to: 7, insert: encode('25') }, { from: 11, to: 13, insert: encode('Z-1') }], 'N1 X25\nN2 Z-1\n'],
    [[{ from: 7, to: 14, insert: new Uint8Array() }], 'N1 X100'],
  ];
  for (const [pieces, want] of cases) assert.deepEqual(spliceBytes(bytes, pieces), encode(want), want);
});
