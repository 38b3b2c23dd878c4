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
import {lastPrompt} from './program-text.js';
import {lineInputIsEmpty, newLineInput, takeBytes, takeIncoming} from './line-input.js';
import {newRecord, noteLines, noteWait} from './replay-record.js';
import {keptTail} from './transcript.js';

const kBacklogLimit = 256 * 1024;  // text written to the terminal and not yet shown
const kInterruptStatus = 130;  // what a shell reports after Ctrl-C
const kSliceMilliseconds = 8;  // input handed over before the page takes its next event
const kSaidLimit = 64 * 1024;  // of what the program wrote between two told waits, the latest

export function makeRunner(transcript, wasmBinary, createProgram) {
  const events = new EventTarget();
  let run = null;
  let backlog = 0;

  function isActive() {
    return run !== null && !run.ended;
  }

  function hasEnded() {
    return run !== null && run.ended;
  }

  // The prompt that waits for a line, with nothing typed or pending: a tap's moment.
  function promptWaiting() {
    return isActive() && run.waiting !== null && lineInputIsEmpty(run) ? run.prompt : null;
  }

  function newRun() {
    return Object.assign(newLineInput(), {
      ended: false,
      prompt: null,      // the prompt the program waits at, once its wait was told
      waiting: null,     // the program's read, {capacity, done}, while it waits
      lastPrompt: null,  // the last prompt the program wrote
      pumpScheduled: false,
      said: '',          // the program's output since the page was last told it waited
      sinceRead: '',     // the program's output since it last read
      record: newRecord(),  // the lines it was handed, and the turns they led to
      replaying: false,  // why lines replayed still go in ('kept', 'undo'), else false
      decoder: new TextDecoder(),
    });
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
  function deliver(waiting, bytes) {
    if (run.prompt !== null) {
      run.prompt = null;
      tell('busy', {});
    }
    try {
      waiting.done(bytes);
    } catch (e) {
      // exit() leaves the program by an exception once it has said its status (onExit).
      if (!(run && run.ended && e && e.name === 'ExitStatus')) throw e;
    }
  }

  // Hands input to the waiting program, line after line, for a few milliseconds at a time,
  // so that the page stays responsive under a paste of thousands of lines, and only while
  // the terminal keeps up with what the program writes.
  function pump() {
    if (run === null) return;
    run.pumpScheduled = false;
    const self = run;
    const until = performance.now() + kSliceMilliseconds;
    while (!self.ended && self.waiting !== null && backlog < kBacklogLimit) {
      if (performance.now() > until) {
        schedulePump();
        break;
      }
      if (self.bytes.length === 0 && !self.inputEnded && !takeLine(self)) break;
      const waiting = self.waiting;
      self.waiting = null;
      const bytes = self.bytes.length > 0 ? takeBytes(self, waiting.capacity) : new Uint8Array(0);
      deliver(waiting, bytes);
    }
    if (!self.ended) showScreen(self);  // the echo of a line not yet ended
  }

  // The next line for the program, judged for the prompt it reads at; what went over is
  // recorded, and a line kept back is told with its hint.
  function takeLine(self) {
    const ready = takeIncoming(self, self.lastPrompt);
    if (self.handed.length > 0) {
      noteLines(self.record, self.handed.splice(0));
      tell('input', {lines: self.record.lines});
    }
    if (self.hint !== '') {
      tell('hint', {hint: self.hint, line: self.keptLine});
      self.hint = '';
    }
    return ready;
  }

  function schedulePump() {
    if (run === null || run.pumpScheduled) return;
    run.pumpScheduled = true;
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
    if (!isActive()) return;  // input after the end is nobody's
    run.incoming.push(text);
    pump();
  }

  // A whole line, as if typed and ended with Enter, but only while the program waits with
  // nothing else typed or pending: a tap never mixes into a line being typed or a paste.
  function enterLine(text) {
    if (promptWaiting() === null) return false;
    enterText(text + '\r');
    return true;
  }

  function makeHost(self) {
    return {
      kind: () => 2,  // standard input, output and error: this terminal
      write(fd, bytes) {
        if (run !== self || self.ended) return 0;
        const text = self.decoder.decode(bytes, {stream: true});
        self.screen += text;
        self.said = keptTail(self.said + text, kSaidLimit);
        self.sinceRead += text;
        return 0;
      },
      // What is ready is handed over at once; the rest of a line comes on a later turn.
      read(capacity, done) {
        noteWait(self.record, self.sinceRead);
        self.lastPrompt = lastPrompt(self.sinceRead, self.lastPrompt);
        self.sinceRead = '';
        if (self.bytes.length > 0) return done(takeBytes(self, capacity));
        if (self.inputEnded) return done(new Uint8Array(0));
        const waiting = {capacity, done};
        self.waiting = waiting;
        const prompt = self.lastPrompt;
        // The page is told once the program's run has returned (a microtask), before the
        // terminal has drawn what it said: the board view shows the next board first.
        showScreen(self);
        queueMicrotask(() => {
          if (self.waiting !== waiting) return;
          if (self.replaying && self.incoming.length > 0) return;  // a wait on the way
          const restored = self.replaying || undefined;
          self.replaying = false;
          self.prompt = prompt;
          const said = self.said;
          self.said = '';
          tell('waiting', {said, prompt, restored});
        });
        if (self.incoming.length > 0) schedulePump();
      },
    };
  }

  function finish(self, status, interrupted) {
    self.ended = true;
    self.waiting = null;
    self.incoming = [];
    self.bytes = [];
    const said = self.said;
    const {lastLine, inputEnded} = self;
    showScreen(self, () => tell('end', {status, interrupted, said, lastLine, inputEnded}));
  }

  function interrupt() {
    if (!isActive()) return;
    run.screen += '^C\r\n';
    finish(run, kInterruptStatus, true);
  }

  // A new run, with `lines` to replay into it (none for a new game), told at the wait they
  // end at as restored for the reason `why`.
  function start(lines = [], why = 'kept') {
    if (isActive()) return;  // one run at a time
    transcript.reset();
    const self = newRun();
    run = self;
    if (lines.length > 0) {
      self.incoming.push(lines.join(''));
      self.replaying = why;
    }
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

  return {events, start, restart, record, enterText, enterLine, interrupt, isActive, hasEnded,
          promptWaiting};
}
