// The web's keys. In the terminal, around its own keys: Ctrl-C with a selection copies it
// (the browser's copy, which the terminal fills with its selection) and the program goes
// on; without one it interrupts the program, as a console does. Ctrl-V, Cmd-V and
// Shift-Insert paste (the browser's paste, which the terminal hands on as typed text). Tab
// and Shift-Tab move the focus on through the page, as everywhere else: they are not typed.
// Everywhere else on the page (the board, its buttons, the page itself): digits and Enter
// play a square at a move prompt, y or n and Enter answer the finish prompt (as in the
// terminal), and nothing else reaches the program (typed-move.js). Enter after the end
// starts a new run, wherever the focus is. A dialog of the page's keeps its keys.
import {kEndKeyHint} from './slips.js';
import {typeAnswer, typeKey, typedSquare} from './typed-move.js';

function isPlainKey(event, key) {
  return event.key.toLowerCase() === key && !event.altKey && !event.shiftKey;
}

function isControl(element) {
  return element && element.closest('button, a, summary, input, textarea, select');
}

export function setUpKeys({runner, transcript, boardView, newGame}) {
  function onTerminalKey(event, terminal) {
    const command = event.ctrlKey || event.metaKey;
    if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) return false;
    if (command && isPlainKey(event, 'c') && terminal.hasSelection()) return false;
    if (command && isPlainKey(event, 'v')) return false;
    if (event.key === 'Insert' && event.shiftKey) return false;
    // A new start: Enter once the program has ended (not a held-down key).
    if (event.type === 'keydown' && event.key === 'Enter' && !event.repeat && runner.hasEnded()) {
      event.preventDefault();  // no keypress follows: this Enter is no input to the new run
      newGame();
      return false;
    }
    return true;
  }

  function onTerminalData(data) {
    if (!runner.isActive()) return;
    if (data.includes('\x03')) {
      runner.interrupt();
      return;
    }
    // Keys that move the cursor or call up history have no place in this line input.
    runner.enterText(data.replace(/\x1b(\[[0-?]*[ -\/]*[@-~]|O.|.)?/g, ''));
  }

  function setTyped(next) {
    boardView.showTyped(next.text, next.hint);
  }

  function onPageKey(event) {
    const terminal = transcript.terminal();
    if (event.defaultPrevented || (terminal && event.target === terminal.textarea)) return;
    if (event.target.closest && event.target.closest('dialog')) return;
    if (event.ctrlKey && !event.altKey && ['d', 'z'].includes(event.key.toLowerCase())) {
      if (runner.isActive()) setTyped({text: boardView.typed(), hint: kEndKeyHint});
      return;
    }
    if (event.ctrlKey || event.metaKey || event.altKey || event.isComposing) return;
    const onControl = isControl(event.target);
    if (event.key === 'Enter' && runner.hasEnded()) {
      if (onControl || event.repeat) return;  // a button's Enter is its own
      event.preventDefault();
      newGame();
      return;
    }
    const answering = runner.promptWaiting() === 'finish';
    const line = answering ? boardView.typed() : typedSquare(boardView.typed());
    if (onControl && event.key === ' ') return;
    if (onControl && event.key === 'Enter' && !line) return;  // the button's own
    if (!runner.isActive()) return;
    if (event.key === 'Escape') {
      setTyped({text: '', hint: ''});
    } else if (event.key === 'Enter') {
      if (!line) return;
      event.preventDefault();
      boardView.enter(answering ? 'finish' : 'move', line);
      return;
    } else if (event.key.length === 1 || event.key === 'Backspace') {
      if (event.key === ' ') return;
      event.preventDefault();
      setTyped((answering ? typeAnswer : typeKey)(boardView.typed(), event.key));
    }
  }

  document.addEventListener('keydown', onPageKey);
  transcript.onTerminal((terminal) => {
    terminal.attachCustomKeyEventHandler((event) => onTerminalKey(event, terminal));
    terminal.onData(onTerminalData);
  });
}
