// The game's own buttons while the program runs: 「一手戻す」 takes the last move back by
// replaying into a fresh run all the program was handed before that move's turn began
// (offered once the game under way has a move), and 「新しいゲーム」 starts a fresh run,
// after asking in a dialog of the page's own when that throws away a game with moves made.
// The game is kept as it goes (kept-game.js): in the tab at every line handed over, and as
// the last game played at every line a player handed over (not those replayed into a fresh
// run: opening a game is not playing it). Where it cannot be kept, that is said once. Once
// the program has ended, a game the players finished leaves a new game kept; one that an
// error, an interrupt or the end of input ended stays kept as it stood at the turn it ended
// in (game-keeping.js), and is offered to play on.
import {afterEnd, gameToOpen} from './game-keeping.js';
import {keepAsLast, keepInTab, keptGames, replaceLast} from './kept-game.js';
import {linesBeforeLastMove, linesToKeep, movesMade} from './replay-record.js';

export function setUpGameControls({runner, focusInput, tellCannotKeep}) {
  const undoButton = document.getElementById('undo');
  const newButton = document.getElementById('new-game');
  const dialog = document.getElementById('confirm-new');
  let kept = false; // the tab keeps the game under way
  let played = false; // the run has waited for a player: lines handed over now are played
  let offered = null; // once a run has ended: the lines of the game offered to play on
  let cannotKeepSaid = false;

  // Keeps `lines` in the tab and, where a player just played them, as the last game played;
  // null, a game too long to keep, leaves a new game kept in the tab and none as the last.
  function keepGame(lines, asLast) {
    kept = keepInTab(lines || []) && lines !== null;
    const keptAsLast = !asLast || keepAsLast(lines);
    if ((!kept || !keptAsLast) && !cannotKeepSaid) {
      cannotKeepSaid = true;
      tellCannotKeep();
    }
  }

  function offerUndo() {
    const record = runner.record();
    undoButton.hidden = !(runner.isActive() && record && movesMade(record) > 0);
  }

  function takeBack() {
    const lines = runner.isActive() && linesBeforeLastMove(runner.record());
    if (!lines) return;
    keepGame(lines, true);
    runner.restart(lines, 'undo');
    focusInput();
  }

  function startAfresh() {
    keepInTab([]); // a reload of this tab opens a new game too
    kept = false;
    offered = null;
    runner.restart([], 'new');
    focusInput();
  }

  // Whether starting afresh throws away moves: of the game under way, or of the one offered.
  function movesAtStake() {
    if (runner.isActive()) return movesMade(runner.record()) > 0;
    return offered !== null;
  }

  function askForNewGame() {
    if (movesAtStake()) dialog.showModal();
    else startAfresh();
  }

  undoButton.addEventListener('click', takeBack);
  newButton.addEventListener('click', askForNewGame);
  document.getElementById('confirm-new-yes').addEventListener('click', () => {
    dialog.close();
    startAfresh();
  });
  document.getElementById('confirm-new-no').addEventListener('click', () => dialog.close());
  runner.events.addEventListener('input', () => {
    keepGame(linesToKeep(runner.record()), played);
  });
  runner.events.addEventListener('start', () => {
    played = false;
    offered = null;
    newButton.hidden = false;
    offerUndo();
  });
  runner.events.addEventListener('waiting', () => {
    played = true;
    offerUndo();
  });
  runner.events.addEventListener('end', (event) => {
    const record = runner.record();
    const {keep, offer} = afterEnd(record, event.detail.status, keptGames().tab);
    if (keep !== undefined) {
      kept = keepInTab(keep);
      replaceLast(linesToKeep(record), offer);
    }
    offered = offer;
    // 「新しいゲーム」 stays beside the offer to play on; else the restart is the new game.
    newButton.hidden = offered === null;
    offerUndo();
    if (dialog.open) dialog.close();
  });

  return {
    // The game this page opens on: the tab's own, or the last one played in any tab.
    open() {
      const {tab, last} = keptGames();
      const {lines, why} = gameToOpen(tab, last);
      runner.start(lines, why);
    },
    // Once the program has ended: the game offered played on, else a new one.
    startAgain() {
      if (offered) runner.start(offered, 'kept');
      else runner.start();
    },
    offersGame: () => offered !== null,
    // Whether leaving the page now would lose a game: one with moves runs, and the tab
    // does not keep it.
    wouldLoseGame: () => runner.isActive() && movesMade(runner.record()) > 0 && !kept,
  };
}
