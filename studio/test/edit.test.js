import { test } from 'node:test';
import assert from 'node:assert/strict';
import { renumberChanges, applyChanges } from '../src/renumber.js';
import { lineWords } from '../src/words.js';
import { outputName } from '../src/names.js';

const renumber = (text, first, step) => applyChanges(text, renumberChanges(text, first, step));

test('renumbering changes the block numbers only', () => {
  const cases = [
    ['N1 X1\nN2 Y2\nN3 Z3\n', 10, 10, 'N10 X1\nN20 Y2\nN30 Z3\n'],
    ['N5 X1\r\nY2\r\nN007 Z3 ; N9\r\n', 1, 1, 'N1 X1\r\nY2\r\nN2 Z3 ; N9\r\n'],
    ['% head\nN1 T2 M06\nN+1.5X3\nNX N4\n', 100, 5, '% head\nN100 T2 M06\nN105X3\nNX N4\n'],
    ['N1\nN2', 0, 2, 'N0\nN2'],
    ['', 1, 1, ''],
    ['n1 X1\nN1\0 \x1a\n', 7, 1, 'n1 X1\nN7\0 \x1a\n'],
  ];
  for (const [text, first, step, want] of cases) assert.equal(renumber(text, first, step), want, JSON.stringify(text));
});

test('renumbering what is numbered so already changes nothing', () => {
  assert.deepEqual(renumberChanges('N1 X1\nN2 Y1\n', 1, 1), []);
});

test('the words the reader takes, per block of a line', () => {
  const words = (line, o) => lineWords(line, o).map(([f, t]) => line.slice(f, t));
  const cases = [
    ['N1 G1 X1000 Y0', ['N1', 'G1', 'X1000', 'Y0']],
    ['N5 EXIT X100', ['N5']], // the first X has no field: no X at all
    ['X100 Y5 X200', ['X100', 'Y5']],
    ['x100 X 100 Z-.5', ['Z-.5']],
    ['G17G2 X1 I-5 J0 G4 G', ['G17', 'G2', 'X1', 'I-5', 'J0', 'G4']],
    ['N12 T2 X1500', ['N12', 'T2', 'X1500']],
    ['X1O0 Y1.2.3', ['X1', 'Y1.2.3']],
  ];
  for (const [line, want] of cases) assert.deepEqual(words(line), want, line);
  assert.deepEqual(words('N12 T2 X1500', { tool: false }), ['N12', 'X1500']);
  // A line of more than 97 characters is read as blocks of 98.
  const long = 'X1 ' + ' '.repeat(95) + 'X2 Y3';
  assert.deepEqual(words(long), ['X1', 'X2', 'Y3']);
});

test('outputs named as trajecta names them', () => {
  const cases = [['PROG.UP', 'lsp', 'PROG.lsp'], ['d.e.f', 'dxf', 'd.e.dxf'], ['PROGRAM12', 'html', 'PROGRAM12.html'],
    ['ДЕТАЛЬ.UP', 'lsp', 'ДЕТАЛЬ.lsp'], ['.up', 'lsp', '.lsp']];
  for (const [name, ext, want] of cases) assert.equal(outputName(name, ext), want);
});
