// A line kept back from the program in the terminal (slips.js): why, beside the terminal
// and read out, the line quoted short; gone once a run starts or ends or lines go to the
// program.
import {keptBackWords} from './slips.js';
import {onLanguageChange} from './words-shown.js';
import {translated} from './words.js';

export function setUpTerminalHint(runner, announce) {
  const terminalHint = document.getElementById('terminal-hint');
  const clearHint = () => {
    terminalHint.textContent = '';
  };
  for (const name of ['start', 'input', 'end']) runner.events.addEventListener(name, clearHint);
  runner.events.addEventListener('hint', (event) => {
    const words = keptBackWords(event.detail);
    terminalHint.textContent = words;
    announce(words);
  });
  // A hint that is words of the tables shown in the other language; one with a line quoted
  // goes (it is about a key pressed before).
  onLanguageChange(({detail: {language, previous}}) => {
    terminalHint.textContent = translated(terminalHint.textContent, previous, language);
  });
}
