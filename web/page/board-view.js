// The board view: the latest board the program drew, as a board of 40 squares at a fixed
// place, the turn and the prompt on a status line under it. Everything shown is read from
// what the program wrote and from its waiting (program-text.js); the squares are one WAI-ARIA
// grid, each named by its row, column and state ("2行3列 ●"), aria-disabled while no move
// waits. A tap or click on a square, or the arrow keys and Enter on the grid, enters the
// square's number as a line; at the finish prompt two buttons answer. A square is taken only
// while a move prompt waits, once per prompt; a second tap on the square just taken, within a
// double tap's time, is the same tap and goes nowhere (it would land on the next player's
// prompt). What the program said is read out through one polite live region, in words; a
// tapped square the program refuses is felt too (haptics.js).
import {
  boardAfterWait,
  gridKeyAction,
  isSecondTap,
  newBoardState,
  promptView,
  squareLabel,
} from './board-state.js';
import {kColumns, kEmpty, kRows} from './program-text.js';
import {refusalVibration, vibrate} from './haptics.js';
import {kAnswerHint} from './slips.js';

export function setUpBoardView(runner, transcript) {
  const grid = document.getElementById('board');
  const turnText = document.getElementById('turn');
  const promptText = document.getElementById('prompt-text');
  const typedText = document.getElementById('typed');
  const hintText = document.getElementById('hint');
  const answers = document.getElementById('answers');
  const announcer = document.getElementById('announce');
  const squares = []; // squares[row][column], both from 0
  let state = newBoardState();
  let chosen = {row: 0, column: 0}; // the square the arrow keys are on
  let lastTap = null; // the tap that entered a move: {number, time}
  let wordsOf = null; // the prompt whose words the status line holds
  let tapped = false; // the line the program reads now was a square tapped or clicked
  const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');

  // The program's own labels as the grid's headers: "-1" to "-8" over the columns, "1-" to
  // "5-" beside the rows, each named as the squares name their row and column. The corner
  // has no cell: the header row's cells start at the second column.
  const headerRow = document.createElement('div');
  headerRow.setAttribute('role', 'row');
  headerRow.setAttribute('aria-rowindex', '1');
  headerRow.className = 'board-row board-labels';
  for (let c = 0; c < kColumns; c++) {
    headerRow.appendChild(boardLabel('columnheader', `-${c + 1}`, `${c + 1}列`, c + 2));
  }
  grid.appendChild(headerRow);
  for (let r = 0; r < kRows; r++) {
    const row = document.createElement('div');
    row.setAttribute('role', 'row');
    row.setAttribute('aria-rowindex', String(r + 2));
    row.className = 'board-row';
    row.appendChild(boardLabel('rowheader', `${r + 1}-`, `${r + 1}行`, 1));
    squares.push([]);
    for (let c = 0; c < kColumns; c++) {
      const square = document.createElement('div');
      square.setAttribute('role', 'gridcell');
      square.setAttribute('aria-colindex', String(c + 2));
      square.className = 'square';
      square.tabIndex = r === 0 && c === 0 ? 0 : -1;
      square.dataset.number = `${r + 1}${c + 1}`;
      row.appendChild(square);
      squares[r].push(square);
    }
    grid.appendChild(row);
  }

  function drawBoard(next) {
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

  // Whose turn it is, large, the stone that moves next drawn as on the board (its glyph
  // stays in the text, for screen readers and copying); or other words, with no stone.
  function showTurn({words, turn}) {
    if (!turn) {
      turnText.textContent = words;
      return;
    }
    const stone = document.createElement('span');
    stone.className = 'turn-stone';
    stone.dataset.player = turn.player;
    stone.textContent = turn.player;
    turnText.replaceChildren(`${turn.move}手目：`, stone, ' の番です');
  }

  function announce(text) {
    if (text === '') return;
    announcer.textContent = '';
    requestAnimationFrame(() => {
      announcer.textContent = text;
    });
  }

  function showPrompt(prompt) {
    const shown = promptView(prompt);
    document.body.dataset.prompt = prompt || 'none';
    answers.hidden = !shown.answers;
    grid.setAttribute('aria-disabled', String(!shown.moves));
    // Between two prompts the words are hidden, not taken away, so that the turn beside
    // them stays where it is.
    if (shown.words && wordsOf !== prompt) {
      promptText.replaceChildren(...shown.words.map(wordsNode));
      wordsOf = prompt;
    }
    promptText.style.visibility = shown.words ? 'visible' : 'hidden';
    const terminal = transcript.terminal();
    if (terminal && terminal.textarea) {
      terminal.textarea.setAttribute('inputmode', shown.inputMode);
      terminal.textarea.setAttribute('aria-label', shown.inputLabel);
    }
  }

  function showTyped(text, hint) {
    typedText.textContent = text;
    hintText.textContent = hint;
  }

  // Enters a line at the prompt it is for; the prompt is gone until the program waits again.
  function enter(prompt, line) {
    if (runner.promptWaiting() !== prompt || !runner.enterLine(line)) return false;
    showPrompt(null);
    showTyped('', '');
    return true;
  }

  // A square chosen: its number entered at a move prompt; at the finish prompt, a word on
  // how to answer.
  function choose(square) {
    if (runner.promptWaiting() === 'finish') {
      showTyped('', kAnswerHint);
      announce(kAnswerHint);
      return false;
    }
    return enter('move', square.dataset.number);
  }

  function moveChoice({row, column}) {
    chosen = {row, column};
    for (const line of squares) for (const square of line) square.tabIndex = -1;
    const square = squares[row][column];
    square.tabIndex = 0;
    square.focus();
  }

  function onGridKey(event) {
    const canChoose = typedText.textContent === '' && runner.isActive();
    const action = gridKeyAction(event, chosen, canChoose);
    if (!action) return; // digits and the rest: the page's keys (keys.js)
    if (action.moveTo) moveChoice(action.moveTo);
    if (action.choose) choose(squares[chosen.row][chosen.column]);
    event.preventDefault();
    event.stopPropagation();
  }

  // A pointer on a square takes no focus (nor brings up a phone's keyboard).
  grid.addEventListener('pointerdown', (event) => {
    if (event.target.closest('.square')) event.preventDefault();
  });
  grid.addEventListener('click', (event) => {
    const square = event.target.closest('.square');
    if (!square) return;
    const number = square.dataset.number;
    if (isSecondTap(lastTap, number, event.timeStamp)) return;
    if (choose(square)) {
      lastTap = {number, time: event.timeStamp};
      tapped = true;
    }
  });
  grid.addEventListener('focusin', (event) => {
    const square = event.target.closest('.square');
    if (!square) return;
    const number = square.dataset.number;
    chosen = {row: Number(number[0]) - 1, column: Number(number[1]) - 1};
  });
  grid.addEventListener('keydown', onGridKey);

  runner.events.addEventListener('start', () => {
    state = newBoardState();
    lastTap = null;
    tapped = false;
    drawBoard(null);
    markLast(null);
    showTurn({words: ''});
    showPrompt(null);
    showTyped('', '');
  });
  runner.events.addEventListener('waiting', (event) => {
    const shown = boardAfterWait(state, event.detail);
    state = shown.state;
    if (shown.board) drawBoard(shown.board);
    if (shown.mark !== undefined) markLast(shown.mark);
    if (shown.turn) showTurn(shown.turn);
    showPrompt(event.detail.prompt);
    if (shown.hint) showTyped('', shown.hint);
    vibrate(
      refusalVibration({tapped, said: event.detail.said, reducedMotion: reducedMotion.matches}),
    );
    tapped = false;
    announce(shown.announce);
  });
  runner.events.addEventListener('busy', () => showPrompt(null));
  runner.events.addEventListener('end', () => {
    showPrompt(null);
    showTyped('', '');
  });

  return {enter, showPrompt, showTyped, typed: () => typedText.textContent, announce};
}

// Text, or for {touch, mouse} the words for each kind of device, one of them shown.
function wordsNode(words) {
  if (typeof words === 'string') return document.createTextNode(words);
  const both = document.createDocumentFragment();
  for (const kind of ['touch', 'mouse']) {
    const span = document.createElement('span');
    span.className = `on-${kind}`;
    span.textContent = words[kind];
    both.appendChild(span);
  }
  return both;
}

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
