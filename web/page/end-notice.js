// The notice at a run's end: how it ended in words (program-text.js's endWords, what was
// typed last cut short), the status in small print, read out once; the cursor stops
// blinking, and the restart button (「続きから遊ぶ」 where the game an error ended is offered,
// else 「もう一度始める」) takes the focus unless the player is elsewhere on purpose. A new run
// hides it again. The report itself stays in the transcript.
import {endWords} from './program-text.js';
import {shortQuote} from './short-text.js';
import {cursorShouldBlink} from './themes.js';

// `offersGame()` whether a game is offered to play on (game-controls.js).
export function setUpEndNotice({runner, transcript, offersGame}) {
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const noticeStatus = document.getElementById('notice-status');
  const restartButton = document.getElementById('restart');
  const announcer = document.getElementById('announce');

  function setCursorBlink(running) {
    const terminal = transcript.terminal();
    if (terminal) terminal.options.cursorBlink = cursorShouldBlink(running);
  }

  runner.events.addEventListener('start', () => {
    notice.hidden = true;
    document.body.dataset.state = 'running';
    setCursorBlink(true);
  });
  runner.events.addEventListener('end', (event) => {
    const {lastLine} = event.detail;
    const offered = offersGame();
    const words = endWords({
      ...event.detail,
      offered,
      lastLine: lastLine === null ? null : shortQuote(lastLine),
    });
    restartButton.textContent = offered ? '続きから遊ぶ' : 'もう一度始める';
    noticeText.textContent = words;
    noticeStatus.textContent = `（終了コード ${event.detail.status}）`;
    notice.hidden = false;
    document.body.dataset.state = 'ended';
    setCursorBlink(false);
    announcer.textContent = words;
    // The next input is the restart, unless the player is elsewhere on purpose.
    const focused = document.activeElement;
    if (!focused || focused === document.body || focused.closest('[hidden], #board')) {
      restartButton.focus({preventScroll: true});
    }
  });
}
