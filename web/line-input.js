// ---- The console's line input -------------------------------------------------------------
//
// Typed characters echo; Backspace erases the last character (a double-width one whole);
// Enter hands the line to the program with CR LF, as a Windows console does; pasted lines
// are handed over one by one, each as the program asks for input; Ctrl-D or Ctrl-Z on an
// empty line ends the input. The text goes to the program in Shift_JIS, as a console on
// code page 932 hands it over. Full-width digits from an input method stay what they are,
// as in a console: the program reads them and says what it says (the board view keeps such
// slips from the program: see typed-move.js).
//
// Memory stays bounded whatever is typed or pasted: a run keeps the text it was given and
// has not yet handed over, and a line being typed holds at most kEditLimit characters;
// beyond that its earlier part goes to the program as it is (Backspace no longer reaches
// it), so nothing is lost, and the program reads a line of any length in constant memory.
//
// A run's input state, which these functions work on:
//   incoming    text typed or pasted and not yet taken into a line
//   edit        the line being typed: characters Backspace can still erase
//   bytes       Shift_JIS ready for the program (Uint8Arrays)
//   inputEnded  Ctrl-D or Ctrl-Z was taken
//   lastLine    the last line handed over, as typed (null before the first)
//   screen      echo (and output) not yet given to the terminal
import {columnsOf} from './widths.js';

const kEditLimit = 4096;

let shiftJisOf = null;  // code point -> bytes, made at the first character beyond ASCII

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
  for (let b = 0xA1; b <= 0xDF; b++) add([b]);
  for (let lead = 0x81; lead <= 0xFC; lead++) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (let trail = 0x40; trail <= 0xFC; trail++) {
      if (trail !== 0x7F) add([lead, trail]);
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
    else bytes.push(0x3F);
  }
  return new Uint8Array(bytes);
}

export function newLineInput() {
  return {incoming: [], edit: [], bytes: [], inputEnded: false, lastLine: null, screen: ''};
}

// Nothing typed, pasted or ready: what a tap enters cannot mix with anything else.
export function lineInputIsEmpty(input) {
  return input.incoming.length === 0 && input.edit.length === 0 && input.bytes.length === 0 &&
      !input.inputEnded;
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

function handOver(input, characters, lineEnd) {
  if (lineEnd !== '') input.lastLine = characters.join('');
  const bytes = encode(characters.join('') + lineEnd);
  if (bytes.length > 0) input.bytes.push(bytes);
}

// The line input over the text not yet taken: stops once something is ready for the program
// (a line, the input's end, a long line's earlier part) or all is taken. The echo goes to
// input.screen. Says whether something is ready.
export function takeIncoming(input) {
  let echo = '';
  let ready = false;
  while (!ready && input.incoming.length > 0) {
    const chunk = input.incoming[0];
    let i = 0;
    while (i < chunk.length && !ready) {
      const ch = String.fromCodePoint(chunk.codePointAt(i));
      i += ch.length;
      if (ch === '\r') {
        echo += '\r\n';
        handOver(input, input.edit, '\r\n');
        input.edit = [];
        ready = true;
      } else if (ch === '\x7f' || ch === '\b') {
        const last = input.edit.pop();
        if (last !== undefined) echo += '\b'.repeat(columnsOf(last)) + '\x1b[K';
      } else if (ch === '\x04' || ch === '\x1a') {
        if (input.edit.length === 0) {
          input.inputEnded = true;
          ready = true;
        }
      } else if (ch === '\t' || ch >= ' ') {
        input.edit.push(ch);
        echo += ch === '\t' ? ' ' : ch;
        if (input.edit.length >= kEditLimit) {
          handOver(input, input.edit, '');
          input.edit = [];
          ready = true;
        }
      }
    }
    if (i === chunk.length) input.incoming.shift();
    else input.incoming[0] = chunk.slice(i);
  }
  input.screen += echo;
  return ready;
}
