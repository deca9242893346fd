// The cut's settings: kept and read back, and given to the engine as
// trajecta's -t, --stock and --resolution take them.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readCut, toolsOption, cutOptions, cutArguments, toolOf, cutDefaults } from '../src/cut_settings.js';

test('the tools as -t: the others\' diameter, then each named tool, a corner radius where not 0', () => {
  const cases = [
    [{ diameter: '10', tools: {} }, '10'],
    [{ diameter: '10', tools: { 2: { diameter: '6', cornerRadius: '3' }, 1: { diameter: '4', cornerRadius: '0' } } },
      '10,1=4,2=6/3'],
    [{ diameter: '8', tools: { 12: { diameter: '2.5', cornerRadius: '' }, 3: { diameter: '', cornerRadius: '1' } } },
      '8,12=2.5'],
    [{ diameter: '', tools: { 0: { diameter: '5', cornerRadius: '0.5' } } }, '0=5/0.5'],
  ];
  for (const [cut, want] of cases) assert.equal(toolsOption(cut), want, JSON.stringify(cut));
});

test('no cut options while the cut is off; the stock and cell only where given', () => {
  const on = { ...cutDefaults, cut: true };
  assert.deepEqual(cutOptions(cutDefaults), {});
  assert.deepEqual(cutOptions(on), { tools: '10' });
  assert.deepEqual(cutOptions({ ...on, stock: '0,0,-5,30,20,0', resolution: '0.1' }),
    { tools: '10', stock: '0,0,-5,30,20,0', resolution: 0.1 });
  assert.deepEqual(cutArguments({ ...on, stock: '0,0,-5,30,20,0', resolution: '0.1' }),
    ['-t', '10', '--stock', '0,0,-5,30,20,0', '--resolution', '0.1']);
  assert.deepEqual(cutArguments(cutDefaults), []);
});

test('the kept settings read back, anything else left out', () => {
  assert.deepEqual(readCut(undefined), cutDefaults);
  assert.deepEqual(readCut({ cut: 'yes', diameter: 3, tools: { x: {}, 4: { diameter: ' 6 ', cornerRadius: 2 } },
    stock: ' 0,0,-1,1,1,0 ' }),
  { cut: false, diameter: '10', tools: { 4: { diameter: '6', cornerRadius: '' } }, stock: '0,0,-1,1,1,0',
    resolution: '' });
  const kept = { cut: true, diameter: '12', tools: { 1: { diameter: '6', cornerRadius: '3' } }, stock: '',
    resolution: '0.2' };
  assert.deepEqual(readCut(JSON.parse(JSON.stringify(kept))), kept);
});

test('a tool not named has the others\' diameter and a flat end', () => {
  const cut = { ...cutDefaults, diameter: '8', tools: { 2: { diameter: '6', cornerRadius: '3' } } };
  assert.deepEqual(toolOf(cut, 2), { diameter: '6', cornerRadius: '3' });
  assert.deepEqual(toolOf(cut, '5'), { diameter: '8', cornerRadius: '0' });
});
