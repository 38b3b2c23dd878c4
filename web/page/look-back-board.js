// The board looked back on (look-back.js): a table of the board as the program drew it at
// one step of a finished game, its labels the program's own ("-1" over the columns, "1-"
// beside the rows), each stone carrying its move's number; each cell names its square, its
// state and its move for a screen reader (the drawing is hidden from it), the last move
// outlined, and the list of the game's moves marks the step shown.
import {gameAtStep} from './finished-games.js';
import {squareLabel} from './board-state.js';
import {kColumns, kRows} from './program-text.js';
import {word} from './words.js';

// The column labels over the board, the row labels beside it; gives the cells,
// cells[row][column], each {cell, stone, label}.
function makeCells(table) {
  const head = table.createTHead().insertRow();
  head.appendChild(document.createElement('td'));
  for (let c = 0; c < kColumns; c++) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = `-${c + 1}`;
    head.appendChild(th);
  }
  const body = table.createTBody();
  const cells = [];
  for (let r = 0; r < kRows; r++) {
    const row = body.insertRow();
    const th = document.createElement('th');
    th.scope = 'row';
    th.textContent = `${r + 1}-`;
    row.appendChild(th);
    cells.push([]);
    for (let c = 0; c < kColumns; c++) {
      const cell = row.insertCell();
      cell.className = 'look-square';
      const stone = document.createElement('span');
      stone.className = 'look-stone';
      stone.setAttribute('aria-hidden', 'true');
      const label = document.createElement('span');
      label.className = 'visually-hidden';
      cell.append(stone, label);
      cells[r].push({cell, stone, label});
    }
  }
  return cells;
}

// Where a step stands, in words: 「4手中 2手目」, or the first board's.
function stepWords(step, count) {
  return step === 0 ? word('lookBackStart', count) : word('lookBackAt', step, count);
}

// Gives show(game, step), which draws `game` at `step` and gives the step shown (kept within
// the game) and the words read out for it.
export function makeLookBackBoard() {
  const table = document.getElementById('look-back-board');
  const caption = document.getElementById('look-back-caption');
  const moveList = document.getElementById('look-back-moves');
  const cells = makeCells(table);

  function drawCells(seen) {
    for (let r = 0; r < kRows; r++) {
      for (let c = 0; c < kColumns; c++) {
        const square = `${r + 1}${c + 1}`;
        const state = seen.board[r][c];
        const move = seen.numbers[square];
        const {cell, stone, label} = cells[r][c];
        cell.dataset.state = state;
        stone.textContent = move ? String(move) : '';
        const name = squareLabel(r, c, state);
        label.textContent = move ? word('lookBackSquare', name, move) : name;
        if (seen.move && seen.move.square === square) cell.dataset.last = '';
        else delete cell.dataset.last;
      }
    }
  }

  // The game's moves listed, once a game is chosen.
  function listMoves(game) {
    moveList.replaceChildren(
      ...game.moves.map((m) => {
        const item = document.createElement('li');
        item.textContent = word('lookBackMove', m.move, m.player, m.square);
        return item;
      }),
    );
  }

  return {
    table,
    listMoves,
    show(game, step) {
      const seen = gameAtStep(game, step);
      drawCells(seen);
      const where = stepWords(seen.step, game.moves.length);
      caption.textContent = word('lookBackCaption', where);
      moveList.querySelectorAll('li').forEach((item, i) => {
        if (i === seen.step - 1) item.setAttribute('aria-current', 'step');
        else item.removeAttribute('aria-current');
      });
      const {move} = seen;
      const said = move ? word('lookBackSaid', where, move.player, move.square) : where;
      return {step: seen.step, said};
    },
  };
}
