// One run of the program as the page follows it, with no browser object: what the program
// wrote and read, the line input in front of it (line-input.js), the record of what it was
// handed (replay-record.js), and what the page is to be told. program-run.js wires it to the
// WebAssembly module, the terminal and the page's events; the decisions are all here.
// A run's state, beyond the line input's:
//   ended       the run is over (or given up)
//   prompt      the prompt the program waits at, once its wait was told ('move', 'finish')
//   waiting     the program's read, {capacity, done}, while it waits
//   lastPrompt  the last prompt the program wrote
//   column      where the program's output left the cursor on its line
//   said        the program's output since the page was last told it waited (its latest part)
//   sinceRead   the program's output since it last read
//   record      the lines it was handed, and the turns they led to
//   replaying   why lines replayed still go in ('kept', 'undo'), else false
//   waitsTold   how many of its waits the page was told of
import {lastPrompt} from './program-text.js';
import {lineInputIsEmpty, newLineInput, takeBytes, takeIncoming} from './line-input.js';
import {newRecord, noteLines, noteWait} from './replay-record.js';
import {kColumns} from './sizing.js';
import {keptTail} from './transcript.js';
import {cursorColumn} from './widths.js';

const kSaidLimit = 64 * 1024; // of what the program wrote between two told waits, the latest
export const kInterruptStatus = 130; // what a shell reports after Ctrl-C

// A new run, with `lines` to replay into it as if pasted, for the reason `why`.
export function newRun(lines = [], why = 'kept') {
  const run = Object.assign(newLineInput(), {
    ended: false,
    prompt: null,
    waiting: null,
    lastPrompt: null,
    column: 0,
    said: '',
    sinceRead: '',
    record: newRecord(),
    replaying: false,
    waitsTold: 0,
  });
  if (lines.length > 0) {
    run.incoming.push(lines.join(''));
    run.replaying = why;
  }
  return run;
}

// The prompt that waits for a line, with nothing typed or pending: a tap's moment.
export function promptWaiting(run) {
  return !run.ended && run.waiting !== null && lineInputIsEmpty(run) ? run.prompt : null;
}

export function programWrote(run, text) {
  run.screen += text;
  run.said = keptTail(run.said + text, kSaidLimit);
  run.sinceRead += text;
  run.column = cursorColumn(run.column, text, kColumns);
}

// The program reads: what it wrote since its last read tells the record of a new turn and
// which prompt it ended with.
export function programReads(run) {
  noteWait(run.record, run.sinceRead);
  run.lastPrompt = lastPrompt(run.sinceRead, run.lastPrompt);
  run.sinceRead = '';
}

// What a read of `capacity` bytes gets now: the bytes ready, nothing at the input's end, or
// null when it must wait.
export function inputForRead(run, capacity) {
  if (run.bytes.length > 0) return takeBytes(run, capacity);
  if (run.inputEnded) return new Uint8Array(0);
  return null;
}

// The echo's room on the line: the columns after the program's output, less one for the mark
// of a line cut short and one that the terminal's Backspace would not come back from.
function echoRoom(run) {
  return Math.max(0, kColumns - run.column - 2);
}

// The next line for the program, judged at the prompt it reads at. What went over is
// recorded; says {ready, handed (whether lines went over), hint ({hint, line} of a line or
// key kept back, or null)}.
export function takeLine(run) {
  const ready = takeIncoming(run, run.lastPrompt, echoRoom(run));
  const handed = run.handed.length > 0;
  if (handed) noteLines(run.record, run.handed.splice(0));
  let hint = null;
  if (run.hint !== '') {
    hint = {hint: run.hint, line: run.keptLine};
    run.hint = '';
  }
  return {ready, handed, hint};
}

// The wait to tell the page of, once the program's run has returned: {said, prompt, restored}
// (restored: why lines replayed were, at the wait they end at), or null for a wait on the
// way through lines still to replay.
export function waitToTell(run) {
  if (run.replaying && run.incoming.length > 0) return null;
  const restored = run.replaying || undefined;
  run.replaying = false;
  run.prompt = run.lastPrompt;
  run.waitsTold += 1;
  const said = run.said;
  run.said = '';
  return {said, prompt: run.prompt, restored};
}

// Whether the wait the program has come to is to be told in a task of its own rather than as
// soon as its run returns: the run's first, which ends the program's start (instantiating it,
// the first calls of its functions, its first board), long enough on a slow phone without the
// page's own work for its first prompt in the same task. After input the page is told at once,
// so that a tap's next board is drawn in the tap's own task.
export function tellsWaitLater(run) {
  return run.waitsTold === 0;
}

// The program handed input at a prompt: says whether the page is to be told it is busy.
export function leavePrompt(run) {
  if (run.prompt === null) return false;
  run.prompt = null;
  return true;
}

// The run given up, unsaid: it takes no more input and writes nothing more.
export function giveUp(run) {
  run.ended = true;
  run.waiting = null;
}

// The run over, with `status`; gives what the page is told of its end.
export function endRun(run, status, interrupted = false) {
  run.ended = true;
  run.waiting = null;
  run.incoming = [];
  run.bytes = [];
  if (interrupted) run.screen += '^C\r\n';
  return {status, interrupted, said: run.said, lastLine: run.lastLine, inputEnded: run.inputEnded};
}
