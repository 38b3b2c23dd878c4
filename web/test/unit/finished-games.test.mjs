// The finished games kept to be looked back on: made from the boards the program drew,
// kept to the last twenty, read back from storage whatever it holds, and stepped through.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';
import {
  boardOfText,
  boardText,
  finishedGame,
  gameAtStep,
  kFinishedKept,
  lookBackKey,
  nextStep,
  readFinished,
  swipeAction,
  withFinished,
} from '../../page/finished-games.js';
import {newMoveList, noteMoves} from '../../page/move-list.js';

// The game 23, 24 (refused), 45, 11, 58 as the program wrote it, up to its finish prompt.
const said = readFileSync(new URL('said-whole-game.txt', import.meta.url), 'utf8');
const reads = said.split(/(?<=\] \? )/);
const list = newMoveList();
noteMoves(list, reads.slice(0, 6).join(''));
const game = finishedGame(list.moves, list.start, new Date('2026-12-15T09:30:00Z'));

test('a finished game keeps the boards the program drew, and gives them back', () => {
  assert.equal(game.date, '2026-12-15T09:30:00.000Z');
  assert.deepEqual(
    game.moves.map(({move, player, square}) => `${move}${player}${square}`),
    ['1●23', '2○45', '3●11', '4○58'],
  );
  assert.deepEqual(game.start, Array(5).fill('　'.repeat(8)));
  assert.deepEqual(game.moves[0].board, [
    '　　・　　　　　',
    '　・●・　　　　',
    '　　・　　　　　',
    '　　　　　　　　',
    '　　　　　　　　',
  ]);
  for (const {board} of game.moves) assert.deepEqual(boardText(boardOfText(board)), board);
  assert.deepEqual(readFinished(JSON.stringify([game])), [game]);
});

test('looking back: each step shows the board after that move, its stones numbered', () => {
  const seen = [0, 1, 4].map((step) => gameAtStep(game, step));
  assert.deepEqual(
    seen.map(({step, move, numbers}) => [step, move && move.square, numbers]),
    [
      [0, null, {}],
      [1, '23', {23: 1}],
      [4, '58', {23: 1, 45: 2, 11: 3, 58: 4}],
    ],
  );
  assert.equal(seen[0].board[1][2], '空き');
  assert.equal(seen[1].board[1][2], '●');
  assert.equal(seen[1].board[0][2], '置けない');
  assert.equal(gameAtStep(game, 9).step, 4);
  assert.equal(gameAtStep({...game, start: null}, 0).board[0][0], '空き');
});

test('the last twenty kept, newest first; one finished again after an undo not twice', () => {
  const at = (i) => ({...game, date: new Date(Date.UTC(2026, 0, 1, 0, i)).toISOString()});
  let games = [];
  for (let i = 0; i < kFinishedKept + 5; i++) {
    games = withFinished(games, {...at(i), moves: [{...game.moves[0], square: String(11 + i)}]});
  }
  assert.equal(games.length, kFinishedKept);
  assert.equal(games[0].date, at(kFinishedKept + 4).date);
  assert.equal(games[kFinishedKept - 1].date, at(5).date);
  const again = withFinished(withFinished([], game), at(9));
  assert.deepEqual(again, [at(9)]);
});

test('what storage holds is read as games only where it is games', () => {
  const good = JSON.parse(JSON.stringify(game));
  const broken = [
    null,
    'x',
    {...good, date: 'yesterday'},
    {...good, moves: []},
    {...good, moves: [{...good.moves[0], move: 2}]},
    {...good, moves: [{...good.moves[0], player: 'x'}]},
    {...good, moves: [{...good.moves[0], square: '<b>'}]},
    {...good, moves: [{...good.moves[0], board: ['　'.repeat(8)]}]},
    {...good, moves: [{...good.moves[0], board: Array(5).fill('x'.repeat(8))}]},
    {...good, start: ['']},
  ];
  assert.deepEqual(readFinished(JSON.stringify([...broken, good])), [good]);
  for (const text of [null, '', '{', '{}', '"games"', '42'])
    assert.deepEqual(readFinished(text), []);
  const many = JSON.stringify(Array(kFinishedKept + 3).fill(good));
  assert.equal(readFinished(many).length, kFinishedKept);
});

test('the steps of looking back: by buttons, keys and swipes, kept within the game', () => {
  const steps = [
    ['first', 2, 0],
    ['back', 2, 1],
    ['back', 0, 0],
    ['forward', 2, 3],
    ['forward', 4, 4],
    ['last', 1, 4],
    ['sideways', 1, null],
  ];
  for (const [action, from, wanted] of steps) {
    assert.equal(nextStep(action, from, 4), wanted, `${action} from ${from}`);
  }
  const keys = [
    [{key: 'ArrowLeft'}, 'back'],
    [{key: 'ArrowUp'}, 'back'],
    [{key: 'ArrowRight'}, 'forward'],
    [{key: 'ArrowDown'}, 'forward'],
    [{key: 'Home'}, 'first'],
    [{key: 'End'}, 'last'],
    [{key: 'ArrowRight', ctrlKey: true}, null],
    [{key: 'End', shiftKey: true}, null],
    [{key: 'Enter'}, null],
  ];
  for (const [event, wanted] of keys) assert.equal(lookBackKey(event), wanted, event.key);
  const swipes = [
    [-80, 10, 'forward'],
    [80, -10, 'back'],
    [-20, 0, null], // too short: a tap
    [-60, 60, null], // mostly upright: the page scrolls
  ];
  for (const [dx, dy, wanted] of swipes) assert.equal(swipeAction(dx, dy), wanted, `${dx} ${dy}`);
});
