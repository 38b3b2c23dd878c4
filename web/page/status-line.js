// The board view's status line, under the board: whose turn it is, the words of the prompt
// that waits, what is typed and the hint beside it; the finish prompt's two answer buttons,
// the grid's aria-disabled while no move waits, and the terminal input's mode and label, all
// as the prompt that waits has them (board-state.js's promptView).
import {promptView} from './board-state.js';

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

  // Whose turn it is, large, the stone that moves next drawn as on the board (its glyph
  // stays in the text, for screen readers and copying); or other words, with no stone.
  function showTurn({words, turn}) {
    if (!turn) {
      turnText.textContent = words;
      return;
    }
    const stone = document.createElement('span');
    stone.className = 'turn-stone';
    stone.dataset.player = turn.player;
    stone.textContent = turn.player;
    turnText.replaceChildren(`${turn.move}手目：`, stone, ' の番です');
  }

  function showPrompt(prompt) {
    const shown = promptView(prompt);
    document.body.dataset.prompt = prompt || 'none';
    answers.hidden = !shown.answers;
    grid.setAttribute('aria-disabled', String(!shown.moves));
    // Between two prompts the words are hidden, not taken away, so that the turn beside
    // them stays where it is.
    if (shown.words && wordsOf !== prompt) {
      promptText.replaceChildren(...shown.words.map(wordsNode));
      wordsOf = prompt;
    }
    promptText.style.visibility = shown.words ? 'visible' : 'hidden';
    const terminal = transcript.terminal();
    if (terminal && terminal.textarea) {
      terminal.textarea.setAttribute('inputmode', shown.inputMode);
      terminal.textarea.setAttribute('aria-label', shown.inputLabel);
    }
  }

  function showTyped(text, hint) {
    typedText.textContent = text;
    hintText.textContent = hint;
  }

  return {showTurn, showPrompt, showTyped, typed: () => typedText.textContent};
}
