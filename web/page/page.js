// The page: the program's runs and their transcript, the board view, the layout and the
// keys, put together; then one run of the program after another. The terminal (xterm.js, in
// the page's own font) is made only when its view is first shown (terminal-maker.js). Once
// a run ends, the notice says how in words (the status in small print), the cursor stops
// blinking, and Enter or the button starts a new one, or plays on the game an error ended
// (end-notice.js). Until the program's first prompt the board shown is the page's own
// (first-board.js) and a move chosen waits for it (loading.js).
// The game under way is kept in the tab, and as the last game played in the browser, and the
// page opens on it again (game-controls.js, kept-game.js); leaving or reloading asks first
// only where the tab cannot keep it. Beside the game: its moves (move-list-view.js), the
// rules (rules.js), sharing, the finished games looked back on, move numbers and sound
// (sharing.js), and a notice when the served page's new version has come (offline.js).
// The program's module factory is a script of its own before this one
// (globalThis.createIshioki).
import {setUpBoardView} from './board-view.js';
import {setUpEndNotice} from './end-notice.js';
import {setUpGameControls} from './game-controls.js';
import {keepBoards} from './keep-boards.js';
import {setUpKeys} from './keys.js';
import {makeLayout} from './layout.js';
import {setUpLoading} from './loading.js';
import {setUpMoveList} from './move-list-view.js';
import {keepOfflineCopy} from './offline.js';
import {loadProgram} from './program-module.js';
import {makeRunner} from './program-run.js';
import {setUpRules} from './rules.js';
import {setUpSharing} from './sharing.js';
import {heldStart} from './start-hold.js';
import {setUpTerminalHint} from './terminal-hint.js';
import {terminalMaker} from './terminal-maker.js';
import {makeTranscript} from './transcript.js';

function main() {
  const restartButton = document.getElementById('restart');
  const transcript = makeTranscript();
  const runner = makeRunner(
    transcript,
    loadProgram(document),
    heldStart(globalThis.createIshioki, location.search),
  );
  const boardView = setUpBoardView(runner, transcript);
  const early = setUpLoading({runner, boardView});
  keepBoards(runner);
  const layout = makeLayout(transcript, terminalMaker(runner));

  const keepNote = document.getElementById('keep-note');
  const controls = setUpGameControls({
    runner,
    focusInput: () => layout.focusInput(),
    // Said once: the game is kept nowhere a closed tab or a reload finds it.
    tellCannotKeep: () => {
      keepNote.hidden = false;
      boardView.announce(keepNote.textContent);
    },
  });

  // After the end: the game offered played on, else a new one.
  function newGame() {
    controls.startAgain();
    layout.focusInput();
  }

  setUpEndNotice({runner, transcript, offersGame: controls.offersGame});
  setUpTerminalHint(runner, boardView.announce);

  // The WebAssembly compiles in the background while the rest is set up; the game the
  // address shares, or a game kept (the tab's own, or the last one played), is played again
  // into it.
  setUpSharing({runner, controls, announce: boardView.announce}).open();
  setUpKeys({runner, transcript, boardView, newGame, early});
  restartButton.addEventListener('click', newGame);
  for (const button of document.querySelectorAll('#answers button')) {
    button.addEventListener('click', () => {
      if (boardView.enter('finish', button.dataset.answer)) layout.focusInput();
    });
  }
  followPage(controls);
  // The terminal, once made, has the input's label for the prompt that waits.
  transcript.onTerminal(() => boardView.showPrompt(runner.promptWaiting()));
  setUpMoveList(runner);
  setUpRules();
  layout.setUp(runner);
  return {announce: boardView.announce};
}

// The page's own links and its leaving.
function followPage(controls) {
  // The footer's link opens the notices it points to (the footer comes after the scripts,
  // so that the page starts before the notices are read).
  document.addEventListener('click', (event) => {
    if (event.target.id === 'notices-link') document.getElementById('notices').open = true;
  });
  window.addEventListener('beforeunload', (event) => {
    if (!controls.wouldLoseGame()) return;
    event.preventDefault();
    event.returnValue = '';
  });
}

const page = main();
keepOfflineCopy({announce: page.announce});
