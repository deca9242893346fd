// The compare mode's marks and list from a comparison as the module gives
// it (web/results.h): the gutter's lines and the entries in the report's
// words, each with the block it goes to.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { changedLines, compareEntries } from '../src/compare.js';

const block = (line, n = line) => ({ block: line - 1, n, line, column: 0 });
const step = (older, newer, offset = [0, 0, 0]) => ({ older, newer, offset, distance: Math.hypot(...offset) });
const result = {
  differences: [
    { kind: 'changed', older: block(3), newer: block(3), at: block(3), text: 'изменён кадр: строка 3, кадр N3: было Y3000, стало Y2000' },
    { kind: 'removed', older: block(5), newer: null, at: block(5, 6), text: 'удалён кадр: строка 5, кадр N5: "N5 X1"' },
    { kind: 'added', older: null, newer: block(8), at: block(8), text: 'добавлен кадр: строка 8, кадр N8: "N8 X1"' },
  ],
  differenceCount: 3,
  path: {
    parted: true,
    partedAt: step(block(3), block(3), [0, -10, 0]),
    largest: { distance: 10, at: step(block(3), block(3), [0, -10, 0]) },
    shifts: [{ from: step(block(3), block(3), [0, -10, 0]), to: step(block(4), block(4), [0, -10, 0]), offset: [0, -10, 0] },
      { from: step(block(8), block(8), [1, 0, 0]), to: null, offset: [1, 0, 0] }],
    meetings: [step(block(6), block(5))],
  },
};

test('the gutter marks each block changed or added on its line, a removal on the line after it', () => {
  assert.deepEqual(changedLines(result), [
    { line: 3, kind: 'changed' }, { line: 5, kind: 'removed' }, { line: 8, kind: 'added' }]);
  assert.deepEqual(changedLines(null), []);
  // A line changed after a removal shows the change.
  const both = { differences: [result.differences[1], { ...result.differences[0], newer: block(5), at: block(5) }] };
  assert.deepEqual(changedLines(both), [{ line: 5, kind: 'changed' }]);
});

test('the list: where the paths part, the differences, then the shifts and meetings in the order of the text', () => {
  const entries = compareEntries(result);
  assert.deepEqual(entries.map((e) => e.text), [
    'пути расходятся: строка 3, кадр N3',
    ...result.differences.map((d) => d.text),
    'от строки 3, кадр N3, до строки 4, кадр N4: сдвинут на X0.00 Y-10.00 Z0.00',
    'строка 5, кадр N5: сходится снова',
    'от строки 8, кадр N8, до конца: сдвинут на X1.00 Y0.00 Z0.00',
  ]);
  assert.deepEqual(entries.map((e) => e.block && e.block.line), [3, 3, 5, 8, 3, 5, 8]);
  const same = { differences: [], path: { parted: false, shifts: [], meetings: [] } };
  const noted = { ...same, notes: { gained: [{ block: 2, n: 3, line: 3, column: 0, text: 'слово' }],
    lost: [{ block: 1, n: null, line: 2, column: 4, text: 'другое' }], gainedCount: 1, lostCount: 1 } };
  assert.deepEqual(compareEntries(noted).map((e) => [e.text, e.block && e.block.line]), [
    ['пути одинаковы', null],
    ['замечание появилось: строка 3, кадр N3: слово', 3],
    ['замечание исчезло: строка 2: другое', null]]);
  // With tools, the cut's lines of the report, then its notes.
  const cut = { ...same, report: 'A.UP: кадров прочитано: 1\n  заготовка: X от 0.00 до 1.00\n' +
    '  фреза T1 была: снято 1.000 куб. см\n  фреза T1 стала: снято 2.000 куб. см\n  снято всего было: 1.000 куб. см\n',
  cut: { notes: { gained: [], lost: [{ block: 0, n: 1, line: 1, column: 0, text: 'снято' }] } } };
  assert.deepEqual(compareEntries(cut).map((e) => e.text), ['пути одинаковы', 'фреза T1 была: снято 1.000 куб. см',
    'фреза T1 стала: снято 2.000 куб. см', 'снято всего было: 1.000 куб. см', 'замечание исчезло: строка 1, кадр N1: снято']);
  assert.deepEqual(compareEntries(same).map((e) => e.text), ['пути одинаковы']);
  assert.deepEqual(compareEntries({ ...same, differences: [result.differences[0]] }).map((e) => e.text).slice(-1),
    ['пути одинаковы: изменения ничего не сдвигают']);
});
