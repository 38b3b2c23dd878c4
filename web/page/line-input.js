// ---- The console's line input -------------------------------------------------------------
//
// Typed characters echo; Backspace erases the last character (a double-width one whole);
// Enter hands the line to the program with CR LF, as a Windows console does; pasted lines
// are handed over one by one, each as the program asks for input; Ctrl-D or Ctrl-Z on an
// empty line ends the input, and Ctrl-C interrupts the program. The text goes to the program
// in Shift_JIS, as a console on code page 932 hands it over.
//
// Where the page differs from a console: at the program's prompts a line reaches the
// program only as slips.js lets it (full-width digits made ASCII; a line the program would
// end on kept back), and neither the input's end nor Ctrl-C is taken there. A line kept
// back is erased back to the prompt, which stays, and `hint` says why; a line made ASCII is
// echoed again as the program receives it, so the transcript shows what the program read.
// A line's echo stays on the line it starts on: what goes beyond the room it is given is
// not drawn, and one mark ("…") stands for it; so a line of any length, kept back, is
// erased to the prompt, with the board above it still in view.
//
// Memory stays bounded whatever is typed or pasted: a run keeps the text it was given and
// has not yet handed over, and a line being typed holds at most kEditLimit characters;
// beyond that its earlier part is judged as it stands and goes to the program (Backspace no
// longer reaches it) or is dropped with the rest of the line, so the program reads a line of
// any length in constant memory.
//
// A run's input state, which these functions work on:
//   incoming     text typed or pasted and not yet taken into a line
//   edit         the line being typed: characters Backspace can still erase
//   shown        how many of them the echo shows, and their columns: {count, columns}
//   cut          the echo of the line ends with the mark of what it does not show
//   bytes        Shift_JIS ready for the program (Uint8Arrays)
//   inputEnded   Ctrl-D or Ctrl-Z was taken
//   interrupted  Ctrl-C was taken
//   lastLine     the last line handed over, as typed (null before the first)
//   screen       echo (and output) not yet given to the terminal
//   handed       what was handed over since it was last emptied, as text that typed again
//                at the same prompts gives the same bytes: a line with its Enter ("\r"),
//                the earlier part of a line too long to hold without one
//   hint         why the last line or key was kept back, '' once a line went over
//   keptLine     the line kept back with the hint (its first part, if too long), or ''
//   rest         'pass' or 'drop': what becomes of the rest of a line whose earlier part
//                went over or was dropped; null at a line's start
import {endOfInputHint, interruptHint, lineForProgram} from './slips.js';
import {columnsOf} from './widths.js';

const kEditLimit = 4096;
const kCutMark = '…';

let shiftJisOf = null; // code point -> bytes, made at the first character beyond ASCII

function makeShiftJisTable() {
  const table = new Map();
  const decoder = new TextDecoder('shift_jis', {fatal: true});
  const add = (bytes) => {
    try {
      const text = decoder.decode(new Uint8Array(bytes));
      if (text.length === 1 && !table.has(text)) table.set(text, bytes);
    } catch (e) {
      // not a character of the code page
    }
  };
  for (let b = 0xa1; b <= 0xdf; b++) add([b]);
  for (let lead = 0x81; lead <= 0xfc; lead++) {
    if (lead > 0x9f && lead < 0xe0) continue;
    for (let trail = 0x40; trail <= 0xfc; trail++) {
      if (trail !== 0x7f) add([lead, trail]);
    }
  }
  return table;
}

// A character the code page lacks becomes "?", as a console makes it.
export function encode(characters) {
  const bytes = [];
  for (const ch of characters) {
    const code = ch.codePointAt(0);
    if (code < 0x80) {
      bytes.push(code);
      continue;
    }
    if (shiftJisOf === null) shiftJisOf = makeShiftJisTable();
    const found = shiftJisOf.get(ch);
    if (found) bytes.push(...found);
    else bytes.push(0x3f);
  }
  return new Uint8Array(bytes);
}

export function newLineInput() {
  return {
    incoming: [],
    edit: [],
    shown: {count: 0, columns: 0},
    cut: false,
    bytes: [],
    inputEnded: false,
    interrupted: false,
    lastLine: null,
    screen: '',
    handed: [],
    hint: '',
    keptLine: '',
    rest: null,
  };
}

// Nothing typed, pasted or ready: what a tap enters cannot mix with anything else.
export function lineInputIsEmpty(input) {
  return (
    input.incoming.length === 0 &&
    input.edit.length === 0 &&
    input.bytes.length === 0 &&
    !input.inputEnded &&
    !input.interrupted &&
    input.rest === null
  );
}

// Takes at most `capacity` bytes of what is ready for the program.
export function takeBytes(input, capacity) {
  const out = new Uint8Array(capacity);
  let size = 0;
  while (size < capacity && input.bytes.length > 0) {
    const chunk = input.bytes[0];
    const n = Math.min(capacity - size, chunk.length);
    out.set(chunk.subarray(0, n), size);
    size += n;
    if (n === chunk.length) input.bytes.shift();
    else input.bytes[0] = chunk.subarray(n);
  }
  return out.subarray(0, size);
}

function handOver(input, text, lineEnd) {
  if (lineEnd !== '') input.lastLine = text;
  const bytes = encode(text + lineEnd);
  if (bytes.length > 0) input.bytes.push(bytes);
  input.handed.push(text + (lineEnd === '' ? '' : '\r'));
  input.hint = '';
}

// A tab shows as a blank.
function echoOf(ch) {
  return ch === '\t' ? ' ' : ch;
}

// The echo of one more character of the line, within `room` columns: the character, the
// mark once it no longer fits, or nothing beyond the mark.
function echoMore(input, ch, room) {
  if (input.cut) return '';
  const columns = columnsOf(echoOf(ch));
  if (input.shown.count === input.edit.length - 1 && input.shown.columns + columns <= room) {
    input.shown.count += 1;
    input.shown.columns += columns;
    return echoOf(ch);
  }
  input.cut = true;
  return kCutMark;
}

// Backspace over the last character typed: erased where it is shown; where it is not, the
// mark goes once no character it stood for is left (and no part of the line went over).
function echoLess(input, ch) {
  if (input.edit.length < input.shown.count) {
    const columns = columnsOf(echoOf(ch));
    input.shown.count -= 1;
    input.shown.columns -= columns;
    return '\b'.repeat(columns) + '\x1b[K';
  }
  if (input.cut && input.edit.length === input.shown.count && input.rest === null) {
    input.cut = false;
    return '\b\x1b[K';
  }
  return '';
}

// Takes back the echo of the line, to where it began.
function unecho(input) {
  const columns = input.shown.columns + (input.cut ? 1 : 0);
  input.shown = {count: 0, columns: 0};
  input.cut = false;
  return columns === 0 ? '' : '\b'.repeat(columns) + '\x1b[J';
}

// The echo of a whole line, within `room` columns, as echoMore draws it key by key.
function echoLine(input, characters, room) {
  let echo = '';
  input.edit = [];
  for (const ch of characters) {
    input.edit.push(ch);
    echo += echoMore(input, ch, room);
  }
  input.edit = [];
  return echo;
}

// The line being typed, ended (`lineEnd` '\r\n') or, when too long to hold, its part so far
// (''), judged for `prompt`: handed over, echoed anew as handed, or taken back with a hint.
// Gives the echo; says by input.bytes whether something went over.
function endEdit(input, prompt, lineEnd, room) {
  const typed = input.edit.join('');
  const whole = lineEnd !== '';
  const rest = input.rest;
  let echo = '';
  input.rest = whole ? null : rest;
  if (rest === 'pass') {
    handOver(input, typed, lineEnd);
  } else if (rest !== 'drop') {
    const {line, hint} = lineForProgram(prompt, typed, whole);
    if (line === null) {
      input.hint = hint;
      input.keptLine = typed;
      if (!whole) input.rest = 'drop';
      input.edit = [];
      return unecho(input);
    }
    if (!whole) input.rest = 'pass';
    handOver(input, line, lineEnd);
    if (line !== typed) echo = unecho(input) + echoLine(input, [...line], room);
  }
  input.edit = [];
  if (whole) {
    input.shown = {count: 0, columns: 0};
    input.cut = false;
    return rest === 'drop' ? '' : echo + lineEnd;
  }
  input.shown.count = 0; // on screen still, but no longer the line's to erase
  return echo;
}

// The line input over the text not yet taken, for the prompt the program waits at, its echo
// within `room` columns: stops once something is ready for the program (a line, the input's
// end, a long line's earlier part, Ctrl-C where no prompt waits) or all is taken. The echo
// goes to input.screen. Says whether something is ready.
export function takeIncoming(input, prompt = null, room = Infinity) {
  let echo = '';
  let ready = false;
  while (!ready && input.incoming.length > 0) {
    const chunk = input.incoming[0];
    let i = 0;
    while (i < chunk.length && !ready) {
      const ch = String.fromCodePoint(chunk.codePointAt(i));
      i += ch.length;
      if (ch === '\r') {
        const sent = input.bytes.length;
        echo += endEdit(input, prompt, '\r\n', room);
        ready = input.bytes.length > sent;
      } else if (input.rest === 'drop') {
        continue; // the rest of a line too long, kept back
      } else if (ch === '\x7f' || ch === '\b') {
        const last = input.edit.pop();
        if (last !== undefined) echo += echoLess(input, last);
      } else if (ch === '\x03') {
        const hint = interruptHint(prompt);
        input.hint = hint;
        input.keptLine = '';
        if (hint === '') {
          input.interrupted = true;
          ready = true;
        }
      } else if (ch === '\x04' || ch === '\x1a') {
        if (input.edit.length > 0) continue;
        const hint = endOfInputHint(prompt);
        input.hint = hint;
        input.keptLine = '';
        if (hint === '') {
          input.inputEnded = true;
          ready = true;
        }
      } else if (ch === '\t' || ch >= ' ') {
        input.edit.push(ch);
        echo += echoMore(input, ch, room);
        if (input.edit.length >= kEditLimit) {
          const sent = input.bytes.length;
          echo += endEdit(input, prompt, '', room);
          ready = input.bytes.length > sent;
        }
      }
    }
    if (i === chunk.length) input.incoming.shift();
    else input.incoming[0] = chunk.slice(i);
  }
  input.screen += echo;
  return ready;
}
