// The place where the next input goes: the terminal in the terminal view, else the board's
// chosen square. The board view takes no focus as the page opens: keys reach it wherever the
// focus is, and an Enter then plays nothing unasked. In the terminal view, a click or tap on
// the page outside a control gives the terminal the focus back.
import {clickFocusesTerminal} from './views.js';

// `terminalShown()` whether the terminal view is on screen.
export function makeInputFocus(transcript, terminalShown) {
  function focusInput({opening = false} = {}) {
    const terminal = transcript.terminal();
    if (terminalShown()) {
      if (terminal) terminal.focus();
    } else if (!opening) {
      const square = document.querySelector('.square[tabindex="0"]');
      if (square) square.focus({preventScroll: true});
    }
  }

  function refocusOnClick(event) {
    const terminal = transcript.terminal();
    if (!terminal || !terminalShown()) return;
    const control = event.target.closest(
      'button, a, summary, details, input, textarea, ' + '[role="gridcell"], #terminal',
    );
    const selection = window.getSelection();
    const selecting = Boolean(selection) && !selection.isCollapsed;
    if (clickFocusesTerminal({onControl: Boolean(control), selecting})) terminal.focus();
  }

  return {focusInput, follow: () => document.addEventListener('click', refocusOnClick)};
}
