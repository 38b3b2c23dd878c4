// The transcript kept until the terminal is made: handed over whole and in order, reset with
// each run, its far past let go at a line's start; writes told done after the writer's call.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {keptTail, makeTranscript} from '../../page/transcript.js';

// The browser's frames, run by the test: requestAnimationFrame's callbacks wait for frame().
const frames = [];
globalThis.requestAnimationFrame = (callback) => frames.push(callback);
function frame() {
  for (const callback of frames.splice(0)) callback(0);
}
const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));

// A terminal that records what it is given, and tells each write done at once.
function fakeTerminal() {
  return {
    calls: [],
    write(text, then) {
      this.calls.push(text);
      if (then) then();
    },
    reset() {
      this.calls.push('<reset>');
    },
  };
}

test('what was written before the terminal is made reaches it whole, then writes go on', () => {
  const transcript = makeTranscript();
  transcript.write('どこに置きますか [11～58] ? ');
  transcript.reset(); // a new run: the first run's text is gone
  transcript.write('one\r\n');
  transcript.write('two ');
  const terminal = fakeTerminal();
  const given = [];
  transcript.onTerminal((made) => given.push(made));
  assert.equal(transcript.terminal(), null);
  transcript.attach(terminal);
  assert.deepEqual(given, [terminal]);
  transcript.write('three');
  transcript.reset();
  assert.deepEqual(terminal.calls, ['\x1b[?45hone\r\ntwo ', 'three', '<reset>', '\x1b[?45h']);
  const late = [];
  transcript.onTerminal((made) => late.push(made)); // asked once it is there: at once
  assert.deepEqual(late, [terminal]);
});

test('beside the board view, the terminal takes what is written after the next frame', async () => {
  const transcript = makeTranscript();
  const terminal = fakeTerminal();
  transcript.attach(terminal);
  transcript.showBoardFirst(true);
  const told = [];
  transcript.write('echo\r\n', () => told.push('echo'));
  transcript.write('board', () => told.push('board'));
  await nextTask();
  assert.deepEqual([terminal.calls, told], [['\x1b[?45h'], []], 'before the frame');
  frame();
  assert.deepEqual(terminal.calls, ['\x1b[?45h'], 'in the frame itself');
  await nextTask();
  assert.deepEqual(
    [terminal.calls, told],
    [
      ['\x1b[?45h', 'echo\r\nboard'],
      ['echo', 'board'],
    ],
  );
  // A new run takes in what is waiting first, then clears the screen.
  transcript.write('last', () => told.push('last'));
  transcript.reset();
  assert.deepEqual(terminal.calls.slice(2), ['last', '<reset>', '\x1b[?45h']);
  assert.deepEqual(told, ['echo', 'board', 'last']);
  frame();
  await nextTask();
  assert.equal(terminal.calls.length, 5, 'a write after the frame that was already done');
  // Alone on screen, it takes it at once.
  transcript.showBoardFirst(false);
  transcript.write('alone');
  assert.deepEqual(terminal.calls.slice(5), ['alone']);
});

test('text waiting for the next frame is never overtaken by a later write', async () => {
  const transcript = makeTranscript();
  const terminal = fakeTerminal();
  transcript.attach(terminal);
  transcript.showBoardFirst(true);
  transcript.write('first ');
  transcript.showBoardFirst(false); // the board view hidden before that frame came
  transcript.write('second');
  frame();
  await nextTask();
  assert.equal(terminal.calls.slice(1).join(''), 'first second');
});

test('a write with no terminal is told done after the writer has returned', async () => {
  const transcript = makeTranscript();
  const order = [];
  transcript.write('text', () => order.push('done'));
  order.push('returned');
  await Promise.resolve();
  assert.deepEqual(order, ['returned', 'done']);
});

test('a long transcript keeps its latest part, from the start of a line', () => {
  const cases = [
    // [text, limit, kept]
    ['short', 16, 'short'],
    ['aaaaaaaa\nbbbbbbbb\ncc\ndd', 16, 'cc\ndd'],
    ['no line ends in it at all', 16, ''],
  ];
  for (const [text, limit, kept] of cases) assert.equal(keptTail(text, limit), kept, text);
  const transcript = makeTranscript();
  const line = '┌─┬─┐ 0123456789\r\n';
  for (let i = 0; i < 40000; i++) transcript.write(line);
  transcript.write('last');
  const terminal = fakeTerminal();
  transcript.attach(terminal);
  const shown = terminal.calls[0];
  assert.ok(shown.length <= 256 * 1024, `${shown.length} kept`);
  assert.ok(
    shown.startsWith('\x1b[?45h┌') && shown.endsWith(line + line + 'last'),
    shown.slice(0, 40),
  );
});
