// The page: the terminal (xterm.js, in the page's own font), the program's runs, the board
// view, the layout and the keys, put together; then one run of the program after another.
// Once a run ends, the notice says how in words (the status in small print), the cursor
// stops blinking, and Enter or the button starts a new one. Leaving or reloading the page
// while a game runs asks first. xterm.js and the program's module factory are scripts of
// their own before this one (globalThis.Terminal, globalThis.createIshioki).
import {setUpBoardView} from './board-view.js';
import {setUpKeys} from './keys.js';
import {cursorShouldBlink, makeLayout, themeNow} from './layout.js';
import {endWords} from './program-text.js';
import {makeRunner} from './program-run.js';
import {kColumns, kMinRows} from './sizing.js';

const kFontFamily = '"ishioki BIZ UDGothic", monospace';

function bytesOfBase64(text) {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

function main() {
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const noticeStatus = document.getElementById('notice-status');
  const restartButton = document.getElementById('restart');
  const announcer = document.getElementById('announce');
  const wasmBinary = bytesOfBase64(document.getElementById('program-wasm').textContent);
  const terminal = new globalThis.Terminal({
    cols: kColumns,
    rows: kMinRows,
    fontFamily: kFontFamily,
    fontSize: 16,
    cursorBlink: cursorShouldBlink(true),
    convertEol: true,  // a line feed alone goes to the start of the next line, as on a console
    scrollback: 1000,
    theme: themeNow(),
  });
  const runner = makeRunner(terminal, wasmBinary, globalThis.createIshioki);
  const layout = makeLayout(terminal);
  const boardView = setUpBoardView(runner, terminal);

  function newGame() {
    runner.start();
    layout.focusInput();
  }

  runner.events.addEventListener('start', () => {
    notice.hidden = true;
    document.body.dataset.state = 'running';
    terminal.options.cursorBlink = cursorShouldBlink(true);
  });
  // The end is read out once, in words; the report itself stays in the transcript.
  runner.events.addEventListener('end', (event) => {
    const words = endWords(event.detail);
    noticeText.textContent = words;
    noticeStatus.textContent = `（終了コード ${event.detail.status}）`;
    notice.hidden = false;
    document.body.dataset.state = 'ended';
    terminal.options.cursorBlink = false;
    announcer.textContent = words;
    // The next input is the restart, unless the player is elsewhere on purpose.
    const focused = document.activeElement;
    if (!focused || focused === document.body || focused.closest('[hidden], #board')) {
      restartButton.focus({preventScroll: true});
    }
  });

  runner.start();  // the WebAssembly compiles in the background while the rest is set up
  layout.sizeBeforeOpening();
  setUpKeys({runner, terminal, boardView, newGame});
  restartButton.addEventListener('click', newGame);
  for (const button of document.querySelectorAll('#answers button')) {
    button.addEventListener('click', () => {
      if (boardView.enter('finish', button.dataset.answer)) layout.focusInput();
    });
  }
  // The footer's link opens the notices it points to (the footer comes after the scripts,
  // so that the page starts before the notices are read).
  document.addEventListener('click', (event) => {
    if (event.target.id === 'notices-link') document.getElementById('notices').open = true;
  });
  window.addEventListener('beforeunload', (event) => {
    if (!runner.isActive()) return;
    event.preventDefault();
    event.returnValue = '';
  });
  // The terminal opens once the page's font is ready, and measures it then; what the
  // program writes before that waits in the terminal. Opening it (its renderer, its styles,
  // its measuring) is the longest piece of the start-up, so it runs in a task of its own:
  // the page answers input between the two.
  const open = () => {
    terminal.open(document.getElementById('terminal'));
    // The terminal's scroller is no stop of its own: the focus goes to its input.
    terminal.element.querySelector('.xterm-viewport').tabIndex = -1;
    boardView.showPrompt(runner.promptWaiting());
    layout.setUp(runner);
    layout.focusInput({opening: true});
  };
  const openSoon = () => setTimeout(open, 0);
  if (document.fonts.check(`16px ${kFontFamily}`, '石')) openSoon();
  else document.fonts.load(`16px ${kFontFamily}`, '石').then(openSoon, openSoon);
}

main();
