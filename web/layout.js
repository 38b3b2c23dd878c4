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

// The height the page's parts above and below the terminal take (the footer may scroll
// out of view), and the terminal's own frame.
function otherHeight() {
  const box = document.getElementById('terminal');
  const screen = terminal.element.querySelector('.xterm-screen');
  const above = playArea.getBoundingClientRect().top + window.scrollY;
  const below = document.getElementById('controls').offsetHeight + 8;
  return above + below + box.offsetHeight - screen.offsetHeight;
}

function fitTerminal() {
  if (!terminal.element) return;
  const width = playArea.clientWidth;
  const box = document.getElementById('terminal');
  const chrome = box.offsetWidth - terminal.element.querySelector('.xterm-screen').offsetWidth;
  const height = visibleHeight() - otherHeight();
  // A half-width character is half the font size wide in the page's font.
  let size = Math.max(kMinFontSize, Math.min(kMaxFontSize,
                                             Math.floor((width - chrome) / (kColumns / 2))));
  const apply = (fontSize) => {
    if (terminal.options.fontSize !== fontSize) terminal.options.fontSize = fontSize;
    return cellSize();
  };
  let cell = apply(size);
  while (size > kMinFontSize && cell.width * kColumns + chrome > width) cell = apply(--size);
  while (size > kMinFontSize && Math.floor(height / cell.height) < kMinRows) cell = apply(--size);
  const rows = Math.max(kMinRows, Math.min(kMaxRows, Math.floor(height / cell.height)));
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
  runEvents.addEventListener('waiting', keepCursorInView);
  runEvents.addEventListener('end', () => requestAnimationFrame(fitTerminal));
  fitTerminal();
}
