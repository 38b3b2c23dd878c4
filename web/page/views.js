// The layout's decisions, from what the page measured (layout.js measures and applies them):
// which view shows, the switch's words, the terminal's space and the scroll that keeps its
// cursor in view, and the terminal's colours and cursor for the system's settings.
const kThemes = {
  dark: {
    background: '#000000',
    foreground: '#e6e6e6',
    cursor: '#e6e6e6',
    cursorAccent: '#000000',
    selectionBackground: '#4a6a9a',
  },
  light: {
    background: '#ffffff',
    foreground: '#1a1a1a',
    cursor: '#1a1a1a',
    cursorAccent: '#ffffff',
    selectionBackground: '#a8c8f0',
  },
  darkMore: {
    background: '#000000',
    foreground: '#ffffff',
    cursor: '#ffffff',
    cursorAccent: '#000000',
    selectionBackground: '#ffff00',
    selectionForeground: '#000000',
  },
  lightMore: {
    background: '#ffffff',
    foreground: '#000000',
    cursor: '#000000',
    cursorAccent: '#ffffff',
    selectionBackground: '#000080',
    selectionForeground: '#ffffff',
  },
};
const kScrollMargin = 8; // pixels kept between the cursor's line and the visible area's edge
const kTerminalMargin = 8; // between the terminal and the controls under it
const kHintMargin = 4; // under the hint beside the terminal

// The terminal's colours: the system's own under forced colours (`forced`, read from the
// page), else light or dark, with more contrast where asked.
export function themeFor({forced, dark, more}) {
  if (forced) return forced;
  if (more) return dark ? kThemes.darkMore : kThemes.lightMore;
  return dark ? kThemes.dark : kThemes.light;
}

// The cursor blinks while a run waits for typing, and never under reduced motion.
export function shouldBlink(running, reducedMotion) {
  return running && !reducedMotion;
}

// The view on screen: the one the switch chose (`switched`), else the board view where the
// style sheet puts it first (`boardFirst`: a narrow window or a touch screen).
export function viewShown(switched, boardFirst) {
  return switched || (boardFirst ? 'board' : 'terminal');
}

// The view the switch shows next.
export function otherView(view) {
  return view === 'board' ? 'terminal' : 'board';
}

// The switch's words (a key of the word tables) and whether it is pressed (the terminal
// view shown).
export function switchWords(view) {
  return {
    text: view === 'board' ? 'showTerminal' : 'showBoardOnly',
    pressed: view === 'terminal',
  };
}

// The space the terminal's text may take: its area's width, and the visible height less the
// parts above the terminal and the hint and the controls below it, less the terminal's own
// frame (`frame`: {width, height}).
export function terminalSpace({areaWidth, frame, visibleHeight, above, controls, hint}) {
  const below = controls + kTerminalMargin + hint + kHintMargin;
  return {width: areaWidth - frame.width, height: visibleHeight - above - below - frame.height};
}

// How far to scroll so that the cursor's line (its `top` and `height` in the window) is in
// the visible area from `viewTop` to `viewBottom`: 0 where it is.
export function cursorScroll({top, height, viewTop, viewBottom}) {
  if (top + height > viewBottom) return top + height - viewBottom + kScrollMargin;
  if (top < viewTop) return top - viewTop - kScrollMargin;
  return 0;
}

// Whether a box ({top, bottom}) lies wholly in the visible area from `viewTop` to `viewBottom`.
export function wholeInView({top, bottom}, viewTop, viewBottom) {
  return top >= viewTop && bottom <= viewBottom;
}

// Whether a click in the terminal view gives the terminal the focus back: one outside the
// page's controls (`onControl`), that ends no selection of text (`selecting`).
export function clickFocusesTerminal({onControl, selecting}) {
  return !onControl && !selecting;
}
