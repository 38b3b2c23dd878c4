// The web's keys, wired to the terminal and the page (what each does: key-actions.js). A
// dialog of the page's keeps its keys. A move typed before the program is ready is kept
// (`early`, loading.js) to be played at its first prompt.
import {pageKeyAction, terminalKeyAction, terminalText} from './key-actions.js';

function isControl(element) {
  return Boolean(element && element.closest('button, a, summary, input, textarea, select'));
}

export function setUpKeys({runner, transcript, boardView, newGame, early}) {
  function onTerminalKey(event, terminal) {
    const action = terminalKeyAction(event, {
      selection: terminal.hasSelection(),
      ended: runner.hasEnded(),
    });
    if (action === 'new-game') {
      event.preventDefault(); // no keypress follows: this Enter is no input to the new run
      newGame();
    }
    return action === 'terminal';
  }

  function onTerminalData(data) {
    if (runner.isActive()) runner.enterText(terminalText(data));
  }

  function onPageKey(event) {
    const terminal = transcript.terminal();
    if (event.defaultPrevented || (terminal && event.target === terminal.textarea)) return;
    // While a dialog of the page's is open, the keys are its own, even with the focus gone
    // from it (Tab leaves a modal dialog for the browser's own controls, then the page's body).
    if (document.querySelector('dialog[open]')) return;
    const action = pageKeyAction(event, {
      onControl: isControl(event.target),
      active: runner.isActive(),
      ended: runner.hasEnded(),
      answering: runner.promptWaiting() === 'finish',
      typed: boardView.typed(),
    });
    if (!action) return;
    if (action.prevent) event.preventDefault();
    if (action.show) boardView.showTyped(action.show.text, action.show.hint);
    if (action.newGame) newGame();
    if (action.enter && !early.enterEarly(action.enter)) {
      boardView.enter(action.enter.prompt, action.enter.line);
    }
  }

  document.addEventListener('keydown', onPageKey);
  transcript.onTerminal((terminal) => {
    terminal.attachCustomKeyEventHandler((event) => onTerminalKey(event, terminal));
    terminal.onData(onTerminalData);
  });
}
