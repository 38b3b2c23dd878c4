// The system functions that the WebAssembly build's half (src/console/system-web.cpp) calls.
// They hand everything to the host the module was started with, Module.host: the page's
// terminal, or the Node entry's standard streams (see page.js and node-entry.cjs). A host has
//   kind(fd)            -1 no stream, 0 a file or a pipe, 1 a character device, 2 a terminal,
//                       3 a terminal that decodes Shift_JIS itself, 4 one whose host writes
//                       the Shift_JIS text it is given in EUC-JP
//   write(fd, bytes)    0, or the system's error number
//   read(capacity, done)  calls done(bytes) with at most `capacity` bytes (none at the end of
//                       input) or done(errorNumber); at once, or later when input arrives
//   fileName            the name of the program's own file, for the report (optional)
mergeInto(LibraryManager.library, {
  ishioki_stream_kind: function(fd) {
    return Module['host'].kind(fd);
  },

  ishioki_write: function(fd, data, size) {
    return Module['host'].write(fd, HEAPU8.slice(data, data + size));
  },

  // The name of the program's own file as the report shows it: the host's fileName (the Node
  // entry's own file), or the program's name where the host has no file (the page). In
  // Shift_JIS like the rest of the report; a character that code page 932 lacks becomes "?",
  // as in the native program's report.
  ishioki_program_file_name__deps: ['$shiftJisOfText'],
  ishioki_program_file_name: function(name, capacity) {
    var bytes = shiftJisOfText(Module['host'].fileName || 'ishioki');
    var size = Math.min(bytes.length, capacity);
    HEAPU8.set(bytes.subarray(0, size), name);
    return size;
  },
  // Each character's code is found by decoding the code page's codes until one gives it: a
  // few thousand decodings for a name with characters beyond ASCII, done once.
  $shiftJisOfText: function(text) {
    var decoder = new TextDecoder('shift_jis');
    var codeOf = function(character) {
      for (var single = 0xa1; single <= 0xdf; single++) {
        if (decoder.decode(new Uint8Array([single])) === character) return [single];
      }
      for (var lead = 0x81; lead <= 0xfc; lead++) {
        if (lead >= 0xa0 && lead <= 0xdf) continue;
        for (var trail = 0x40; trail <= 0xfc; trail++) {
          if (trail === 0x7f) continue;
          if (decoder.decode(new Uint8Array([lead, trail])) === character) return [lead, trail];
        }
      }
      return [0x3f];
    };
    var out = [];
    for (var at = 0; at < text.length; ) {
      var code = text.codePointAt(at);
      var character = String.fromCodePoint(code);
      at += character.length;
      out.push.apply(out, code < 0x80 ? [code] : codeOf(character));
    }
    return Uint8Array.from(out);
  },

  // Asyncify unwinds the program while the host waits, and rewinds it when input arrives; a
  // host that answers at once costs no unwinding at all.
  ishioki_read__deps: ['$Asyncify'],
  ishioki_read: function(buffer, capacity) {
    return Asyncify.handleSleep(function(wakeUp) {
      Module['host'].read(capacity, function(result) {
        if (typeof result === 'number') {
          wakeUp(-result);
          return;
        }
        HEAPU8.set(result, buffer);
        wakeUp(result.length);
      });
    });
  },

  // One character of code page 932: the decoder of the WHATWG Encoding Standard for
  // "shift_jis" is that code page's table (0x8160 is U+FF5E), in browsers and in Node alike.
  // Each character is decoded once and remembered: the board's few characters come back in
  // every statement, and a decoder's call costs the program's first run on a slow phone.
  $shiftJisDecoder: null,
  $shiftJisDecoded: {},
  ishioki_decode_shift_jis__deps: ['$shiftJisDecoder', '$shiftJisDecoded'],
  ishioki_decode_shift_jis: function(lead, trail, size) {
    var key = size === 2 ? lead * 256 + trail : lead;
    var known = shiftJisDecoded[key];
    if (known !== undefined) return known;
    if (!shiftJisDecoder) shiftJisDecoder = new TextDecoder('shift_jis', {fatal: true});
    var code;
    try {
      var text = shiftJisDecoder.decode(new Uint8Array(size === 2 ? [lead, trail] : [lead]));
      code = text.length === 1 ? text.charCodeAt(0) : 0xFFFD;
    } catch (e) {
      code = 0xFFFD;
    }
    shiftJisDecoded[key] = code;
    return code;
  },

  // The C library's own writes (the help, the version, a usage error) go to the host too, so
  // that one that fails is an error of the write, with the C library's number for it.
  fd_write: function(fd, iov, iovcnt, pnum) {
    var linuxNames = {1: 'EPERM', 9: 'EBADF', 13: 'EACCES', 22: 'EINVAL', 27: 'EFBIG',
                      28: 'ENOSPC', 32: 'EPIPE', 122: 'EDQUOT'};
    var cNumbers = {EPERM: {{{ cDefine('EPERM') }}}, EBADF: {{{ cDefine('EBADF') }}},
                    EACCES: {{{ cDefine('EACCES') }}}, EINVAL: {{{ cDefine('EINVAL') }}},
                    EFBIG: {{{ cDefine('EFBIG') }}}, ENOSPC: {{{ cDefine('ENOSPC') }}},
                    EPIPE: {{{ cDefine('EPIPE') }}}, EDQUOT: {{{ cDefine('EDQUOT') }}},
                    EIO: {{{ cDefine('EIO') }}}};
    var written = 0;
    for (var i = 0; i < iovcnt; i++) {
      var base = HEAPU32[(iov + i * 8) >> 2];
      var length = HEAPU32[(iov + i * 8 + 4) >> 2];
      var error = Module['host'].kind(fd) < 0 ? 9 :
                  Module['host'].write(fd, HEAPU8.slice(base, base + length));
      if (error) return cNumbers[linuxNames[error] || 'EIO'];
      written += length;
    }
    HEAPU32[pnum >> 2] = written;
    return 0;
  },

  // __builtin_return_address(0), the report's address: the byte offset of the call in the
  // module, as the engines' stack traces give it. The module's optimizer may put a function
  // the source keeps out of line into its caller; when that caller is the entry the host
  // calls, the frame above is the host's, and the place of the call is the frame that asked,
  // which is then the caller's own code.
  emscripten_return_address__deps: [],
  emscripten_return_address: function(level) {
    var frames = new Error().stack.split('\n');
    if (frames[0] == 'Error') frames.shift();
    var offset = function(frame) {
      var match = /\bwasm-function\[\d+\]:(0x[0-9a-f]+)/.exec(frame || '');
      return match ? +match[1] : 0;
    };
    return offset(frames[level + 2]) || offset(frames[level + 1]);
  },
});
