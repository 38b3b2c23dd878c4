// In the terminal view, after each statement, the page scrolls if need be so that the line
// the terminal's cursor stands on is in the visible area (views.js decides how far). After
// the terminal has drawn what the program said (a frame after it took it in), not while the
// program runs: reading the layout there would cost the program's time.
import {oncePerFrame} from './later.js';
import {visibleHeight} from './terminal-size.js';
import {cursorScroll, wholeInView} from './views.js';

// `size` the terminal's measures (terminal-size.js); `shown()` whether its view is on screen.
export function makeCursorInView(transcript, size, shown) {
  // The terminal's whole screen was in the visible area when last measured, and neither a
  // scroll nor a resize has moved it since: its cursor is in view wherever it stands, with no
  // layout to read (which, right after the terminal took new text, would be a whole layout
  // forced ahead of its frame).
  let screenInView = false;

  function keep() {
    const terminal = transcript.terminal();
    if (!terminal || !shown() || screenInView) return;
    const box = size.screen().getBoundingClientRect();
    const height = size.cellSize().height;
    const viewTop = window.visualViewport ? window.visualViewport.offsetTop : 0;
    const viewBottom = viewTop + visibleHeight();
    const top = box.top + terminal.buffer.active.cursorY * height;
    const scroll = cursorScroll({top, height, viewTop, viewBottom});
    if (scroll !== 0) window.scrollBy(0, scroll);
    else screenInView = wholeInView(box, viewTop, viewBottom);
  }

  // The screen may have moved: measured again next time.
  function moved() {
    screenInView = false;
  }

  function follow() {
    window.addEventListener('scroll', moved, {passive: true});
    if (window.visualViewport) window.visualViewport.addEventListener('scroll', moved);
    const keepSoon = oncePerFrame(keep);
    transcript.onTerminal((terminal) =>
      terminal.onWriteParsed(() => {
        if (shown()) keepSoon();
      }),
    );
  }

  return {keep, moved, follow};
}
