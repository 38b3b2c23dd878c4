import assert from 'node:assert/strict';
import {test} from 'node:test';
import {kQuoteLimit, shortQuote} from '../../page/short-text.js';

test('a short text is quoted whole; a long one by its beginning and an ellipsis', () => {
  assert.equal(shortQuote('ab'), 'ab');
  const atLimit = 'x'.repeat(kQuoteLimit);
  assert.equal(shortQuote(atLimit), atLimit);
  const digits = '1234567890'.repeat(500);
  const quoted = shortQuote(digits);
  assert.equal(Array.from(quoted).length, kQuoteLimit);
  assert.ok(quoted.endsWith('…') && digits.startsWith(quoted.slice(0, -1)), quoted);
});

test('a character outside the basic plane is never cut in half', () => {
  const text = '𠮷'.repeat(kQuoteLimit + 5);
  const quoted = shortQuote(text);
  assert.equal(quoted, '𠮷'.repeat(kQuoteLimit - 1) + '…');
});
