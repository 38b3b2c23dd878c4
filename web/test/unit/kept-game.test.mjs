// Where the game is kept: each tab's own and the last one played, and storage that cannot
// be used (turned off, or full) never an error.
import assert from 'node:assert/strict';
import {afterEach, test} from 'node:test';
import {keepAsLast, keepInTab, keptGames, replaceLast} from '../../page/kept-game.js';
import {fakeStorage, forgetStorages, useStorages} from './storages.mjs';

afterEach(forgetStorages);

test("a tab's game and the last one played are kept apart, and read back", () => {
  useStorages(fakeStorage(), fakeStorage());
  assert.deepEqual(keptGames(), {tab: null, last: null});
  assert.ok(keepInTab(['23\r']));
  assert.ok(keepAsLast(['45\r']));
  assert.deepEqual(keptGames(), {tab: ['23\r'], last: ['45\r']});
  assert.ok(keepInTab([]));
  assert.deepEqual(keptGames().tab, []);
});

test('what is no game of ours reads as nothing kept', () => {
  const local = fakeStorage();
  useStorages(fakeStorage(), local);
  for (const text of ['{', '"23"', '[1, 2]', '{"lines": []}']) {
    local.items.set('ishioki-game', text);
    assert.equal(keptGames().last, null, text);
  }
});

test('storage full or turned off: nothing kept, said by the result, never thrown', () => {
  const local = fakeStorage(20);
  useStorages('off', local);
  assert.equal(keepInTab(['23\r']), false);
  assert.ok(keepAsLast(['23\r']));
  // Full: the older game goes too, so that it is not given back in place of this one.
  assert.equal(keepAsLast(['23\r', '45\r', '11\r', '58\r', 'n\r']), false);
  assert.deepEqual(keptGames(), {tab: null, last: null});
  useStorages('off', 'off');
  assert.equal(keepAsLast(['23\r']), false);
  assert.deepEqual(keptGames(), {tab: null, last: null});
});

test('the last game played is replaced only where it is still the game named', () => {
  useStorages(fakeStorage(), fakeStorage());
  keepAsLast(['23\r', 'y\r']);
  replaceLast(['23\r'], null); // another tab's game since: stays
  assert.deepEqual(keptGames().last, ['23\r', 'y\r']);
  replaceLast(['23\r', 'y\r'], ['23\r']);
  assert.deepEqual(keptGames().last, ['23\r']);
  replaceLast(['23\r'], null);
  assert.equal(keptGames().last, null);
  // Nothing kept: nothing to replace.
  replaceLast(['23\r'], ['45\r']);
  assert.equal(keptGames().last, null);
});

test('the same game is the same lines, all of them, in order', () => {
  const kept = ['23\r', '45\r', 'y\r'];
  const others = [
    null, // a game too long to keep
    ['23\r', '45\r'], // a game it began with
    ['23\r', '45\r', 'y\r', '11\r'], // one that began with it
    ['23\r', '45\r', 'n\r'],
    ['45\r', '23\r', 'y\r'],
    ['y\r', '45\r', 'y\r'],
  ];
  useStorages(fakeStorage(), fakeStorage());
  for (const game of others) {
    keepAsLast(kept);
    replaceLast(game, ['58\r']);
    assert.deepEqual(keptGames().last, kept, JSON.stringify(game));
  }
});

test('a game kept by an earlier visit is found; none to keep takes the last game away', () => {
  const local = fakeStorage();
  useStorages(fakeStorage(), local);
  local.items.set('ishioki-game', '["23\\r","45\\r"]');
  assert.deepEqual(keptGames().last, ['23\r', '45\r']);
  assert.equal(keepAsLast(null), false);
  assert.equal(keptGames().last, null);
  assert.equal(local.items.size, 0);
});
