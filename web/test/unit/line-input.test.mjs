// The console's line input: echo, Backspace by the terminal's widths, the input's end, and
// the Shift_JIS the program is handed.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {
  encode,
  lineInputIsEmpty,
  newLineInput,
  takeBytes,
  takeIncoming,
} from '../../page/line-input.js';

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
    ['～', '\x81\x60'], // U+FF5E, the code page's wave dash
    ['ｱ', '\xB1'], // half-width katakana: one byte
    ['ﾟ', '\xDF'], // the last of them
    ['◯', '\x81\xFC'], // the last trail byte
    ['檗', '\x9F\x40'], // the last lead byte before the katakana's
    ['漾', '\xE0\x40'], // the first after them
    ['\u0080', '?'], // the first code point beyond ASCII: none of the code page's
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
    ['😀\x7f23\r', '😀\b\x1b[K23\r\n', '23\r\n'], // one column in the terminal
    ['a\u0301\x7f\x7f1\r', 'a\u0301\x1b[K\b\x1b[K1\r\n', '1\r\n'], // a combining mark: none
    ['\x7f\r', '\r\n', '\r\n'],
    ['1\t2\r', '1 2\r\n', '1\t2\r\n'],
    [' y\r', ' y\r\n', ' y\r\n'], // not "y": the program goes on
    ['2 3\r', '2 3\r\n', '2 3\r\n'], // not the square 23
  ];
  for (const [typed, echo, bytes] of cases) {
    const got = typeText(typed);
    assert.equal(got.echo, echo, JSON.stringify(typed));
    assert.equal(got.bytes, bytes, JSON.stringify(typed));
  }
});

test('keys arrive one at a time: each echoes, and only Enter hands the line over', () => {
  const input = newLineInput();
  for (const key of ['2', '3']) {
    input.incoming.push(key);
    assert.equal(takeIncoming(input), false, key);
    assert.equal(takeBytes(input, 128).length, 0, key);
    assert.equal(lineInputIsEmpty(input), false, key);
  }
  assert.equal(input.screen, '23');
  input.incoming.push('\r');
  assert.equal(takeIncoming(input), true);
  assert.equal(lineInputIsEmpty(input), false, 'the line not yet read');
  assert.equal(Buffer.from(takeBytes(input, 128)).toString(), '23\r\n');
  assert.equal(lineInputIsEmpty(input), true);
});

test('control keys other than the line editing ones are not typed', () => {
  const cases = [
    // typed, bytes
    ['4\b23\r', '23\r\n'], // Ctrl-H erases, as Backspace does
    ['2\x013\x1f\r', '23\r\n'],
  ];
  for (const [typed, bytes] of cases)
    assert.equal(typeText(typed).bytes, bytes, JSON.stringify(typed));
});

test('something is ready only when the program has something to read', () => {
  const refused = newLineInput();
  refused.incoming.push('ab\r');
  assert.equal(takeIncoming(refused, 'move'), false, 'a line kept back');
  const long = newLineInput();
  long.incoming.push('x'.repeat(5000));
  assert.equal(takeIncoming(long, 'move'), false, 'a long line kept back');
  const part = newLineInput();
  part.incoming.push('2'.repeat(5000));
  assert.equal(takeIncoming(part, null), true, "a long line's first part");
  assert.equal(part.lastLine, null, 'no line ended yet');
  assert.equal(takeBytes(part, 1 << 20).length, 4096);
  for (const key of ['\x03', '\x04']) {
    const atNoPrompt = newLineInput();
    atNoPrompt.incoming.push(key);
    assert.equal(takeIncoming(atNoPrompt, null), true, JSON.stringify(key));
  }
});

test('a read takes no more than its capacity, across the lines ready', () => {
  const input = newLineInput();
  input.incoming.push('23\r45\r');
  takeIncoming(input);
  takeIncoming(input);
  assert.equal(Buffer.from(takeBytes(input, 6)).toString(), '23\r\n45');
  assert.equal(Buffer.from(takeBytes(input, 6)).toString(), '\r\n');
});

test('a line longer than a read goes over in reads of 128 bytes, each once, in order', () => {
  const line = Array.from({length: 300}, (_, i) => String.fromCharCode(0x41 + (i % 26))).join('');
  const input = newLineInput();
  input.incoming.push(line + '\r');
  takeIncoming(input);
  const reads = [];
  for (
    let read = takeBytes(input, 128);
    read.length > 0 && reads.length < 10;
    read = takeBytes(input, 128)
  ) {
    reads.push(Buffer.from(read).toString('latin1'));
  }
  assert.deepEqual(
    reads.map((read) => read.length),
    [128, 128, 46],
  );
  assert.equal(reads.join(''), line + '\r\n');
  assert.equal(lineInputIsEmpty(input), true);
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

// The echo of `text` typed in one go at `prompt` within `room` columns, and the input.
function echoWithin(room, text, prompt = null) {
  const input = newLineInput();
  input.incoming.push(text);
  while (input.incoming.length > 0) {
    takeIncoming(input, prompt, room);
    takeBytes(input, 1 << 20);
  }
  return {echo: input.screen, input};
}

test("a line's echo stays within its room: one mark stands for the rest", () => {
  const cases = [
    // room, typed, echo
    [5, 'abcde', 'abcde'],
    [5, 'abcdefgh', 'abcde…'],
    [5, 'abcdefgh\x7f\x7f', 'abcde…'], // still more than it shows
    [5, 'abcdefgh\x7f\x7f\x7f', 'abcde…\b\x1b[K'], // the mark goes with the last
    [5, 'abcdef\x7f\x7fx', 'abcde…\b\x1b[K\b\x1b[Kx'],
    [5, '２３４', '２３…'], // no half of a wide character
    [0, '23', '…'],
    [5, '２３４\x7f\x7f\x7f', '２３…\b\x1b[K\b\b\x1b[K\b\b\x1b[K'],
  ];
  for (const [room, typed, echo] of cases) {
    assert.equal(echoWithin(room, typed).echo, echo, `${room} ${JSON.stringify(typed)}`);
  }
});

test('a line of any length kept back is erased to its start; one passed goes whole', () => {
  const cases = [
    // typed, echo
    ['9'.repeat(2000) + '\r', '9'.repeat(12) + '…' + '\b'.repeat(13) + '\x1b[J'],
    ['x'.repeat(9000) + '\r', 'x'.repeat(12) + '…' + '\b'.repeat(13) + '\x1b[J'],
    [
      '２'.repeat(8) + '\r',
      '２'.repeat(6) + '…' + '\b'.repeat(13) + '\x1b[J' + '2'.repeat(8) + '\r\n',
    ],
    ['23 ' + 'x'.repeat(9000) + '\r', '23 ' + 'x'.repeat(9) + '…\r\n'],
  ];
  for (const [typed, echo] of cases) {
    const got = echoWithin(12, typed, 'move');
    assert.equal(got.echo, echo, JSON.stringify(typed.slice(0, 20)));
    assert.deepEqual(got.input.shown, {count: 0, columns: 0});
  }
  const passed = echoWithin(12, '23 ' + 'x'.repeat(9000) + '\r', 'move').input;
  assert.equal(passed.handed.join(''), '23 ' + 'x'.repeat(9000) + '\r');
});
