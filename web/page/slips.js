// What the page lets reach the program at its prompts, in either view, so that no slip ends
// a game: the program ends on a number it cannot read at the move prompt, on the end of its
// input (Ctrl-D or Ctrl-Z on an empty line), and on Ctrl-C. A line is handed over as the program would
// read it or not at all: full-width forms (an input method's digits) become the ASCII they
// stand for; at a move prompt a line passes when the program's number reader reads its first
// token as a number (a refusal of a square that is not free stays the program's own); at
// the finish prompt only an answer, y or n, passes. Anything else is kept back with a hint;
// a line whose first token runs past what the number reader takes is told it is too long.
// The hints are the page's words (words.js), in the language it is shown in.
import {shortQuote} from './short-text.js';
import {word} from './words.js';

const kTokenLimit = 32; // the number reader's longest token, in bytes

// Full-width ASCII forms (U+FF01 to U+FF5E) and the ideographic space made ASCII.
export function asciiForms(text) {
  return text.replace(/[\uFF01-\uFF5E\u3000]/g, (ch) => ch.normalize('NFKC'));
}

// An ASCII digit for a digit key typed either width, or null.
export function digitOf(key) {
  const ascii = key.length === 1 ? asciiForms(key) : '';
  return /^[0-9]$/.test(ascii) ? ascii : null;
}

// "y" or "n" for a line or key that answers the finish prompt, either width or case, else null.
export function answerOf(text) {
  const letter = asciiForms(text).toLowerCase();
  return letter === 'y' || letter === 'n' ? letter : null;
}

// A token as the number reader converts it: an optional sign and decimal digits within the
// signed 32-bit range, or "$", "x", "X", "0x" or "0X" and at most 8 significant hex digits.
export function readsAsNumber(token) {
  const hex = /^(?:0[xX]|[$xX])([0-9a-fA-F]+)$/.exec(token);
  if (hex) return hex[1].replace(/^0+/, '').length <= 8;
  const decimal = /^([+-]?)([0-9]+)$/.exec(token);
  if (!decimal) return false;
  const digits = decimal[2].replace(/^0+/, '');
  const limit = decimal[1] === '-' ? '2147483648' : '2147483647';
  return digits.length < limit.length || (digits.length === limit.length && digits <= limit);
}

// How the number reader meets the start of a line: 'pass' (its first token reads as a
// number, or the line is blank and the reader reads on), 'refuse', 'long' (the token runs to
// the reader's limit and does not read as a number), or 'open' when the text is only a
// line's beginning and the token may go on past it.
function moveVerdict(text, whole) {
  const start = text.search(/[^\x00-\x20]/);
  if (start < 0) return whole ? 'pass' : 'open';
  let token = '';
  for (const ch of text.slice(start)) {
    if (ch <= ' ' || token.length === kTokenLimit) break;
    if (ch > '\x7f') return 'refuse'; // a byte of 128 or more in the token: no number
    token += ch;
  }
  const ended = token.length === kTokenLimit || start + token.length < text.length;
  if (!whole && !ended) return 'open';
  if (readsAsNumber(token)) return 'pass';
  return token.length === kTokenLimit ? 'long' : 'refuse';
}

// What to hand the program for `typed` at `prompt` ('move', 'finish' or null when no prompt
// is known): {line} to hand over, or {line: null, hint}. `whole` is false for the first part
// of a line too long to hold, which is judged on that part (and kept back unless it decides).
export function lineForProgram(prompt, typed, whole = true) {
  if (prompt === 'finish') {
    const answer = whole ? answerOf(typed) : null;
    return answer ? {line: answer, hint: ''} : {line: null, hint: word('answerHint')};
  }
  if (prompt !== 'move') return {line: typed, hint: ''};
  const line = asciiForms(typed);
  const verdict = moveVerdict(line, whole);
  if (verdict === 'pass') return {line, hint: ''};
  return {line: null, hint: word(verdict === 'refuse' ? 'moveHint' : 'longLineHint')};
}

// The hint for the input's end (Ctrl-D or Ctrl-Z on an empty line) at `prompt`, or '' where
// no prompt waits and the end is the console's own.
export function endOfInputHint(prompt) {
  return prompt === 'move' || prompt === 'finish' ? word('endKeyHint') : '';
}

// The hint for Ctrl-C at `prompt`, or '' where no prompt waits and it interrupts the program,
// as on a console.
export function interruptHint(prompt) {
  return prompt === 'move' || prompt === 'finish' ? word('interruptHint') : '';
}

// The words for a line or key kept back (`line` '' for a key): the hint, after the line
// quoted short.
export function keptBackWords({hint, line}) {
  return line.trim() === '' ? hint : word('keptBack', shortQuote(line), hint);
}
