// The notice at a run's end: how it ended in words (program-text.js's endWords, what was
// typed last cut short), the status in small print, read out once; the cursor stops
// blinking, and the restart button (「続きから遊ぶ」 where the game an error ended is offered,
// else 「もう一度始める」) takes the focus unless the player is elsewhere on purpose. A new run
// hides it again. The report itself stays in the transcript. Its words are the page's, shown
// again in the other language when it changes (not read out again).
import {endWords} from './program-text.js';
import {shortQuote} from './short-text.js';
import {cursorShouldBlink} from './themes.js';
import {onLanguageChange, showWord} from './words-shown.js';

// `offersGame()` whether a game is offered to play on (game-controls.js).
export function setUpEndNotice({runner, transcript, offersGame}) {
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const noticeStatus = document.getElementById('notice-status');
  const restartButton = document.getElementById('restart');
  const announcer = document.getElementById('announce');
  let ended = null; // how the last run ended: the end event's detail, with `offered`

  // The notice's words for `ended`, in the page's language; gives the words.
  function showWords() {
    const {lastLine, offered} = ended;
    const words = endWords({
      ...ended,
      lastLine: lastLine === null ? null : shortQuote(lastLine),
    });
    showWord(restartButton, offered ? 'playOn' : 'startAgain');
    noticeText.textContent = words;
    showWord(noticeStatus, 'exitStatus', ended.status);
    return words;
  }

  function setCursorBlink(running) {
    const terminal = transcript.terminal();
    if (terminal) terminal.options.cursorBlink = cursorShouldBlink(running);
  }

  runner.events.addEventListener('start', () => {
    ended = null;
    notice.hidden = true;
    document.body.dataset.state = 'running';
    setCursorBlink(true);
  });
  runner.events.addEventListener('end', (event) => {
    ended = {...event.detail, offered: offersGame()};
    const words = showWords();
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
  onLanguageChange(() => {
    if (ended) showWords();
  });
}
