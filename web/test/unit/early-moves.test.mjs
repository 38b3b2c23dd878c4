// A move chosen before the program is ready: which one waits, and what becomes of it at the
// first prompt.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {earlyMoveAtPrompt, noteEarlyMove} from '../../page/early-moves.js';

// The move waiting after each choice of `choices` ([number, how]), and whether each changed it.
function afterChoices(choices) {
  let pending = null;
  const changes = [];
  for (const [number, how] of choices) {
    const noted = noteEarlyMove(pending, number, how);
    pending = noted.pending;
    changes.push(noted.changed);
  }
  return {pending, changes};
}

test('one move waits: the latest choice, a second tap on it the same choice', () => {
  const cases = [
    ['one tap', [['23', 'tap']], {number: '23', how: 'tap'}, [true]],
    [
      'a second tap on the same square',
      [
        ['23', 'tap'],
        ['23', 'tap'],
      ],
      {number: '23', how: 'tap'},
      [true, false],
    ],
    [
      'a tap on another square',
      [
        ['23', 'tap'],
        ['45', 'tap'],
      ],
      {number: '45', how: 'tap'},
      [true, true],
    ],
    [
      'a tap, then a move typed',
      [
        ['23', 'tap'],
        ['58', 'typed'],
      ],
      {number: '58', how: 'typed'},
      [true, true],
    ],
    [
      'a move typed, then a tap back on the first',
      [
        ['23', 'tap'],
        ['58', 'typed'],
        ['23', 'tap'],
      ],
      {number: '23', how: 'tap'},
      [true, true, true],
    ],
  ];
  for (const [what, choices, pending, changes] of cases) {
    assert.deepEqual(afterChoices(choices), {pending, changes}, what);
  }
});

test('the move waiting is played once at a move prompt, dropped at any other', () => {
  const pending = {number: '23', how: 'tap'};
  assert.deepEqual(earlyMoveAtPrompt(pending, 'move'), {line: '23'});
  // A square the program will refuse (a stone on it in the game given back) is played all
  // the same: the refusal is the program's to say.
  assert.deepEqual(earlyMoveAtPrompt({number: '11', how: 'typed'}, 'move'), {line: '11'});
  assert.deepEqual(earlyMoveAtPrompt(pending, 'finish'), {dropped: true});
  assert.equal(earlyMoveAtPrompt(null, 'move'), null);
  assert.equal(earlyMoveAtPrompt(null, 'finish'), null);
});
