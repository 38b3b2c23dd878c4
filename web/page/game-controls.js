// The game's own buttons while the program runs: 「一手戻す」 takes the last move back by
// replaying into a fresh run all the program was handed before that move's turn began
// (offered once the game under way has a move), and 「新しいゲーム」 starts a fresh run,
// after asking in a dialog of the page's own when that throws away a game with moves made.
// The game is kept in the tab's storage as it goes (kept-game.js), and forgotten once the
// program has ended.
import {forget, keep} from './kept-game.js';
import {linesBeforeLastMove, linesToKeep, movesMade} from './replay-record.js';

export function setUpGameControls({runner, focusInput}) {
  const undoButton = document.getElementById('undo');
  const newButton = document.getElementById('new-game');
  const dialog = document.getElementById('confirm-new');
  let kept = false;  // the game under way is in the tab's storage

  function offerUndo() {
    const record = runner.record();
    undoButton.hidden = !(runner.isActive() && record && movesMade(record) > 0);
  }

  function takeBack() {
    const lines = runner.isActive() && linesBeforeLastMove(runner.record());
    if (!lines) return;
    kept = keep(lines);
    runner.restart(lines, 'undo');
    focusInput();
  }

  function startAfresh() {
    forget();
    kept = false;
    runner.restart([], 'new');
    focusInput();
  }

  function askForNewGame() {
    const record = runner.record();
    if (!runner.isActive() || !record || movesMade(record) === 0) {
      startAfresh();
      return;
    }
    dialog.showModal();
  }

  undoButton.addEventListener('click', takeBack);
  newButton.addEventListener('click', askForNewGame);
  document.getElementById('confirm-new-yes').addEventListener('click', () => {
    dialog.close();
    startAfresh();
  });
  document.getElementById('confirm-new-no').addEventListener('click', () => dialog.close());
  runner.events.addEventListener('input', () => {
    kept = keep(linesToKeep(runner.record()));
  });
  runner.events.addEventListener('start', () => {
    newButton.hidden = false;
    offerUndo();
  });
  runner.events.addEventListener('waiting', offerUndo);
  runner.events.addEventListener('end', () => {
    forget();
    kept = false;
    newButton.hidden = true;
    offerUndo();
    if (dialog.open) dialog.close();
  });

  // Whether leaving the page now would lose a game: one with moves runs, and the tab does
  // not keep it.
  return {wouldLoseGame: () => runner.isActive() && movesMade(runner.record()) > 0 && !kept};
}
