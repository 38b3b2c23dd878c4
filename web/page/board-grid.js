// The board view's grid: 40 squares at a fixed place, one WAI-ARIA grid under the program's
// own labels, each square named by its row, column and state ("2行3列 ●") and numbered as
// the program numbers it (data-number "23"). One square at a time is the grid's tab stop
// (the square the arrow keys are on); the last stone placed is its current square.
import {squareLabel} from './board-state.js';
import {kColumns, kEmpty, kRows, squareNumber} from './program-text.js';

// A header cell of the grid: the program's label shown, hidden from assistive technology,
// and the row's or column's name read in its place.
function boardLabel(role, label, name, column) {
  const cell = document.createElement('div');
  cell.setAttribute('role', role);
  cell.setAttribute('aria-colindex', String(column));
  cell.setAttribute('aria-label', name);
  cell.className = 'board-label';
  const shown = document.createElement('span');
  shown.setAttribute('aria-hidden', 'true');
  shown.textContent = label;
  cell.appendChild(shown);
  return cell;
}

function gridRow(index) {
  const row = document.createElement('div');
  row.setAttribute('role', 'row');
  row.setAttribute('aria-rowindex', String(index));
  row.className = 'board-row';
  return row;
}

function square(r, c) {
  const square = document.createElement('div');
  square.setAttribute('role', 'gridcell');
  square.setAttribute('aria-colindex', String(c + 2));
  square.className = 'square';
  square.tabIndex = r === 0 && c === 0 ? 0 : -1;
  square.dataset.number = squareNumber(r, c);
  return square;
}

// The program's own labels as the grid's headers: "-1" to "-8" over the columns, "1-" to
// "5-" beside the rows, each named as the squares name their row and column. The corner
// has no cell: the header row's cells start at the second column. Returns the squares,
// squares[row][column], both from 0.
function buildGrid(grid) {
  const headerRow = gridRow(1);
  headerRow.className = 'board-row board-labels';
  for (let c = 0; c < kColumns; c++) {
    headerRow.appendChild(boardLabel('columnheader', `-${c + 1}`, `${c + 1}列`, c + 2));
  }
  grid.appendChild(headerRow);
  const squares = [];
  for (let r = 0; r < kRows; r++) {
    const row = gridRow(r + 2);
    row.appendChild(boardLabel('rowheader', `${r + 1}-`, `${r + 1}行`, 1));
    squares.push([]);
    for (let c = 0; c < kColumns; c++) {
      squares[r].push(row.appendChild(square(r, c)));
    }
    grid.appendChild(row);
  }
  return squares;
}

export function makeBoardGrid(grid) {
  const squares = buildGrid(grid);

  // A board read from the program (kRows x kColumns states), or null for an empty one.
  function draw(next) {
    for (let r = 0; r < kRows; r++) {
      for (let c = 0; c < kColumns; c++) {
        const squareState = next ? next[r][c] : kEmpty;
        const square = squares[r][c];
        if (square.dataset.state === squareState) continue;
        square.dataset.state = squareState;
        square.setAttribute('aria-label', squareLabel(r, c, squareState));
      }
    }
  }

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
