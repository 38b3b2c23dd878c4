// Reading the program's own text: the prompt it waits at, the board, the turn, the words.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';
import {
  endWords,
  finishedWords,
  lastBoardText,
  lastPrompt,
  placedStone,
  readBoard,
  readTurn,
  spokenText,
  squareNumber,
  squareOfNumber,
} from '../../page/program-text.js';

// What the program wrote after ● took 23, to a terminal: the board, the turn, the prompt.
const afterMove = readFileSync(new URL('said-after-23.txt', import.meta.url), 'utf8');
const kMove = 'どこに置きますか [11～58] ? ';
const kFinish = '終了しますか [y(Yes) / y以外(No)] ? ';
const empty = Array.from({length: 5}, () => Array(8).fill('空き'));

test('the prompt that waits is the last one written, or the one before when none was', () => {
  const cases = [
    [afterMove, null, 'move'],
    ['そこには置けません\r\n' + kMove, 'move', 'move'],
    ['', 'move', 'move'], // an empty line read again: nothing written
    ['', 'finish', 'finish'],
    [kMove + '\r\n' + kFinish, 'move', 'finish'],
    [kFinish + 'n\r\n' + kMove, 'finish', 'move'],
    ['EInOutError...', 'move', 'move'],
  ];
  for (const [said, previous, wanted] of cases) {
    assert.equal(lastPrompt(said, previous), wanted, JSON.stringify(said.slice(-40)));
  }
});

test('the board after a move is read square by square', () => {
  const board = readBoard(afterMove);
  assert.deepEqual(
    board.map((row) => row.map((s) => ({空き: '.', 置けない: 'x'})[s] || s).join('')),
    ['..x.....', '.x●x....', '..x.....', '........', '........'],
  );
});

test('only a whole board is read, and the last of several', () => {
  const lines = afterMove.split('\r\n');
  const cut = lines.filter((line) => !line.startsWith('  5-')).join('\r\n');
  assert.equal(readBoard(cut), null);
  assert.equal(readBoard(kMove), null);
  const later = afterMove.replace(
    '│ 　│ 　│ 　│ 　│ 　│ 　│ 　│ 　│',
    '│ ○ │ 　│ 　│ 　│ 　│ 　│ 　│ 　│',
  );
  assert.equal(readBoard(afterMove + later)[3][0], '○');
});

test('the turn, and where a stone went', () => {
  assert.deepEqual(readTurn(afterMove), {move: 2, player: '○'});
  assert.equal(readTurn(kMove), null);
  const before = readBoard(afterMove);
  const after = before.map((row) => [...row]);
  after[3][4] = '○';
  assert.deepEqual(placedStone(before, after), {row: 3, column: 4, player: '○'});
  assert.equal(placedStone(before, before), null);
});

test('a stone in any corner of the board is found and said', () => {
  const cases = [
    [0, 0, '1行1列'],
    [0, 7, '1行8列'],
    [4, 0, '5行1列'],
    [4, 7, '5行8列'],
  ];
  for (const [row, column, name] of cases) {
    const after = empty.map((squares) => [...squares]);
    after[row][column] = '●';
    assert.deepEqual(placedStone(empty, after), {row, column, player: '●'}, name);
    assert.equal(spokenText(kMove, empty, after), `●を${name}に置きました。`);
  }
});

test("a square's number is the program's, and names that square again", () => {
  assert.equal(squareNumber(1, 2), '23');
  assert.deepEqual(squareOfNumber('58'), {row: 4, column: 7});
  for (let row = 0; row < 5; row++) {
    for (let column = 0; column < 8; column++) {
      assert.deepEqual(squareOfNumber(squareNumber(row, column)), {row, column});
    }
  }
});

test('spoken text says the move and the turn, never the drawing', () => {
  assert.equal(
    spokenText(afterMove, empty, readBoard(afterMove)),
    '●を2行3列に置きました。○の番です。',
  );
  assert.equal(spokenText('そこには置けません\r\n' + kMove, null, null), 'そこには置けません。');
  assert.equal(
    spokenText('そこには置けません\r\n' + kMove, null, null, {move: 2, player: '○'}),
    'そこには置けません。○の番です。',
  );
  // The game's length is the program's: the move it announced last.
  assert.equal(
    spokenText(kFinish, null, null, {move: 4, player: '○'}),
    '4手が終わりました。終了しますか。',
  );
  assert.equal(
    spokenText(' 3手目：● の番です\r\n' + kMove + '\r\n' + kFinish, null, null),
    '3手が終わりました。終了しますか。',
  );
});

test("a prompt at the text's very start is its last; a game's end with no turn read", () => {
  assert.equal(lastPrompt(kMove, null), 'move');
  assert.equal(lastPrompt(kFinish, 'move'), 'finish');
  assert.equal(finishedWords(null), '対局が終わりました');
  assert.equal(finishedWords({move: 4, player: '○'}), '4手が終わりました');
});

test('the end in words, with what was typed before an error', () => {
  const cases = [
    [{status: 0, interrupted: false, lastLine: 'y', inputEnded: false}, /^ゲームを終えました。$/],
    [
      {status: 130, interrupted: true, lastLine: null, inputEnded: false},
      /^ゲームを中断しました。$/,
    ],
    // An error before any line was read: no line to quote.
    [
      {status: 1, interrupted: false, lastLine: null, inputEnded: false},
      /^エラーで終了しました。報告は端末のとおりです。新しいゲームは/,
    ],
    [
      {status: 1, interrupted: false, lastLine: 'x', inputEnded: false},
      /^「x」を読んで、エラーで終了しました。.*もう一度始める/,
    ],
    [{status: 1, interrupted: false, lastLine: '23', inputEnded: true}, /^入力の終わり/],
    // A game kept to play on: the way to it, not to a new game.
    [
      {status: 1, interrupted: false, lastLine: null, inputEnded: true, offered: true},
      /^入力の終わり.*エラーで終了しました。.*「続きから遊ぶ」で続けられます。$/,
    ],
    [
      {status: 130, interrupted: true, lastLine: null, inputEnded: false, offered: true},
      /^ゲームを中断しました。ゲームは「続きから遊ぶ」/,
    ],
  ];
  for (const [end, wanted] of cases) assert.match(endWords(end), wanted);
});

test("the last board's rows as the program drew them, read again as the same board", () => {
  const text = lastBoardText('earlier\r\n' + afterMove);
  assert.match(text, /^ {2}1-│/);
  assert.match(text, /^ {2}5-│.*│ ?$/m);
  assert.doesNotMatch(text, /手目|┘/);
  assert.deepEqual(readBoard(text), readBoard(afterMove));
  assert.equal(lastBoardText(kMove), null);
});
