// The finished games the browser keeps to be looked back on: the last kFinishedKept, newest
// first, each its date, its moves and the boards the program drew (the new game's, and the
// one after each move), so that looking back shows what the program drew and decides
// nothing. A board is kept as one line of text a row, each square its glyph ('　' free, '●',
// '○', '・' where no stone may go), read back by the same table. What comes back from
// storage is checked: anything that is not such a game is dropped.
import {stoneNumbers} from './move-list.js';
import {kBlocked, kColumns, kEmpty, kRows} from './program-text.js';

export const kFinishedKept = 20;
const kGlyphOf = {[kEmpty]: '　', '●': '●', '○': '○', [kBlocked]: '・'};
const kStateOf = Object.fromEntries(Object.entries(kGlyphOf).map(([state, g]) => [g, state]));

export function boardText(board) {
  return board.map((row) => row.map((state) => kGlyphOf[state]).join(''));
}

// The board a text gives back, or null where it is none.
export function boardOfText(text) {
  if (!Array.isArray(text) || text.length !== kRows) return null;
  const board = text.map((row) =>
    typeof row === 'string' ? Array.from(row).map((glyph) => kStateOf[glyph]) : [],
  );
  const whole = board.every((row) => row.length === kColumns && !row.includes(undefined));
  return whole ? board : null;
}

// A finished game to keep, from the moves of the game under way (move-list.js: each with
// the board after it), the board it began on (or null) and the time it finished.
export function finishedGame(moves, start, date) {
  return {
    date: date.toISOString(),
    start: start ? boardText(start) : null,
    moves: moves.map(({move, player, square, board}) => ({
      move,
      player,
      square,
      board: boardText(board),
    })),
  };
}

// The games kept once `game` is: it first, the oldest beyond kFinishedKept dropped; a game
// of the same moves as the newest (finished again after an undo) takes its place.
export function withFinished(games, game) {
  const same = (a, b) =>
    a && a.moves.map((m) => m.square).join() === b.moves.map((m) => m.square).join();
  const rest = same(games[0], game) ? games.slice(1) : games;
  return [game, ...rest].slice(0, kFinishedKept);
}

function isMove(move, i) {
  return (
    move !== null &&
    typeof move === 'object' &&
    move.move === i + 1 &&
    (move.player === '●' || move.player === '○') &&
    typeof move.square === 'string' &&
    /^[0-9]{2}$/.test(move.square) &&
    boardOfText(move.board) !== null
  );
}

function isGame(game) {
  return (
    game !== null &&
    typeof game === 'object' &&
    typeof game.date === 'string' &&
    !Number.isNaN(Date.parse(game.date)) &&
    (game.start === null || boardOfText(game.start) !== null) &&
    Array.isArray(game.moves) &&
    game.moves.length > 0 &&
    game.moves.every(isMove)
  );
}

// The games kept, from the stored text (null: none); what is not a game is dropped.
export function readFinished(text) {
  let games;
  try {
    games = JSON.parse(text);
  } catch (e) {
    return [];
  }
  return Array.isArray(games) ? games.filter(isGame).slice(0, kFinishedKept) : [];
}

// What a game shows at `step` (0: its first board, before any move; n: after its n-th
// move): the board as the program drew it (an empty board where the first was not kept),
// the move just made (or null) and the number of the move that put each stone.
export function gameAtStep(game, step) {
  const at = Math.max(0, Math.min(game.moves.length, step));
  const empty = Array.from({length: kRows}, () => Array(kColumns).fill(kEmpty));
  const board =
    at === 0
      ? (game.start && boardOfText(game.start)) || empty
      : boardOfText(game.moves[at - 1].board);
  const move = at === 0 ? null : game.moves[at - 1];
  return {step: at, board, move, numbers: stoneNumbers(game.moves, at)};
}

// The step a key, a button or a swipe goes to from `step`, in a game of `count` moves, or
// null for an action that is none of looking back's.
export function nextStep(action, step, count) {
  const to = {
    first: 0,
    back: step - 1,
    forward: step + 1,
    last: count,
  }[action];
  return to === undefined ? null : Math.max(0, Math.min(count, to));
}

// The action of a key while looking back, or null: the arrows step back and forward (left
// and up back, right and down forward), Home and End go to the first and the last board.
export function lookBackKey(event) {
  if (event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return null;
  return (
    {
      ArrowLeft: 'back',
      ArrowUp: 'back',
      ArrowRight: 'forward',
      ArrowDown: 'forward',
      Home: 'first',
      End: 'last',
    }[event.key] || null
  );
}

const kSwipeDistance = 40; // CSS pixels a finger goes sideways for a swipe

// The action of a swipe from its sideways and its upright distance: a finger going left
// shows the next move (as a page turned), going right the one before; a short or mostly
// upright one is none (null).
export function swipeAction(dx, dy) {
  if (Math.abs(dx) < kSwipeDistance || Math.abs(dx) < Math.abs(dy) * 1.5) return null;
  return dx < 0 ? 'forward' : 'back';
}
