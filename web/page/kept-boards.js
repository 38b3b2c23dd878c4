// The boards kept beside the kept game (kept-game.js), so that a page opening on a kept game
// shows its board at once, before the program has replayed it: the rows of each board the
// program drew, as it wrote them, with the lines it had been handed by then. A board is found
// again by those lines (their fingerprint), so a board is shown only for the very lines it
// followed: the game given back, the same game with its last move taken back (an earlier
// board), or one an error ended at the turn it ended in. The last few boards are kept in each
// storage the game is kept in (the tab's and the browser's); where they cannot be, nothing is.
import {gameToOpen} from './game-keeping.js';
import {storage} from './kept-game.js';
import {readBoard} from './program-text.js';

const kKey = 'ishioki-boards';
export const kBoardsKept = 8; // a game's boards, and a game's undone, or the next game's start

// A short fingerprint of `lines` (FNV-1a over their text, and their count).
export function fingerprint(lines) {
  let hash = 0x811c9dc5;
  for (const line of lines) {
    for (let i = 0; i < line.length; i++) {
      hash = Math.imul(hash ^ line.charCodeAt(i), 0x01000193) >>> 0;
    }
    hash = Math.imul(hash ^ 0x0a, 0x01000193) >>> 0; // where a line ends
  }
  return `${lines.length}:${hash.toString(16)}`;
}

// The kept boards `kept` ([{lines, board}], oldest first) with `text` (a board's rows) kept
// for `lines`: one board a fingerprint, the latest kBoardsKept.
export function withBoard(kept, lines, text) {
  const key = fingerprint(lines);
  const others = kept.filter((entry) => entry.lines !== key);
  return [...others, {lines: key, board: text}].slice(-kBoardsKept);
}

// The board (kRows x kColumns states) kept for `lines`, or null: none for a new game (its
// board is the page's own empty one), nor where none was kept for them or what was kept is
// no board.
export function boardFor(kept, lines) {
  if (lines.length === 0) return null;
  const key = fingerprint(lines);
  const entry = kept.find((e) => e.lines === key);
  return entry && typeof entry.board === 'string' ? readBoard(entry.board) : null;
}

// The boards kept in the storage `name` ('sessionStorage' or 'localStorage'), [] for none.
export function keptBoards(name) {
  try {
    const kept = JSON.parse(storage(name).getItem(kKey));
    if (Array.isArray(kept)) return kept.filter((entry) => entry && typeof entry === 'object');
  } catch (e) {
    // nothing kept, or no storage
  }
  return [];
}

// `text` kept in the storage `name` as the board of `lines`; a storage that cannot take it
// keeps none.
export function keepBoard(name, lines, text) {
  const store = storage(name);
  if (!store) return;
  try {
    store.setItem(kKey, JSON.stringify(withBoard(keptBoards(name), lines, text)));
  } catch (e) {
    try {
      store.removeItem(kKey);
    } catch (ignored) {
      // nothing more to do
    }
  }
}

// The board a page opening on the kept games `kept` ({tab, last}, game-keeping.js) shows
// before the program has replayed it: the one kept for those lines in the storage the game
// came from (`tabBoards`, `lastBoards`), or null (the page's empty board).
export function openingBoard(kept, tabBoards, lastBoards) {
  const {lines, why} = gameToOpen(kept.tab, kept.last);
  return boardFor(why === 'last' ? lastBoards : tabBoards, lines);
}
