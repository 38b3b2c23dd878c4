// Which game a page opens on, and what stays kept once a run has ended.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {afterEnd, gameToOpen} from '../../page/game-keeping.js';
import {newRecord} from '../../page/replay-record.js';
import {kFinish, kMove, play, turn} from './recorded-run.mjs';

test('a tab opens on its own game, else on the last one played, else on a new one', () => {
  const mine = ['23\r'];
  const last = ['45\r', '11\r'];
  const cases = [
    [mine, last, {lines: mine, why: 'kept'}],
    [mine, null, {lines: mine, why: 'kept'}],
    [[], last, {lines: [], why: null}], // a new game started in this tab stays new
    [null, last, {lines: last, why: 'last'}],
    [null, [], {lines: [], why: null}],
    [null, null, {lines: [], why: null}],
  ];
  for (const [tab, kept, wanted] of cases) {
    assert.deepEqual(gameToOpen(tab, kept), wanted, JSON.stringify([tab, kept]));
  }
});

test('after an end, the game as its last turn began, offered; nothing once it is finished', () => {
  // ○ to move after 23, a refusal, then the line that ended the run.
  const ended = play([
    ['23\r', turn(2, '○')],
    ['24\r', 'そこには置けません\r\n' + kMove],
    ['\x1a', ''],
  ]);
  for (const status of [1, 130]) {
    assert.deepEqual(afterEnd(ended, status, ['99\r']), {keep: ['23\r'], offer: ['23\r']});
  }
  const finished = play([
    ['23\r', turn(2, '○')],
    ['45\r', turn(3, '●')],
    ['11\r', turn(4, '○')],
    ['58\r', kFinish],
    ['y\r', ''],
  ]);
  assert.deepEqual(afterEnd(finished, 0, null), {keep: [], offer: null});
  // A game with no move yet (after "n"): nothing to play on, a new game kept.
  const again = play([
    ['23\r', turn(2, '○')],
    ['45\r', turn(3, '●')],
    ['11\r', turn(4, '○')],
    ['58\r', kFinish],
    ['n\r', turn(1, '●')],
    ['ab\r', ''],
  ]);
  assert.deepEqual(afterEnd(again, 1, null), {keep: [], offer: null});
  // Before the first prompt: the tab's kept game stays, offered if it is one.
  assert.deepEqual(afterEnd(newRecord(), 130, ['23\r']), {keep: undefined, offer: ['23\r']});
  assert.deepEqual(afterEnd(newRecord(), 130, []), {keep: undefined, offer: null});
  // A run that ended well before any prompt leaves a new game kept.
  assert.deepEqual(afterEnd(newRecord(), 0, ['23\r']), {keep: [], offer: null});
});

test('a game offered after an end is cut to the game under way when too long to keep', () => {
  const long = '23 ' + 'x'.repeat(300000) + '\r';
  const record = play([
    [long, turn(2, '○')],
    ['45\r', turn(3, '●')],
    ['11\r', turn(4, '○')],
    ['58\r', kFinish],
    ['n\r', turn(1, '●')],
    ['33\r', turn(2, '○')],
    ['\x1a', ''],
  ]);
  const {keep, offer} = afterEnd(record, 1, null);
  assert.deepEqual(offer, ['33\r']);
  assert.deepEqual(keep, ['33\r']);
  // The game under way itself too long: a new game kept, nothing offered.
  const tooLong = play([
    [long, turn(2, '○')],
    ['45\r', turn(3, '●')],
    ['\x1a', ''],
  ]);
  assert.deepEqual(afterEnd(tooLong, 1, null), {keep: [], offer: null});
});
