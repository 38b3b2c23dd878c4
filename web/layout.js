// The layout: two views of one game. The board view (the default on touch screens and narrow
// windows) shows the board the page draws; the terminal view shows the program's own
// transcript, with the board beside it where the window is wide enough. One button switches.
// The terminal is kColumns wide and as tall as the visible area allows; its font size follows
// the space (sizing.js), again after every resize, a turn of the phone or its on-screen
// keyboard (visualViewport). In the terminal view, after each statement, the page scrolls if
// need be so that the cursor's line is in view. The board view's size is the style sheet's.
// Colours follow the system's light or dark setting and its contrast and motion settings.
import {chooseSize, estimatedCell, kColumns} from './sizing.js';

const kThemes = {
  dark: {background: '#000000', foreground: '#e6e6e6', cursor: '#e6e6e6',
         cursorAccent: '#000000', selectionBackground: '#4a6a9a'},
  light: {background: '#ffffff', foreground: '#1a1a1a', cursor: '#1a1a1a',
          cursorAccent: '#ffffff', selectionBackground: '#a8c8f0'},
  darkMore: {background: '#000000', foreground: '#ffffff', cursor: '#ffffff',
             cursorAccent: '#000000', selectionBackground: '#ffff00',
             selectionForeground: '#000000'},
  lightMore: {background: '#ffffff', foreground: '#000000', cursor: '#000000',
              cursorAccent: '#ffffff', selectionBackground: '#000080',
              selectionForeground: '#ffffff'},
};
const darkScheme = window.matchMedia('(prefers-color-scheme: dark)');
const moreContrast = window.matchMedia('(prefers-contrast: more)');
const forcedColours = window.matchMedia('(forced-colors: active)');
const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
const boardFirst = window.matchMedia('(max-width: 700px), (pointer: coarse)');  // as page.css

// Forced colours: the system's own, read from an element styled with system colour keywords.
function forcedTheme() {
  const probe = document.createElement('span');
  probe.style.cssText = 'color: CanvasText; background: Canvas; border-color: Highlight;' +
                        'outline-color: HighlightText';
  document.body.appendChild(probe);
  const style = getComputedStyle(probe);
  const theme = {background: style.backgroundColor, foreground: style.color,
                 cursor: style.color, cursorAccent: style.backgroundColor,
                 selectionBackground: style.borderColor, selectionForeground: style.outlineColor};
  probe.remove();
  return theme;
}

export function themeNow() {
  if (forcedColours.matches) return forcedTheme();
  const dark = darkScheme.matches;
  if (moreContrast.matches) return dark ? kThemes.darkMore : kThemes.lightMore;
  return dark ? kThemes.dark : kThemes.light;
}

// The cursor blinks while a run waits for typing, and never under reduced motion.
export function cursorShouldBlink(running) {
  return running && !reducedMotion.matches;
}

function visibleHeight() {
  return window.visualViewport ? window.visualViewport.height : window.innerHeight;
}

export function makeLayout(terminal) {
  const play = document.getElementById('play');
  const area = document.getElementById('terminal-area');
  const box = document.getElementById('terminal');
  const switchButton = document.getElementById('view-switch');
  let view = boardFirst.matches ? 'board' : 'terminal';
  let needsMeasure = false;  // the terminal was opened or written to while not laid out

  function screen() {
    return terminal.element ? terminal.element.querySelector('.xterm-screen') : null;
  }

  function cellSize() {
    const shown = screen();
    return {width: shown.offsetWidth / terminal.cols, height: shown.offsetHeight / terminal.rows};
  }

  // The space the terminal's text may take: its area's width, and the visible height less
  // the parts above the terminal and the controls below it, less the terminal's own frame.
  function spaceForTerminal() {
    const shown = screen();
    const frameWidth = shown ? box.offsetWidth - shown.offsetWidth : 8;
    const frameHeight = shown ? box.offsetHeight - shown.offsetHeight : 8;
    const above = area.getBoundingClientRect().top + window.scrollY;
    const below = document.getElementById('controls').offsetHeight + 8;
    return {width: area.clientWidth - frameWidth,
            height: visibleHeight() - above - below - frameHeight};
  }

  function sizeBeforeOpening() {
    if (view !== 'terminal') return;  // measured once it is shown
    const {size, rows} = chooseSize(spaceForTerminal(), estimatedCell);
    terminal.options.fontSize = size;
    terminal.resize(kColumns, rows);
  }

  // Once open, the terminal's own measure decides; only the view that shows it is fitted.
  function fitTerminal() {
    if (!terminal.element || view !== 'terminal') return;
    // Shown again after the board view, where it was not laid out: measure the font anew.
    if (screen().offsetWidth === 0 || needsMeasure) {
      needsMeasure = false;
      terminal.options.fontSize += 1;
    }
    const cellAt = (size) => {
      if (terminal.options.fontSize !== size) terminal.options.fontSize = size;
      return cellSize();
    };
    const {size, rows} = chooseSize(spaceForTerminal(), cellAt);
    cellAt(size);
    if (terminal.cols !== kColumns || terminal.rows !== rows) terminal.resize(kColumns, rows);
    keepCursorInView();
  }

  // Scrolls the page so that the line the cursor stands on is in the visible area.
  function keepCursorInView() {
    if (!terminal.element || view !== 'terminal') return;
    const top = screen().getBoundingClientRect().top +
        terminal.buffer.active.cursorY * cellSize().height;
    const height = cellSize().height;
    const viewTop = window.visualViewport ? window.visualViewport.offsetTop : 0;
    const viewBottom = viewTop + visibleHeight();
    if (top + height > viewBottom) window.scrollBy(0, top + height - viewBottom + 8);
    else if (top < viewTop) window.scrollBy(0, top - viewTop - 8);
  }

  // Until the switch is used, the style sheet shows the view it picks by the same rule.
  function showView(next, {switched = true} = {}) {
    if (next !== view && next === 'terminal') needsMeasure = true;
    view = next;
    if (switched) play.dataset.view = view;
    switchButton.textContent = view === 'board' ? '端末で表示' : '盤だけを表示';
    switchButton.setAttribute('aria-pressed', String(view === 'terminal'));
  }

  // The place where the next input goes: the terminal, or the board's chosen square. The
  // board view takes no focus as the page opens: keys reach it wherever the focus is, and
  // an Enter then plays nothing unasked.
  function focusInput({opening = false} = {}) {
    if (view === 'terminal') {
      terminal.focus();
    } else if (!opening) {
      const square = document.querySelector('.square[tabindex="0"]');
      if (square) square.focus({preventScroll: true});
    }
  }

  function setUp(runner) {
    let pending = false;
    const refit = () => {
      if (pending) return;
      pending = true;
      requestAnimationFrame(() => {
        pending = false;
        fitTerminal();
      });
    };
    window.addEventListener('resize', refit);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', refit);
    const retheme = () => { terminal.options.theme = themeNow(); };
    for (const query of [darkScheme, moreContrast, forcedColours]) {
      query.addEventListener('change', retheme);
    }
    reducedMotion.addEventListener('change', () => {
      terminal.options.cursorBlink = cursorShouldBlink(runner.isActive());
    });
    switchButton.addEventListener('click', () => {
      showView(view === 'board' ? 'terminal' : 'board');
      fitTerminal();
    });
    // After the terminal has drawn what the program said (a frame later), not while the
    // program runs: reading the layout there would cost the program's time.
    runner.events.addEventListener('waiting', () => {
      if (view === 'terminal') requestAnimationFrame(keepCursorInView);
    });
    runner.events.addEventListener('end', () => requestAnimationFrame(fitTerminal));
    // A click or tap on the page outside a control gives the terminal the focus back.
    document.addEventListener('click', (event) => {
      if (view !== 'terminal') return;
      const control = event.target.closest('button, a, summary, details, input, textarea, ' +
                                           '[role="gridcell"], #terminal');
      const selection = window.getSelection();
      if (!control && (!selection || selection.isCollapsed)) terminal.focus();
    });
    fitTerminal();
  }

  showView(view, {switched: false});
  return {sizeBeforeOpening, setUp, focusInput};
}
