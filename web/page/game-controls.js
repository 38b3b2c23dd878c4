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
import {makeGameKeeper} from './game-keeper.js';
import {afterEnd, gameToOpen} from './game-keeping.js';
import {keptGames, replaceLast} from './kept-game.js';
import {linesBeforeLastMove, linesToKeep, movesMade} from './replay-record.js';

export function setUpGameControls({runner, focusInput, tellCannotKeep}) {
  const undoButton = document.getElementById('undo');
  const newButton = document.getElementById('new-game');
  const dialog = document.getElementById('confirm-new');
  const keeper = makeGameKeeper(tellCannotKeep);
  // played: the run has waited for a player, so lines handed over now are played;
  // offered: once a run has ended, the lines of the game offered to play on.
  const game = {played: false, offered: null};

  function offerUndo() {
    const record = runner.record();
    undoButton.hidden = !(runner.isActive() && record && movesMade(record) > 0);
  }

  function takeBack() {
    const lines = runner.isActive() && linesBeforeLastMove(runner.record());
    if (!lines) return;
    keeper.keep(lines, true);
    runner.restart(lines, 'undo');
    focusInput();
  }

  function startAfresh() {
    keeper.forget();
    game.offered = null;
    runner.restart([], 'new');
    focusInput();
  }

  // Whether starting afresh throws away moves: of the game under way, or of the one offered.
  function movesAtStake() {
    if (runner.isActive()) return movesMade(runner.record()) > 0;
    return game.offered !== null;
  }

  undoButton.addEventListener('click', takeBack);
  newButton.addEventListener('click', () => {
    if (movesAtStake()) dialog.showModal();
    else startAfresh();
  });
  document.getElementById('confirm-new-yes').addEventListener('click', () => {
    dialog.close();
    startAfresh();
  });
  document.getElementById('confirm-new-no').addEventListener('click', () => dialog.close());
  followRuns({runner, keeper, game, offerUndo, newButton, dialog});
  return controlsFor(runner, keeper, game);
}

// The buttons and the keeping as the program's runs go.
function followRuns({runner, keeper, game, offerUndo, newButton, dialog}) {
  runner.events.addEventListener('input', () => {
    keeper.keep(linesToKeep(runner.record()), game.played);
  });
  runner.events.addEventListener('start', () => {
    game.played = false;
    game.offered = null;
    newButton.hidden = false;
    offerUndo();
  });
  runner.events.addEventListener('waiting', () => {
    game.played = true;
    offerUndo();
  });
  runner.events.addEventListener('end', (event) => {
    const record = runner.record();
    const {keep, offer} = afterEnd(record, event.detail.status, keptGames().tab);
    if (keep !== undefined) {
      keeper.keepInTabOnly(keep);
      replaceLast(linesToKeep(record), offer);
    }
    game.offered = offer;
    // 「新しいゲーム」 stays beside the offer to play on; else the restart is the new game.
    newButton.hidden = game.offered === null;
    offerUndo();
    if (dialog.open) dialog.close();
  });
}

function controlsFor(runner, keeper, game) {
  return {
    // The game this page opens on: the tab's own, or the last one played in any tab.
    open() {
      const {tab, last} = keptGames();
      const {lines, why} = gameToOpen(tab, last);
      runner.start(lines, why);
    },
    // Once the program has ended: the game offered played on, else a new one.
    startAgain() {
      if (game.offered) runner.start(game.offered, 'kept');
      else runner.start();
    },
    offersGame: () => game.offered !== null,
    // Whether leaving the page now would lose a game: one with moves runs, and the tab
    // does not keep it.
    wouldLoseGame: () => runner.isActive() && movesMade(runner.record()) > 0 && !keeper.isKept(),
  };
}
