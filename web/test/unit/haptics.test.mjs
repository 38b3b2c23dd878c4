// A refused tap is felt; nothing else is, and nothing under reduced motion.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {kRefusalVibration, refusalVibration} from '../../page/haptics.js';

const kRefused = 'そこには置けません\r\nどこに置きますか [11～58] ? ';
const kPlaced = ' 2手目：○ の番です\r\nどこに置きますか [11～58] ? ';

test("the program's refusal of a tapped square alone vibrates, not under reduced motion", () => {
  const cases = [
    [{tapped: true, said: kRefused, reducedMotion: false}, kRefusalVibration],
    [{tapped: true, said: kRefused, reducedMotion: true}, null],
    [{tapped: false, said: kRefused, reducedMotion: false}, null], // typed, or by keys
    [{tapped: true, said: kPlaced, reducedMotion: false}, null],
  ];
  for (const [when, wanted] of cases) {
    assert.deepEqual(refusalVibration(when), wanted, JSON.stringify(when));
  }
});
