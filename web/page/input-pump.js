// Hands input to the waiting program, line after line, for a few milliseconds at a time, so
// that the page stays responsive under a paste of thousands of lines, and only while the
// terminal keeps up with what the program writes (run-output.js). The decisions are
// run-state.js's.
import {inputForRead, kInterruptStatus, leavePrompt, takeLine} from './run-state.js';

const kSliceMilliseconds = 8; // input handed over before the page takes its next event

// `current()` the run under way or null; `output` its way to the terminal; `tell(name,
// detail)` tells the page (program-run.js); `finish(run, status, interrupted)` ends a run.
export function makeInputPump({current, output, tell, finish}) {
  let scheduled = false;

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

  // The input for the program's read: what is ready, else the next line taken in (null
  // while none is, or once the run ended on an interrupt).
  function nextInput(self) {
    const bytes = inputForRead(self, self.waiting.capacity);
    if (bytes !== null) return bytes;
    const {ready, handed, hint} = takeLine(self);
    if (handed) tell('input', {lines: self.record.lines});
    if (hint) tell('hint', hint);
    if (self.interrupted) {
      finish(self, kInterruptStatus, true);
      return null;
    }
    return ready ? inputForRead(self, self.waiting.capacity) : null;
  }

  function pump() {
    scheduled = false;
    const self = current();
    if (self === null) return;
    const until = performance.now() + kSliceMilliseconds;
    while (!self.ended && self.waiting !== null && output.hasRoom()) {
      if (performance.now() > until) {
        schedule();
        break;
      }
      const bytes = nextInput(self);
      if (bytes === null) break;
      deliver(self, bytes);
    }
    if (!self.ended) output.showScreen(self); // the echo of a line not yet ended
  }

  function schedule() {
    if (current() === null || scheduled) return;
    scheduled = true;
    setTimeout(pump, 0);
  }

  return {pump, schedule};
}
