// The WebAssembly build under Node: `node build-web/ishioki.cjs` runs the game on the
// process's own standard streams, as the native program does. Files and pipes get the exact
// Shift_JIS bytes, in the console layer's 128-byte blocks; a terminal gets the text in UTF-8
// with the board's fillers. The exit status is the program's.
'use strict';
const fs = require('fs');
const path = require('path');
const tty = require('tty');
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

const host = {
  kind(fd) {
    let info;
    try {
      info = fs.fstatSync(fd);
    } catch (error) {
      return -1;
    }
    if (!info.isCharacterDevice()) return 0;
    return tty.isatty(fd) ? 2 : 1;
  },

  write(fd, bytes) {
    let at = 0;
    while (at < bytes.length) {
      try {
        at += fs.writeSync(fd, bytes, at, bytes.length - at);
      } catch (error) {
        if (error.code !== 'EAGAIN') return errorNumber(error);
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
        if (error.code === 'EOF') count = 0;
        else return done(errorNumber(error));
      }
      return done(buffer.subarray(0, count));
    }
  },
};

createIshioki({
  host,
  wasmBinary: fs.readFileSync(path.join(__dirname, 'ishioki.wasm')),
  thisProgram: 'ishioki',
});
