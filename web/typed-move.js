// What a key typed in the board view adds to the move being typed there: only a square's
// number (row 1-5, column 1-8) or an answer ever reaches the program from that view, so a
// slip never ends the game. Full-width digits (an input method's) count as the digits they
// are; anything else is kept back with a word on why.
import {kColumns, kRows} from './program-text.js';

export const kTypeHint = 'マスの番号（例 23）を数字で入力してください。';
// Ctrl-D and Ctrl-Z end a console's input, and with it the game: not from the board.
export const kEndKeyHint = 'Ctrl-D と Ctrl-Z は盤では入力しません。ゲームは続きます。';

// An ASCII digit for a digit typed either width, or null.
export function digitOf(key) {
  const ascii = key.length === 1 ? key.normalize('NFKC') : '';
  return /^[0-9]$/.test(ascii) ? ascii : null;
}

// The text typed so far with one more key: {text, hint}. A third digit or a digit that no
// square starts with is not taken.
export function typeKey(text, key) {
  if (key === 'Backspace') return {text: text.slice(0, -1), hint: ''};
  const digit = digitOf(key);
  if (digit === null) return {text, hint: kTypeHint};
  const next = text + digit;
  if (!isSquarePrefix(next)) return {text, hint: kTypeHint};
  return {text: next, hint: ''};
}

function isSquarePrefix(text) {
  const row = Number(text[0]);
  if (text.length === 1) return row >= 1 && row <= kRows;
  const column = Number(text[1]);
  return text.length === 2 && row >= 1 && row <= kRows && column >= 1 && column <= kColumns;
}

// The square's number once the text names one, else null.
export function typedSquare(text) {
  return text.length === 2 && isSquarePrefix(text) ? text : null;
}

// "y" or "n" for a key that answers the finish prompt, else null.
export function answerOf(key) {
  const letter = key.length === 1 ? key.normalize('NFKC').toLowerCase() : '';
  return letter === 'y' || letter === 'n' ? letter : null;
}
