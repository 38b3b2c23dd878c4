// The browser tests' hold on the program's start: none unless the address asks, and once
// released every start held goes on, once.
import assert from 'node:assert/strict';
import {afterEach, test} from 'node:test';
import {heldStart} from '../../page/start-hold.js';

afterEach(() => {
  delete globalThis.ishiokiRelease;
});

test('without ?hold-start the program starts at once, and nothing is set up to release it', () => {
  const started = [];
  heldStart((args) => started.push(args), '?other=1')('run 1');
  assert.deepEqual(started, ['run 1']);
  assert.equal(globalThis.ishiokiRelease, undefined);
});

test('held, no program starts until released; then each held start once, and later ones at once', () => {
  const started = [];
  const start = heldStart((args) => started.push(args), '?hold-start');
  start('run 1');
  assert.deepEqual(started, []);
  globalThis.ishiokiRelease();
  assert.deepEqual(started, ['run 1']);
  globalThis.ishiokiRelease();
  start('run 2');
  assert.deepEqual(started, ['run 1', 'run 2']);
});
