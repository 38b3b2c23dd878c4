// The board view's status line, under the board: whose turn it is, the words of the prompt
// that waits, what is typed and the hint beside it; the finish prompt's two answer buttons,
// the grid's aria-disabled while no move waits, and the terminal input's mode and label, all
// as the prompt that waits has them (board-state.js's promptView). All of it in the page's
// language, shown again in the other when the language changes (a hint that is words of the
// tables as they are; one made from parts, a line quoted with it, goes).
import {promptView} from './board-state.js';
import {finishedWords} from './program-text.js';
import {onLanguageChange} from './words-shown.js';
import {translated, word} from './words.js';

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

export function makeStatusLine(transcript) {
  const grid = document.getElementById('board');
  const turnText = document.getElementById('turn');
  const promptText = document.getElementById('prompt-text');
  const typedText = document.getElementById('typed');
  const hintText = document.getElementById('hint');
  const answers = document.getElementById('answers');
  let wordsOf = null; // the prompt whose words the status line holds
  const shown = {turn: null, prompt: null}; // what showTurn and showPrompt were given last

  // Whose turn it is, large, the stone that moves next drawn as on the board (its glyph
  // stays in the text, for screen readers and copying); or that the game is over (`finished`:
  // the last turn announced, or null), with no stone; or nothing (null).
  function showTurn(given) {
    shown.turn = given;
    const {turn, finished} = given || {};
    if (!turn) {
      turnText.textContent = finished !== undefined ? finishedWords(finished) : '';
      return;
    }
    const stone = document.createElement('span');
    stone.className = 'turn-stone';
    stone.dataset.player = turn.player;
    stone.textContent = turn.player;
    turnText.replaceChildren(word('turnOf', turn.move), stone, word('turnPlays'));
  }

  function showPrompt(prompt) {
    shown.prompt = prompt;
    const view = promptView(prompt);
    document.body.dataset.prompt = prompt || 'none';
    answers.hidden = !view.answers;
    grid.setAttribute('aria-disabled', String(!view.moves));
    // Between two prompts the words are hidden, not taken away, so that the turn beside
    // them stays where it is.
    if (view.words && wordsOf !== prompt) {
      promptText.replaceChildren(...view.words.map(wordsNode));
      wordsOf = prompt;
    }
    promptText.style.visibility = view.words ? 'visible' : 'hidden';
    const terminal = transcript.terminal();
    if (terminal && terminal.textarea) {
      terminal.textarea.setAttribute('inputmode', view.inputMode);
      terminal.textarea.setAttribute('aria-label', view.inputLabel);
      // The label is the page's words, in the terminal that is the program's, in Japanese.
      terminal.textarea.setAttribute('lang', document.documentElement.lang);
    }
  }

  function showTyped(text, hint) {
    typedText.textContent = text;
    hintText.textContent = hint;
  }

  onLanguageChange(({detail: {language, previous}}) => {
    showTurn(shown.turn);
    wordsOf = null;
    showPrompt(shown.prompt);
    hintText.textContent = translated(hintText.textContent, previous, language);
  });

  return {showTurn, showPrompt, showTyped, typed: () => typedText.textContent};
}
