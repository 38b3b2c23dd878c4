// ---- The layout -----------------------------------------------------------------------------
//
// The terminal is kColumns wide, the board's 38 columns with a little room, and as tall as
// the visible area allows (at least the latest board with its turn, the prompt and a
// refusal). Its font size follows the space: the largest size (up to kMaxFontSize) at which
// those columns and rows fit the visible area without sideways scrolling, again after every
// resize, a turn of the phone or its on-screen keyboard coming up (visualViewport). After
// each statement the page scrolls, if need be, so that the cursor's line is in view.
// Colours follow the system's light or dark setting.
const kColumns = 40;
const kMinRows = 16;
const kMaxRows = 60;
const kMaxFontSize = 40;
const kMinFontSize = 8;

const playArea = document.getElementById('play');

function visibleHeight() {
  return window.visualViewport ? window.visualViewport.height : window.innerHeight;
}

// The terminal's cell in CSS pixels at its present font size.
function cellSize() {
  const screen = terminal.element.querySelector('.xterm-screen');
  return {width: screen.offsetWidth / terminal.cols, height: screen.offsetHeight / terminal.rows};
}

// The space the terminal's text may take: the area's width, and the visible height less the
// parts above the terminal and the answers or notice below it (the footer may scroll out of
// view), less the terminal's own frame.
function spaceForTerminal() {
  const box = document.getElementById('terminal');
  const screen = terminal.element ? terminal.element.querySelector('.xterm-screen') : null;
  const frameWidth = screen ? box.offsetWidth - screen.offsetWidth : 8;
  const frameHeight = screen ? box.offsetHeight - screen.offsetHeight : 8;
  const above = playArea.getBoundingClientRect().top + window.scrollY;
  const below = document.getElementById('controls').offsetHeight + 8;
  return {width: playArea.clientWidth - frameWidth,
          height: visibleHeight() - above - below - frameHeight};
}

// The largest font size at which kColumns fit the width and at least kMinRows the height,
// and the rows that fit then; cellAt(size) gives the cell at a font size.
function chooseSize(space, cellAt) {
  let size = Math.max(kMinFontSize, Math.min(kMaxFontSize,
                                             Math.floor(space.width / (kColumns / 2))));
  while (size > kMinFontSize && cellAt(size).width * kColumns > space.width) --size;
  while (size > kMinFontSize && Math.floor(space.height / cellAt(size).height) < kMinRows) --size;
  const rows = Math.floor(space.height / cellAt(size).height);
  return {size, rows: Math.max(kMinRows, Math.min(kMaxRows, rows))};
}

// Before the terminal opens, the cell as the page's font makes it: a half-width character is
// half the font size wide, a line about as tall as the font size. Sizing the terminal so
// before it opens spares a second drawing of the first board.
function sizeBeforeOpening() {
  const {size, rows} = chooseSize(spaceForTerminal(), (s) => ({width: s / 2, height: s + 1}));
  terminal.options.fontSize = size;
  terminal.resize(kColumns, rows);
}

// Once open, the terminal's own measure decides.
function fitTerminal() {
  if (!terminal.element) return;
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
  if (!terminal.element) return;
  const screen = terminal.element.querySelector('.xterm-screen').getBoundingClientRect();
  const cell = cellSize();
  const top = screen.top + terminal.buffer.active.cursorY * cell.height;
  const viewport = window.visualViewport;
  const viewTop = viewport ? viewport.offsetTop : 0;
  const viewBottom = viewTop + visibleHeight();
  if (top + cell.height > viewBottom) window.scrollBy(0, top + cell.height - viewBottom + 8);
  else if (top < viewTop) window.scrollBy(0, top - viewTop - 8);
}

const kThemes = {
  dark: {background: '#000000', foreground: '#e6e6e6', cursor: '#e6e6e6',
         cursorAccent: '#000000', selectionBackground: '#4a6a9a'},
  light: {background: '#ffffff', foreground: '#1a1a1a', cursor: '#1a1a1a',
          cursorAccent: '#ffffff', selectionBackground: '#a8c8f0'},
};
const darkScheme = window.matchMedia('(prefers-color-scheme: dark)');

function themeNow() {
  return darkScheme.matches ? kThemes.dark : kThemes.light;
}

function setUpLayout() {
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
  darkScheme.addEventListener('change', () => { terminal.options.theme = themeNow(); });
  // After the terminal has drawn what the program said (a frame later), not while the
  // program runs: reading the layout there would cost the program's time.
  runEvents.addEventListener('waiting', () => requestAnimationFrame(keepCursorInView));
  runEvents.addEventListener('end', () => requestAnimationFrame(fitTerminal));
  fitTerminal();
}
