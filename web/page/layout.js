// The layout: two views of one game. The board view (the default on touch screens and narrow
// windows) shows the board the page draws; the terminal view shows the program's own
// transcript, with the board beside it where the window is wide enough. One button switches.
// The terminal is made and opened the first time its view is shown (transcript.js). It is
// kColumns wide and as tall as the visible area allows; its font size follows
// the space (sizing.js), again after every resize, a turn of the phone or its on-screen
// keyboard (visualViewport). In the terminal view, after each statement, the page scrolls if
// need be so that the cursor's line is in view. The board view's size is the style sheet's.
// Colours follow the system's light or dark setting and its contrast and motion settings.
import {chooseSize, estimatedCell, kColumns} from './sizing.js';
import {
  cursorScroll,
  shouldBlink,
  switchWords,
  terminalSpace,
  themeFor,
  viewShown,
  wholeInView,
} from './views.js';

const darkScheme = window.matchMedia('(prefers-color-scheme: dark)');
const moreContrast = window.matchMedia('(prefers-contrast: more)');
const forcedColours = window.matchMedia('(forced-colors: active)');
const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
const boardFirst = window.matchMedia('(max-width: 700px), (pointer: coarse)'); // as page.css

// Forced colours: the system's own, read from an element styled with system colour keywords.
function forcedTheme() {
  const probe = document.createElement('span');
  probe.style.cssText =
    'color: CanvasText; background: Canvas; border-color: Highlight;' +
    'outline-color: HighlightText';
  document.body.appendChild(probe);
  const style = getComputedStyle(probe);
  const theme = {
    background: style.backgroundColor,
    foreground: style.color,
    cursor: style.color,
    cursorAccent: style.backgroundColor,
    selectionBackground: style.borderColor,
    selectionForeground: style.outlineColor,
  };
  probe.remove();
  return theme;
}

export function themeNow() {
  return themeFor({
    forced: forcedColours.matches && forcedTheme(),
    dark: darkScheme.matches,
    more: moreContrast.matches,
  });
}

export function cursorShouldBlink(running) {
  return shouldBlink(running, reducedMotion.matches);
}

// A promise kept in a later task, with the value it is given.
function nextTask(value) {
  return new Promise((resolve) => setTimeout(() => resolve(value), 0));
}

function visibleHeight() {
  return window.visualViewport ? window.visualViewport.height : window.innerHeight;
}

export function makeLayout(transcript, makeTerminal) {
  const play = document.getElementById('play');
  const area = document.getElementById('terminal-area');
  const box = document.getElementById('terminal');
  const switchButton = document.getElementById('view-switch');
  const boardView = document.getElementById('board-view');
  let switched = null; // the view the switch chose; until it is used, the style sheet's
  let needsMeasure = false; // the terminal was written to while not laid out
  // The terminal's whole screen was in the visible area when last measured, and neither a
  // scroll nor a resize has moved it since: its cursor is in view wherever it stands, with no
  // layout to read (which, right after the terminal took new text, would be a whole layout
  // forced ahead of its frame).
  let screenInView = false;
  let making = null; // the terminal, once it is being made

  function view() {
    return viewShown(switched, boardFirst.matches);
  }

  function screen() {
    const terminal = transcript.terminal();
    return terminal ? terminal.element.querySelector('.xterm-screen') : null;
  }

  function cellSize() {
    const terminal = transcript.terminal();
    const shown = screen();
    return {width: shown.offsetWidth / terminal.cols, height: shown.offsetHeight / terminal.rows};
  }

  // The space the terminal's text may take (views.js), from the page's measures; before the
  // terminal is open, its frame taken as 8 pixels each way.
  function spaceForTerminal() {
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

  // Sized as estimated for its space, then opened: its renderer, its styles, its measuring of
  // the font.
  function open(terminal) {
    const {size, rows} = chooseSize(spaceForTerminal(), estimatedCell);
    terminal.options.fontSize = size;
    terminal.resize(kColumns, rows);
    terminal.open(box);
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
  // board view, and says so where the switch was.
  function cannotShowTerminal() {
    switched = 'board';
    play.dataset.view = switched;
    const why = document.createElement('span');
    why.id = 'no-terminal';
    why.textContent = 'このブラウザーでは端末を表示できません。盤で遊べます。';
    switchButton.replaceWith(why);
    return null;
  }

  // Once open, the terminal's own measure decides; only the view that shows it is fitted.
  function fitTerminal() {
    const terminal = transcript.terminal();
    if (!terminal || view() !== 'terminal') return;
    screenInView = false;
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

  // The view on screen fitted; the terminal made first if it is shown for the first time.
  // The transcript is told whether the board view shows beside it.
  function fitView() {
    transcript.showBoardFirst(view() === 'terminal' && boardView.offsetWidth > 0);
    if (view() === 'terminal' && !transcript.terminal()) terminalShown();
    else fitTerminal();
  }

  // Scrolls the page so that the line the cursor stands on is in the visible area.
  function keepCursorInView() {
    const terminal = transcript.terminal();
    if (!terminal || view() !== 'terminal' || screenInView) return;
    const box = screen().getBoundingClientRect();
    const height = cellSize().height;
    const viewTop = window.visualViewport ? window.visualViewport.offsetTop : 0;
    const viewBottom = viewTop + visibleHeight();
    const top = box.top + terminal.buffer.active.cursorY * height;
    const scroll = cursorScroll({top, height, viewTop, viewBottom});
    if (scroll !== 0) window.scrollBy(0, scroll);
    else screenInView = wholeInView(box, viewTop, viewBottom);
  }

  function labelSwitch() {
    const {text, pressed} = switchWords(view());
    switchButton.textContent = text;
    switchButton.setAttribute('aria-pressed', String(pressed));
  }

  // The switch: from then on its choice holds, and the style sheet shows it.
  function switchView() {
    switched = view() === 'board' ? 'terminal' : 'board';
    if (switched === 'terminal') needsMeasure = true;
    play.dataset.view = switched;
    labelSwitch();
    fitView();
  }

  // The place where the next input goes: the terminal, or the board's chosen square. The
  // board view takes no focus as the page opens: keys reach it wherever the focus is, and
  // an Enter then plays nothing unasked.
  function focusInput({opening = false} = {}) {
    const terminal = transcript.terminal();
    if (view() === 'terminal') {
      if (terminal) terminal.focus();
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
        fitView();
      });
    };
    window.addEventListener('resize', refit);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', refit);
    const moved = () => {
      screenInView = false;
    };
    window.addEventListener('scroll', moved, {passive: true});
    if (window.visualViewport) window.visualViewport.addEventListener('scroll', moved);
    boardFirst.addEventListener('change', labelSwitch);
    const retheme = () => {
      const terminal = transcript.terminal();
      if (terminal) terminal.options.theme = themeNow();
    };
    for (const query of [darkScheme, moreContrast, forcedColours]) {
      query.addEventListener('change', retheme);
    }
    reducedMotion.addEventListener('change', () => {
      const terminal = transcript.terminal();
      if (terminal) terminal.options.cursorBlink = cursorShouldBlink(runner.isActive());
    });
    switchButton.addEventListener('click', switchView);
    // After the terminal has drawn what the program said (a frame after it took it in), not
    // while the program runs: reading the layout there would cost the program's time.
    let cursorPending = false;
    transcript.onTerminal((terminal) =>
      terminal.onWriteParsed(() => {
        if (cursorPending || view() !== 'terminal') return;
        cursorPending = true;
        requestAnimationFrame(() => {
          cursorPending = false;
          keepCursorInView();
        });
      }),
    );
    runner.events.addEventListener('end', () => requestAnimationFrame(fitTerminal));
    // A click or tap on the page outside a control gives the terminal the focus back.
    document.addEventListener('click', (event) => {
      const terminal = transcript.terminal();
      if (!terminal || view() !== 'terminal') return;
      const control = event.target.closest(
        'button, a, summary, details, input, textarea, ' + '[role="gridcell"], #terminal',
      );
      const selection = window.getSelection();
      if (!control && (!selection || selection.isCollapsed)) terminal.focus();
    });
    labelSwitch();
    // The terminal view opens with the terminal, the input there.
    if (view() === 'terminal') {
      terminalShown().then(() => {
        transcript.showBoardFirst(boardView.offsetWidth > 0);
        focusInput({opening: true});
      });
    }
  }

  return {setUp, focusInput};
}
