// The host a run of the WebAssembly module calls for its standard streams: what it writes
// goes to the run's state (run-state.js) and on to the transcript when it waits; a read is
// answered at once with what is ready, else the program waits and the page is told.
import {inputForRead, programReads, programWrote, waitToTell} from './run-state.js';

// `self` the run this host serves; `current()` the run under way;
// `output` its way to the terminal (run-output.js); `tell(name, detail)` tells the page;
// `schedulePump()` has the input pump run soon (input-pump.js).
export function makeHost(self, {current, output, tell, schedulePump}) {
  return {
    kind: () => 2, // standard input, output and error: this terminal
    write(fd, bytes) {
      if (current() !== self || self.ended) return 0;
      programWrote(self, self.decoder.decode(bytes, {stream: true}));
      return 0;
    },
    // What is ready is handed over at once; the rest of a line comes on a later turn.
    read(capacity, done) {
      // A run given up before it first waited (a new game asked for while it loaded) is left
      // waiting for ever, unseen: it must not tell the page of a wait of its own.
      if (current() !== self || self.ended) return;
      programReads(self);
      const bytes = inputForRead(self, capacity);
      if (bytes !== null) return done(bytes);
      const waiting = {capacity, done};
      self.waiting = waiting;
      // The page is told once the program's run has returned (a microtask), before the
      // terminal has drawn what it said: the board view shows the next board first.
      output.showScreen(self);
      queueMicrotask(() => {
        if (self.waiting !== waiting) return;
        const detail = waitToTell(self);
        if (detail) tell('waiting', detail);
      });
      if (self.incoming.length > 0) schedulePump();
    },
  };
}
