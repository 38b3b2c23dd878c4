// The moves of the game under way, read from the boards the program drew.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';
import {newMoveList, noteMoves, stoneNumbers} from '../../page/move-list.js';

// What the program wrote to a terminal before each of its reads in a run given 23, 24
// (refused), 45, 11, 58, n and 33: up to each prompt.
const said = readFileSync(new URL('said-whole-game.txt', import.meta.url), 'utf8');
const reads = said.split(/(?<=\] \? )/);
const names = (list) => list.moves.map(({move, player, square}) => `${move}${player}${square}`);

test('each move as it is made: its number, its stone and its square', () => {
  assert.equal(reads.length, 8);
  const list = newMoveList();
  const seen = reads.map((text) => {
    noteMoves(list, text);
    return names(list);
  });
  assert.deepEqual(seen, [
    [],
    ['1●23'],
    ['1●23'], // 24 refused: no board, no move
    ['1●23', '2○45'],
    ['1●23', '2○45', '3●11'],
    ['1●23', '2○45', '3●11', '4○58'], // at the finish prompt
    [], // n: a new game on an empty board
    ['1●33'],
  ]);
});

test('a game replayed is listed from what the program wrote at once', () => {
  for (const [count, wanted] of [
    [6, ['1●23', '2○45', '3●11', '4○58']],
    [8, ['1●33']],
  ]) {
    const list = newMoveList();
    noteMoves(list, reads.slice(0, count).join(''));
    assert.deepEqual(names(list), wanted);
  }
});

// What the program wrote up to a read, its boards alone: no turn line.
const boardsOf = (text) => text.replace(/^.*手目.*$/gm, '');

test("only the stone of the player whose turn it was is that turn's move, and once", () => {
  // Text cut short (the page keeps only the latest part of a long run's) begins mid-game:
  // a board with no turn line before it is no move.
  const cut = newMoveList();
  noteMoves(cut, reads[1]);
  assert.deepEqual(names(cut), []);
  noteMoves(cut, reads[1]); // the same board again: nothing new on it
  assert.deepEqual(names(cut), []);
  // ○ to move (the turn line after 23); then boards with no turn line between them: ○'s 45
  // is move 2; ●'s 11 is not ○'s; ○'s 58 is no second move 2.
  const list = newMoveList();
  noteMoves(list, reads[0] + reads[1]);
  for (const read of reads.slice(3, 6)) noteMoves(list, boardsOf(read));
  assert.deepEqual(names(list), ['1●23', '2○45']);
  // ○ to move, and the next board seen is one with ●'s 11 first on it: no move of ○'s.
  const skipped = newMoveList();
  noteMoves(skipped, reads[0] + reads[1]);
  noteMoves(skipped, boardsOf(reads[4]));
  assert.deepEqual(names(skipped), ['1●23']);
});

test("each move keeps the board drawn after it, the list the new game's, the stones numbered", () => {
  const list = newMoveList();
  noteMoves(list, reads.slice(0, 6).join(''));
  assert.equal(list.start[1][2], '空き');
  assert.deepEqual(
    list.moves.map(({square, board}) => [
      square,
      board[Number(square[0]) - 1][Number(square[1]) - 1],
    ]),
    [
      ['23', '●'],
      ['45', '○'],
      ['11', '●'],
      ['58', '○'],
    ],
  );
  assert.equal(list.moves[0].board[3][4], '空き'); // 45 not yet placed after move 1
  assert.deepEqual(stoneNumbers(list.moves), {23: 1, 45: 2, 11: 3, 58: 4});
  assert.deepEqual(stoneNumbers(list.moves, 2), {23: 1, 45: 2});
});
