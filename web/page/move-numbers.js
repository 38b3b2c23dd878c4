// The move numbers on the board's stones during play, by a switch the browser remembers
// (settings.js), off until turned on: each stone of the game under way carries the number of
// the move that put it there, read from the moves the program drew (move-list.js). The
// number is drawn over the stone for the eye alone; the list of moves 「棋譜」 says the
// same in words.
import {stoneNumbers} from './move-list.js';
import {movesOfGame} from './replay-record.js';
import {setUpSwitch} from './settings.js';

export function setUpMoveNumbers(runner) {
  const board = document.getElementById('board');
  const button = document.getElementById('move-numbers');
  let on = false;

  function draw() {
    const record = runner.record();
    const numbers = on && record ? stoneNumbers(movesOfGame(record)) : {};
    for (const square of board.querySelectorAll('.square')) {
      const number = numbers[square.dataset.number];
      let shown = square.querySelector('.stone-number');
      if (!number) {
        if (shown) shown.remove();
        continue;
      }
      if (!shown) {
        shown = document.createElement('span');
        shown.className = 'stone-number';
        shown.setAttribute('aria-hidden', 'true');
        square.appendChild(shown);
      }
      shown.textContent = String(number);
    }
  }

  setUpSwitch(button, 'moveNumbers', (turnedOn) => {
    on = turnedOn;
    board.classList.toggle('numbered', on);
    draw();
  });
  for (const name of ['start', 'waiting']) runner.events.addEventListener(name, draw);
}
