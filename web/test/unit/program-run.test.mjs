// The runner wired to a program: a stand-in for the WebAssembly module, which writes a prompt
// and reads lines through the host as the real one does, and a transcript that records what
// it is given. What the page is told, and in which order.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {makeRunner} from '../../page/program-run.js';
import {ja} from '../../page/words-ja.js';

const kMove = 'どこに置きますか [11～58] ? ';

// A program that asks for moves, echoes each line it reads, and ends on "0" with status 3
// (or 0 at the input's end).
function fakeProgram({host, onExit}) {
  const encoder = new TextEncoder();
  const write = (text) => host.write(1, encoder.encode(text));
  const read = () => new Promise((resolve) => host.read(128, resolve));
  (async () => {
    write(` 1手目：● の番です\r\n${kMove}`);
    let line = '';
    for (;;) {
      const bytes = await read();
      if (bytes.length === 0) return onExit(0);
      line += Buffer.from(bytes).toString('latin1');
      if (!line.endsWith('\r\n')) continue;
      if (line === '0\r\n') return onExit(3);
      write(`read ${line.trim()}\r\n${kMove}`);
      line = '';
    }
  })();
}

function fakeTranscript() {
  return {
    text: '',
    write(text, then) {
      this.text += text;
      if (then) queueMicrotask(then);
    },
    reset() {
      this.text = '';
    },
  };
}

// Waits until the page has been told `name` (an event after those seen so far).
function told(runner, name) {
  return new Promise((resolve) => {
    runner.events.addEventListener(name, (event) => resolve(event.detail), {once: true});
  });
}

test('lines typed reach the program, slips and Ctrl-C are kept back, the end is told', async () => {
  const transcript = fakeTranscript();
  const runner = makeRunner(transcript, null, fakeProgram);
  const seen = [];
  for (const name of ['start', 'busy', 'waiting', 'hint', 'input', 'end']) {
    runner.events.addEventListener(name, (event) => seen.push([name, event.detail]));
  }
  let waiting = told(runner, 'waiting');
  runner.start();
  assert.equal((await waiting).prompt, 'move');
  assert.equal(runner.promptWaiting(), 'move');
  runner.enterText('ab\r');
  runner.enterText('\x03');
  assert.equal(runner.isActive(), true);
  waiting = told(runner, 'waiting');
  assert.equal(runner.enterLine('23'), true);
  assert.equal(runner.enterLine('45'), false, 'a second tap before the program waits again');
  assert.match((await waiting).said, /^read 23\r\n/);
  assert.deepEqual(runner.record().lines, ['23\r']);
  assert.deepEqual(
    seen.map(([name]) => name),
    ['start', 'waiting', 'hint', 'hint', 'input', 'busy', 'waiting'],
  );
  assert.deepEqual(
    seen.filter(([name]) => name === 'hint').map(([, detail]) => detail),
    [
      {hint: ja.moveHint, line: 'ab'},
      {hint: ja.interruptHint, line: ''},
    ],
  );
  const end = told(runner, 'end');
  runner.enterText('0\r');
  const {status, interrupted, lastLine} = await end;
  assert.deepEqual({status, interrupted, lastLine}, {status: 3, interrupted: false, lastLine: '0'});
  assert.equal(runner.hasEnded(), true);
  assert.match(
    transcript.text,
    /ab\x08\x08\x1b\[J23\r\nread 23\r\n/,
    'the slip erased, the line echoed',
  );
});

test('a game replayed is told once, at the wait it ends at', async () => {
  const runner = makeRunner(fakeTranscript(), null, fakeProgram);
  const waits = [];
  runner.events.addEventListener('waiting', (event) => waits.push(event.detail));
  const waiting = told(runner, 'waiting');
  runner.start(['23\r', '45\r'], 'kept');
  await waiting;
  await new Promise((resolve) => setTimeout(resolve, 10));
  assert.equal(waits.length, 1);
  assert.equal(waits[0].restored, 'kept');
  assert.match(waits[0].said, /read 23\r\n.*read 45\r\n/s);
  assert.deepEqual(runner.record().lines, ['23\r', '45\r']);
});

test('a restart gives up the run under way unsaid and replays the lines kept', async () => {
  const transcript = fakeTranscript();
  const runner = makeRunner(transcript, null, fakeProgram);
  const names = [];
  for (const name of ['start', 'waiting', 'end']) {
    runner.events.addEventListener(name, () => names.push(name));
  }
  let waiting = told(runner, 'waiting');
  runner.start();
  await waiting;
  waiting = told(runner, 'waiting');
  runner.enterLine('23');
  await waiting;
  waiting = told(runner, 'waiting');
  runner.restart(['23\r'], 'undo');
  const {restored, said} = await waiting;
  assert.equal(restored, 'undo');
  assert.match(said, /read 23\r\n/);
  assert.deepEqual(names, ['start', 'waiting', 'waiting', 'start', 'waiting']);
  assert.equal(runner.isActive(), true);
  assert.doesNotMatch(transcript.text, /read 23\r\n.*read 23/s, 'the transcript begun anew');
});

test('a run given up before its first wait tells the page nothing when it waits at last', async () => {
  // The first run's program is held back as a slow load would hold it; the second starts at once.
  let release;
  const held = new Promise((resolve) => (release = resolve));
  let runs = 0;
  const program = (module) => {
    runs += 1;
    if (runs === 1) held.then(() => fakeProgram(module));
    else fakeProgram(module);
  };
  const runner = makeRunner(fakeTranscript(), null, program);
  const waits = [];
  runner.events.addEventListener('waiting', (event) => waits.push(event.detail));
  runner.start();
  const waiting = told(runner, 'waiting');
  runner.restart([], 'undo');
  await waiting;
  release();
  await held;
  await new Promise((resolve) => setTimeout(resolve, 0));
  assert.deepEqual(
    waits.map((wait) => wait.prompt),
    ['move'],
    'only the run under way told of its wait',
  );
  assert.equal(runner.promptWaiting(), 'move');
});
