// Opening a shared address ("#moves=23,45", shared-game.js): its moves are played through
// the program in a fresh run, as a kept game is given back, and the board and the moves
// listed are the program's. A tab that keeps a game of its own asks first, in a dialog of the
// page's own, and keeps its game unless the player chooses the shared one. A fragment that
// cannot be read, or moves the program does not play as shared (a square refused, more
// moves than a game has), is said in a notice, and a new game starts (where the tab has a
// game of its own and the fragment could not be read, that game goes on). The fragment is taken out
// of the address once read, so that a reload opens the tab's game; a fragment given later
// (the address changed in the same tab) is read the same way.
import {keepInTab, keptGames} from './kept-game.js';
import {movesMade, movesOfGame} from './replay-record.js';
import {readSharedMoves, sharedLines, sharedOutcome, troubleWords} from './shared-game.js';
import {onLanguageChange, showWord} from './words-shown.js';
import {word} from './words.js';

// The fragment taken out of the address, the page's history left as it was.
function forgetFragment() {
  try {
    history.replaceState(history.state, '', location.href.split('#')[0]);
  } catch (e) {
    // an address that cannot be rewritten (a sandboxed frame): it stays
  }
}

// The shared moves played, and what the program did with them checked: {play, refuse}.
//   play(squares)             plays them in a fresh run
//   refuse(trouble, ownGoesOn)  says why a shared game cannot be opened, and starts a new
//                             game unless the tab's own goes on
// `tell(words)` shows and reads out a notice, `words()` giving it in the page's language.
function setUpReplay(runner, tell) {
  let checking = null; // the squares being played, until the program has said what it did

  function play(squares) {
    checking = squares;
    if (runner.isActive()) runner.restart(sharedLines(squares), 'shared');
    else runner.start(sharedLines(squares), 'shared');
  }

  function refuse(trouble, ownGoesOn) {
    if (!ownGoesOn) {
      keepInTab([]);
      if (runner.isActive()) runner.restart([], 'new');
      else runner.start([], null);
    }
    tell(() => word(ownGoesOn ? 'badSharedKept' : 'badShared', troubleWords(trouble)));
  }

  // Whether the program played the shared moves, once it has waited after them, or once
  // the page kept one of them back from it (slips.js: a square at the finish prompt).
  function check() {
    const squares = checking;
    if (squares === null) return; // already checked
    checking = null;
    const record = runner.record();
    const outcome = sharedOutcome(squares, movesOfGame(record), record.turns);
    if (outcome.ok) tell(() => word('sharedOpened', squares.length));
    else refuse(outcome, false);
  }
  runner.events.addEventListener('waiting', (event) => {
    if (checking !== null && event.detail.restored === 'shared') check();
  });
  runner.events.addEventListener('hint', () => {
    if (checking !== null) queueMicrotask(check); // once the runner is done with the line
  });
  runner.events.addEventListener('end', () => {
    checking = null;
  });
  return {play, refuse};
}

// The question before the tab's own game gives way to a shared one; gives ask(squares),
// and `play(squares)` is called once the player chose the shared game.
function setUpQuestion(play, tell) {
  const dialog = document.getElementById('confirm-shared');
  let pending = null; // the squares the tab was asked to open

  document.getElementById('confirm-shared-yes').addEventListener('click', () => {
    const squares = pending;
    pending = null;
    dialog.close();
    if (squares) play(squares);
  });
  document.getElementById('confirm-shared-no').addEventListener('click', () => dialog.close());
  dialog.addEventListener('close', () => {
    if (pending) tell(() => word('sharedKeptOwn')); // 「続ける」, or Escape
    pending = null;
  });
  return function ask(squares) {
    pending = squares;
    showWord(document.getElementById('confirm-shared-detail'), 'sharedAskDetail', squares.length);
    if (!dialog.open) dialog.showModal();
  };
}

// Wires the opening of shared addresses; gives open(), which opens the page on the shared
// game where its address has one, else as `controls.open()` does.
//   runner    the program's runs (program-run.js)
//   controls  the game's controls (game-controls.js): open() opens the tab's kept game
//   announce  reads words out
export function setUpSharedOpening({runner, controls, announce}) {
  const note = document.getElementById('share-note');
  let noticeWords = null; // what the notice says, in the language the page is shown in
  const tell = (words) => {
    noticeWords = words;
    note.textContent = words();
    note.hidden = false;
    announce(note.textContent);
  };
  onLanguageChange(() => {
    if (!note.hidden && noticeWords) note.textContent = noticeWords();
  });
  const {play, refuse} = setUpReplay(runner, tell);
  const ask = setUpQuestion((squares) => {
    note.hidden = true;
    play(squares);
  }, tell);

  // Whether the tab has a game of its own to keep: one it keeps, or, once the page has
  // started (`started`), one with moves under way.
  function hasOwnGame(started) {
    const own = keptGames().tab;
    if (own !== null && own.length > 0) return true;
    const record = started && runner.record();
    return Boolean(record) && movesMade(record) > 0;
  }

  // Opens what the address shares; says whether it shares anything.
  function openShared(started) {
    const shared = readSharedMoves(location.hash);
    if (shared === null) return false;
    forgetFragment();
    const hasOwn = hasOwnGame(started);
    if (!started && hasOwn) controls.open();
    if (shared.error) refuse(shared, hasOwn);
    else if (hasOwn) ask(shared.moves);
    else {
      note.hidden = true;
      play(shared.moves);
    }
    return true;
  }

  window.addEventListener('hashchange', () => openShared(true));
  return {
    open() {
      if (!openShared(false)) controls.open();
    },
  };
}
