// Where the game under way is kept, and which game the page opens on. Each tab keeps its
// own game (kept-game.js: the tab's storage), so that two tabs play two games and a reload
// gives a tab its own back; the browser keeps besides the last game played in any tab (its
// local storage), which a tab with no game of its own (a new tab, the installed app opened
// again, the page opened after the tab was closed) plays on from. A game given back is a
// list of the lines the program was handed (replay-record.js).
import {currentTurn} from './replay-record.js';

// The game a page opens on: {lines, why}, why 'kept' for the tab's own game, 'last' for the
// last one played elsewhere, null for a new game. `tab` and `last` are the kept lines, or
// null where nothing is kept.
export function gameToOpen(tab, last) {
  if (tab) return {lines: tab, why: tab.length > 0 ? 'kept' : null};
  if (last && last.length > 0) return {lines: last, why: 'last'};
  return {lines: [], why: null};
}

// What to keep once a run has ended, from its record: null (forget it) for a game the
// players finished ("y" at the finish prompt, status 0); else the lines before the turn it
// ended in began, which give back the game as it stood there without the line that ended it
// (and without the refusals of that turn); undefined where the run ended before its first
// prompt: what was kept stays.
export function linesAfterEnd(record, status) {
  if (status === 0) return null;
  const turn = currentTurn(record);
  return turn ? record.lines.slice(0, turn.at) : undefined;
}
