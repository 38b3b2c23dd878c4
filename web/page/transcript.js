// The program's transcript and the terminal that shows it. The terminal (xterm.js) is made
// only when it is first shown: on a phone most players see the board view alone, and making
// the terminal (running xterm.js's script, opening its renderer, measuring the font) would
// be the most of the page's start-up and of every move's work. Until it is made, what was
// written since the last reset is kept here, and the terminal takes it all in at once when
// it comes. A write is told done a moment later (a microtask), as the terminal tells it once
// parsed, never inside the writer's own call. While the board view is shown beside it, the
// terminal takes what is written after the next frame: the frame that follows a move shows
// the board view's board without waiting for the terminal to parse and draw it, which on a
// slow computer takes most of a move's time. Alone on screen, it takes it at once.
const kKeptLimit = 256 * 1024; // more than the terminal's 1000 lines of scrollback hold
const kReverseWrap = '\x1b[?45h'; // Backspace goes back over the end of a wrapped line

// The last part of `text` that starts a line and is at most half the limit long.
export function keptTail(text, limit = kKeptLimit) {
  if (text.length <= limit) return text;
  const cut = text.indexOf('\n', text.length - limit / 2);
  return cut < 0 ? '' : text.slice(cut + 1);
}

export function makeTranscript() {
  let terminal = null;
  let kept = '';
  const whenMade = [];
  let queued = []; // [text, then] written since the terminal last took text in
  let flushing = false; // a frame and a task away
  let boardFirst = false; // the board view is on screen beside the terminal

  // What was written, to the terminal in one write; each writer told once it is parsed.
  function flush() {
    flushing = false;
    const batch = queued;
    queued = [];
    if (batch.length === 0) return;
    terminal.write(batch.map(([text]) => text).join(''), () => {
      for (const [, then] of batch) if (then) then();
    });
  }

  function write(text, then) {
    if (terminal && !boardFirst && queued.length === 0) {
      terminal.write(text, then);
      return;
    }
    if (terminal) {
      queued.push([text, then]);
      if (!flushing) {
        flushing = true;
        requestAnimationFrame(() => setTimeout(flush, 0));
      }
      return;
    }
    kept = keptTail(kept + text);
    if (then) queueMicrotask(then);
  }

  // A new run: a clean screen, in the terminal's modes for a line input.
  function reset() {
    kept = '';
    if (terminal) {
      flush();
      terminal.reset();
      terminal.write(kReverseWrap);
    }
  }

  // The terminal, made: it shows what was kept, and whoever waited for it gets it.
  function attach(made) {
    terminal = made;
    terminal.write(kReverseWrap + kept);
    kept = '';
    for (const hook of whenMade.splice(0)) hook(terminal);
  }

  function onTerminal(hook) {
    if (terminal) hook(terminal);
    else whenMade.push(hook);
  }

  // Whether the board view is on screen beside the terminal (layout.js says).
  function showBoardFirst(shown) {
    boardFirst = shown;
  }

  return {write, reset, attach, onTerminal, showBoardFirst, terminal: () => terminal};
}
