// The game under way kept as it is played: in the tab always, as the last game played only
// where a player played it, and a game that cannot be kept said once, whichever storage
// failed.
import assert from 'node:assert/strict';
import {afterEach, test} from 'node:test';
import {makeGameKeeper} from '../../page/game-keeper.js';
import {keptGames} from '../../page/kept-game.js';
import {fakeStorage, forgetStorages, useStorages} from './storages.mjs';

afterEach(forgetStorages);

function keeper() {
  const said = [];
  return {said, keeper: makeGameKeeper(() => said.push('cannot keep'))};
}

test('lines replayed are kept in the tab alone; lines played, as the last game too', () => {
  useStorages(fakeStorage(), fakeStorage());
  const {said, keeper: k} = keeper();
  assert.equal(k.isKept(), false, 'nothing kept before the first line');
  k.keep(['23\r'], false);
  assert.deepEqual(keptGames(), {tab: ['23\r'], last: null});
  assert.ok(k.isKept());
  k.keep(['23\r', '45\r'], true);
  assert.deepEqual(keptGames(), {tab: ['23\r', '45\r'], last: ['23\r', '45\r']});
  // A game too long to keep: a new game in the tab, none as the last, and that is said.
  k.keep(null, true);
  assert.deepEqual(keptGames(), {tab: [], last: null});
  assert.equal(k.isKept(), false);
  assert.deepEqual(said, ['cannot keep']);
  k.keep(['23\r'], false);
  k.forget(); // a new game: the tab keeps none, and what runs is not kept
  assert.deepEqual(keptGames().tab, []);
  assert.equal(k.isKept(), false);
});

test('a storage that fails is said once, whichever it is', () => {
  const cases = [
    ['off', fakeStorage()], // the tab's turned off
    [fakeStorage(), fakeStorage(5)], // the browser's full
  ];
  for (const [session, local] of cases) {
    useStorages(session, local);
    const {said, keeper: k} = keeper();
    k.keep(['23\r', '45\r'], true);
    k.keep(['23\r', '45\r', '11\r'], true);
    assert.deepEqual(said, ['cannot keep']);
    assert.equal(k.isKept(), session !== 'off');
  }
});

test('the tab kept alone, after an end, leaves the last game played as it was', () => {
  useStorages(fakeStorage(), fakeStorage());
  const {said, keeper: k} = keeper();
  k.keep(['23\r'], true);
  k.keepInTabOnly([]);
  assert.deepEqual(keptGames(), {tab: [], last: ['23\r']});
  assert.ok(k.isKept());
  assert.deepEqual(said, []);
});
