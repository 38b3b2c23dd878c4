// What a key typed in the board view adds to the move or answer being typed there: only a
// square's number (row 1-5, column 1-8) is typed at a move prompt, and only y or n at the
// finish prompt, each then entered with Enter, as in the terminal. Full-width digits (an
// input method's) count as the digits they are (slips.js, the rule both views share);
// anything else is kept back with a word on why.
import {kColumns, kRows} from './program-text.js';
import {answerOf, digitOf} from './slips.js';
import {word} from './words.js';

// The text typed so far with one more key: {text, hint}. A third digit or a digit that no
// square starts with is not taken.
export function typeKey(text, key) {
  if (key === 'Backspace') return {text: text.slice(0, -1), hint: ''};
  const digit = digitOf(key);
  if (digit === null) return {text, hint: word('moveHint')};
  const next = text + digit;
  if (!isSquarePrefix(next)) return {text, hint: word('moveHint')};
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

// The answer typed so far at the finish prompt with one more key: {text, hint}; a letter
// y or n stands for the answer, replacing one typed before.
export function typeAnswer(text, key) {
  if (key === 'Backspace') return {text: '', hint: ''};
  const answer = answerOf(key); // no key's name is a y or an n
  return answer ? {text: answer, hint: ''} : {text, hint: word('answerHint')};
}
