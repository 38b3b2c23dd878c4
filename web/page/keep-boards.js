// Each board the program draws kept beside the kept game (kept-boards.js), with the lines it
// had been handed by then, in the tab's storage and the browser's: a page opening on that game
// again shows it at once.
import {keepBoard} from './kept-boards.js';
import {lastBoardText} from './program-text.js';
import {linesToKeep} from './replay-record.js';

export function keepBoards(runner) {
  runner.events.addEventListener('waiting', (event) => {
    const text = lastBoardText(event.detail.said);
    const lines = text && linesToKeep(runner.record());
    if (!lines) return;
    keepBoard('sessionStorage', lines, text);
    keepBoard('localStorage', lines, text);
  });
}
