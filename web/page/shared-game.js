// A game shared by its address: the moves in the page address's fragment ("#moves=23,45"),
// each a square as the program names it (its row's digit, then its column's). Reading a
// fragment decides nothing about the game: a square the program refuses, or more moves than
// a game has, is found by playing them through the program (sharedOutcome reads what it
// said). Nothing read from an address is run; what is quoted back is cut short.
import {kColumns, kRows} from './program-text.js';
import {word} from './words.js';
import {shortQuote} from './short-text.js';

const kPrefix = '#moves=';
const kLongest = 400; // characters of a fragment worth reading; more is a huge one

// The moves a fragment shares: null for a fragment that shares none (another fragment, or
// none); {moves: ['23', ...]}; or {error, text} for a bad one: 'huge' (too long to read),
// 'empty' (no move), 'letters' (a move that is no number; `text` is it) or 'range' (a
// number that names no square of the board).
export function readSharedMoves(hash) {
  if (typeof hash !== 'string' || !hash.startsWith(kPrefix)) return null;
  if (hash.length > kLongest) return {error: 'huge'};
  let value;
  try {
    value = decodeURIComponent(hash.slice(kPrefix.length));
  } catch (e) {
    return {error: 'letters', text: hash.slice(kPrefix.length)};
  }
  const moves = value.split(',').map((move) => move.trim());
  if (moves.length === 1 && moves[0] === '') return {error: 'empty'};
  for (const move of moves) {
    if (!/^[0-9]+$/.test(move)) return {error: 'letters', text: move};
    if (!isSquare(move)) return {error: 'range', text: move};
  }
  return {moves};
}

// Whether `move` names a square of the board: two digits, a row and a column.
function isSquare(move) {
  if (move.length !== 2) return false;
  const [row, column] = [Number(move[0]), Number(move[1])];
  return row >= 1 && row <= kRows && column >= 1 && column <= kColumns;
}

// The fragment that shares `squares` (['23', '45']).
export function sharedFragment(squares) {
  return `${kPrefix}${squares.join(',')}`;
}

// The page's address `href` sharing `squares`, any fragment it had replaced.
export function sharedAddress(href, squares) {
  const hash = href.indexOf('#');
  return (hash < 0 ? href : href.slice(0, hash)) + sharedFragment(squares);
}

// The moves as text, one line a move: 「1 ● 23」.
export function movesAsText(moves) {
  return moves.map(({move, player, square}) => `${move} ${player} ${square}`).join('\n');
}

// The lines to hand the program for `squares`, each as typed and ended with Enter.
export function sharedLines(squares) {
  return squares.map((square) => `${square}\r`);
}

// Whether the program played the shared `squares`, from what it did with them in a fresh
// run: `listed` the moves of the game under way after them ([{move, square}], move-list.js),
// `turns` the turns it announced (replay-record.js). {ok: true}, or {error: 'too-many',
// move} where the game was over before the move `move`, or {error: 'refused', move, square}
// for the first move it did not play.
export function sharedOutcome(squares, listed, turns) {
  const finish = turns.find((turn) => turn.finish);
  if (finish && squares.length > finish.move) return {error: 'too-many', move: finish.move + 1};
  for (let i = 0; i < squares.length; i++) {
    const move = listed[i];
    if (!move || move.square !== squares[i] || move.move !== i + 1) {
      return {error: 'refused', move: i + 1, square: squares[i]};
    }
  }
  return {ok: true};
}

// Why the shared moves cannot be opened, in words: `trouble` is what readSharedMoves or
// sharedOutcome found.
export function troubleWords(trouble) {
  switch (trouble.error) {
    case 'letters':
      return word('badLetters', shortQuote(trouble.text));
    case 'range':
      return word('badRange', shortQuote(trouble.text));
    case 'empty':
      return word('badEmpty');
    case 'refused':
      return word('badRefused', trouble.move, trouble.square);
    case 'too-many':
      return word('badTooMany', trouble.move);
    default:
      return word('badHuge');
  }
}
