// The board view's grid: 40 squares at a fixed place, one WAI-ARIA grid under the program's
// own labels (made by the build into the page: board-markup.js), each square named by its
// row, column and state (「2行3列 ●」, in English "Row 2, column 3, ●": named anew in the
// page's language once found, and whenever it changes) and numbered as the program numbers
// it (data-number "23"). One square at a time is the grid's tab stop
// (the square the arrow keys are on); the last stone placed is its current square.
import {squareLabel} from './board-state.js';
import {kColumns, kEmpty, kRows, squareNumber} from './program-text.js';
import {onLanguageChange} from './words-shown.js';

// The squares of the grid as the page's HTML holds them (board-markup.js made them with the
// headers): squares[row][column], both from 0.
function findSquares(grid) {
  const squares = [];
  for (let r = 0; r < kRows; r++) {
    squares.push([]);
    for (let c = 0; c < kColumns; c++) {
      squares[r].push(grid.querySelector(`[data-number="${squareNumber(r, c)}"]`));
    }
  }
  return squares;
}

export function makeBoardGrid(grid) {
  const squares = findSquares(grid);

  // A board read from the program (kRows x kColumns states), or null for an empty one; with
  // `relabel`, every square named anew (in the page's language).
  function draw(next, relabel = false) {
    for (let r = 0; r < kRows; r++) {
      for (let c = 0; c < kColumns; c++) {
        const squareState = next ? next[r][c] : kEmpty;
        const square = squares[r][c];
        if (square.dataset.state === squareState && !relabel) continue;
        square.dataset.state = squareState;
        square.setAttribute('aria-label', squareLabel(r, c, squareState));
      }
    }
  }

  // The board as it is, its squares named in the language the page is in: the build named
  // them in Japanese.
  function relabel() {
    draw(
      squares.map((line) => line.map((square) => square.dataset.state || kEmpty)),
      true,
    );
  }
  relabel();
  onLanguageChange(relabel);

  // The last stone placed, marked on screen and as the grid's current square.
  function markLast(stone) {
    const marked = grid.querySelector('[aria-current]');
    const square = stone ? squares[stone.row][stone.column] : null;
    if (marked === square) return;
    if (marked) marked.removeAttribute('aria-current');
    if (square) square.setAttribute('aria-current', 'true');
  }

  // The square at {row, column} made the tab stop and focused.
  function focusSquare({row, column}) {
    for (const line of squares) for (const square of line) square.tabIndex = -1;
    const square = squares[row][column];
    square.tabIndex = 0;
    square.focus();
  }

  const squareAt = ({row, column}) => squares[row][column];

  return {draw, markLast, focusSquare, squareAt};
}
