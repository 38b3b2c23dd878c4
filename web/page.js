// The page around the WebAssembly build: an xterm.js terminal that behaves like a console
// in line input mode, and one run of the program after another, each a fresh instance.
//
// The console's line input: typed characters echo; Backspace erases the last character
// (a double-width one whole); Enter hands the line to the program with CR LF, as a Windows
// console does; pasted lines are handed over one by one, each as the program asks for
// input; Ctrl-D or Ctrl-Z on an empty line ends the input; Ctrl-C ends the program as an
// interrupt does, without the report.
//
// Memory stays bounded whatever is typed or pasted: the page keeps the text it was given
// and has not yet handed over, and a line being typed holds at most kEditLimit characters;
// beyond that its earlier part goes to the program as it is (Backspace no longer reaches
// it), so nothing is lost, and the program reads a line of any length in constant memory.
// The program's output goes to the terminal only as fast as the terminal takes it in.
'use strict';
(function () {
  // Sized to the board: 38 columns and the finish prompt's 36 with room for the answer;
  // two boards with their turns in height. The error report's first line (61 columns after
  // the prompt's 28) wraps, as it does in a console of this width.
  const kColumns = 50;
  const kRows = 28;
  const kEditLimit = 4096;
  const kBacklogLimit = 256 * 1024;  // bytes written to the terminal and not yet shown
  const kInterruptStatus = 130;  // what a shell reports after Ctrl-C
  const kSliceMilliseconds = 8;  // input handed over before the page takes its next event

  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const restartButton = document.getElementById('restart');

  const terminal = new Terminal({
    cols: kColumns,
    rows: kRows,
    fontFamily: '"IPAGothic", "Noto Sans Mono CJK JP", "Source Han Code JP", "MS Gothic", ' +
        '"Osaka-Mono", monospace',
    fontSize: 16,
    convertEol: true,  // a line feed alone goes to the start of the next line, as on a console
    scrollback: 1000,
  });
  terminal.open(document.getElementById('terminal'));

  const wasmBinary = Uint8Array.from(atob(document.getElementById('program-wasm').textContent),
                                     (c) => c.charCodeAt(0));

  // ---- Text for the program: Shift_JIS, as a console on code page 932 hands it over ----

  let shiftJisOf = null;  // code point -> bytes, made at the first character beyond ASCII

  function makeShiftJisTable() {
    const table = new Map();
    const decoder = new TextDecoder('shift_jis', {fatal: true});
    const add = (bytes) => {
      try {
        const text = decoder.decode(new Uint8Array(bytes));
        if (text.length === 1 && !table.has(text)) table.set(text, bytes);
      } catch (e) {
        // not a character of the code page
      }
    };
    for (let b = 0xA1; b <= 0xDF; b++) add([b]);
    for (let lead = 0x81; lead <= 0xFC; lead++) {
      if (lead > 0x9F && lead < 0xE0) continue;
      for (let trail = 0x40; trail <= 0xFC; trail++) {
        if (trail !== 0x7F) add([lead, trail]);
      }
    }
    return table;
  }

  // A character the code page lacks becomes "?", as a console makes it.
  function encode(characters) {
    const bytes = [];
    for (const ch of characters) {
      const code = ch.codePointAt(0);
      if (code < 0x80) {
        bytes.push(code);
        continue;
      }
      if (shiftJisOf === null) shiftJisOf = makeShiftJisTable();
      const found = shiftJisOf.get(ch);
      if (found) bytes.push(...found);
      else bytes.push(0x3F);
    }
    return new Uint8Array(bytes);
  }

  // Columns on screen, as the terminal counts them for the text typed here.
  function columnsOf(ch) {
    const c = ch.codePointAt(0);
    const wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c !== 0x303F) ||
        (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
        (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
        (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
  }

  // ---- One run of the program ---------------------------------------------------------

  let run = null;
  let backlog = 0;

  function newRun() {
    return {
      ended: false,
      incoming: [],      // text typed or pasted and not yet taken into a line
      edit: [],          // the line being typed: characters Backspace can still erase
      bytes: [],         // Shift_JIS ready for the program
      inputEnded: false,
      waiting: null,     // the program's read, {capacity, done}, while it waits
      pumpScheduled: false,
      screen: '',        // echo and output not yet given to the terminal
      decoder: new TextDecoder(),
    };
  }

  function writeToTerminal(data) {
    const size = data.length;
    backlog += size;
    terminal.write(data, () => {
      backlog -= size;
      if (backlog < kBacklogLimit) schedulePump();
    });
  }

  // Takes at most `capacity` bytes of what is ready for the program.
  function take(capacity) {
    const out = new Uint8Array(capacity);
    let size = 0;
    while (size < capacity && run.bytes.length > 0) {
      const chunk = run.bytes[0];
      const n = Math.min(capacity - size, chunk.length);
      out.set(chunk.subarray(0, n), size);
      size += n;
      if (n === chunk.length) run.bytes.shift();
      else run.bytes[0] = chunk.subarray(n);
    }
    return out.subarray(0, size);
  }

  function handOver(characters, lineEnd) {
    const bytes = encode(characters.join('') + lineEnd);
    if (bytes.length > 0) run.bytes.push(bytes);
  }

  // The console's line input over the text not yet taken: stops once something is ready
  // for the program (a line, the input's end, a long line's earlier part) or all is taken.
  function takeIncoming() {
    let echo = '';
    let ready = false;
    while (!ready && run.incoming.length > 0) {
      const chunk = run.incoming[0];
      let i = 0;
      while (i < chunk.length && !ready) {
        const ch = String.fromCodePoint(chunk.codePointAt(i));
        i += ch.length;
        if (ch === '\r') {
          echo += '\r\n';
          handOver(run.edit, '\r\n');
          run.edit = [];
          ready = true;
        } else if (ch === '\x7f' || ch === '\b') {
          const last = run.edit.pop();
          if (last !== undefined) {
            const back = '\b'.repeat(columnsOf(last));
            echo += back + '\x1b[K';
          }
        } else if (ch === '\x04' || ch === '\x1a') {
          if (run.edit.length === 0) {
            run.inputEnded = true;
            ready = true;
          }
        } else if (ch === '\t' || ch >= ' ') {
          run.edit.push(ch);
          echo += ch === '\t' ? ' ' : ch;
          if (run.edit.length >= kEditLimit) {
            handOver(run.edit, '');
            run.edit = [];
            ready = true;
          }
        }
      }
      if (i === chunk.length) run.incoming.shift();
      else run.incoming[0] = chunk.slice(i);
    }
    run.screen += echo;
    return ready;
  }

  // Wakes the waiting program with input; it runs until it waits again or ends.
  function deliver(waiting, bytes) {
    try {
      waiting.done(bytes);
    } catch (e) {
      // exit() leaves the program by an exception once it has said its status (onExit).
      if (!(run && run.ended && e && e.name === 'ExitStatus')) throw e;
    }
  }

  // Hands input to the waiting program, line after line, for a few milliseconds at a time,
  // so that the page stays responsive under a paste of thousands of lines, and only while
  // the terminal keeps up with what the program writes.
  function pump() {
    if (run === null) return;
    run.pumpScheduled = false;
    const self = run;
    const until = performance.now() + kSliceMilliseconds;
    while (!self.ended && self.waiting !== null && backlog < kBacklogLimit) {
      if (performance.now() > until) {
        schedulePump();
        break;
      }
      if (self.bytes.length === 0 && !self.inputEnded && !takeIncoming()) break;
      const waiting = self.waiting;
      self.waiting = null;
      deliver(waiting, self.bytes.length > 0 ? take(waiting.capacity) : new Uint8Array(0));
    }
    if (!self.ended) showScreen(self);  // the echo of a line not yet ended
  }

  function schedulePump() {
    if (run === null || run.pumpScheduled) return;
    run.pumpScheduled = true;
    setTimeout(pump, 0);
  }

  // The echo of a line and the program's statements after it reach the terminal together
  // when the program waits for input again (or ends): nothing can be drawn while it runs
  // anyway, and one write is drawn in one frame.
  function showScreen(self) {
    if (self.screen === '') return;
    writeToTerminal(self.screen);
    self.screen = '';
  }

  function makeHost(self) {
    return {
      kind: () => 2,  // standard input, output and error: this terminal
      write(fd, bytes) {
        if (run === self && !self.ended) self.screen += self.decoder.decode(bytes, {stream: true});
        return 0;
      },
      // What is ready is handed over at once; the rest of a line comes on a later turn.
      read(capacity, done) {
        if (self.bytes.length > 0) return done(take(capacity));
        if (self.inputEnded) return done(new Uint8Array(0));
        showScreen(self);
        self.waiting = {capacity, done};
        if (self.incoming.length > 0) schedulePump();
      },
    };
  }

  function showEnd(message) {
    noticeText.textContent = message;
    notice.hidden = false;
    document.body.dataset.state = 'ended';
  }

  function end(status) {
    showScreen(run);
    run.ended = true;
    run.incoming = [];
    run.bytes = [];
    showEnd(`プログラムは終了しました（終了コード ${status}）。`);
  }

  function interrupt() {
    run.ended = true;
    run.screen += '^C\r\n';
    showScreen(run);
    showEnd(`プログラムを中断しました（終了コード ${kInterruptStatus}）。`);
  }

  function start() {
    if (run !== null && !run.ended) return;  // one run at a time
    notice.hidden = true;
    document.body.dataset.state = 'running';
    terminal.reset();
    terminal.write('\x1b[?45h');  // Backspace goes back over the end of a wrapped line
    const self = newRun();
    run = self;
    createIshioki({
      host: makeHost(self),
      wasmBinary,
      thisProgram: 'ishioki',
      onExit: (status) => {
        if (run === self) end(status);
      },
    });
    terminal.focus();
  }

  terminal.onData((data) => {
    if (run === null || run.ended) return;  // input after the end is nobody's
    if (data.includes('\x03')) {
      interrupt();
      return;
    }
    // Keys that move the cursor or call up history have no place in this line input.
    run.incoming.push(data.replace(/\x1b(\[[0-?]*[ -\/]*[@-~]|O.|.)?/g, ''));
    pump();
  });

  // A new start: the button, or Enter once the program has ended (not a held-down key).
  terminal.attachCustomKeyEventHandler((event) => {
    if (event.type === 'keydown' && event.key === 'Enter' && !event.repeat && run !== null &&
        run.ended) {
      event.preventDefault();  // no keypress follows: this Enter is no input to the new run
      start();
      return false;
    }
    return true;
  });
  restartButton.addEventListener('click', start);

  start();
})();
