// The board view's squares, as the page's HTML holds them (board-markup.js made them), and a
// board drawn on them: each square's state (its look, through the style sheet) and its name.
import {kColumns, kEmpty, kRows} from './program-text.js';
import {squareLabel} from './board-state.js';

// squares[row][column], both from 0, of the grid `grid`.
export function findSquares(grid) {
  const squares = [];
  for (let r = 0; r < kRows; r++) {
    squares.push([]);
    for (let c = 0; c < kColumns; c++) {
      squares[r].push(grid.querySelector(`[data-number="${r + 1}${c + 1}"]`));
    }
  }
  return squares;
}

// `board` (kRows x kColumns states, or null for an empty board) drawn on `squares`.
export function drawSquares(squares, board) {
  for (let r = 0; r < kRows; r++) {
    for (let c = 0; c < kColumns; c++) {
      const state = board ? board[r][c] : kEmpty;
      const square = squares[r][c];
      if (square.dataset.state === state) continue;
      square.dataset.state = state;
      square.setAttribute('aria-label', squareLabel(r, c, state));
    }
  }
}
