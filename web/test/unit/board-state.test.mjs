// What the board view shows at each wait of the program: the board, the last stone marked,
// the turn, a refusal's hint and the words read out; and the grid's keys and taps.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {
  boardAfterWait,
  gridKeyAction,
  isSecondTap,
  newBoardState,
  promptView,
  squareLabel,
} from '../../page/board-state.js';

const kMove = 'どこに置きますか [11～58] ? ';
const kFinish = '終了しますか [y(Yes) / y以外(No)] ? ';
const kRefusal = 'そこには置けません';

// A board as the program draws it, from a picture: '.' empty, 'x' blocked, ● and ○ stones.
function drawn(...rows) {
  const glyphs = {'.': '　', x: '・', '●': '●', '○': '○'};
  return (
    rows
      .map((row, r) => `  ${r + 1}-│` + [...row].map((s) => ` ${glyphs[s]}│`).join(''))
      .join('\r\n') + '\r\n'
  );
}
const turn = (move, player) => `${String(move).padStart(2)}手目：${player}の番です\r\n`;
const kEmpty = drawn('........', '........', '........', '........', '........');
const kAfter23 = drawn('..x.....', '.x●x....', '..x.....', '........', '........');
const kAfter45 = drawn('..x.....', '.x●x....', '..x.x...', '...x○x..', '....x...');

// The board view after each of `waits` ([said, prompt, restored]) in turn; gives the last.
function after(...waits) {
  let state = newBoardState();
  let shown = null;
  for (const [said, prompt = 'move', restored] of waits) {
    shown = boardAfterWait(state, {said, prompt, restored});
    state = shown.state;
  }
  return shown;
}

test('a move: the new board, its stone marked, the next turn, and what happened in words', () => {
  const shown = after([kEmpty + turn(1, '●') + kMove], [kAfter23 + turn(2, '○') + kMove]);
  assert.equal(shown.board[1][2], '●');
  assert.deepEqual(shown.mark, {row: 1, column: 2, player: '●'});
  assert.deepEqual(shown.turn, {turn: {move: 2, player: '○'}});
  assert.equal(shown.hint, null);
  assert.equal(shown.announce, '●を2行3列に置きました。○の番です。');
});

test('a refusal keeps the board, the mark and the turn, and says why', () => {
  const shown = after(
    [kEmpty + turn(1, '●') + kMove],
    [kAfter23 + turn(2, '○') + kMove],
    [`${kRefusal}\r\n${kMove}`],
  );
  assert.equal(shown.board, null);
  assert.equal(shown.mark, undefined);
  assert.deepEqual(shown.turn, {turn: {move: 2, player: '○'}});
  assert.match(shown.hint, /^そこには置けません（.*置けない.*）$/);
  assert.equal(shown.announce, 'そこには置けません。○の番です。');
  // A refusal on the way, with a board after it: moves pasted, or a game given back.
  const later =
    `${kAfter23}${turn(2, '○')}${kMove}24\r\n${kRefusal}\r\n${kMove}45\r\n` +
    `${kAfter45}${turn(3, '●')}${kMove}`;
  assert.equal(after([later]).hint, null);
  assert.equal(
    after([`${kAfter23}${turn(2, '○')}${kMove}${kRefusal}\r\n${kMove}`, 'move', 'kept']).hint,
    null,
  );
  // Drawn again with no stone new on it: the mark stays.
  assert.equal(
    after([kAfter23 + turn(2, '○') + kMove], [`${kRefusal}\r\n${kAfter23}${turn(2, '○')}${kMove}`])
      .mark,
    undefined,
  );
});

test('moves pasted at once: the last one is marked; a new game clears the mark', () => {
  const pasted = after(
    [kEmpty + turn(1, '●') + kMove],
    [kAfter23 + turn(2, '○') + kMove + '45\r\n' + kAfter45 + turn(3, '●') + kMove],
  );
  assert.deepEqual(pasted.mark, {row: 3, column: 4, player: '○'});
  assert.equal(pasted.announce, '○を4行5列に置きました。●の番です。');
  assert.equal(after([kAfter45 + kFinish, 'finish'], [kEmpty + turn(1, '●') + kMove]).mark, null);
});

test('the finish prompt and a game given back are told in words', () => {
  const finished = after([kAfter45 + turn(4, '○') + kMove], [kAfter45 + kFinish, 'finish']);
  assert.deepEqual(finished.turn, {finished: {move: 4, player: '○'}});
  assert.equal(finished.announce, '4手が終わりました。終了しますか。');
  const cases = [
    // said, prompt, why, words
    [kAfter23 + turn(2, '○') + kMove, 'move', 'kept', '前のゲームの続きです。○の番です。'],
    [kAfter23 + turn(2, '○') + kMove, 'move', 'undo', '一手戻しました。○の番です。'],
    [
      kAfter45 + turn(4, '○') + kMove + '11\r\n' + kAfter45 + kFinish,
      'finish',
      'undo',
      '一手戻しました。4手が終わりました。終了しますか。',
    ],
  ];
  for (const [said, prompt, why, words] of cases) {
    assert.equal(after([said, prompt, why]).announce, words, `${why} ${prompt}`);
  }
  // The last game played elsewhere, given back in a new tab: said, and shown under the board.
  const last = after([kAfter23 + turn(2, '○') + kMove, 'move', 'last']);
  assert.equal(last.announce, '前回のゲームの続きです。○の番です。');
  assert.equal(last.hint, '前回のゲームの続きです。');
  assert.equal(after([kAfter23 + turn(2, '○') + kMove, 'move', 'kept']).hint, null);
});

test('a square is named by its row, column and state; each prompt shows its own', () => {
  assert.equal(squareLabel(1, 2, '●'), '2行3列 ●');
  assert.deepEqual(
    [promptView('move').moves, promptView('move').answers, promptView('move').inputMode],
    [true, false, 'numeric'],
  );
  assert.deepEqual(
    [promptView('finish').moves, promptView('finish').answers, promptView('finish').words],
    [false, true, ['終了しますか']],
  );
  assert.deepEqual(
    [promptView(null).moves, promptView(null).answers, promptView(null).words],
    [false, false, null],
  ); // The words under the board as each kind of device shows them.
  const shownOn = (kind) =>
    promptView('move')
      .words.map((words) => (typeof words === 'string' ? words : words[kind]))
      .join('');
  assert.equal(shownOn('touch'), '置くマスをタップするか、番号を入力してください');
  assert.equal(shownOn('mouse'), '置くマスをクリックするか、番号を入力してください');
  // The terminal's input is named for what it takes, and a keyboard of digits for a move.
  const labels = ['move', 'finish', null].map((prompt) => promptView(prompt).inputLabel);
  assert.equal(new Set(labels).size, 3);
  assert.ok(labels.every((label) => label.startsWith('石置きの入力')));
  assert.match(labels[0], /23/);
  assert.match(labels[1], /y.*n/);
  assert.deepEqual(
    ['move', 'finish', null].map((prompt) => promptView(prompt).inputMode),
    ['numeric', 'text', 'text'],
  );
});

test("the grid's keys move within the board, and Enter or Space chooses when it may", () => {
  const cases = [
    // key, from, may choose, action
    ['ArrowRight', [0, 0], true, {moveTo: {row: 0, column: 1}}],
    ['ArrowRight', [2, 7], true, {moveTo: {row: 2, column: 7}}], // the last column stays
    ['ArrowLeft', [0, 0], true, {moveTo: {row: 0, column: 0}}],
    ['ArrowUp', [0, 3], true, {moveTo: {row: 0, column: 3}}],
    ['ArrowDown', [4, 7], true, {moveTo: {row: 4, column: 7}}],
    ['ArrowDown', [2, 7], true, {moveTo: {row: 3, column: 7}}],
    ['Home', [3, 5], true, {moveTo: {row: 3, column: 0}}],
    ['End', [3, 5], true, {moveTo: {row: 3, column: 7}}],
    ['Enter', [3, 5], true, {choose: true}],
    [' ', [3, 5], true, {choose: true}],
    ['Enter', [3, 5], false, null], // digits typed (the page's Enter), or the program ended
    [' ', [3, 5], false, {choose: false}], // no choice, and no scroll of the page either
    ['2', [3, 5], true, null],
  ];
  for (const [key, [row, column], canChoose, action] of cases) {
    assert.deepEqual(
      gridKeyAction({key}, {row, column}, canChoose),
      action,
      `${key} ${row}${column}`,
    );
  }
  assert.equal(gridKeyAction({key: 'ArrowUp', ctrlKey: true}, {row: 2, column: 2}, true), null);
});

test('a second tap on the square just entered, soon after, is the same tap', () => {
  const last = {number: '23', time: 1000};
  assert.equal(isSecondTap(null, '23', 1100), false);
  assert.equal(isSecondTap(last, '23', 1100), true);
  assert.equal(isSecondTap(last, '24', 1100), false);
  assert.equal(isSecondTap(last, '23', 1499), true);
  assert.equal(isSecondTap(last, '23', 1500), false); // a double tap's time gone by
  assert.equal(isSecondTap(last, '23', 1600), false);
});

test('a wait with no board, no turn and no refusal changes nothing shown', () => {
  const shown = boardAfterWait(newBoardState(), {said: kMove, prompt: 'move'});
  assert.deepEqual(shown, {
    state: {board: null, lastTurn: null},
    board: null,
    mark: undefined,
    turn: null,
    hint: null,
    announce: '',
  });
});
