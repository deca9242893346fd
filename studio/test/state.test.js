// The studio's state: changed by update() only, every listener told what
// changed, and nothing told when nothing did.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createStore } from '../src/state.js';

test('update merges a section key by key and says which keys changed', () => {
  const store = createStore({ document: { name: 'A.UP', dirty: false }, result: null, ui: { step: -1 } });
  const told = [];
  store.listen((state, changed) => told.push([state.document.name, state.document.dirty, [...changed].sort()]));
  store.update({ document: { dirty: true } });
  store.update({ document: { dirty: true } });
  const result = { blocks: { count: 0 } };
  store.update({ result, ui: { step: 3 } });
  assert.deepEqual(told, [
    ['A.UP', true, ['document', 'document.dirty']],
    ['A.UP', true, ['result', 'ui', 'ui.step']],
  ]);
  assert.equal(store.state.result, result);
  assert.equal(store.state.ui.step, 3);
});

test('the state before an update is left as it was', () => {
  const store = createStore({ settings: { edition: 2 }, result: null });
  const before = store.state;
  store.update({ settings: { edition: 1 } });
  assert.equal(before.settings.edition, 2);
  assert.equal(store.state.settings.edition, 1);
});
