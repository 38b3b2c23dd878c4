// Which game a page opens on, and what stays kept once a run has ended.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {gameToOpen, linesAfterEnd} from '../../page/game-keeping.js';
import {newRecord, noteLines, noteWait} from '../../page/replay-record.js';

test('a tab opens on its own game, else on the last one played, else on a new one', () => {
  const mine = ['23\r'];
  const last = ['45\r', '11\r'];
  const cases = [
    [mine, last, {lines: mine, why: 'kept'}],
    [mine, null, {lines: mine, why: 'kept'}],
    [[], last, {lines: [], why: null}],  // a new game started in this tab stays new
    [null, last, {lines: last, why: 'last'}],
    [null, [], {lines: [], why: null}],
    [null, null, {lines: [], why: null}],
  ];
  for (const [tab, kept, wanted] of cases) {
    assert.deepEqual(gameToOpen(tab, kept), wanted, JSON.stringify([tab, kept]));
  }
});

const kMove = 'どこに置きますか [11～58] ? ';
const turn = (move, player) => `${String(move).padStart(2)}手目：${player} の番です\r\n${kMove}`;

test('after an end, the game as it stood at the turn it ended in; nothing after a finish', () => {
  const record = newRecord();
  assert.equal(linesAfterEnd(record, 1), undefined);  // before any prompt: what was kept stays
  noteWait(record, turn(1, '●'));
  noteLines(record, ['23\r']);
  noteWait(record, turn(2, '○'));
  noteLines(record, ['24\r']);
  noteWait(record, 'そこには置けません\r\n' + kMove);
  noteLines(record, ['\x1a']);  // the end of input, at ○'s turn
  assert.deepEqual(linesAfterEnd(record, 1), ['23\r']);
  assert.deepEqual(linesAfterEnd(record, 130), ['23\r']);
  assert.equal(linesAfterEnd(record, 0), null);
});
