// Where the game under way is kept, and which game the page opens on. Each tab keeps its
// own game (kept-game.js: the tab's storage), so that two tabs play two games and a reload
// gives a tab its own back; the browser keeps besides the last game played in any tab (its
// local storage), which a tab with no game of its own (a new tab, the installed app opened
// again, the page opened after the tab was closed) plays on from. A game given back is a
// list of the lines the program was handed (replay-record.js).
import {currentTurn, linesToKeep, movesMade} from './replay-record.js';

// The game a page opens on: {lines, why}, why 'kept' for the tab's own game, 'last' for the
// last one played elsewhere, null for a new game. `tab` and `last` are the kept lines, or
// null where nothing is kept.
export function gameToOpen(tab, last) {
  if (tab) return {lines: tab, why: tab.length > 0 ? 'kept' : null};
  if (last && last.length > 0) return {lines: last, why: 'last'};
  return {lines: [], why: null};
}

// What becomes of the game once a run has ended, from its record and the lines the tab kept
// (`kept`): {keep, offer}. `keep` is what the tab keeps from then on (undefined: what it
// kept stays), `offer` the lines of a game to play on, or null.
//   A game the players finished ("y" at the finish prompt, status 0), or one with no move
//   made yet, leaves a new game kept and nothing offered.
//   One that an error, an interrupt or the end of input ended is kept and offered as it
//   stood when the turn it ended in began: without the line that ended it, nor that turn's
//   refusals.
//   A run that ended before its first prompt leaves what the tab kept, and offers it.
export function afterEnd(record, status, kept) {
  const turn = currentTurn(record);
  if (status !== 0 && !turn) {
    return {keep: undefined, offer: kept && kept.length > 0 ? kept : null};
  }
  if (status === 0 || movesMade(record) === 0) return {keep: [], offer: null};
  // The turn it ended in is the record's last: every turn began at or before it.
  const lines = linesToKeep({lines: record.lines.slice(0, turn.at), turns: record.turns});
  return {keep: lines || [], offer: lines};
}
