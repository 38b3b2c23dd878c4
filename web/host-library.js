// The system functions that the WebAssembly build's half (src/console/system-web.cpp) calls.
// They hand everything to the host the module was started with, Module.host: the page's
// terminal, or the Node entry's standard streams (see page.js and node-entry.cjs). A host has
//   kind(fd)            -1 no stream, 0 a file or a pipe, 1 a character device, 2 a terminal
//   write(fd, bytes)    0, or the system's error number
//   read(capacity, done)  calls done(bytes) with at most `capacity` bytes (none at the end of
//                       input) or done(errorNumber); at once, or later when input arrives
mergeInto(LibraryManager.library, {
  ishioki_stream_kind: function(fd) {
    return Module['host'].kind(fd);
  },

  ishioki_write: function(fd, data, size) {
    return Module['host'].write(fd, HEAPU8.slice(data, data + size));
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
  $shiftJisDecoder: null,
  ishioki_decode_shift_jis__deps: ['$shiftJisDecoder'],
  ishioki_decode_shift_jis: function(lead, trail, size) {
    if (!shiftJisDecoder) shiftJisDecoder = new TextDecoder('shift_jis', {fatal: true});
    try {
      var text = shiftJisDecoder.decode(new Uint8Array(size === 2 ? [lead, trail] : [lead]));
      return text.length === 1 ? text.charCodeAt(0) : 0xFFFD;
    } catch (e) {
      return 0xFFFD;
    }
  },
});
