// The page while the program gets ready, from a run's start to its first prompt: the grid
// marked busy (aria-busy, and the word under it that the style sheet shows), and a move chosen
// meanwhile (a tap, or digits and Enter) kept, its square marked as waiting and its words said,
// then played once at the first prompt (early-moves.js decides). The board itself is the one
// shown before (first-board.js), until the program draws its own.
import {earlyMoveAtPrompt, noteEarlyMove} from './early-moves.js';
import {word} from './words.js';

export function setUpLoading({runner, boardView}) {
  const grid = document.getElementById('board');
  const state = {ready: false, pending: null};

  function markBusy(busy) {
    grid.setAttribute('aria-busy', String(busy));
  }

  function markWaiting(number) {
    for (const square of grid.querySelectorAll('[data-pending]')) delete square.dataset.pending;
    if (number) grid.querySelector(`[data-number="${number}"]`).dataset.pending = 'true';
  }

  function choose(number, how) {
    const {pending, changed} = noteEarlyMove(state.pending, number, how);
    state.pending = pending;
    if (!changed) return;
    markWaiting(number);
    const words = word('earlyMove', number[0], number[1]);
    boardView.showTyped('', words);
    boardView.announce(words);
  }

  function ready(prompt) {
    state.ready = true;
    markBusy(false);
    const next = earlyMoveAtPrompt(state.pending, prompt);
    state.pending = null;
    markWaiting(null);
    if (next && next.line) boardView.enter('move', next.line);
    if (next && next.dropped) boardView.showTyped('', word('earlyMoveDropped'));
  }

  // Ahead of the board view's own taps, which take a square only at a prompt.
  grid.addEventListener(
    'click',
    (event) => {
      const square = event.target.closest('.square');
      if (!square || state.ready) return;
      event.stopPropagation();
      choose(square.dataset.number, 'tap');
    },
    true,
  );
  runner.events.addEventListener('start', () => {
    state.ready = false;
    state.pending = null;
    markWaiting(null);
    markBusy(true);
  });
  runner.events.addEventListener('waiting', (event) => {
    if (!state.ready) ready(event.detail.prompt);
  });
  runner.events.addEventListener('end', () => {
    state.pending = null; // a run that ended before its first prompt plays nothing
    if (!state.ready) ready(null);
  });

  // A move typed with Enter at `prompt`: kept while the program is not ready (true), else
  // left to the board view (false).
  return {
    enterEarly({prompt, line}) {
      if (state.ready || prompt !== 'move') return false;
      choose(line, 'typed');
      return true;
    },
  };
}
