// The terminal's size: kColumns wide and as tall as the visible area allows, its font size
// following the space (sizing.js, views.js) from the page's measures. Before the terminal is
// open its frame is taken as 8 pixels each way and its cell estimated; once open, its own
// measure decides.
import {chooseSize, estimatedCell, kColumns} from './sizing.js';
import {terminalSpace} from './views.js';

export function visibleHeight() {
  return window.visualViewport ? window.visualViewport.height : window.innerHeight;
}

export function makeTerminalSize(transcript) {
  const area = document.getElementById('terminal-area');
  const box = document.getElementById('terminal');

  // The terminal's drawn screen, once it is open.
  function screen() {
    const terminal = transcript.terminal();
    return terminal ? terminal.element.querySelector('.xterm-screen') : null;
  }

  function cellSize() {
    const terminal = transcript.terminal();
    const shown = screen();
    return {width: shown.offsetWidth / terminal.cols, height: shown.offsetHeight / terminal.rows};
  }

  // The space the terminal's text may take (views.js), from the page's measures.
  function space() {
    const shown = screen();
    return terminalSpace({
      areaWidth: area.clientWidth,
      frame: shown
        ? {
            width: box.offsetWidth - shown.offsetWidth,
            height: box.offsetHeight - shown.offsetHeight,
          }
        : {width: 8, height: 8},
      visibleHeight: visibleHeight(),
      above: area.getBoundingClientRect().top + window.scrollY,
      controls: document.getElementById('controls').offsetHeight,
      hint: document.getElementById('terminal-hint').offsetHeight,
    });
  }

  // Sized as estimated for its space, then opened in its box.
  function open(terminal) {
    const {size, rows} = chooseSize(space(), estimatedCell);
    terminal.options.fontSize = size;
    terminal.resize(kColumns, rows);
    terminal.open(box);
  }

  // The open terminal fitted to its space by its own measure; `remeasure` when it was not
  // laid out since it was last fitted (its font is measured anew).
  function fit(terminal, remeasure) {
    if (screen().offsetWidth === 0 || remeasure) terminal.options.fontSize += 1;
    const cellAt = (size) => {
      if (terminal.options.fontSize !== size) terminal.options.fontSize = size;
      return cellSize();
    };
    const {size, rows} = chooseSize(space(), cellAt);
    cellAt(size);
    if (terminal.cols !== kColumns || terminal.rows !== rows) terminal.resize(kColumns, rows);
  }

  return {screen, cellSize, open, fit};
}
