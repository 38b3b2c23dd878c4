// One run of the program after another, each a fresh instance of the WebAssembly module
// with its own host: the transcript (and its terminal) for its standard streams, the line
// input for its reads. The program's output goes on only as fast as the terminal, once made,
// takes it in. What happens is told to the rest of the page through the runner's events:
//   start    a new run began (the transcript was reset)
//   busy     the program was handed input at a prompt and no longer waits there
//   waiting  the program waits for input and all it wrote is handed to the transcript;
//            detail.said is what it wrote since the page was last told it waited (the
//            latest part of it), detail.prompt the prompt that waits ('move', 'finish' or
//            null), detail.restored at the first wait after lines replayed: why they were
//            ('kept', 'undo'), else undefined
//   hint     a line or key was kept back from the program (slips.js): detail.hint says why,
//            detail.line is the line ('' for a key)
//   input    lines went to the program: detail.lines, all it was handed since the run began
//   end      the run ended; detail.status, detail.interrupted, detail.said,
//            detail.lastLine (the last line typed), detail.inputEnded
// Which prompt waits is known from the program's waiting and the last prompt it wrote, never
// from the screen: an empty line read again leaves the prompt as it was. A run may start
// with lines to replay (a kept game, or one with its last move taken back): they go to the
// program as if pasted, and the page is told of the wait they end at, not of those on the way.
import {
  endRun,
  inputForRead,
  kInterruptStatus,
  leavePrompt,
  newRun,
  programReads,
  programWrote,
  promptWaiting,
  takeLine,
  waitToTell,
} from './run-state.js';

const kBacklogLimit = 256 * 1024; // text written to the terminal and not yet shown
const kSliceMilliseconds = 8; // input handed over before the page takes its next event

export function makeRunner(transcript, wasmBinary, createProgram) {
  const events = new EventTarget();
  let run = null;
  let backlog = 0;
  let pumpScheduled = false;

  function isActive() {
    return run !== null && !run.ended;
  }

  function hasEnded() {
    return run !== null && run.ended;
  }

  function tell(name, detail) {
    events.dispatchEvent(new CustomEvent(name, {detail}));
  }

  function writeToTerminal(data, then) {
    const size = data.length;
    backlog += size;
    transcript.write(data, () => {
      backlog -= size;
      if (backlog < kBacklogLimit) schedulePump();
      if (then) then();
    });
  }

  // Wakes the waiting program with input; it runs until it waits again or ends.
  function deliver(self, bytes) {
    const waiting = self.waiting;
    self.waiting = null;
    if (leavePrompt(self)) tell('busy', {});
    try {
      waiting.done(bytes);
    } catch (e) {
      // exit() leaves the program by an exception once it has said its status (onExit).
      if (!(self.ended && e && e.name === 'ExitStatus')) throw e;
    }
  }

  // Hands input to the waiting program, line after line, for a few milliseconds at a time,
  // so that the page stays responsive under a paste of thousands of lines, and only while
  // the terminal keeps up with what the program writes.
  function pump() {
    pumpScheduled = false;
    const self = run;
    if (self === null) return;
    const until = performance.now() + kSliceMilliseconds;
    while (!self.ended && self.waiting !== null && backlog < kBacklogLimit) {
      if (performance.now() > until) {
        schedulePump();
        break;
      }
      let bytes = inputForRead(self, self.waiting.capacity);
      if (bytes === null) {
        const {ready, handed, hint} = takeLine(self);
        if (handed) tell('input', {lines: self.record.lines});
        if (hint) tell('hint', hint);
        if (self.interrupted) {
          finish(self, kInterruptStatus, true);
          return;
        }
        if (!ready) break;
        bytes = inputForRead(self, self.waiting.capacity);
      }
      deliver(self, bytes);
    }
    if (!self.ended) showScreen(self); // the echo of a line not yet ended
  }

  function schedulePump() {
    if (run === null || pumpScheduled) return;
    pumpScheduled = true;
    setTimeout(pump, 0);
  }

  // The echo of a line and the program's statements after it reach the transcript together
  // when the program waits for input again (or ends): nothing can be drawn while it runs
  // anyway, and one write is drawn in one frame.
  function showScreen(self, then) {
    if (self.screen === '' && !then) return;
    writeToTerminal(self.screen, then);
    self.screen = '';
  }

  // Text typed or pasted: taken in order, as the program asks for it.
  function enterText(text) {
    if (!isActive()) return; // input after the end is nobody's
    run.incoming.push(text);
    pump();
  }

  // A whole line, as if typed and ended with Enter, but only while the program waits with
  // nothing else typed or pending: a tap never mixes into a line being typed or a paste.
  function enterLine(text) {
    if (promptWaitingNow() === null) return false;
    enterText(text + '\r');
    return true;
  }

  function promptWaitingNow() {
    return run === null ? null : promptWaiting(run);
  }

  function makeHost(self) {
    return {
      kind: () => 2, // standard input, output and error: this terminal
      write(fd, bytes) {
        if (run !== self || self.ended) return 0;
        programWrote(self, self.decoder.decode(bytes, {stream: true}));
        return 0;
      },
      // What is ready is handed over at once; the rest of a line comes on a later turn.
      read(capacity, done) {
        programReads(self);
        const bytes = inputForRead(self, capacity);
        if (bytes !== null) return done(bytes);
        const waiting = {capacity, done};
        self.waiting = waiting;
        // The page is told once the program's run has returned (a microtask), before the
        // terminal has drawn what it said: the board view shows the next board first.
        showScreen(self);
        queueMicrotask(() => {
          if (self.waiting !== waiting) return;
          const detail = waitToTell(self);
          if (detail) tell('waiting', detail);
        });
        if (self.incoming.length > 0) schedulePump();
      },
    };
  }

  function finish(self, status, interrupted) {
    const detail = endRun(self, status, interrupted);
    showScreen(self, () => tell('end', detail));
  }

  // A new run, with `lines` to replay into it (none for a new game), told at the wait they
  // end at as restored for the reason `why`.
  function start(lines = [], why = 'kept') {
    if (isActive()) return; // one run at a time
    transcript.reset();
    const self = Object.assign(newRun(lines, why), {decoder: new TextDecoder()});
    run = self;
    tell('start', {replay: lines.length > 0});
    createProgram({
      host: makeHost(self),
      wasmBinary,
      thisProgram: 'ishioki',
      onExit: (status) => {
        if (run === self && !self.ended) finish(self, status, false);
      },
    });
  }

  // The run that goes on is given up, unsaid (no end is told), and a new one starts with
  // `lines` replayed: a new game, or the game with its last move taken back.
  function restart(lines = [], why = 'undo') {
    if (isActive()) {
      run.ended = true;
      run.waiting = null;
    }
    run = null;
    start(lines, why);
  }

  // The run's record of lines and turns (replay-record.js), or null before the first run.
  function record() {
    return run === null ? null : run.record;
  }

  return {
    events,
    start,
    restart,
    record,
    enterText,
    enterLine,
    isActive,
    hasEnded,
    promptWaiting: promptWaitingNow,
  };
}
