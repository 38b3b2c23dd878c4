// The console's line input: echo, Backspace by the terminal's widths, the input's end, and
// the Shift_JIS the program is handed.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {encode, lineInputIsEmpty, newLineInput, takeBytes, takeIncoming} from
  '../../line-input.js';

// Types `text`; gives the echo and every byte handed over.
function typeText(text) {
  const input = newLineInput();
  input.incoming.push(text);
  const bytes = [];
  while (input.incoming.length > 0 || input.bytes.length > 0) {
    takeIncoming(input);
    bytes.push(...takeBytes(input, 1 << 20));
    if (input.inputEnded) break;
  }
  return {echo: input.screen, bytes: Buffer.from(bytes).toString('latin1'), input};
}

test('characters in Shift_JIS, as code page 932 has them, and ? for the rest', () => {
  const cases = [
    ['23', '23'],
    ['２３', '\x82\x51\x82\x52'],
    ['●○', '\x81\x9C\x81\x9B'],
    ['～', '\x81\x60'],          // U+FF5E, the code page's wave dash
    ['ｱ', '\xB1'],              // half-width katakana: one byte
    ['石', '\x90\xCE'],
    ['😀', '?'],
    ['é', '?'],
  ];
  for (const [text, wanted] of cases) {
    assert.equal(Buffer.from(encode(text)).toString('latin1'), wanted, text);
  }
});

test('a line is echoed and handed over with CR LF; Backspace erases what the terminal drew', () => {
  const cases = [
    // typed, echo, bytes
    ['23\r', '23\r\n', '23\r\n'],
    ['４\x7f23\r', '４\b\b\x1b[K23\r\n', '23\r\n'],
    ['😀\x7f23\r', '😀\b\x1b[K23\r\n', '23\r\n'],  // one column in the terminal
    ['a\u0301\x7f\x7f1\r', 'a\u0301\x1b[K\b\x1b[K1\r\n', '1\r\n'],  // a combining mark: none
    ['\x7f\r', '\r\n', '\r\n'],
    ['1\t2\r', '1 2\r\n', '1\t2\r\n'],
  ];
  for (const [typed, echo, bytes] of cases) {
    const got = typeText(typed);
    assert.equal(got.echo, echo, JSON.stringify(typed));
    assert.equal(got.bytes, bytes, JSON.stringify(typed));
  }
});

test('Ctrl-D or Ctrl-Z ends the input on an empty line only', () => {
  for (const key of ['\x04', '\x1a']) {
    assert.equal(typeText(key).input.inputEnded, true);
    const midLine = typeText(`2${key}3\r`);
    assert.equal(midLine.input.inputEnded, false);
    assert.equal(midLine.bytes, '23\r\n');
  }
});

test('pasted lines are handed over one at a time; the last line is kept in words', () => {
  const input = newLineInput();
  input.incoming.push('23\r45\r');
  assert.equal(takeIncoming(input), true);
  assert.equal(Buffer.from(takeBytes(input, 100)).toString(), '23\r\n');
  assert.equal(input.lastLine, '23');
  assert.equal(lineInputIsEmpty(input), false);
  takeIncoming(input);
  takeBytes(input, 100);
  assert.equal(input.lastLine, '45');
  assert.equal(lineInputIsEmpty(input), true);
});

test('a line beyond the edit limit goes over in parts, nothing lost', () => {
  const got = typeText('n'.repeat(10000) + '\r');
  assert.equal(got.bytes, 'n'.repeat(10000) + '\r\n');
});
