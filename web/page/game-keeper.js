// The game under way kept as it goes (kept-game.js): in the tab, and as the last game played
// where a player just played it. Where it cannot be kept, that is said once.
import {keepAsLast, keepInTab} from './kept-game.js';

// `tellCannotKeep()` says the game is kept nowhere a closed tab or a reload finds it.
export function makeGameKeeper(tellCannotKeep) {
  let kept = false; // the tab keeps the game under way
  let cannotKeepSaid = false;

  // Keeps `lines` in the tab and, where a player just played them (`asLast`), as the last
  // game played; null, a game too long to keep, leaves a new game kept in the tab and none as
  // the last.
  function keep(lines, asLast) {
    kept = keepInTab(lines || []) && lines !== null;
    const keptAsLast = !asLast || keepAsLast(lines);
    if ((!kept || !keptAsLast) && !cannotKeepSaid) {
      cannotKeepSaid = true;
      tellCannotKeep();
    }
  }

  // `lines` kept in the tab alone (a new game's none, or those an end leaves).
  function keepInTabOnly(lines) {
    kept = keepInTab(lines);
  }

  // A new game: a reload of this tab opens a new game too, and nothing is kept.
  function forget() {
    keepInTab([]);
    kept = false;
  }

  return {keep, keepInTabOnly, forget, isKept: () => kept};
}
