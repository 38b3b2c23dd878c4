// The terminal (xterm.js, in the page's own font), made only when its view is first shown:
// its script unpacked and run (terminal-script.js), the terminal made in a task after that
// (running the script and making the terminal each take a slow phone's main thread about
// 100 ms: one task each, not one of 200 ms), and given once the font it measures as it
// opens is ready.
import {nextTask} from './later.js';
import {kColumns, kMinRows} from './sizing.js';
import {runTerminalScript} from './terminal-script.js';
import {cursorShouldBlink, themeNow} from './themes.js';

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

// A function that makes the terminal, its cursor blinking while `runner` has a run going.
export function terminalMaker(runner) {
  return async function makeTerminal() {
    await runTerminalScript();
    await nextTask();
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
  };
}
