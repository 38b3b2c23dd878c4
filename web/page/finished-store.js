// The finished games kept in the browser's local storage (finished-games.js decides what is
// kept): where the storage is turned off or full, nothing is kept and nothing is said, as
// the game under way is kept (kept-game.js).
import {finishedGame, readFinished, withFinished} from './finished-games.js';
import {storage} from './kept-game.js';
import {currentTurn, movesOfGame, startOfGame} from './replay-record.js';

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

// Keeps each game the players finish in this page: once, at the finish prompt the program
// reaches after its last move, with the boards the program drew. A game given back at its
// finish prompt (a reload, an undo, a shared address) was not finished here and is not kept.
export function keepFinishedGames(runner) {
  let noted = null; // the finish the program reached last, kept or not
  runner.events.addEventListener('waiting', (event) => {
    const record = runner.record();
    const turn = currentTurn(record);
    if (!turn || !turn.finish || turn === noted) return;
    noted = turn;
    const moves = movesOfGame(record);
    if (event.detail.restored || moves.length === 0) return;
    keepFinished(finishedGame(moves, startOfGame(record), new Date()));
  });
}
