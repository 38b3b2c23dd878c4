// The board view: the latest board the program drew, as a board of 40 squares at a fixed
// place, the turn and the prompt on a status line under it. Everything shown is read from
// what the program wrote and from its waiting (program-text.js); the squares are one WAI-ARIA
// grid, each named by its row, column and state ("2行3列 ●"), aria-disabled while no move
// waits. A tap or click on a square, or the arrow keys and Enter on the grid, enters the
// square's number as a line; at the finish prompt two buttons answer. A square is taken only
// while a move prompt waits, once per prompt; a second tap on the square just taken, within a
// double tap's time, is the same tap and goes nowhere (it would land on the next player's
// prompt). What the program said is read out through one polite live region, in words; a
// tapped square the program refuses is felt too (haptics.js). Its parts: the grid
// (board-grid.js), the status line (status-line.js) and the live region (announcer.js).
import {makeAnnouncer} from './announcer.js';
import {makeBoardGrid} from './board-grid.js';
import {boardAfterWait, gridKeyAction, isSecondTap, newBoardState} from './board-state.js';
import {refusalVibration, vibrate} from './haptics.js';
import {squareOfNumber} from './program-text.js';
import {makeStatusLine} from './status-line.js';
import {word} from './words.js';

export function setUpBoardView(runner, transcript) {
  const grid = document.getElementById('board');
  const board = makeBoardGrid(grid);
  const status = makeStatusLine(transcript);
  const announce = makeAnnouncer();
  let chosen = {row: 0, column: 0}; // the square the arrow keys are on

  // Enters a line at the prompt it is for; the prompt is gone until the program waits again.
  function enter(prompt, line) {
    if (runner.promptWaiting() !== prompt || !runner.enterLine(line)) return false;
    status.showPrompt(null);
    status.showTyped('', '');
    return true;
  }

  // A square chosen: its number entered at a move prompt; at the finish prompt, a word on
  // how to answer.
  function choose(square) {
    if (runner.promptWaiting() === 'finish') {
      status.showTyped('', word('answerHint'));
      announce(word('answerHint'));
      return false;
    }
    return enter('move', square.dataset.number);
  }

  function onGridKey(event) {
    const canChoose = status.typed() === '' && runner.isActive();
    const action = gridKeyAction(event, chosen, canChoose);
    if (!action) return; // digits and the rest: the page's keys (keys.js)
    if (action.moveTo) {
      chosen = action.moveTo;
      board.focusSquare(chosen);
    }
    if (action.choose) choose(board.squareAt(chosen));
    event.preventDefault();
    event.stopPropagation();
  }

  // A pointer on a square takes no focus (nor brings up a phone's keyboard).
  grid.addEventListener('pointerdown', (event) => {
    if (event.target.closest('.square')) event.preventDefault();
  });
  const taps = followTaps(grid, choose);
  grid.addEventListener('focusin', (event) => {
    const square = event.target.closest('.square');
    if (square) chosen = squareOfNumber(square.dataset.number);
  });
  grid.addEventListener('keydown', onGridKey);
  followRuns({runner, board, status, announce, taps});
  const {showPrompt, showTyped, typed} = status;
  return {enter, showPrompt, showTyped, typed, announce};
}

// A tap or click on a square chooses it; a second tap on the square just taken, within a
// double tap's time, is the same tap and goes nowhere. Tells whether the line the program
// reads now came from a tap.
function followTaps(grid, choose) {
  let lastTap = null; // the tap that entered a move: {number, time}
  let tapped = false; // the line the program reads now was a square tapped or clicked
  grid.addEventListener('click', (event) => {
    const square = event.target.closest('.square');
    if (!square) return;
    const number = square.dataset.number;
    if (isSecondTap(lastTap, number, event.timeStamp)) return;
    if (choose(square)) {
      lastTap = {number, time: event.timeStamp};
      tapped = true;
    }
  });
  return {
    // Whether the line read was tapped; from then on, none is.
    takeTapped() {
      const was = tapped;
      tapped = false;
      return was;
    },
    forget() {
      lastTap = null;
      tapped = false;
    },
  };
}

// The board, the status line and the words read out, kept as the program's runs go.
function followRuns({runner, board, status, announce, taps}) {
  const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
  let state = newBoardState();
  // A new game's board is empty; a game given back keeps the board shown (the one before, or
  // the kept one first-board.js drew) until the program draws its own.
  runner.events.addEventListener('start', (event) => {
    state = newBoardState();
    taps.forget();
    if (!event.detail.replay) board.draw(null);
    board.markLast(null);
    status.showTurn(null);
    status.showPrompt(null);
    status.showTyped('', '');
  });
  runner.events.addEventListener('waiting', (event) => {
    const shown = boardAfterWait(state, event.detail);
    state = shown.state;
    if (shown.board) board.draw(shown.board);
    if (shown.mark !== undefined) board.markLast(shown.mark);
    if (shown.turn) status.showTurn(shown.turn);
    status.showPrompt(event.detail.prompt);
    if (shown.hint) status.showTyped('', shown.hint);
    const tapped = taps.takeTapped();
    vibrate(
      refusalVibration({tapped, said: event.detail.said, reducedMotion: reducedMotion.matches}),
    );
    announce(shown.announce);
  });
  runner.events.addEventListener('busy', () => status.showPrompt(null));
  runner.events.addEventListener('end', () => {
    status.showPrompt(null);
    status.showTyped('', '');
  });
}
