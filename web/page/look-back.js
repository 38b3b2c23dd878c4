// 「終わった対局」: the finished games kept in the browser (finished-store.js), listed newest
// first with their date and moves, in a dialog of the page's own; any of them stepped through
// move by move — first, back, forward, last — by its buttons, by keys (the arrows, Home and
// End) and by a swipe across the board, and shared (share.js). The board shown at each step
// is the one the program drew then, its stones numbered by their move; each cell names its
// square, its state and its move for a screen reader, and each step is read out. The step
// buttons are never disabled (aria-disabled at either end), so that the focus stays on them.
import {finishedGames} from './finished-store.js';
import {gameAtStep, lookBackKey, nextStep, swipeAction} from './finished-games.js';
import {kColumns, kRows, squareName} from './program-text.js';
import {shownLanguage, word} from './words.js';

const kSteps = {
  first: 'lookBackFirst',
  back: 'lookBackBack',
  forward: 'lookBackForward',
  last: 'lookBackLast',
};

function fillWords() {
  const words = {
    'look-back-open': 'lookBackOpen',
    'look-back-title': 'lookBackTitle',
    'look-back-close': 'lookBackClose',
    'look-back-none': 'lookBackNone',
    'look-back-to-list': 'lookBackList',
    'look-back-how-to': 'lookBackHowTo',
    'look-back-share': 'lookBackShare',
  };
  for (const [id, key] of Object.entries(words)) {
    document.getElementById(id).textContent = word(key);
  }
  for (const button of document.querySelectorAll('#look-back-steps button')) {
    button.textContent = word(kSteps[button.dataset.step]);
  }
}

// The board's table: column labels over it, row labels beside it, as the program labels
// them; gives the cells, cells[row][column].
function makeBoard(table) {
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

function dateWords(iso) {
  const date = new Date(iso);
  const language = shownLanguage();
  try {
    return date.toLocaleString(language, {dateStyle: 'medium', timeStyle: 'short'});
  } catch (e) {
    return date.toISOString().slice(0, 16).replace('T', ' ');
  }
}

function gameItem(game, index) {
  const item = document.createElement('li');
  const button = document.createElement('button');
  button.type = 'button';
  button.dataset.game = String(index);
  const title = document.createElement('span');
  title.className = 'look-back-date';
  title.textContent = word('lookBackGame', dateWords(game.date), game.moves.length);
  const moves = document.createElement('span');
  moves.className = 'look-back-moves';
  moves.textContent = game.moves.map((m) => `${m.player} ${m.square}`).join('　');
  button.append(title, moves);
  item.appendChild(button);
  return item;
}

// Wires the dialog; `share(moves)` opens the share dialog for a game.
export function setUpLookBack({share}) {
  fillWords();
  const dialog = document.getElementById('look-back');
  const opener = document.getElementById('look-back-open');
  const listPart = document.getElementById('look-back-games');
  const list = document.getElementById('look-back-list');
  const none = document.getElementById('look-back-none');
  const gamePart = document.getElementById('look-back-game');
  const table = document.getElementById('look-back-board');
  const caption = document.getElementById('look-back-caption');
  const stepText = document.getElementById('look-back-step');
  const moveList = document.getElementById('look-back-moves');
  const cells = makeBoard(table);
  let games = [];
  let game = null;
  let step = 0;
  let returnTo = null;

  function show(at) {
    const seen = gameAtStep(game, at);
    step = seen.step;
    for (let r = 0; r < kRows; r++) {
      for (let c = 0; c < kColumns; c++) {
        const state = seen.board[r][c];
        const move = seen.numbers[`${r + 1}${c + 1}`];
        const {cell, stone, label} = cells[r][c];
        cell.dataset.state = state;
        stone.textContent = move ? String(move) : '';
        label.textContent = word('lookBackSquare', squareName(r, c), state, move);
        if (seen.move && seen.move.square === `${r + 1}${c + 1}`) cell.dataset.last = '';
        else delete cell.dataset.last;
      }
    }
    const count = game.moves.length;
    const where = step === 0 ? word('lookBackStart', count) : word('lookBackAt', step, count);
    caption.textContent = `${word('lookBackBoard')}：${where}`;
    stepText.textContent = seen.move
      ? `${where}：${word('lookBackMove', seen.move.move, seen.move.player, seen.move.square)}`
      : where;
    for (const button of document.querySelectorAll('#look-back-steps button')) {
      const to = nextStep(button.dataset.step, step, count);
      button.setAttribute('aria-disabled', String(to === step));
    }
    moveList.querySelectorAll('li').forEach((item, i) => {
      if (i === step - 1) item.setAttribute('aria-current', 'step');
      else item.removeAttribute('aria-current');
    });
  }

  function go(action) {
    const to = nextStep(action, step, game.moves.length);
    if (to !== null && to !== step) show(to);
  }

  function showList() {
    games = finishedGames();
    game = null;
    list.replaceChildren(...games.map(gameItem));
    none.hidden = games.length > 0;
    gamePart.hidden = true;
    listPart.hidden = false;
  }

  function showGame(index) {
    game = games[index];
    moveList.replaceChildren(
      ...game.moves.map((m) => {
        const item = document.createElement('li');
        item.textContent = word('lookBackMove', m.move, m.player, m.square);
        return item;
      }),
    );
    listPart.hidden = true;
    gamePart.hidden = false;
    show(0);
    document.querySelector('#look-back-steps [data-step="forward"]').focus();
  }

  opener.addEventListener('click', () => {
    const focused = document.activeElement;
    returnTo = focused && focused !== document.body ? focused : opener;
    showList();
    dialog.showModal();
    (list.querySelector('button') || document.getElementById('look-back-close')).focus();
  });
  list.addEventListener('click', (event) => {
    const button = event.target.closest('button[data-game]');
    if (button) showGame(Number(button.dataset.game));
  });
  document.getElementById('look-back-steps').addEventListener('click', (event) => {
    const button = event.target.closest('button[data-step]');
    if (button && game) go(button.dataset.step);
  });
  gamePart.addEventListener('keydown', (event) => {
    const action = game && lookBackKey(event);
    if (!action) return;
    event.preventDefault();
    go(action);
  });
  let swipeFrom = null;
  table.addEventListener('pointerdown', (event) => {
    swipeFrom = {x: event.clientX, y: event.clientY};
  });
  table.addEventListener('pointerup', (event) => {
    if (!swipeFrom || !game) return;
    const action = swipeAction(event.clientX - swipeFrom.x, event.clientY - swipeFrom.y);
    swipeFrom = null;
    if (action) go(action);
  });
  table.addEventListener('pointercancel', () => {
    swipeFrom = null;
  });
  document.getElementById('look-back-to-list').addEventListener('click', () => {
    const shown = games.indexOf(game);
    showList();
    const button = list.querySelector(`[data-game="${shown}"]`);
    (button || document.getElementById('look-back-close')).focus();
  });
  document.getElementById('look-back-share').addEventListener('click', () => {
    if (game) share(game.moves);
  });
  document.getElementById('look-back-close').addEventListener('click', () => dialog.close());
  dialog.addEventListener('close', () => {
    const target = returnTo && returnTo.isConnected ? returnTo : opener;
    returnTo = null;
    target.focus({preventScroll: true});
  });
}
