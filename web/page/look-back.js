// 「終わった対局」: the finished games kept in the browser (finished-store.js), listed newest
// first with their date and moves, in a dialog of the page's own; any of them stepped through
// move by move — first, back, forward, last — by its buttons, by keys (the arrows, Home and
// End) and by a swipe across the board, and shared (share.js). The board shown at each step
// is the one the program drew then (look-back-board.js), and each step is read out. The step
// buttons are never disabled (aria-disabled at either end), so that the focus stays on them.
import {finishedGames} from './finished-store.js';
import {lookBackKey, nextStep, swipeAction} from './finished-games.js';
import {makeLookBackBoard} from './look-back-board.js';
import {shownLanguage, word} from './words.js';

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

// A swipe across `element` (a finger or a pen) told to `go` as a step's action.
function onSwipe(element, go) {
  let from = null;
  element.addEventListener('pointerdown', (event) => {
    from = {x: event.clientX, y: event.clientY};
  });
  element.addEventListener('pointerup', (event) => {
    if (!from) return;
    const action = swipeAction(event.clientX - from.x, event.clientY - from.y);
    from = null;
    if (action) go(action);
  });
  element.addEventListener('pointercancel', () => {
    from = null;
  });
}

// The steps of a game chosen: its buttons (aria-disabled at either end), keys and swipes.
// Gives showGame(game).
function setUpSteps(board) {
  const gamePart = document.getElementById('look-back-game');
  const stepText = document.getElementById('look-back-step');
  const buttons = [...document.querySelectorAll('#look-back-steps button')];
  let game = null;
  let step = 0;

  function show(at) {
    const shown = board.show(game, at);
    step = shown.step;
    stepText.textContent = shown.said;
    for (const button of buttons) {
      const to = nextStep(button.dataset.step, step, game.moves.length);
      button.setAttribute('aria-disabled', String(to === step));
    }
  }

  function go(action) {
    const to = game && nextStep(action, step, game.moves.length);
    if (to !== null && to !== step) show(to);
  }

  for (const button of buttons) button.addEventListener('click', () => go(button.dataset.step));
  gamePart.addEventListener('keydown', (event) => {
    const action = game && lookBackKey(event);
    if (!action) return;
    event.preventDefault();
    go(action);
  });
  onSwipe(board.table, go);
  return function showGame(chosen) {
    game = chosen;
    board.listMoves(game);
    show(0);
  };
}

// Wires the dialog; `share(moves)` opens the share dialog for a game.
export function setUpLookBack({share}) {
  const dialog = document.getElementById('look-back');
  const opener = document.getElementById('look-back-open');
  const listPart = document.getElementById('look-back-games');
  const list = document.getElementById('look-back-list');
  const gamePart = document.getElementById('look-back-game');
  const closeButton = document.getElementById('look-back-close');
  const showSteps = setUpSteps(makeLookBackBoard());
  let games = [];
  let game = null;
  let returnTo = null;

  function showList(focusGame = 0) {
    games = finishedGames();
    game = null;
    list.replaceChildren(...games.map(gameItem));
    document.getElementById('look-back-none').hidden = games.length > 0;
    gamePart.hidden = true;
    listPart.hidden = false;
    (list.querySelector(`[data-game="${focusGame}"]`) || closeButton).focus();
  }

  opener.addEventListener('click', () => {
    const focused = document.activeElement;
    returnTo = focused && focused !== document.body ? focused : opener;
    dialog.showModal();
    showList();
  });
  list.addEventListener('click', (event) => {
    const button = event.target.closest('button[data-game]');
    if (!button) return;
    game = games[Number(button.dataset.game)];
    listPart.hidden = true;
    gamePart.hidden = false;
    showSteps(game);
    document.querySelector('#look-back-steps [data-step="forward"]').focus();
  });
  document.getElementById('look-back-to-list').addEventListener('click', () => {
    showList(Math.max(0, games.indexOf(game)));
  });
  document.getElementById('look-back-share').addEventListener('click', () => {
    if (game) share(game.moves);
  });
  closeButton.addEventListener('click', () => dialog.close());
  dialog.addEventListener('close', () => {
    const target = returnTo && returnTo.isConnected ? returnTo : opener;
    returnTo = null;
    target.focus({preventScroll: true});
  });
}
