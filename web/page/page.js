// The page: the program's runs and their transcript, the board view, the layout and the
// keys, put together; then one run of the program after another. The terminal (xterm.js, in
// the page's own font) is made only when its view is first shown (terminal-script.js). Once
// a run ends, the notice says how in words (the status in small print), the cursor stops
// blinking, and Enter or the button starts a new one, or plays on the game an error ended.
// The game under way is kept in the tab, and as the last game played in the browser, and the
// page opens on it again (game-controls.js, kept-game.js); leaving or reloading asks first
// only where the tab cannot keep it. Beside the game: its moves (move-list-view.js), the
// rules (rules.js), and a notice when the served page's new version has come (offline.js).
// The program's module factory is a script of its own before this one
// (globalThis.createIshioki).
import {bytesOfBase64} from './base64.js';
import {setUpBoardView} from './board-view.js';
import {setUpGameControls} from './game-controls.js';
import {setUpKeys} from './keys.js';
import {cursorShouldBlink, makeLayout, themeNow} from './layout.js';
import {setUpMoveList} from './move-list-view.js';
import {keepOfflineCopy} from './offline.js';
import {endWords} from './program-text.js';
import {shortQuote} from './short-text.js';
import {makeRunner} from './program-run.js';
import {setUpRules} from './rules.js';
import {kColumns, kMinRows} from './sizing.js';
import {keptBackWords} from './slips.js';
import {runTerminalScript} from './terminal-script.js';
import {makeTranscript} from './transcript.js';

const kFontFamily = '"ishioki BIZ UDGothic", monospace';

// The page's font, decoded (the terminal measures it as it opens).
function fontReady() {
  const font = `16px ${kFontFamily}`;
  if (document.fonts.check(font, '石')) return Promise.resolve();
  return document.fonts.load(font, '石').then(
    () => {},
    () => {},
  );
}

function main() {
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const noticeStatus = document.getElementById('notice-status');
  const restartButton = document.getElementById('restart');
  const announcer = document.getElementById('announce');
  const wasmBinary = bytesOfBase64(document.getElementById('program-wasm').textContent);
  const transcript = makeTranscript();
  const runner = makeRunner(transcript, wasmBinary, globalThis.createIshioki);
  const boardView = setUpBoardView(runner, transcript);

  // The terminal, given once the font it measures as it opens is ready.
  async function makeTerminal() {
    await runTerminalScript();
    const terminal = new globalThis.Terminal({
      cols: kColumns,
      rows: kMinRows,
      fontFamily: kFontFamily,
      fontSize: 16,
      cursorBlink: cursorShouldBlink(runner.isActive()),
      convertEol: true, // a line feed alone goes to the start of the next line, as on a console
      scrollback: 1000,
      theme: themeNow(),
    });
    await fontReady();
    return terminal;
  }
  const layout = makeLayout(transcript, makeTerminal);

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

  function setCursorBlink(running) {
    const terminal = transcript.terminal();
    if (terminal) terminal.options.cursorBlink = cursorShouldBlink(running);
  }

  runner.events.addEventListener('start', () => {
    notice.hidden = true;
    document.body.dataset.state = 'running';
    setCursorBlink(true);
  });
  // The end is read out once, in words (what was typed last cut short); the report itself
  // stays in the transcript.
  runner.events.addEventListener('end', (event) => {
    const {lastLine} = event.detail;
    const offered = controls.offersGame();
    const words = endWords({
      ...event.detail,
      offered,
      lastLine: lastLine === null ? null : shortQuote(lastLine),
    });
    restartButton.textContent = offered ? '続きから遊ぶ' : 'もう一度始める';
    noticeText.textContent = words;
    noticeStatus.textContent = `（終了コード ${event.detail.status}）`;
    notice.hidden = false;
    document.body.dataset.state = 'ended';
    setCursorBlink(false);
    announcer.textContent = words;
    // The next input is the restart, unless the player is elsewhere on purpose.
    const focused = document.activeElement;
    if (!focused || focused === document.body || focused.closest('[hidden], #board')) {
      restartButton.focus({preventScroll: true});
    }
  });

  const terminalHint = document.getElementById('terminal-hint');
  const clearHint = () => {
    terminalHint.textContent = '';
  };
  for (const name of ['start', 'input', 'end']) runner.events.addEventListener(name, clearHint);
  // A line kept back from the program in the terminal: why, beside it and read out, the
  // line quoted short.
  runner.events.addEventListener('hint', (event) => {
    const words = keptBackWords(event.detail);
    terminalHint.textContent = words;
    boardView.announce(words);
  });

  // The WebAssembly compiles in the background while the rest is set up; a game kept (the
  // tab's own, or the last one played) is played again into it.
  controls.open();
  setUpKeys({runner, transcript, boardView, newGame});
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
    if (!controls.wouldLoseGame()) return;
    event.preventDefault();
    event.returnValue = '';
  });
  // The terminal, once made, has the input's label for the prompt that waits.
  transcript.onTerminal(() => boardView.showPrompt(runner.promptWaiting()));
  setUpMoveList(runner);
  setUpRules();
  layout.setUp(runner);
  return {announce: boardView.announce};
}

const page = main();
keepOfflineCopy({announce: page.announce});
