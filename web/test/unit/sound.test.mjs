// The sound for what the program said, and the settings remembered.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {test} from 'node:test';
import {kSounds, soundFor} from '../../page/sound.js';
import {readSettings} from '../../page/settings.js';

// What the program wrote before each read in a run given 23, 24 (refused), 45, 11, 58, n, 33.
const said = readFileSync(new URL('said-whole-game.txt', import.meta.url), 'utf8');
const reads = said.split(/(?<=\] \? )/);

test('a stone placed ticks, a refusal buzzes, the rest is silent', () => {
  const cases = [
    [reads[0], undefined, null], // the first, empty board
    [reads[1], undefined, 'stone'], // 23
    [reads[2], undefined, 'refusal'], // 24 refused
    [reads[2] + reads[3], undefined, 'stone'], // pasted: the refusal, then 45
    [reads[1] + reads[2], undefined, 'refusal'], // pasted: 23, then 24 refused last
    [reads[5], undefined, 'stone'], // the last move, at the finish prompt
    [reads[6], undefined, null], // n: a new game's empty board
    [reads.slice(0, 4).join(''), 'kept', null], // a game given back
    [reads.slice(0, 3).join(''), 'undo', null],
  ];
  for (const [text, restored, wanted] of cases) {
    assert.equal(soundFor({said: text, restored}), wanted, text.slice(-40));
  }
  for (const sound of Object.values(kSounds)) {
    assert.ok(sound.seconds > 0 && sound.seconds < 0.5 && sound.loudness <= 0.5);
  }
});

test('the settings remembered: the switches turned on, whatever storage holds', () => {
  const cases = [
    ['{"sound":true,"moveNumbers":false}', {sound: true}],
    ['{"sound":"yes","moveNumbers":true}', {moveNumbers: true}],
    [null, {}],
    ['', {}],
    ['[true]', {}],
    ['true', {}],
    ['{', {}],
  ];
  for (const [text, wanted] of cases) assert.deepEqual(readSettings(text), wanted, String(text));
});
