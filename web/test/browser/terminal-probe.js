// Put into the page before its own scripts (puppeteer's evaluateOnNewDocument) by the
// browser test and the benchmark: it catches the terminal the page makes, without any hook
// in the page itself, and keeps in window.probe
//   terminal  the page's xterm.js Terminal, whose buffer the test reads
//   written   every text written to the terminal, decoded
//   writes    the same, each with the number of Enter keys pressed before it: {text, enters}
//   boards    performance.now() of each render that brought a further board's bottom frame
//   painted   performance.now() in the animation frame after each of those renders: the
//             render's frame, with whatever else ran in it, has been painted
//   enters    performance.now() of each Enter key pressed
//   runs      how long the program ran each time input woke it, until it waited again or
//             ended (milliseconds); each run is also a user timing measure "ishioki-run",
//             which a trace of the page shows
(() => {
  const probe = {
    terminal: null,
    written: [],
    writes: [],
    boards: [],
    painted: [],
    enters: [],
    runs: [],
  };
  window.probe = probe;
  const decoder = new TextDecoder();
  const bottomFrame = '└─';

  function countBottomFrames(text) {
    return text.split(bottomFrame).length - 1;
  }

  function watch(terminal) {
    probe.terminal = terminal;
    let parsed = 0; // bottom frames parsed, not necessarily on screen yet
    let shown = 0;
    const write = terminal.write.bind(terminal);
    terminal.write = (data, callback) => {
      const text = typeof data === 'string' ? data : decoder.decode(data, {stream: true});
      probe.written.push(text);
      probe.writes.push({text, enters: probe.enters.length});
      const frames = countBottomFrames(text);
      write(data, () => {
        parsed += frames;
        if (callback) callback();
      });
    };
    const reset = terminal.reset.bind(terminal);
    terminal.reset = () => {
      reset();
      parsed = shown = 0;
    };
    // The first render after a board was parsed puts it on screen.
    terminal.onRender(() => {
      if (parsed > shown) {
        shown = parsed;
        probe.boards.push(performance.now());
        requestAnimationFrame(() => probe.painted.push(performance.now()));
      }
    });
  }

  let Original;
  Object.defineProperty(window, 'Terminal', {
    configurable: true,
    get: () => Original,
    set(value) {
      Original = class extends value {
        constructor(...args) {
          super(...args);
          watch(this);
        }
      };
    },
  });
  // The program's host: every wake-up from outside the program is timed.
  let depth = 0;
  function timeReads(host) {
    const read = host.read;
    host.read = (capacity, done) =>
      read(capacity, (result) => {
        const start = performance.now();
        depth++;
        try {
          done(result);
        } finally {
          depth--;
          if (depth === 0) {
            const end = performance.now();
            probe.runs.push(end - start);
            performance.measure('ishioki-run', {start, end});
          }
        }
      });
  }
  let create;
  Object.defineProperty(window, 'createIshioki', {
    configurable: true,
    get: () => create,
    set(value) {
      create = (options) => {
        if (options && options.host) timeReads(options.host);
        return value(options);
      };
    },
  });

  document.addEventListener(
    'keydown',
    (event) => {
      if (event.key === 'Enter') probe.enters.push(performance.now());
    },
    true,
  );
})();
