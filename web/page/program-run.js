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
import {makeInputPump} from './input-pump.js';
import {makeHost} from './program-host.js';
import {makeRunOutput} from './run-output.js';
import {endRun, giveUp, newRun, promptWaiting} from './run-state.js';

// `program`: what every run hands the module factory besides its host (program-module.js:
// the module compiled once).
export function makeRunner(transcript, program, createProgram) {
  const events = new EventTarget();
  let run = null;
  const current = () => run;
  const output = makeRunOutput(transcript, () => pump.schedule());
  const pump = makeInputPump({current, output, tell, finish});

  function isActive() {
    return run !== null && !run.ended;
  }

  function tell(name, detail) {
    events.dispatchEvent(new CustomEvent(name, {detail}));
  }

  function finish(self, status, interrupted) {
    const detail = endRun(self, status, interrupted);
    output.showScreen(self, () => tell('end', detail));
  }

  // Text typed or pasted: taken in order, as the program asks for it.
  function enterText(text) {
    if (!isActive()) return; // input after the end is nobody's
    run.incoming.push(text);
    pump.pump();
  }

  function promptWaitingNow() {
    return run === null ? null : promptWaiting(run);
  }

  // A whole line, as if typed and ended with Enter, but only while the program waits with
  // nothing else typed or pending: a tap never mixes into a line being typed or a paste.
  function enterLine(text) {
    if (promptWaitingNow() === null) return false;
    enterText(text + '\r');
    return true;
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
      host: makeHost(self, {current, output, tell, schedulePump: pump.schedule}),
      ...program,
      thisProgram: 'ishioki',
      onExit: (status) => {
        if (run === self && !self.ended) finish(self, status, false);
      },
    });
  }

  // The run that goes on is given up, unsaid (no end is told), and a new one starts with
  // `lines` replayed: a new game, or the game with its last move taken back.
  function restart(lines = [], why = 'undo') {
    if (isActive()) giveUp(run);
    run = null;
    start(lines, why);
  }

  return {
    events,
    start,
    restart,
    // The run's record of lines and turns (replay-record.js), or null before the first run.
    record: () => (run === null ? null : run.record),
    enterText,
    enterLine,
    isActive,
    hasEnded: () => run !== null && run.ended,
    promptWaiting: promptWaitingNow,
  };
}
