// What the web's keys do, decided from the key and where the game stands (keys.js wires them
// to the page). In the terminal, around its own keys: Ctrl-C with a selection copies it (the
// browser's copy, which the terminal fills with its selection); without one it goes to the
// line input, which keeps it back at a prompt. Ctrl-V, Cmd-V and Shift-Insert paste (the
// browser's paste, which the terminal hands on as typed text). Tab and Shift-Tab move the
// focus on through the page, as everywhere else: they are not typed. Everywhere else on the
// page (the board, its buttons, the page itself): digits and Enter play a square at a move
// prompt, y or n and Enter answer the finish prompt (as in the terminal), and nothing else
// reaches the program (typed-move.js). Enter after the end starts a new run, wherever the
// focus is.
import {word} from './words.js';
import {typeAnswer, typeKey, typedSquare} from './typed-move.js';

function isPlainKey(event, key) {
  return event.key.toLowerCase() === key && !event.altKey && !event.shiftKey;
}

// A key in the terminal: 'browser' (the browser's own: the focus moves on, a copy, a paste),
// 'new-game' (Enter once the program has ended; not a held-down key) or 'terminal'.
// `selection`: the terminal has text selected; `ended`: the program has ended.
export function terminalKeyAction(event, {selection, ended}) {
  const command = event.ctrlKey || event.metaKey;
  if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) return 'browser';
  if (command && isPlainKey(event, 'c') && selection) return 'browser';
  if (command && isPlainKey(event, 'v')) return 'browser';
  if (event.key === 'Insert' && event.shiftKey) return 'browser';
  if (event.type === 'keydown' && event.key === 'Enter' && !event.repeat && ended) {
    return 'new-game';
  }
  return 'terminal';
}

// What the terminal hands on for the program: keys that move the cursor or call up history
// have no place in this line input.
export function terminalText(data) {
  return data.replace(/\x1b(\[[0-?]*[ -/]*[@-~]|O.|.)?/g, '');
}

// A key on the page outside the terminal and the page's dialogs. `state`: onControl (the
// focus is on a button, a link or a field, whose own keys they stay), active (a run goes
// on), ended (the run has ended), answering (the finish prompt waits), typed (what the board
// view shows typed so far). Gives null (the key is not the game's), or {show: {text, hint}},
// {newGame: true} or {enter: {prompt, line}}, with `prevent` where the browser's own action
// is to be prevented.
export function pageKeyAction(event, {onControl, active, ended, answering, typed}) {
  if (event.ctrlKey && !event.altKey && ['d', 'z'].includes(event.key.toLowerCase())) {
    return active ? {show: {text: typed, hint: word('endKeyHint')}, prevent: false} : null;
  }
  if (event.ctrlKey || event.metaKey || event.altKey || event.isComposing) return null;
  if (event.key === 'Enter' && ended) {
    if (onControl || event.repeat) return null; // a button's Enter is its own
    return {newGame: true, prevent: true};
  }
  if (!active) return null;
  if (event.key === 'Escape') return {show: {text: '', hint: ''}, prevent: false};
  // Space, and Enter with nothing to play, stay the focused button's own.
  const line = answering ? typed : typedSquare(typed);
  if (event.key === 'Enter') {
    return line ? {enter: {prompt: answering ? 'finish' : 'move', line}, prevent: true} : null;
  }
  if ((event.key.length === 1 && event.key !== ' ') || event.key === 'Backspace') {
    return {show: (answering ? typeAnswer : typeKey)(typed, event.key), prevent: true};
  }
  return null;
}
