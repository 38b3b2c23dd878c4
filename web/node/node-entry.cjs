// The WebAssembly build under Node: `node build-web/ishioki.cjs` runs the game on the
// process's own standard streams, as the native program does. Files and pipes get the exact
// Shift_JIS bytes, in the console layer's 128-byte blocks; a terminal gets the text in UTF-8
// with the board's fillers, unless its locale is a Shift_JIS one (then the exact bytes, with
// fillers in Shift_JIS where the player says the terminal draws the characters of ambiguous
// width one column wide) or an EUC-JP one (then EUC-JP, with the fillers of UTF-8). The exit
// status is the program's.
//
// The program is the two files the build writes beside this one: ishioki.js and ishioki.wasm.
// The three go together; where one of the two is missing, one line on standard error says so
// and the status is 1, rather than Node's stack trace.
'use strict';
const fs = require('fs');
const path = require('path');
const tty = require('tty');

const programFiles = ['ishioki.js', 'ishioki.wasm'];
const missing = programFiles.filter((name) => !fs.existsSync(path.join(__dirname, name)));
if (missing.length > 0) {
  try {
    fs.writeSync(
      2,
      `ishioki: cannot find ${missing.join(' and ')} in ${__dirname}: ` +
        `${path.basename(__filename)} runs with ${programFiles.join(' and ')} ` +
        'beside it\n',
    );
  } catch (ignored) {
    // No standard error to tell it on: the status tells.
  }
  process.exit(1);
}
const createIshioki = require('./ishioki.js');

const kEIO = 5;

// A short wait for a stream that is not ready (a non-blocking descriptor inherited from
// the parent): the program's reads and writes are synchronous.
function pause() {
  Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 1);
}

function errorNumber(error) {
  return typeof error.errno === 'number' && error.errno !== 0 ? Math.abs(error.errno) : kEIO;
}

// A terminal that hangs up while SIGHUP does not end the process (it is not the process's
// controlling terminal, or the signal is handled elsewhere) fails every read and write with
// EIO, and so does node's own restoring of its settings at exit, which then aborts with a
// stack trace and status 134. The standard streams on such a terminal are closed before the
// exit, and node's clean-up passes over a closed one; the program's report and exit status
// stand. The device numbers of the terminals that hung up:
const hungUp = new Set();

function noteFailure(fd, error) {
  try {
    const info = fs.fstatSync(fd);
    if (error.code === 'EIO' && info.isCharacterDevice()) hungUp.add(info.rdev);
  } catch (ignored) {
    // A stream that cannot even be looked at is no terminal to restore.
  }
}

function closeHungUpTerminals() {
  for (const fd of [0, 1, 2]) {
    try {
      const info = fs.fstatSync(fd);
      if (info.isCharacterDevice() && hungUp.has(info.rdev)) fs.closeSync(fd);
    } catch (ignored) {
      // Closed already.
    }
  }
}

// The character set of the user's locale, by the rule of the native program when the locale
// is not installed: the first of LC_ALL, LC_CTYPE and LANG that is set and not empty, and of
// its name (language_TERRITORY.codeset@modifier) the part between '.' and '@', compared
// whatever its case and its '-' and '_'. A Shift_JIS one means that the terminal takes the
// exact bytes; an EUC-JP one, that it takes EUC-JP.
function localeCodeset() {
  const name = ['LC_ALL', 'LC_CTYPE', 'LANG'].map((v) => process.env[v]).find((v) => v) || '';
  const noModifier = name.split('@')[0];
  const dot = noModifier.indexOf('.');
  const codeset =
    dot < 0
      ? ''
      : noModifier
          .slice(dot + 1)
          .replace(/[-_]/g, '')
          .toUpperCase();
  if (['SHIFTJIS', 'SJIS', 'CP932', 'MS932', 'WINDOWS31J', 'SHIFTJISX0213'].includes(codeset)) {
    return 'shift_jis';
  }
  if (['EUCJP', 'UJIS', 'EUCJPMS', 'EUCJISX0213'].includes(codeset)) return 'euc-jp';
  return '';
}

// An EUC-JP terminal is given the program's Shift_JIS text, with its fillers, and it is
// written in EUC-JP: each two-byte character's row and cell of JIS X 0208 are the same in
// both, and so they are worked out, not looked up; a half-width katakana is 8E and its byte.
// The wave of the prompt is JIS's wave dash A1 C1, as EUC-JP terminals have it. A character
// beyond JIS X 0208's 94 rows (none of the program's) becomes "?". The text comes in whole
// characters.
function eucJpOfShiftJis(bytes) {
  const out = [];
  for (let i = 0; i < bytes.length; ++i) {
    const lead = bytes[i];
    if (lead < 0x80) {
      out.push(lead);
    } else if (lead >= 0xa1 && lead <= 0xdf) {
      out.push(0x8e, lead);
    } else if (
      i + 1 < bytes.length &&
      ((lead >= 0x81 && lead <= 0x9f) || (lead >= 0xe0 && lead <= 0xef))
    ) {
      const trail = bytes[++i];
      let row = ((lead <= 0x9f ? lead - 0x81 : lead - 0xc1) << 1) + 0x21;
      let cell;
      if (trail >= 0x9f) {
        row += 1;
        cell = trail - 0x9f + 0x21;
      } else {
        cell = trail - (trail >= 0x80 ? 0x41 : 0x40) + 0x21;
      }
      out.push(row | 0x80, cell | 0x80);
    } else {
      out.push(0x3f);
      if (lead >= 0xf0 && i + 1 < bytes.length) ++i;
    }
  }
  return Uint8Array.from(out);
}

// What the program is told of each terminal, by its locale.
const kTerminalKinds = {'': 2, shift_jis: 3, 'euc-jp': 4};

// A standard stream that was closed when Node started is not seen as closed here: Node puts
// /dev/null in its place before any script runs, open for reading and writing, and Python's
// subprocess.DEVNULL or Node's own stdio 'ignore' hand over /dev/null just so. The program
// then reads the end of input from it, and writes into nothing.
const host = {
  // The report names the file the program runs from, as the native program's does: this
  // entry's own, under whatever name it was given; through a symlink, its real name, as Node
  // resolves the entry's path before it runs.
  fileName: path.basename(__filename),

  kind(fd) {
    let info;
    try {
      info = fs.fstatSync(fd);
    } catch (error) {
      return -1;
    }
    if (!info.isCharacterDevice()) return 0;
    if (!tty.isatty(fd)) return 1;
    return kTerminalKinds[localeCodeset()];
  },

  write(fd, text) {
    const bytes = host.kind(fd) === kTerminalKinds['euc-jp'] ? eucJpOfShiftJis(text) : text;
    let at = 0;
    while (at < bytes.length) {
      try {
        at += fs.writeSync(fd, bytes, at, bytes.length - at);
      } catch (error) {
        if (error.code !== 'EAGAIN') {
          noteFailure(fd, error);
          return errorNumber(error);
        }
        pause();
      }
    }
    return 0;
  },

  read(capacity, done) {
    const buffer = new Uint8Array(capacity);
    for (;;) {
      let count;
      try {
        count = fs.readSync(0, buffer, 0, capacity, null);
      } catch (error) {
        if (error.code === 'EAGAIN') {
          pause();
          continue;
        }
        // Node's name for the end of a terminal's input on some systems.
        if (error.code === 'EOF') {
          count = 0;
        } else {
          noteFailure(0, error);
          return done(errorNumber(error));
        }
      }
      return done(buffer.subarray(0, count));
    }
  },
};

// The WebAssembly program sees an environment of the runtime's making, not the process's:
// the one variable the program reads is handed over from the process.
function handOverEnvironment(module) {
  const width = process.env.ISHIOKI_AMBIGUOUS_WIDTH;
  if (width !== undefined) module.ENV.ISHIOKI_AMBIGUOUS_WIDTH = width;
}

process.on('exit', closeHungUpTerminals);

createIshioki({
  host,
  wasmBinary: fs.readFileSync(path.join(__dirname, 'ishioki.wasm')),
  thisProgram: 'ishioki',
  preRun: [handOverEnvironment],
});
