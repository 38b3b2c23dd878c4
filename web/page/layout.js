// The layout: two views of one game. The board view (the default on touch screens and narrow
// windows) shows the board the page draws; the terminal view shows the program's own
// transcript, with the board beside it where the window is wide enough. One button switches
// (view-switch.js). The terminal is made and opened the first time its view is shown
// (transcript.js). It is kColumns wide and as tall as the visible area allows; its font size
// follows the space (terminal-size.js), again after every resize, a turn of the phone or its
// on-screen keyboard (visualViewport). In the terminal view, after each statement, the page
// scrolls if need be so that the cursor's line is in view (cursor-in-view.js). The board
// view's size is the style sheet's. Colours follow the system's light or dark setting and its
// contrast and motion settings (themes.js). The input's focus is input-focus.js's.
import {makeCursorInView} from './cursor-in-view.js';
import {makeInputFocus} from './input-focus.js';
import {nextTask, oncePerFrame} from './later.js';
import {makeTerminalSize} from './terminal-size.js';
import {followSettings} from './themes.js';
import {makeViewSwitch} from './view-switch.js';

export {cursorShouldBlink, themeNow} from './themes.js';

export function makeLayout(transcript, makeTerminal) {
  const boardView = document.getElementById('board-view');
  let needsMeasure = false; // the terminal was written to while not laid out
  let making = null; // the terminal, once it is being made
  const viewSwitch = makeViewSwitch((view) => {
    if (view === 'terminal') needsMeasure = true;
    fitView();
  });
  const terminalShownNow = () => viewSwitch.view() === 'terminal';
  const size = makeTerminalSize(transcript);
  const cursor = makeCursorInView(transcript, size, terminalShownNow);
  const {focusInput, follow: followClicks} = makeInputFocus(transcript, terminalShownNow);

  // Sized as estimated for its space, then opened: its renderer, its styles, its measuring of
  // the font.
  function open(terminal) {
    size.open(terminal);
    // The terminal's scroller is no stop of its own: the focus goes to its input.
    terminal.element.querySelector('.xterm-viewport').tabIndex = -1;
    transcript.attach(terminal);
    fitTerminal();
    return terminal;
  }

  // The terminal, made the first time it is asked for, then opened in a task of its own, so
  // that the page paints and answers input between the two.
  function terminalShown() {
    if (!making) making = makeTerminal().then(nextTask).then(open, cannotShowTerminal);
    return making;
  }

  // A browser that cannot make the terminal (one too old to unpack its script) plays in the
  // board view.
  function cannotShowTerminal() {
    viewSwitch.cannotShowTerminal();
    return null;
  }

  // Once open, the terminal's own measure decides; only the view that shows it is fitted.
  function fitTerminal() {
    const terminal = transcript.terminal();
    if (!terminal || !terminalShownNow()) return;
    cursor.moved();
    // Shown again after the board view, where it was not laid out: measure the font anew.
    size.fit(terminal, needsMeasure);
    needsMeasure = false;
    cursor.keep();
  }

  // The view on screen fitted; the terminal made first if it is shown for the first time.
  // The transcript is told whether the board view shows beside it.
  function fitView() {
    transcript.showBoardFirst(terminalShownNow() && boardView.offsetWidth > 0);
    if (terminalShownNow() && !transcript.terminal()) terminalShown();
    else fitTerminal();
  }

  function setUp(runner) {
    const refit = oncePerFrame(fitView);
    window.addEventListener('resize', refit);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', refit);
    cursor.follow();
    followSettings(transcript, runner);
    viewSwitch.follow();
    runner.events.addEventListener('end', () => requestAnimationFrame(fitTerminal));
    followClicks();
    // The terminal view opens with the terminal, the input there.
    if (terminalShownNow()) {
      terminalShown().then(() => {
        transcript.showBoardFirst(boardView.offsetWidth > 0);
        focusInput({opening: true});
      });
    }
  }

  return {setUp, focusInput};
}
