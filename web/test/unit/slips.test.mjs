// What reaches the program at its prompts, from either view: the line as the program's
// number reader would take it, full-width forms made ASCII, and the lines and keys it would
// end on kept back with a hint; and the terminal's line input applying that rule.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {lineInputIsEmpty, newLineInput, takeBytes, takeIncoming} from '../../page/line-input.js';
import {keptBackWords, lineForProgram} from '../../page/slips.js';
import {en} from '../../page/words-en.js';
import {ja} from '../../page/words-ja.js';

test('at a move prompt, a line passes when its first token reads as a number', () => {
  const long = ja.longLineHint;
  const cases = [
    // typed, handed over (null: kept back), the hint when not ja.moveHint
    ['23', '23'],
    ['２３', '23'], // an input method's digits
    ['　２３　', ' 23 '], // and its space
    ['19', '19'], // a number: the program's own refusal follows
    ['0', '0'],
    ['', ''], // a blank line: the program reads on
    [' \t ', ' \t '],
    ['25 36', '25 36'], // the rest of the line is the program's to skip
    ['25\tabc', '25\tabc'],
    ['+25', '+25'],
    ['025', '025'],
    ['-245', '-245'],
    ['$19', '$19'],
    ['x19', 'x19'],
    ['X19', 'X19'],
    ['0x19', '0x19'],
    ['0X19', '0X19'],
    ['0'.repeat(30) + '25', '0'.repeat(30) + '25'],
    ['0'.repeat(31) + '25', '0'.repeat(31) + '25'], // a 32-byte token: its 33rd byte is left
    ['0'.repeat(32) + 'x', '0'.repeat(32) + 'x'], // read as 0, the x left for later
    ['0'.repeat(31) + 'x', null, long], // the x within the 32 bytes read
    ['2'.repeat(32) + 'x', null, long], // 32 digits out of range
    ['9'.repeat(2000), null, long],
    ['a'.repeat(40), null, long],
    ['9'.repeat(31), null], // out of range, but whole
    ['2147483647', '2147483647'],
    ['-2147483648', '-2147483648'],
    ['2147483648', null],
    ['-2147483649', null],
    ['$FFFFFFFF', '$FFFFFFFF'],
    ['$000FFFFFFFF', '$000FFFFFFFF'],
    ['$100000000', null],
    ['$19g', null], // a hex number with more after it
    ['0x1g', null],
    ['10000000000', null], // 11 digits
    ['1000000000000', null],
    ['1é' + '2'.repeat(40), null], // no number, and not too long: refused at the é
    ['abc', null],
    ['ab', null],
    ['25abc', null],
    ['1.5', null],
    ['-$19', null],
    ['+0x19', null],
    ['0x', null],
    ['$', null],
    ['-', null],
    ['x', null],
    ['２３x', null],
    ['2３', '23'],
    ['２ ３', '2 3'],
    ['石', null],
    ['23石', null],
    ['😀', null],
  ];
  for (const [typed, wanted, wantedHint = ja.moveHint] of cases) {
    const {line, hint} = lineForProgram('move', typed);
    assert.equal(line, wanted, JSON.stringify(typed));
    assert.equal(hint, wanted === null ? wantedHint : '', JSON.stringify(typed));
  }
});

test('at the finish prompt only y or n passes, of either width or case', () => {
  const cases = [
    ['y', 'y'],
    ['n', 'n'],
    ['Y', 'y'],
    ['ｙ', 'y'],
    ['Ｎ', 'n'],
    ['', null],
    ['yes', null],
    [' y', null],
    ['y ', null],
    ['1', null],
  ];
  for (const [typed, wanted] of cases) {
    const {line, hint} = lineForProgram('finish', typed);
    assert.equal(line, wanted, JSON.stringify(typed));
    assert.equal(hint, wanted === null ? ja.answerHint : '');
  }
});

test('where no prompt is known, a line goes over as it is', () => {
  assert.deepEqual(lineForProgram(null, 'ab'), {line: 'ab', hint: ''});
});

test('the start of a line too long to hold is judged when it decides', () => {
  const cases = [
    ['23 ' + 'x'.repeat(100), '23 ' + 'x'.repeat(100)],
    ['0'.repeat(40), '0'.repeat(40)], // the token ends at 32 bytes
    ['ab' + ' '.repeat(100), null],
    [' '.repeat(100), null], // still open: kept back
    [' '.repeat(90) + '23', null], // the token may go on
    [' '.repeat(100) + '0'.repeat(32), ' '.repeat(100) + '0'.repeat(32)], // as long as read
  ];
  for (const [typed, wanted] of cases) {
    const {line, hint} = lineForProgram('move', typed, false);
    assert.equal(line, wanted, JSON.stringify(typed.slice(0, 12)));
    if (wanted === null) assert.equal(hint, typed.startsWith('ab') ? ja.moveHint : ja.longLineHint);
  }
  assert.equal(lineForProgram('finish', 'y'.repeat(10), false).line, null);
});

// Types `text` at `prompt`; gives the echo, the bytes handed over, and the input.
function typeAt(prompt, text) {
  const input = newLineInput();
  input.incoming.push(text);
  const bytes = [];
  while (input.incoming.length > 0 || input.bytes.length > 0) {
    takeIncoming(input, prompt);
    bytes.push(...takeBytes(input, 1 << 20));
    if (input.inputEnded) break;
  }
  return {echo: input.screen, bytes: Buffer.from(bytes).toString('latin1'), input};
}

test('the terminal keeps back a slip, erases it back to the prompt and says why', () => {
  const cases = [
    // prompt, typed, echo, bytes, hint
    ['move', 'ab\r', 'ab\b\b\x1b[J', '', ja.moveHint],
    ['move', 'ab\r23\r', 'ab\b\b\x1b[J23\r\n', '23\r\n', ''],
    ['move', '１１\r', '１１\b\b\b\b\x1b[J11\r\n', '11\r\n', ''], // echoed as handed
    ['move', '\r', '\r\n', '\r\n', ''],
    ['finish', 'Y\r', 'Y\b\x1b[Jy\r\n', 'y\r\n', ''],
    ['finish', '\r', '', '', ja.answerHint],
    ['finish', 'n\r', 'n\r\n', 'n\r\n', ''],
    ['move', 'a\tb\r', 'a b\b\b\b\x1b[J', '', ja.moveHint],
  ];
  for (const [prompt, typed, echo, bytes, hint] of cases) {
    const got = typeAt(prompt, typed);
    assert.equal(got.echo, echo, `${prompt} ${JSON.stringify(typed)}`);
    assert.equal(got.bytes, bytes, `${prompt} ${JSON.stringify(typed)}`);
    assert.equal(got.input.hint, hint, `${prompt} ${JSON.stringify(typed)}`);
  }
});

test('at a prompt, Ctrl-D, Ctrl-Z and Ctrl-C are kept back with a hint; elsewhere they end', () => {
  for (const [key, hint, ending] of [
    ['\x04', ja.endKeyHint, 'inputEnded'],
    ['\x1a', ja.endKeyHint, 'inputEnded'],
    ['\x03', ja.interruptHint, 'interrupted'],
  ]) {
    for (const prompt of ['move', 'finish']) {
      const got = typeAt(prompt, key);
      assert.equal(got.input[ending], false, `${prompt} ${JSON.stringify(key)}`);
      assert.equal(got.input.hint, hint);
      assert.ok(lineInputIsEmpty(got.input));
    }
    assert.equal(typeAt(null, key).input[ending], true);
  }
  // Ctrl-C in the middle of a line leaves the line as it was typed.
  const got = typeAt('move', '2\x033\r');
  assert.equal(got.bytes, '23\r\n');
});

test('what went over is kept as lines that, typed again, give the same bytes', () => {
  const got = typeAt('move', '２３\rab\r45\r');
  assert.deepEqual(got.input.handed, ['23\r', '45\r']);
  assert.equal(typeAt('move', 'ab\r').input.keptLine, 'ab'); // quoted with the hint
  assert.equal(got.input.lastLine, '45');
});

test('a line too long to hold goes over in parts once its start passes, or not at all', () => {
  const passing = typeAt('move', '23 ' + 'x'.repeat(10000) + '\r');
  assert.equal(passing.bytes, '23 ' + 'x'.repeat(10000) + '\r\n');
  assert.deepEqual(
    passing.input.handed.map((part) => part.endsWith('\r')),
    [false, false, true],
    'only the last part ends the line',
  );
  const kept = typeAt('move', 'ab' + 'x'.repeat(10000) + '\r23\r');
  assert.equal(kept.bytes, '23\r\n');
  assert.ok(kept.input.screen.length < 8200, 'the rest of the line kept back was echoed');
  assert.equal(typeAt('finish', 'n'.repeat(10000) + '\r').bytes, '');
  // Until its Enter, such a line is still being typed: a tap does not go into it.
  const pending = newLineInput();
  pending.incoming.push('ab' + 'x'.repeat(5000));
  takeIncoming(pending, 'move');
  assert.equal(lineInputIsEmpty(pending), false);
});

test('a hint is shown after the line it kept back, quoted short, or alone for a key', () => {
  assert.equal(keptBackWords({hint: ja.moveHint, line: 'ab'}), `「ab」 ${ja.moveHint}`);
  assert.equal(keptBackWords({hint: ja.interruptHint, line: ''}), ja.interruptHint);
  assert.equal(keptBackWords({hint: ja.moveHint, line: '  '}), ja.moveHint);
  const long = keptBackWords({hint: ja.longLineHint, line: '9'.repeat(2000)});
  assert.ok(long.length < 80 && long.endsWith(`…」 ${ja.longLineHint}`), long);
});

test("each hint says its own thing, and Ctrl-C's names the button that starts afresh", () => {
  for (const words of [ja, en]) {
    const hints = ['moveHint', 'answerHint', 'endKeyHint', 'longLineHint', 'interruptHint'];
    assert.equal(new Set(hints.map((key) => words[key])).size, hints.length);
    assert.ok(words.interruptHint.includes(words.newGame), words.interruptHint);
  }
});
