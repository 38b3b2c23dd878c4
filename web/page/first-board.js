// The board before the program speaks: a script of its own right after the grid and the
// status line under it, run as the page is read, before the first frame. A new game's board is the page's own
// empty one (board-markup.js); a kept game's is the last board the program drew for it
// (kept-boards.js), drawn on the squares here. The grid stays marked as busy and taking no
// move, with its word under it, until the program waits at its first prompt (loading.js).
import {makeBoardGrid} from './board-grid.js';
import {keptBoards, openingBoard} from './kept-boards.js';
import {keptGames} from './kept-game.js';
import {word} from './words.js';

const board = openingBoard(keptGames(), keptBoards('sessionStorage'), keptBoards('localStorage'));
if (board) makeBoardGrid(document.getElementById('board')).draw(board);
document.getElementById('loading').textContent = word('loading');
