// The moves of the game under way under the board, 「棋譜」: each with its number, its stone
// (drawn as the board draws it, its glyph kept in the text for screen readers and copying)
// and its square as the program names it ("23"). The list is the record's (move-list.js),
// so that a game given back after a reload or an undo lists its moves again; it is drawn
// anew when a run starts and whenever the program waits.
import {movesOfGame} from './replay-record.js';
import {showWord} from './words-shown.js';

function moveItem({move, player, square}) {
  const item = document.createElement('li');
  // The number alone on screen (the heading says what it counts); read as 「1手目」, "Move 1".
  const number = document.createElement('span');
  number.className = 'move-number';
  const shown = document.createElement('span');
  shown.setAttribute('aria-hidden', 'true');
  shown.textContent = String(move);
  const counted = document.createElement('span');
  counted.className = 'visually-hidden';
  showWord(counted, 'moveNumber', move);
  number.append(shown, counted);
  const stone = document.createElement('span');
  stone.className = 'turn-stone';
  stone.dataset.player = player;
  stone.textContent = player;
  item.append(number, stone, square);
  return item;
}

export function setUpMoveList(runner) {
  const list = document.getElementById('move-list');
  const none = document.getElementById('no-moves');
  let shown = null;

  function show() {
    const record = runner.record();
    const moves = record ? movesOfGame(record) : [];
    const key = JSON.stringify(moves);
    if (key === shown) return;
    shown = key;
    list.replaceChildren(...moves.map(moveItem));
    none.hidden = moves.length > 0;
  }

  for (const name of ['start', 'waiting']) runner.events.addEventListener(name, show);
}
