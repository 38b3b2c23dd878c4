// What the web's keys do: in the terminal, which keys stay the browser's; on the page, what
// a key does to the move or answer being typed, and when Enter plays, answers or starts anew.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {pageKeyAction, terminalKeyAction, terminalText} from '../../page/key-actions.js';
import {ja} from '../../page/words-ja.js';

const key = (name, more = {}) => ({
  key: name,
  type: 'keydown',
  ctrlKey: false,
  altKey: false,
  metaKey: false,
  shiftKey: false,
  repeat: false,
  ...more,
});
const ctrl = (name) => key(name, {ctrlKey: true});

test("in the terminal, copy with a selection, paste and Tab stay the browser's", () => {
  const cases = [
    // event, selection, ended, action
    [ctrl('c'), true, false, 'browser'],
    [ctrl('c'), false, false, 'terminal'], // to the line input, which keeps it back
    [key('c', {metaKey: true}), true, false, 'browser'],
    [ctrl('v'), false, false, 'browser'],
    [key('Insert', {shiftKey: true}), false, false, 'browser'],
    [key('Tab'), false, false, 'browser'],
    [key('Tab', {shiftKey: true}), false, false, 'browser'],
    [ctrl('Tab'), false, false, 'terminal'],
    [key('Enter'), false, false, 'terminal'],
    [key('Enter'), false, true, 'new-game'],
    [key('Enter', {repeat: true}), false, true, 'terminal'],
    [key('Enter', {type: 'keypress'}), false, true, 'terminal'],
    [key('2'), false, false, 'terminal'],
    // With text selected, only the copy is the browser's: typing and other keys go on.
    [key('c'), true, false, 'terminal'],
    [ctrl('x'), true, false, 'terminal'],
    [key('C', {ctrlKey: true, shiftKey: true}), true, false, 'terminal'],
    // Shift with any key but Insert is typing; after the end only Enter starts anew.
    [key('A', {shiftKey: true}), false, false, 'terminal'],
    [key('2'), false, true, 'terminal'],
  ];
  for (const [event, selection, ended, action] of cases) {
    assert.equal(
      terminalKeyAction(event, {selection, ended}),
      action,
      `${JSON.stringify(event)} ${selection} ${ended}`,
    );
  }
});

test('cursor keys and other escapes never reach the line input', () => {
  assert.equal(terminalText('2\x1b[A3\x1b[1;5D\x1bOA\x1bx\r'), '23\r');
  assert.equal(terminalText('\x03'), '\x03');
  assert.equal(terminalText('2\x1b'), '2'); // an Escape alone, at the end
});

// The page's state at a prompt: `answering` at the finish prompt, `typed` so far.
const at = (typed, more = {}) => ({
  onControl: false,
  active: true,
  ended: false,
  answering: false,
  typed,
  ...more,
});

test('on the page, keys type a square and Enter plays it', () => {
  const cases = [
    // event, state, action
    [key('2'), at(''), {show: {text: '2', hint: ''}, prevent: true}],
    [key('x'), at('2'), {show: {text: '2', hint: ja.moveHint}, prevent: true}],
    [key('Backspace'), at('23'), {show: {text: '2', hint: ''}, prevent: true}],
    [key('Enter'), at('23'), {enter: {prompt: 'move', line: '23'}, prevent: true}],
    [key('Enter'), at('2'), null],
    [key('Escape'), at('23'), {show: {text: '', hint: ''}, prevent: false}],
    [key(' '), at('2'), null],
    [key('ArrowUp'), at('2'), null],
    [key('3', {altKey: true}), at('2'), null],
    [key('3', {isComposing: true}), at('2'), null],
    [key('3'), at('2', {active: false}), null],
    // On a button: its own Space and Enter, unless Enter plays what was typed.
    [key('Enter'), at('', {onControl: true}), null],
    [
      key('Enter'),
      at('23', {onControl: true}),
      {enter: {prompt: 'move', line: '23'}, prevent: true},
    ],
    [key(' '), at('', {onControl: true}), null],
    [key('2'), at('', {onControl: true}), {show: {text: '2', hint: ''}, prevent: true}],
    // d and z typed are no moves; Ctrl-Alt (AltGr) with them is not the end key.
    [key('d'), at('2'), {show: {text: '2', hint: ja.moveHint}, prevent: true}],
    [key('d', {ctrlKey: true, altKey: true}), at('2'), null],
    // Ctrl-D and Ctrl-Z: a hint, what was typed kept.
    [ctrl('d'), at('2'), {show: {text: '2', hint: ja.endKeyHint}, prevent: false}],
    [ctrl('Z'), at(''), {show: {text: '', hint: ja.endKeyHint}, prevent: false}],
    [ctrl('d'), at('', {active: false}), null],
    [ctrl('c'), at('2'), null], // the browser's copy
    // After the end, Enter starts anew, but not a button's nor a held-down one.
    [key('Enter'), at('', {active: false, ended: true}), {newGame: true, prevent: true}],
    [key('Enter'), at('', {active: false, ended: true, onControl: true}), null],
    [key('Enter', {repeat: true}), at('', {active: false, ended: true}), null],
    [key('2'), at('', {active: false, ended: true}), null],
  ];
  for (const [event, state, action] of cases) {
    assert.deepEqual(pageKeyAction(event, state), action, `${event.key} ${JSON.stringify(state)}`);
  }
});

test('at the finish prompt, y or n is typed, Backspace clears it, other keys keep it', () => {
  const answering = (typed) => at(typed, {answering: true});
  const cases = [
    [key('y'), answering(''), {show: {text: 'y', hint: ''}, prevent: true}],
    [key('N'), answering('y'), {show: {text: 'n', hint: ''}, prevent: true}],
    [key('ｙ'), answering(''), {show: {text: 'y', hint: ''}, prevent: true}],
    [key('Backspace'), answering('y'), {show: {text: '', hint: ''}, prevent: true}],
    [key('x'), answering('y'), {show: {text: 'y', hint: ja.answerHint}, prevent: true}],
    [key('2'), answering('n'), {show: {text: 'n', hint: ja.answerHint}, prevent: true}],
    [key('Enter'), answering('n'), {enter: {prompt: 'finish', line: 'n'}, prevent: true}],
    [key('Enter'), answering(''), null],
  ];
  for (const [event, state, action] of cases) {
    assert.deepEqual(pageKeyAction(event, state), action, `${event.key} ${state.typed}`);
  }
});
