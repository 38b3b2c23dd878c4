// A run of the program as the page follows it: what it is told at each wait, when a tap may
// go in, what is recorded, and the keys kept back at a prompt, with the program played by
// the test through the calls the host makes.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {
  endRun,
  inputForRead,
  kInterruptStatus,
  leavePrompt,
  newRun,
  programReads,
  programWrote,
  promptWaiting,
  takeLine,
  waitToTell,
} from '../../page/run-state.js';
import {ja} from '../../page/words-ja.js';

const kMove = 'どこに置きますか [11～58] ? ';
const kFinish = '終了しますか [y(Yes) / y以外(No)] ? ';
const turn = (move, player) =>
  `(the board)\r\n${String(move).padStart(2)}手目：${player}の番です\r\n${kMove}`;

// The program writes `said`, then reads: gives what the read gets at once, or null when it
// waits (and then the wait the page is told of, or null for one on the way).
function writeThenRead(run, said) {
  programWrote(run, said);
  programReads(run);
  const bytes = inputForRead(run, 128);
  if (bytes !== null) return {bytes: Buffer.from(bytes).toString()};
  run.waiting = {capacity: 128};
  return {told: waitToTell(run)};
}

// What is typed goes in while the program waits: gives the bytes of its next read, or null
// when nothing is ready, and each hint told on the way.
function typeIn(run, text) {
  if (text !== '') run.incoming.push(text);
  const hints = [];
  for (;;) {
    const {ready, hint} = takeLine(run);
    if (hint) hints.push(hint);
    if (ready || run.incoming.length === 0) {
      const bytes = inputForRead(run, 128);
      if (bytes !== null) run.waiting = null;
      return {bytes: bytes === null ? null : Buffer.from(bytes).toString(), hints};
    }
  }
}

test('lines replayed go in unseen; the page is told of the wait they end at', () => {
  const run = newRun(['23\r', '45\r'], 'undo');
  assert.deepEqual(writeThenRead(run, turn(1, '●')), {told: null});
  assert.equal(typeIn(run, '').bytes, '23\r\n');
  assert.deepEqual(writeThenRead(run, turn(2, '○')), {told: null});
  assert.equal(typeIn(run, '').bytes, '45\r\n');
  const {told} = writeThenRead(run, turn(3, '●'));
  assert.equal(told.prompt, 'move');
  assert.equal(told.restored, 'undo');
  assert.ok(told.said.includes(' 2手目') && told.said.endsWith(kMove), 'all said on the way');
  assert.deepEqual(run.record.lines, ['23\r', '45\r']);
  // The next wait is the game's own.
  typeIn(run, '11\r');
  assert.deepEqual(writeThenRead(run, kFinish), {
    told: {said: kFinish, prompt: 'finish', restored: undefined},
  });
});

test('a tap goes in only while a prompt waits with nothing typed or pending', () => {
  const run = newRun();
  assert.equal(promptWaiting(run), null, 'before the program waits');
  writeThenRead(run, turn(1, '●'));
  assert.equal(promptWaiting(run), 'move');
  typeIn(run, '2');
  assert.equal(promptWaiting(run), null, 'a digit typed');
  typeIn(run, '\x7f');
  assert.equal(promptWaiting(run), 'move', 'erased again');
  run.incoming.push('45\r');
  assert.equal(promptWaiting(run), null, 'a line pasted, not yet taken');
  endRun(run, 0);
  assert.equal(promptWaiting(run), null, 'after the end');
});

test('a line longer than the line input holds is recorded as the one line typed', () => {
  const run = newRun();
  writeThenRead(run, turn(1, '●'));
  const line = '23 ' + 'x'.repeat(9000);
  const reads = [typeIn(run, line + '\r').bytes];
  for (
    let bytes = inputForRead(run, 128);
    bytes !== null && bytes.length > 0;
    bytes = inputForRead(run, 128)
  ) {
    reads.push(Buffer.from(bytes).toString());
  }
  while (run.incoming.length > 0 || run.rest !== null) reads.push(typeIn(run, '').bytes);
  for (
    let bytes = inputForRead(run, 128);
    bytes !== null && bytes.length > 0;
    bytes = inputForRead(run, 128)
  ) {
    reads.push(Buffer.from(bytes).toString());
  }
  assert.equal(reads.join(''), line + '\r\n');
  assert.deepEqual(run.record.lines, [line + '\r']);
});

test("a pasted line of any length stays on the prompt's line and is told too long", () => {
  const run = newRun();
  writeThenRead(run, turn(1, '●'));
  run.screen = '';
  const {bytes, hints} = typeIn(run, '9'.repeat(2000) + '\r');
  assert.equal(bytes, null);
  assert.deepEqual(hints, [{hint: ja.longLineHint, line: '9'.repeat(2000)}]);
  // The prompt ends at column 28 of 40: 10 digits and the mark, then back to the prompt.
  assert.equal(run.screen, '9'.repeat(10) + '…' + '\b'.repeat(11) + '\x1b[J');
  assert.equal(typeIn(run, '23\r').bytes, '23\r\n');
});

test('Ctrl-C at a prompt is kept back with a hint; before the first, it interrupts', () => {
  const run = newRun();
  writeThenRead(run, turn(1, '●'));
  assert.deepEqual(typeIn(run, '\x03'), {bytes: null, hints: [{hint: ja.interruptHint, line: ''}]});
  assert.equal(run.interrupted, false);
  typeIn(run, '23\r');
  writeThenRead(run, kFinish);
  assert.deepEqual(typeIn(run, '\x03').hints, [{hint: ja.interruptHint, line: ''}]);
  assert.deepEqual(typeIn(run, 'y'), {bytes: null, hints: []}, 'the hint told once');
  const early = newRun();
  early.incoming.push('\x03');
  takeLine(early);
  assert.equal(early.interrupted, true);
  const end = endRun(early, kInterruptStatus, true);
  assert.deepEqual(end, {
    status: 130,
    interrupted: true,
    said: '',
    lastLine: null,
    inputEnded: false,
  });
  assert.equal(early.screen, '^C\r\n');
});

test("the input's end where no prompt waits: a read of nothing", () => {
  const run = newRun();
  assert.equal(writeThenRead(run, 'something else\r\n').told.prompt, null);
  assert.equal(typeIn(run, '\x04').bytes, '');
});

test('a game given back is told as the kept one unless said otherwise; a new one, as none', () => {
  const kept = newRun(['23\r']);
  writeThenRead(kept, turn(1, '●'));
  typeIn(kept, '');
  assert.equal(writeThenRead(kept, turn(2, '○')).told.restored, 'kept');
  const fresh = newRun();
  assert.deepEqual(writeThenRead(fresh, turn(1, '●')).told, {
    said: turn(1, '●'),
    prompt: 'move',
    restored: undefined,
  });
  assert.deepEqual(typeIn(fresh, '23\r'), {bytes: '23\r\n', hints: []});
  writeThenRead(fresh, turn(2, '○'));
  assert.deepEqual(typeIn(fresh, '\x04').hints, [{hint: ja.endKeyHint, line: ''}]);
});

test('the page is told the program is busy only where it was told of a wait', () => {
  const run = newRun();
  assert.equal(leavePrompt(run), false, 'no prompt told yet');
  writeThenRead(run, turn(1, '●'));
  assert.equal(leavePrompt(run), true);
  assert.equal(leavePrompt(run), false, 'told once');
  assert.equal(promptWaiting(run), null);
});

test('an end drops what was still to go in, and only an interrupt shows ^C', () => {
  const run = newRun();
  writeThenRead(run, turn(1, '●'));
  run.screen = '';
  run.incoming.push('23\r45\r');
  takeLine(run);
  assert.deepEqual(endRun(run, 1), {
    status: 1,
    interrupted: false,
    said: '',
    lastLine: '23',
    inputEnded: false,
  });
  assert.equal(run.screen, '23\r\n', 'the echo, and no ^C');
  assert.deepEqual([run.incoming, run.bytes, inputForRead(run, 128)], [[], [], null]);
});
