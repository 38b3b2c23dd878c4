// What the page says of the program's words when it is shown in English: the words read out
// after a move, a refusal and at the end of a game, a game given back, a square's name, the
// words under the board, the end of a run and a hint; and words shown in one language found
// again in the other. The program's own text stays Japanese: it is what the page reads.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {promptView, restoredWords, squareLabel} from '../../page/board-state.js';
import {endWords, readBoard, spokenText} from '../../page/program-text.js';
import {keptBackWords, lineForProgram} from '../../page/slips.js';
import {en} from '../../page/words-en.js';
import {ja} from '../../page/words-ja.js';
import {translated} from '../../page/words.js';

// The page shown in English: words.js reads the root element's lang.
globalThis.document = {documentElement: {lang: 'en'}};

const kMove = 'どこに置きますか [11～58] ? ';
const kFinish = '終了しますか [y(Yes) / y以外(No)] ? ';
const row = (number, squares) => `  ${number}-│${squares.map((s) => ` ${s}│`).join('')}\r\n`;
const kBlank = Array(8).fill('　');
const kAfter23 =
  row(1, ['　', '　', '・', ...kBlank.slice(3)]) +
  row(2, ['　', '・', '●', '・', ...kBlank.slice(4)]) +
  row(3, ['　', '　', '・', ...kBlank.slice(3)]) +
  row(4, kBlank) +
  row(5, kBlank);

test('the words read out, in English', () => {
  const board = readBoard(kAfter23);
  assert.ok(board, 'the board is read');
  const cases = [
    // said, the board before, the board after, the words
    [
      kAfter23 + ' 2手目：○ の番です\r\n' + kMove,
      null,
      board,
      '● placed on row 2, column 3. ○ to play.',
    ],
    ['そこには置けません\r\n' + kMove, board, board, 'That square is taken or blocked.'],
    [' 4手目：○ の番です\r\n' + kFinish, board, board, 'All 4 moves played. Quit now?'],
  ];
  for (const [said, before, after, wanted] of cases) {
    assert.equal(spokenText(said, before, after), wanted);
  }
  assert.equal(restoredWords('undo', 'move', {move: 2, player: '○'}), 'Move undone. ○ to play.');
  assert.equal(
    restoredWords('last', 'finish', null),
    'Your last game, carried on. The game is over. Quit now?',
  );
});

test("the board's names and words, in English", () => {
  assert.equal(squareLabel(1, 2, '空き'), 'Row 2, column 3, empty');
  assert.equal(squareLabel(1, 2, '置けない'), 'Row 2, column 3, blocked');
  assert.equal(squareLabel(4, 7, '○'), 'Row 5, column 8, ○');
  assert.deepEqual(promptView('move').words, [
    {touch: 'Tap a square, or type its number', mouse: 'Click a square, or type its number'},
  ]);
  assert.match(promptView('finish').inputLabel, /^Ishioki input: type y to quit/);
});

test('the end of a run and the hints, in English', () => {
  const cases = [
    [{status: 0}, 'The game is over.'],
    [
      {status: 130, interrupted: true, offered: true},
      'The game was interrupted. The Play on button carries on with the game.',
    ],
    [
      {status: 1, lastLine: 'abc', offered: false},
      'After reading "abc", the game stopped with an error; the terminal shows its report. The Start again button starts a new game.',
    ],
    [
      {status: 1, inputEnded: true, lastLine: null},
      'After reading the end of input (Ctrl-D or Ctrl-Z), the game stopped with an error; the terminal shows its report. The Start again button starts a new game.',
    ],
    [
      {status: 1, lastLine: null},
      'The game stopped with an error; the terminal shows its report. The Start again button starts a new game.',
    ],
  ];
  for (const [end, wanted] of cases) assert.equal(endWords({lastLine: null, ...end}), wanted);
  const {hint} = lineForProgram('move', 'ab');
  assert.equal(keptBackWords({hint, line: 'ab'}), `"ab" ${en.moveHint}`);
});

test('words shown in one language are found in the other; words made of parts are not', () => {
  assert.equal(translated(ja.refused, 'ja', 'en'), en.refused);
  assert.equal(translated(en.answerHint, 'en', 'ja'), ja.answerHint);
  assert.equal(translated(`"ab" ${en.moveHint}`, 'en', 'ja'), '');
  assert.equal(translated('', 'en', 'ja'), '');
  assert.equal(translated(ja.refused, 'en', 'ja'), ''); // not words of the language said
});
