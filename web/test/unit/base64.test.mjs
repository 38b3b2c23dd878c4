// The bytes behind the page's base64 text, every byte value among them.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {bytesOfBase64} from '../../page/base64.js';

test('base64 gives back every byte, 0 to 255, in order', () => {
  const all = Uint8Array.from({length: 256}, (_, i) => i);
  const decoded = bytesOfBase64(Buffer.from(all).toString('base64'));
  assert.ok(decoded instanceof Uint8Array);
  assert.deepEqual([...decoded], [...all]);
  assert.deepEqual([...bytesOfBase64('AGFz/w==')], [0x00, 0x61, 0x73, 0xff]);
  assert.equal(bytesOfBase64('').length, 0);
});

test("the browser's own decoder is used where it has one", () => {
  const asked = [];
  const own = Object.getOwnPropertyDescriptor(Uint8Array, 'fromBase64');
  Uint8Array.fromBase64 = (text) => {
    asked.push(text);
    return Uint8Array.of(7);
  };
  try {
    assert.deepEqual([...bytesOfBase64('AGFz/w==')], [7]);
    assert.deepEqual(asked, ['AGFz/w==']);
  } finally {
    delete Uint8Array.fromBase64;
    if (own) Object.defineProperty(Uint8Array, 'fromBase64', own);
  }
});
