// The record a game is given back from: the lines the program was handed, and where its
// turns began, read from what it wrote before each read.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';
import {
  currentTurn,
  linesBeforeLastMove,
  linesToKeep,
  movesMade,
  movesOfGame,
  newRecord,
  noteLines,
  noteWait,
} from '../../page/replay-record.js';
import {kFinish, kMove, play, turn} from './recorded-run.mjs';

const kGame = [
  ['23\r', turn(2, '○')],
  ['24\r', 'そこには置けません\r\n' + kMove], // refused: the same turn
  ['\r', ''], // an empty line: read on
  ['45\r', turn(3, '●')],
  ['11\r', turn(4, '○')],
  ['58\r', '(the board)\r\n' + kFinish],
];

test("the turns are the program's, and only a move taken starts one", () => {
  const record = play(kGame.slice(0, 3));
  assert.deepEqual(record.turns, [
    {move: 1, at: 0},
    {move: 2, at: 1},
  ]);
  assert.equal(movesMade(record), 1);
  assert.equal(movesMade(play([])), 0);
  assert.equal(currentTurn(newRecord()), null); // before the first prompt
  assert.equal(movesMade(newRecord()), 0);
  const finished = play(kGame);
  assert.deepEqual(currentTurn(finished), {move: 4, at: 6, finish: true});
  assert.equal(movesMade(finished), 4);
});

test('the last move taken back: the lines before its turn began', () => {
  assert.equal(linesBeforeLastMove(play([])), null);
  // After 23 and a refused 24: 23 is taken back, with all after it.
  assert.deepEqual(linesBeforeLastMove(play(kGame.slice(0, 3))), []);
  // After 45: back to where ○'s turn began, before the refused 24 and the empty line.
  assert.deepEqual(linesBeforeLastMove(play(kGame.slice(0, 4))), ['23\r']);
  // At the finish prompt: the fourth move.
  assert.deepEqual(linesBeforeLastMove(play(kGame)), ['23\r', '24\r', '\r', '45\r', '11\r']);
  // A new game after n has no move yet; after its first, that one goes back.
  const again = play([...kGame, ['n\r', turn(1, '●')]]);
  assert.equal(linesBeforeLastMove(again), null);
  noteLines(again, ['33\r']);
  noteWait(again, turn(2, '○'));
  assert.deepEqual(linesBeforeLastMove(again), [...kGame.map(([line]) => line), 'n\r']);
});

test("what the tab keeps: all the lines, or the game under way's when they are too many", () => {
  const game = play(kGame);
  assert.equal(linesToKeep(game), game.lines);
  const long = play([
    ['23 ' + 'x'.repeat(300000) + '\r', turn(2, '○')],
    ...kGame.slice(3),
    ['n\r', turn(1, '●')],
    ['33\r', turn(2, '○')],
  ]);
  assert.deepEqual(linesToKeep(long), ['33\r']);
  const tooLong = play([['23 ' + 'x'.repeat(300000) + '\r', turn(2, '○')]]);
  assert.equal(linesToKeep(tooLong), null);
});

test('the tab keeps up to 256 Ki characters of lines, that many included', () => {
  const kLimit = 256 * 1024;
  const line = (length) => '23 ' + 'x'.repeat(length - 4) + '\r';
  const full = play([[line(kLimit), turn(2, '○')]]);
  assert.equal(linesToKeep(full), full.lines);
  assert.equal(linesToKeep(play([[line(kLimit + 1), turn(2, '○')]])), null);
  // The game under way alone, exactly at the limit, after an earlier game.
  const after = play([
    [line(1000), turn(2, '○')],
    ...kGame.slice(3),
    ['n\r', turn(1, '●')],
    [line(kLimit), turn(2, '○')],
  ]);
  assert.deepEqual(linesToKeep(after), [line(kLimit)]);
});

test('a line handed over in parts is recorded as the one line it is', () => {
  const record = play([]);
  noteLines(record, ['23 xx', 'xx']);
  noteLines(record, ['x\r', '45\r']);
  noteLines(record, ['\r']);
  assert.deepEqual(record.lines, ['23 xxxxx\r', '45\r', '\r']);
});

test("the game's moves are those the program drew, from its own text", () => {
  const said = readFileSync(new URL('said-after-23.txt', import.meta.url), 'utf8');
  const record = newRecord();
  noteLines(record, ['23\r']);
  noteWait(record, said);
  assert.deepEqual(movesOfGame(record), []); // the board after 23, with no turn line before it
  const game = newRecord();
  noteWait(game, turn(1, '●'));
  noteLines(game, ['23\r']);
  noteWait(game, said);
  assert.deepEqual(
    movesOfGame(game).map(({move, player, square}) => ({move, player, square})),
    [{move: 1, player: '●', square: '23'}],
  );
});
