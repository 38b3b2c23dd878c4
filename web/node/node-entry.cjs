// The WebAssembly build under Node: `node build-web/ishioki.cjs` runs the game on the
// process's own standard streams, as the native program does. Files and pipes get the exact
// Shift_JIS bytes, in the console layer's 128-byte blocks; a terminal gets the text in UTF-8
// with the board's fillers, unless its locale is a Shift_JIS one (then the exact bytes, with
// fillers in Shift_JIS where the player says the terminal draws the characters of ambiguous
// width one column wide). The exit status is the program's.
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
    fs.writeSync(2, `ishioki: cannot find ${missing.join(' and ')} in ${__dirname}: ` +
                    `${path.basename(__filename)} runs with ${programFiles.join(' and ')} ` +
                    'beside it\n');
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
// its name (language_TERRITORY.codeset@modifier) the part between '.' and '@'. A Shift_JIS
// one, whatever its case and its '-' and '_', means that the terminal takes the exact bytes.
function localeIsShiftJis() {
  const name = ['LC_ALL', 'LC_CTYPE', 'LANG'].map((v) => process.env[v]).find((v) => v) || '';
  const noModifier = name.split('@')[0];
  const dot = noModifier.indexOf('.');
  const codeset = dot < 0 ? '' : noModifier.slice(dot + 1).replace(/[-_]/g, '').toUpperCase();
  return ['SHIFTJIS', 'SJIS', 'CP932', 'MS932', 'WINDOWS31J', 'SHIFTJISX0213'].includes(codeset);
}

// A standard stream that was closed when Node started is not seen as closed here: Node puts
// /dev/null in its place before any script runs, open for reading and writing, and Python's
// subprocess.DEVNULL or Node's own stdio 'ignore' hand over /dev/null just so. The program
// then reads the end of input from it, and writes into nothing.
const host = {
  kind(fd) {
    let info;
    try {
      info = fs.fstatSync(fd);
    } catch (error) {
      return -1;
    }
    if (!info.isCharacterDevice()) return 0;
    if (!tty.isatty(fd)) return 1;
    return localeIsShiftJis() ? 3 : 2;
  },

  write(fd, bytes) {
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
