// ---- The board for touch and screen readers ---------------------------------------------
//
// The program draws its board as text; the page finds the latest one in the terminal's
// buffer (its bottom frame, and the eleven lines above it) and lays a grid of 40 squares
// over it: a WAI-ARIA grid, each square named by its row, column and what is on it, in step
// with the board drawn. While the program waits at a move prompt, tapping or clicking a
// square, or choosing it with the arrow keys and Enter, enters its number as if typed and
// ended with Enter: the echo, the program's answer and its refusal are the same as for
// typing. At the finish prompt two buttons answer. Which prompt waits is read from the line
// the cursor stands on when the program waits for input. What the program says (the turn,
// the prompt, a refusal, the error report) is read out through a polite live region.
const kRows = 5;
const kSquares = 8;
const kMovePrompt = 'どこに置きますか';
const kFinishPrompt = '終了しますか';
const kBars = '│┌┬┐├┼┤└┴┘';
const kStates = {'●': '●', '○': '○', '・': '置けない'};

const boardElement = document.getElementById('board');
const answers = document.getElementById('answers');
const announcer = document.getElementById('announce');
const squares = [];  // squares[row][column], both from 0
let prompt = null;   // 'move', 'finish' or null: what the program waits for
let chosen = {row: 0, column: 0};  // the square the arrow keys are on

function makeGrid() {
  for (let r = 0; r < kRows; r++) {
    const row = document.createElement('div');
    row.setAttribute('role', 'row');
    squares.push([]);
    for (let c = 0; c < kSquares; c++) {
      const square = document.createElement('div');
      square.setAttribute('role', 'gridcell');
      square.className = 'square';
      square.tabIndex = r === 0 && c === 0 ? 0 : -1;
      square.dataset.number = `${r + 1}${c + 1}`;
      row.appendChild(square);
      squares[r].push(square);
    }
    boardElement.appendChild(row);
  }
}

// The latest board in the terminal's buffer: the buffer line of each row of squares and the
// columns of the bars, or null when no whole board is there.
function findBoard() {
  const buffer = terminal.buffer.active;
  for (let y = buffer.length - 1; y >= 11; y--) {
    const text = buffer.getLine(y).translateToString(true);
    if (!text.startsWith('　　└')) continue;
    const top = y - 11;
    const frame = buffer.getLine(top + 1);
    const bars = [];
    for (let x = 0; x < frame.length; x++) {
      const text = frame.getCell(x).getChars();
      if (text !== '' && kBars.includes(text)) bars.push(x);
    }
    if (bars.length !== kSquares + 1) return null;
    const rows = [];
    for (let r = 0; r < kRows; r++) rows.push(top + 2 + 2 * r);
    return {rows, bars};
  }
  return null;
}

// What stands between two bars of a row: the first character drawn there.
function squareText(line, from, to) {
  for (let x = from + 1; x < to; x++) {
    const text = line.getCell(x).getChars();
    if (text !== '' && text !== ' ') return text;
  }
  return '　';
}

// Places the squares over the board drawn and names them; with no board, they are hidden.
function updateBoard() {
  if (!terminal.element) return;  // not open yet
  const board = findBoard();
  boardElement.hidden = board === null;
  if (board === null) return;
  const buffer = terminal.buffer.active;
  const screen = terminal.element.querySelector('.xterm-screen');
  const cellWidth = screen.offsetWidth / terminal.cols;
  const cellHeight = screen.offsetHeight / terminal.rows;
  boardElement.style.left = `${screen.offsetLeft + terminal.element.offsetLeft}px`;
  boardElement.style.top = `${screen.offsetTop + terminal.element.offsetTop}px`;
  for (let r = 0; r < kRows; r++) {
    const y = board.rows[r];
    const line = buffer.getLine(y);
    const shownRow = y - buffer.viewportY;
    for (let c = 0; c < kSquares; c++) {
      const square = squares[r][c];
      const text = squareText(line, board.bars[c], board.bars[c + 1]);
      const state = kStates[text] || '空き';
      square.setAttribute('aria-label', `${r + 1}行${c + 1}列 ${state}`);
      square.dataset.state = state;
      square.style.left = `${(board.bars[c] + 0.5) * cellWidth}px`;
      square.style.width = `${(board.bars[c + 1] - board.bars[c]) * cellWidth}px`;
      square.style.top = `${(shownRow - 0.5) * cellHeight}px`;
      square.style.height = `${2 * cellHeight}px`;
      square.classList.toggle('out-of-view', shownRow < 0 || shownRow >= terminal.rows);
    }
  }
}

// The squares are placed in the next frame, once the terminal has drawn the board: reading
// the layout while the program runs (the terminal may take its output at once after a key)
// would cost the program's time.
let boardUpdateScheduled = false;
function scheduleBoardUpdate() {
  if (boardUpdateScheduled) return;
  boardUpdateScheduled = true;
  requestAnimationFrame(() => {
    boardUpdateScheduled = false;
    updateBoard();
  });
}

function announce(text) {
  announcer.textContent = '';
  if (text !== '') requestAnimationFrame(() => { announcer.textContent = text; });
}

// The words of what the program said, without the board's drawing.
function spokenText(said) {
  return said.split(/\r?\n/).map((line) => line.trim())
    .filter((line) => line !== '' && ![...kBars, '─'].some((bar) => line.includes(bar)) &&
            !line.startsWith('-1'))
    .join('\n');
}

function setPrompt(next) {
  prompt = next;
  document.body.dataset.prompt = next || 'none';
  answers.hidden = next !== 'finish';
  boardElement.setAttribute('aria-disabled', String(next !== 'move'));
  if (terminal.textarea) {
    terminal.textarea.setAttribute('inputmode', next === 'move' ? 'numeric' : 'text');
  }
}

function promptAtCursor() {
  const buffer = terminal.buffer.active;
  const line = buffer.getLine(buffer.baseY + buffer.cursorY);
  const text = line ? line.translateToString(true) : '';
  if (text.includes(kMovePrompt)) return 'move';
  if (text.includes(kFinishPrompt)) return 'finish';
  return null;
}

function choose(square) {
  if (prompt !== 'move') return;
  if (enterLine(square.dataset.number)) setPrompt(null);
}

function answer(text) {
  if (prompt !== 'finish') return;
  if (enterLine(text)) setPrompt(null);
}

function moveChoice(row, column) {
  chosen = {row: Math.max(0, Math.min(kRows - 1, row)),
            column: Math.max(0, Math.min(kSquares - 1, column))};
  for (const line of squares) for (const square of line) square.tabIndex = -1;
  const square = squares[chosen.row][chosen.column];
  square.tabIndex = 0;
  square.focus();
}

function onBoardKey(event) {
  const moves = {ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1]};
  if (moves[event.key]) {
    moveChoice(chosen.row + moves[event.key][0], chosen.column + moves[event.key][1]);
  } else if (event.key === 'Home') {
    moveChoice(chosen.row, 0);
  } else if (event.key === 'End') {
    moveChoice(chosen.row, kSquares - 1);
  } else if (event.key === 'Enter' || event.key === ' ') {
    choose(squares[chosen.row][chosen.column]);
  } else {
    return;
  }
  event.preventDefault();
}

function setUpBoard() {
  makeGrid();
  // A pointer on a square takes no focus from the terminal (nor brings up a phone's keyboard).
  boardElement.addEventListener('pointerdown', (event) => {
    if (event.target.closest('.square')) event.preventDefault();
  });
  boardElement.addEventListener('click', (event) => {
    const square = event.target.closest('.square');
    if (square) choose(square);
  });
  boardElement.addEventListener('focusin', (event) => {
    const square = event.target.closest('.square');
    if (square) {
      const number = square.dataset.number;
      chosen = {row: Number(number[0]) - 1, column: Number(number[1]) - 1};
    }
  });
  boardElement.addEventListener('keydown', onBoardKey);
  document.getElementById('answer-yes').addEventListener('click', () => answer('y'));
  document.getElementById('answer-no').addEventListener('click', () => answer('n'));

  runEvents.addEventListener('start', () => {
    setPrompt(null);
    updateBoard();
  });
  runEvents.addEventListener('waiting', (event) => {
    setPrompt(promptAtCursor());
    scheduleBoardUpdate();
    announce(spokenText(event.detail.said));
  });
  runEvents.addEventListener('end', (event) => {
    setPrompt(null);
    scheduleBoardUpdate();
    const said = spokenText(event.detail.said);
    announce([said, noticeText.textContent].filter((t) => t !== '').join('\n'));
  });
  terminal.onScroll(scheduleBoardUpdate);
  terminal.onResize(scheduleBoardUpdate);
}
