// What the board view shows, decided from what the program said at its waits (program-text.js
// reads it); board-view.js draws it. Nothing here touches the page; its words are the page's
// (words.js), in the language the page is shown in.
import {
  finishedWords,
  kBlocked,
  kColumns,
  kEmpty,
  kRefusal,
  kRows,
  placedStone,
  readBoard,
  readTurn,
  spokenText,
  squareName,
} from './program-text.js';
import {word} from './words.js';

// The words under the board for each prompt; how a square is chosen is said as the device
// does it (the style sheet shows .on-touch on a touch screen, .on-mouse elsewhere).
const kPromptWords = {
  move: [{touch: 'promptMoveTouch', mouse: 'promptMoveMouse'}],
  finish: ['promptFinish'],
};
const kInputLabels = {move: 'inputMove', finish: 'inputFinish', none: 'inputNone'};
const kStateWords = {[kEmpty]: 'squareEmpty', [kBlocked]: 'squareBlocked'};
const kDoubleTapMilliseconds = 500; // the usual longest time between a double click's two

// A square's accessible name: its row, column and state, 「2行3列 ●」, "Row 2, column 3, ●".
export function squareLabel(row, column, state) {
  const stateWords = kStateWords[state] ? word(kStateWords[state]) : state;
  return word('squareLabel', squareName(row, column), stateWords);
}

// What the board view knows between two waits: the latest board read (kRows x kColumns
// states, or null) and the turn the program announced last ({move, player}, or null).
export function newBoardState() {
  return {board: null, lastTurn: null};
}

// What the board view shows once the program waits, `said` what it wrote since its last
// told wait, at `prompt` ('move', 'finish' or null), `restored` why a game was given back
// (else undefined). Gives the next state and what changes on screen:
//   board     the board to draw, or null when the text drew none
//   mark      the square of the last stone placed ({row, column, player}), null to clear the
//             mark (a board with no stone), undefined to keep it (a board with no stone new
//             on it: a refusal's)
//   turn      {turn} ({move, player}: whose turn it is) or {finished} (the game is over,
//             `finished` the last turn announced or null), or null to keep what is shown
//   hint      why a square was refused, where the game given back came from, or null
//   announce  what is read out
export function boardAfterWait(state, {said, prompt, restored}) {
  const next = readBoard(said);
  const before = boardBefore(said, state.board);
  let mark;
  if (next) {
    const stone = placedStone(before, next);
    if (stone || !placedStone(null, next)) mark = stone;
  }
  const lastTurn = readTurn(said) || state.lastTurn;
  let turn = lastTurn ? {turn: lastTurn} : null;
  if (prompt === 'finish') turn = {finished: lastTurn};
  // A refusal is the last word only when no board came after it: not one on the way
  // through moves pasted at once, nor any of a game given back.
  const refused = !restored && said.lastIndexOf(kRefusal) > lastBoardAt(said);
  let hint = refused ? word('refused') : null;
  // A game given back is not a move just made: where it stands is read out (and shown, for
  // the last game played elsewhere, which a player may not expect here). Of moves pasted
  // at once, the last is.
  const announce = restored
    ? restoredWords(restored, prompt, lastTurn)
    : spokenText(said, before, next || state.board, lastTurn);
  if (restored === 'last') hint = restoredWords(restored, null, null);
  return {state: {board: next || state.board, lastTurn}, board: next, mark, turn, hint, announce};
}

// The board before the last one in `said`, where it drew two or more (input handed over
// before the program waited), else the one shown before.
function boardBefore(said, shown) {
  const starts = [...said.matchAll(/^\s*1-│/gm)];
  return starts.length < 2 ? shown : readBoard(said.slice(0, starts[starts.length - 1].index));
}

// Where the last board in `said` starts, or -1.
function lastBoardAt(said) {
  const starts = [...said.matchAll(/^\s*1-│/gm)];
  return starts.length === 0 ? -1 : starts[starts.length - 1].index;
}

// Where a game given back stands: `why` is 'kept' (the game the tab kept), 'last' (the last
// game played in the browser, in a tab with none of its own) or 'undo' (the last move taken
// back).
export function restoredWords(why, prompt, turn) {
  const what = word({undo: 'restoredUndo', last: 'restoredLast'}[why] || 'restoredKept');
  if (prompt === 'finish') return word('restoredFinish', what, finishedWords(turn));
  return turn ? word('restoredTurn', what, turn.player) : what;
}

// How the board view shows `prompt` ('move', 'finish' or null): the words under the board
// (strings, or {touch, mouse}; null to hide them), the answer buttons, whether the grid takes
// a move, and the input's label and keyboard for the terminal.
export function promptView(prompt) {
  return {
    words: kPromptWords[prompt] ? kPromptWords[prompt].map(wordsOfPart) : null,
    answers: prompt === 'finish',
    moves: prompt === 'move',
    inputLabel: word(kInputLabels[prompt || 'none']),
    inputMode: prompt === 'move' ? 'numeric' : 'text',
  };
}

// A part of the words under the board: a key, or {touch, mouse} keys, given as their words.
function wordsOfPart(part) {
  if (typeof part === 'string') return word(part);
  return {touch: word(part.touch), mouse: word(part.mouse)};
}

// A key on the grid, the square `chosen` ({row, column}) the arrow keys are on: {moveTo} (a
// square, kept on the board), {choose} (Enter when `canChoose`; Space always, choosing only
// when `canChoose`, and never scrolling the page from the grid), or null for a key that is
// not the grid's (digits, an Enter for digits typed, and the rest are the page's).
export function gridKeyAction(event, chosen, canChoose) {
  const moves = {ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1]};
  if (event.ctrlKey || event.altKey || event.metaKey) return null;
  const clamp = (row, column) => ({
    row: Math.max(0, Math.min(kRows - 1, row)),
    column: Math.max(0, Math.min(kColumns - 1, column)),
  });
  if (moves[event.key]) {
    const [down, right] = moves[event.key];
    return {moveTo: clamp(chosen.row + down, chosen.column + right)};
  }
  if (event.key === 'Home') return {moveTo: clamp(chosen.row, 0)};
  if (event.key === 'End') return {moveTo: {row: chosen.row, column: kColumns - 1}};
  if (event.key === ' ') return {choose: canChoose};
  if (event.key === 'Enter' && canChoose) return {choose: true};
  return null;
}

// Whether a tap on the square `number` at `time` (ms) is the second of a double tap on the
// square the last tap entered (`lastTap`: {number, time}, or null): the same tap, which goes
// nowhere (it would land on the next player's prompt).
export function isSecondTap(lastTap, number, time) {
  return (
    Boolean(lastTap) && lastTap.number === number && time - lastTap.time < kDoubleTapMilliseconds
  );
}
