// The finished games kept in the browser's local storage (finished-games.js decides what is
// kept): where the storage is turned off or full, nothing is kept and nothing is said, as
// the game under way is kept (kept-game.js).
import {readFinished, withFinished} from './finished-games.js';
import {storage} from './kept-game.js';

const kKey = 'ishioki-finished';

// The finished games kept, newest first ([] where none can be read).
export function finishedGames() {
  try {
    return readFinished(storage('localStorage').getItem(kKey));
  } catch (e) {
    return [];
  }
}

// Keeps `game` with the others; says whether it is kept.
export function keepFinished(game) {
  try {
    storage('localStorage').setItem(kKey, JSON.stringify(withFinished(finishedGames(), game)));
    return true;
  } catch (e) {
    return false; // no storage, or full: the games kept before stay as they were
  }
}
