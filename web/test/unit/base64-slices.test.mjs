// Base64 decoded a slice at a time gives the same bytes as decoded at once, wherever the
// slices fall (on padding, one group short of it, a slice size not a multiple of 4).
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {base64Slices, bytesOfSlices} from '../../page/base64-slices.js';

test('slices decode to the bytes of the whole text', () => {
  for (const length of [0, 1, 2, 3, 11, 12, 13, 300]) {
    const bytes = Uint8Array.from({length}, (_, i) => (i * 37 + 11) % 256);
    const text = Buffer.from(bytes).toString('base64');
    for (const size of [1, 4, 6, 8, 16, 4096]) {
      const slices = base64Slices(text, size);
      assert.equal(slices.join(''), text);
      for (const slice of slices.slice(0, -1)) assert.equal(slice.length % 4, 0);
      assert.deepEqual(bytesOfSlices(slices.map((s) => atob(s))), bytes, `${length}/${size}`);
    }
  }
});
