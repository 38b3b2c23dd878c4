// A refused tap is felt; nothing else is, and nothing under reduced motion.
import assert from 'node:assert/strict';
import {afterEach, test} from 'node:test';
import {kRefusalVibration, refusalVibration, vibrate} from '../../page/haptics.js';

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

afterEach(() => {
  delete globalThis.navigator;
});

test('a short double buzz, asked for only where the device can vibrate', () => {
  const [on, off, again] = kRefusalVibration;
  assert.ok(on > 0 && off > 0 && again > 0 && on + off + again <= 200, 'short, on off on');
  assert.equal(kRefusalVibration.length, 3);
  const asked = [];
  const device = (answer) => ({vibrate: (pattern) => asked.push(pattern) && answer});
  assert.equal(vibrate(kRefusalVibration), false); // no navigator at all (as in Node)
  Object.defineProperty(globalThis, 'navigator', {configurable: true, value: {}});
  assert.equal(vibrate(kRefusalVibration), false); // a browser with no vibrate
  Object.defineProperty(globalThis, 'navigator', {configurable: true, value: device(true)});
  assert.equal(vibrate(null), false);
  assert.equal(vibrate(kRefusalVibration), true);
  Object.defineProperty(globalThis, 'navigator', {configurable: true, value: device(false)});
  assert.equal(vibrate(kRefusalVibration), false); // the device refused
  assert.deepEqual(asked, [kRefusalVibration, kRefusalVibration]);
});
