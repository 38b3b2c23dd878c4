// Keys typed in the board view: only a square's number or an answer is ever taken.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {answerOf} from '../../page/slips.js';
import {ja} from '../../page/words-ja.js';
import {typeKey, typedSquare} from '../../page/typed-move.js';

function typeAll(keys) {
  let state = {text: '', hint: ''};
  for (const key of keys) state = typeKey(state.text, key);
  return state;
}

test('digits of either width make a square; slips are kept back with a hint', () => {
  const cases = [
    [['2', '3'], '23', ''],
    [['２', '３'], '23', ''], // an input method's full-width digits
    [['4', 'x'], '4', ja.moveHint], // a letter
    [['6'], '', ja.moveHint], // no row 6
    [['0'], '', ja.moveHint],
    [['5', '9'], '5', ja.moveHint], // no column 9
    [['2', '0'], '2', ja.moveHint], // nor 0
    [['1', '1', '2'], '11', ja.moveHint], // a third digit
    [['2', '3', 'Backspace', '4'], '24', ''],
    [['2', 'Backspace'], '', ''],
    [['Backspace'], '', ''],
    [['😀'], '', ja.moveHint],
  ];
  for (const [keys, text, hint] of cases) {
    assert.deepEqual(typeAll(keys), {text, hint}, keys.join(' '));
  }
});

test('a square only once both digits are there', () => {
  assert.equal(typedSquare('58'), '58');
  assert.equal(typedSquare('5'), null);
  assert.equal(typedSquare('20'), null);
  assert.equal(typedSquare(''), null);
  for (const text of ['61', '01', '511']) assert.equal(typedSquare(text), null, text);
});

test('the finish prompt takes y or n, of either width or case', () => {
  const cases = [
    ['y', 'y'],
    ['Y', 'y'],
    ['ｎ', 'n'],
    ['N', 'n'],
    ['x', null],
    ['Enter', null],
  ];
  for (const [key, wanted] of cases) assert.equal(answerOf(key), wanted, key);
});
