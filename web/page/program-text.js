// What the page reads from the program's own text (what it wrote since it last waited for
// input): which prompt it ended with, the latest board, whose turn it is, a refusal, and the
// words a screen reader should hear. The rules of the game are the program's alone: nothing
// here decides a move, it only reads what the program said. What the page says of it is the
// page's own words (words.js), in the language the page is shown in.
import {word} from './words.js';

export const kRows = 5;
export const kColumns = 8;
export const kEmpty = '空き';
export const kBlocked = '置けない';
const kMovePrompt = 'どこに置きますか';
const kFinishPrompt = '終了しますか';
export const kRefusal = 'そこには置けません';
const kGlyphs = {'　': kEmpty, '●': '●', '○': '○', '・': kBlocked};

// 'move' or 'finish' for the prompt the text ends its dialogue with, or `previous` when it
// wrote none (an empty line read again, or a further read of the same line).
export function lastPrompt(said, previous) {
  const move = said.lastIndexOf(kMovePrompt);
  const finish = said.lastIndexOf(kFinishPrompt);
  if (move < 0 && finish < 0) return previous;
  return move > finish ? 'move' : 'finish';
}

// Every whole board in the text, in the order drawn: [{board, at, end}], `at` where its first
// row starts, `end` where its last row ends; a board is kRows rows of kColumns states (kEmpty, '●', '○', kBlocked). A row is
// drawn as "  2-│ 　│ ● │...│", each square between two bars, blanks around the glyph.
export function readBoards(said) {
  const boards = [];
  let rows = [];
  let at = 0;
  for (const match of said.matchAll(/^[^\n]*$/gm)) {
    const row = /^\s*(\d)-│(.*?)\r*$/.exec(match[0]);
    if (!row) continue;
    const number = Number(row[1]);
    if (number === 1) {
      rows = [];
      at = match.index;
    }
    if (number !== rows.length + 1) continue;
    const squares = row[2]
      .split('│')
      .slice(0, kColumns)
      .map((text) => kGlyphs[text.replace(/ /g, '')]);
    if (squares.length !== kColumns || squares.includes(undefined)) continue;
    rows.push(squares);
    if (rows.length === kRows) boards.push({board: rows, at, end: match.index + match[0].length});
  }
  return boards;
}

// The last whole board in the text, or null when the text holds none.
export function readBoard(said) {
  const boards = readBoards(said);
  return boards.length === 0 ? null : boards[boards.length - 1].board;
}

// The rows of the last whole board in the text, as the program drew them, or null.
export function lastBoardText(said) {
  const boards = readBoards(said);
  if (boards.length === 0) return null;
  const {at, end} = boards[boards.length - 1];
  return said.slice(at, end);
}

// Every turn line (" 2手目：○ の番です") in the text, in order: [{move: 2, player: '○', at}],
// `at` where it stands.
export function readTurns(said) {
  return [...said.matchAll(/(\d+)手目：([●○])\s*の番です/g)].map((match) => ({
    move: Number(match[1]),
    player: match[2],
    at: match.index,
  }));
}

// The last turn line in the text: {move, player}, or null.
export function readTurn(said) {
  const turns = readTurns(said);
  if (turns.length === 0) return null;
  const {move, player} = turns[turns.length - 1];
  return {move, player};
}

// A square's name as the page says it: 「2行3列」, "row 2, column 3".
export function squareName(row, column) {
  return word('squareName', row + 1, column + 1);
}

// A square's number as the program names it: its row's digit, then its column's ("23").
export function squareNumber(row, column) {
  return `${row + 1}${column + 1}`;
}

// The square such a number names: {row, column}, both from 0.
export function squareOfNumber(number) {
  return {row: Number(number[0]) - 1, column: Number(number[1]) - 1};
}

// Where a stone went between two boards: {row, column, player}, or null.
export function placedStone(before, after) {
  if (!after) return null;
  for (let r = 0; r < kRows; r++) {
    for (let c = 0; c < kColumns; c++) {
      const now = after[r][c];
      if ((now === '●' || now === '○') && (!before || before[r][c] !== now)) {
        return {row: r, column: c, player: now};
      }
    }
  }
  return null;
}

// The words on a game's end, its length the program's own: `turn` is the last turn it
// announced ({move, player}), null if none was read.
export function finishedWords(turn) {
  return turn ? word('finishedAfter', turn.move) : word('finished');
}

// What a screen reader says after the program has spoken: where the stone went and whose
// turn it is, a refusal, or that the game is over; never the board's drawing. `lastTurn` is
// the turn the program announced last, before `said` or in it.
export function spokenText(said, before, after, lastTurn = readTurn(said)) {
  const words = [];
  const stone = placedStone(before, after);
  if (stone) words.push(word('placedSpoken', stone.player, squareName(stone.row, stone.column)));
  if (said.includes(kRefusal)) words.push(word('refusedSpoken'));
  // After a refusal too the turn is said, so that a refusal read out in place of the move
  // before it still tells whose turn it is.
  const prompt = lastPrompt(said, null);
  if (lastTurn && prompt === 'move') words.push(word('turnSpoken', lastTurn.player));
  if (prompt === 'finish') words.push(word('finishSpoken', finishedWords(lastTurn)));
  return words.join('').trim();
}

// Words on the end of a run: how it ended, and, after an error, what was typed last; where
// the game it ended is `offered` to play on, how.
export function endWords({status, interrupted, lastLine, inputEnded, offered = false}) {
  const playOn = word('endPlayOn');
  if (interrupted) return word('endInterrupted') + (offered ? playOn : '');
  if (status === 0) return word('endDone');
  const typed = inputEnded
    ? word('endInputEnded')
    : lastLine !== null
      ? word('endQuoted', lastLine)
      : '';
  return word('endError', typed) + (offered ? playOn : word('endStartAgain'));
}
