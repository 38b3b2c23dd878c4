// The page on a slow phone: headless Chromium at 360 x 800 with touch, the CPU slowed 6 times
// (DevTools' Emulation.setCPUThrottlingRate), against two floor pages with no program:
//   open  the page's styles with its font, the terminal (xterm.js) writing the program's
//         first text, and a board of 40 squares made once the font is ready
//   tap   40 squares, the tapped one relabelled
// Every time is taken inside the page (bench/phone-probe.js): the animation frame that first
// shows a board, or a changed one, against navigation or the tap's pointerdown.
//   node bench/phone.cjs <build-web/ishioki.html> <xterm package dir> <scratch dir>
// Prints open -> first board (median of the loads) and tap -> next board (medians of the
// games' taps), each beside its floor; the layout shift over a load and the games; the
// layouts forced inside the program's runs (from a trace of the games). Then the same taps
// as clicks on a slow desktop (1280 x 800, a mouse, the CPU slowed as much), where the page
// opens in the terminal view with the board beside it, against the same floor.
'use strict';
const fs = require('fs');
const path = require('path');
const {median, pageParts, run, withChromium} = require('./chromium.cjs');

const [pagePath, xtermDir, scratch] = process.argv.slice(2).map((p) => path.resolve(p));
const loads = Number(process.env.BENCH_PHONE_LOADS || 7);
const games = Number(process.env.BENCH_PHONE_GAMES || 3);
const kRate = 6;
const kViewport = {width: 360, height: 800, isMobile: true, hasTouch: true, deviceScaleFactor: 2};
const kDesktop = {width: 1280, height: 800};
const kMoves = [
  ['23', '45', '11', '58'],
  ['11', '13', '15', '17'],
  ['51', '53', '55', '57'],
  ['22', '24', '26', '28'],
  ['18', '36', '41', '54'],
];
const probes = [
  path.join(__dirname, '..', 'web', 'test', 'browser', 'terminal-probe.js'),
  path.join(__dirname, 'phone-probe.js'),
].map((file) => fs.readFileSync(file, 'utf8'));

async function open(browser, url, viewport = kViewport) {
  const page = await browser.newPage();
  await page.bringToFront();
  await page.setViewport(viewport);
  const session = await page.createCDPSession();
  await session.send('Emulation.setCPUThrottlingRate', {rate: kRate});
  for (const probe of probes) await page.evaluateOnNewDocument(probe);
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

async function boardCount(page) {
  return page.evaluate(() => window.phoneProbe.boards.length);
}

async function waitForBoards(page, count) {
  await page.waitForFunction(
    (n) => window.phoneProbe.boards.length >= n,
    {timeout: 120000, polling: 100},
    count,
  );
}

// The centre of the element named `name` (a square 「2行3列 …」 or a button), once a move
// waits (for a square) and it is there.
async function spotOf(page, name, square) {
  const handle = await page.waitForFunction(
    (wanted, isSquare) => {
      const grid = [...document.querySelectorAll('[role="grid"]')].find(
        (element) => !element.closest('[hidden]'),
      );
      const candidates = isSquare
        ? grid && grid.getAttribute('aria-disabled') !== 'true'
          ? [...grid.querySelectorAll('[role="gridcell"]')]
          : []
        : [...document.querySelectorAll('button')].filter((b) => !b.closest('[hidden]'));
      const element = candidates.find((e) =>
        (e.getAttribute('aria-label') || e.textContent).trim().startsWith(wanted),
      );
      if (!element) return false;
      const box = element.getBoundingClientRect();
      return box.width > 0 && {x: box.left + box.width / 2, y: box.top + box.height / 2};
    },
    {timeout: 120000, polling: 100},
    name,
    square,
  );
  return handle.jsonValue();
}

// A tap on a touch screen, else a click.
function press(page, x, y) {
  return page.viewport().hasTouch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y);
}

// Taps each move of `games` games, the answer 「もう一局」 between them where the page asks
// (the floor does not); gives the time from each tap on a square to the next board.
async function playByTaps(page, answers) {
  await waitForBoards(page, 1);
  const taps = [];
  for (let g = 0; g < games; g++) {
    for (const move of kMoves[g % kMoves.length]) {
      const count = await boardCount(page);
      const {x, y} = await spotOf(page, `${move[0]}行${move[1]}列`, true);
      await press(page, x, y);
      await waitForBoards(page, count + 1);
      taps.push(
        await page.evaluate(() => {
          const {boards, taps} = window.phoneProbe;
          return boards[boards.length - 1].time - taps[taps.length - 1];
        }),
      );
    }
    if (answers && g + 1 < games) {
      const count = await boardCount(page);
      const {x, y} = await spotOf(page, 'もう一局', false);
      await press(page, x, y);
      await waitForBoards(page, count + 1);
    }
  }
  return taps;
}

// ---- The floor pages ----------------------------------------------------------------------

const kFloorGrid = `(() => {
  const grid = document.createElement('div');
  grid.setAttribute('role', 'grid');
  grid.setAttribute('aria-label', 'board');
  grid.style.cssText = 'display:grid;grid-template-columns:repeat(8,40px);gap:2px;margin:8px';
  for (let r = 1; r <= 5; r++) {
    for (let c = 1; c <= 8; c++) {
      const square = document.createElement('button');
      square.setAttribute('role', 'gridcell');
      square.setAttribute('aria-label', r + '行' + c + '列 空き');
      square.style.cssText = 'height:40px;font:inherit';
      square.textContent = '　';
      square.addEventListener('click', () => {
        const stone = square.textContent === '●' ? '○' : '●';
        square.setAttribute('aria-label', r + '行' + c + '列 ' + stone);
        square.textContent = stone;
      });
      grid.append(square);
    }
  }
  return grid;
})()`;

function writeFloor(name, head, body, script) {
  const html = `<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>floor</title>
${head}</head><body>${body}<script>${script}</script></body></html>`;
  const file = path.join(scratch, `phone-floor-${name}.html`);
  fs.writeFileSync(file, html);
  return `file://${file}`;
}

// The page's styles (its font inside), its terminal with the program's first text, and a
// board made once the font is ready, as the page opens its own.
function writeOpenFloor(options, firstText) {
  const xterm = fs
    .readFileSync(path.join(xtermDir, 'lib', 'xterm.js'), 'utf8')
    .replace(/^\/\/# sourceMappingURL=.*$/m, '');
  const {styles, fontScript} = pageParts(pagePath);
  return writeFloor(
    'open',
    `<style>${styles}</style>`,
    `<script>${fontScript}</script><main><div id="terminal"></div></main>` +
      `<script>${xterm}</script>`,
    `
    document.fonts.load('16px ' + ${JSON.stringify(options.fontFamily)}, '石').then(() => {
      const terminal = new Terminal(${JSON.stringify(options)});
      terminal.open(document.getElementById('terminal'));
      terminal.write(${JSON.stringify(firstText)});
      document.querySelector('main').prepend(${kFloorGrid});
    });`,
  );
}

function writeTapFloor() {
  return writeFloor('tap', '', '', `document.body.append(${kFloorGrid});`);
}

// The terminal's options and the program's first text, from a load of the page at `viewport`
// with its terminal view shown (switched to, where the page opens on the board view).
async function terminalOptions(browser, pageUrl, viewport) {
  const setUp = await open(browser, pageUrl, viewport);
  await waitForBoards(setUp, 1);
  if (await setUp.evaluate(() => !window.probe.terminal)) {
    const viewSwitch = await spotOf(setUp, '端末で表示', false);
    await press(setUp, viewSwitch.x, viewSwitch.y);
  }
  await setUp.waitForFunction(() => window.probe.terminal && window.probe.written.length > 0, {
    timeout: 120000,
    polling: 100,
  });
  const parts = await setUp.evaluate(() => {
    const o = window.probe.terminal.options;
    return {
      options: {
        fontFamily: o.fontFamily,
        fontSize: o.fontSize,
        theme: o.theme,
        cols: o.cols,
        rows: o.rows,
        convertEol: o.convertEol,
        scrollback: o.scrollback,
        cursorBlink: o.cursorBlink,
      },
      firstText: window.probe.written.join(''),
    };
  });
  await setUp.close();
  return parts;
}

// The first board's time in fresh loads of each page in turn: [times of urls[0], ...].
async function firstBoardTimes(browser, urls, viewport) {
  const times = urls.map(() => []);
  for (let i = 0; i < loads; i++) {
    for (const [u, url] of urls.entries()) {
      const tab = await open(browser, url, viewport);
      await waitForBoards(tab, 1);
      times[u].push(await tab.evaluate(() => window.phoneProbe.boards[0].time));
      await tab.close();
    }
  }
  return times;
}

// ---- The slow desktop's transcript: a click to the terminal's next board ------------------

// Clicks each move of `games` games and 「もう一局」 between them; gives, for each move's
// click, the time from its pointerdown to the frame after the render that put the next
// board's bottom frame in the terminal (terminal-probe.js: that render painted), whether it
// was a game's first move, and the text the terminal was given after each click (moves and
// answers), for the floor to write the same.
async function playToTranscript(page) {
  await page.waitForFunction(() => window.probe.terminal && window.probe.painted.length >= 1, {
    timeout: 120000,
    polling: 100,
  });
  const clicks = [];
  const texts = [];
  let written = await page.evaluate(() => window.probe.written.length);
  const click = async (name, square) => {
    const before = await page.evaluate(() => window.probe.painted.length);
    const {x, y} = await spotOf(page, name, square);
    await press(page, x, y);
    await page.waitForFunction(
      (n) => window.probe.painted.length > n,
      {timeout: 120000, polling: 50},
      before,
    );
    return page.evaluate(
      () =>
        window.probe.painted[window.probe.painted.length - 1] -
        window.phoneProbe.taps[window.phoneProbe.taps.length - 1],
    );
  };
  const textSince = async () => {
    const all = await page.evaluate(() => window.probe.written.length);
    const text = await page.evaluate((from) => window.probe.written.slice(from).join(''), written);
    written = all;
    return text;
  };
  for (let g = 0; g < games; g++) {
    for (const [m, move] of kMoves[g % kMoves.length].entries()) {
      if (clicks.length > 0) texts.push(await textSince());
      clicks.push({time: await click(`${move[0]}行${move[1]}列`, true), first: m === 0});
    }
    if (g + 1 < games) {
      texts.push(await textSince());
      await click('もう一局', false);
    }
  }
  // What the last click brought, once the program waits again.
  await page.waitForFunction(
    () => {
      const answers = document.getElementById('answers');
      return !answers || !answers.hidden;
    },
    {timeout: 120000, polling: 100},
  );
  texts.push(await textSince());
  return {clicks, texts};
}

// The floor of the transcript: the terminal with the page's options beside 40 squares and a
// button 「もう一局」; the program's first text at once, and each click on a square or the
// button writes the text the page's terminal was given after the same click.
function writeTranscriptFloor(options, firstText, texts) {
  const xterm = fs
    .readFileSync(path.join(xtermDir, 'lib', 'xterm.js'), 'utf8')
    .replace(/^\/\/# sourceMappingURL=.*$/m, '');
  const {styles, fontScript} = pageParts(pagePath);
  return writeFloor(
    'transcript',
    `<style>${styles}</style>`,
    `<script>${fontScript}</script><main><div id="play" style="display:flex">` +
      '<div id="terminal"></div><div id="side"></div></div></main>' +
      `<script>${xterm}</script>`,
    `
    const texts = ${JSON.stringify(texts)};
    document.fonts.load('16px ' + ${JSON.stringify(options.fontFamily)}, '石').then(() => {
      const terminal = new Terminal(${JSON.stringify(options)});
      terminal.open(document.getElementById('terminal'));
      terminal.write(${JSON.stringify(firstText)});
      const side = document.getElementById('side');
      side.append(${kFloorGrid});
      const again = document.createElement('button');
      again.textContent = 'もう一局';
      side.append(again);
      let next = 0;
      side.addEventListener('click', (event) => {
        if (event.target.closest('button, [role="gridcell"]')) terminal.write(texts[next++]);
      });
    });`,
  );
}

// ---- The trace: layouts forced inside the program's runs ----------------------------------

function forcedLayouts(trace) {
  const events = JSON.parse(trace).traceEvents;
  const runs = [];
  const begun = new Map();
  for (const e of events) {
    if (e.name !== 'ishioki-run') continue;
    if (e.ph === 'b') begun.set(e.id2 ? JSON.stringify(e.id2) : e.id, e.ts);
    if (e.ph === 'e') {
      const key = e.id2 ? JSON.stringify(e.id2) : e.id;
      runs.push([begun.get(key), e.ts]);
    }
  }
  const layouts = events.filter((e) => e.name === 'Layout' && e.ph === 'X');
  const inside = layouts.filter((e) => runs.some(([start, end]) => e.ts >= start && e.ts < end));
  const ms = (list) => list.reduce((sum, e) => sum + (e.dur || 0), 0) / 1000;
  // A layout that script forced carries the script's stack.
  const scripted = layouts.filter((e) => e.args && e.args.beginData && e.args.beginData.stackTrace);
  return {
    runs: runs.length,
    layouts: layouts.length,
    layoutMs: ms(layouts),
    forced: inside.length,
    forcedMs: ms(inside),
    scripted: scripted.length,
    scriptedMs: ms(scripted),
  };
}

async function main() {
  fs.mkdirSync(scratch, {recursive: true});
  await withChromium({options: {protocolTimeout: 300000}}, async (browser) => {
    const pageUrl = `file://${pagePath}`;
    const tapFloor = await open(browser, writeTapFloor());
    const floorTaps = await playByTaps(tapFloor, false);
    await tapFloor.close();

    // The terminal's options and the program's first text, for the floor: from a load of its
    // own, the terminal view shown (the board view makes no terminal).
    const {options, firstText} = await terminalOptions(browser, pageUrl, kViewport);
    // The games on the page, traced.
    const page = await open(browser, pageUrl);
    await waitForBoards(page, 1);
    const traceFile = path.join(scratch, 'phone-trace.json');
    await page.tracing.start({
      path: traceFile,
      categories: [
        'devtools.timeline',
        'disabled-by-default-devtools.timeline',
        'blink.user_timing',
      ],
    });
    const pageTaps = await playByTaps(page, true);
    await page.tracing.stop();
    const shifts = await page.evaluate(() => window.phoneProbe.shifts);
    await page.close();
    const trace = forcedLayouts(fs.readFileSync(traceFile, 'utf8'));

    const firstBoards = await firstBoardTimes(
      browser,
      [pageUrl, writeOpenFloor(options, firstText)],
      kViewport,
    );

    // The slow desktop: clicks in the terminal view with the board beside it.
    const desktopFloor = await open(browser, writeTapFloor(), kDesktop);
    const desktopFloorTaps = await playByTaps(desktopFloor, false);
    await desktopFloor.close();
    const desktop = await open(browser, pageUrl, kDesktop);
    const desktopTaps = await playByTaps(desktop, true);
    await desktop.close();
    const desktopTerminal = await terminalOptions(browser, pageUrl, kDesktop);
    // The transcript: the page's clicks, then the floor writing what the page's terminal
    // was given, click by click.
    const transcriptPage = await open(browser, pageUrl, kDesktop);
    const transcript = await playToTranscript(transcriptPage);
    await transcriptPage.close();
    const transcriptFloorPage = await open(
      browser,
      writeTranscriptFloor(desktopTerminal.options, desktopTerminal.firstText, transcript.texts),
      kDesktop,
    );
    const transcriptFloor = await playToTranscript(transcriptFloorPage);
    await transcriptFloorPage.close();
    const desktopFirst = await firstBoardTimes(
      browser,
      [pageUrl, writeOpenFloor(desktopTerminal.options, desktopTerminal.firstText)],
      kDesktop,
    );

    const f = (ms) => `${ms.toFixed(0)} ms`;
    const openRatio = median(firstBoards[0]) / median(firstBoards[1]);
    const tapRatio = median(pageTaps) / median(floorTaps);
    const shift = shifts.reduce((sum, s) => sum + s.value, 0);
    const shiftNoInput = shifts.filter((s) => !s.recent).reduce((sum, s) => sum + s.value, 0);
    console.log(`phone (360 x 800, touch, CPU / ${kRate}):`);
    console.log(
      `  open -> first board: page ${f(median(firstBoards[0]))}, floor ` +
        `${f(median(firstBoards[1]))} (medians of ${loads} loads); ratio ` +
        `${openRatio.toFixed(2)}, target at most 1.25: ` +
        `${openRatio <= 1.25 ? 'PASS' : 'over'}`,
    );
    console.log(
      `  tap -> next board: page ${f(median(pageTaps))} ` +
        `(max ${f(Math.max(...pageTaps))}), ` +
        `floor ${f(median(floorTaps))} (medians of ${pageTaps.length} taps); ratio ` +
        `${tapRatio.toFixed(2)}, target at most 2: ${tapRatio <= 2 ? 'PASS' : 'over'}`,
    );
    console.log(
      `  layout shift over a load and ${games} games: ${shift.toFixed(3)} ` +
        `(${shiftNoInput.toFixed(3)} not after input); target at most 0.02: ` +
        `${shift <= 0.02 ? 'PASS' : 'over'}`,
    );
    const largest = [...shifts].sort((a, b) => b.value - a.value).slice(0, 3);
    console.log(
      `    largest: ${largest
        .map(
          (s) =>
            `${s.value.toFixed(3)}${s.recent ? ' after ' + 'input' : ''} (${s.nodes.join(' ')})`,
        )
        .join('; ')}`,
    );
    console.log(
      `  layouts forced inside the program's runs: ${trace.forced} ` +
        `(${trace.forcedMs.toFixed(1)} ms) in ${trace.runs} runs; forced by any script: ` +
        `${trace.scripted} (${trace.scriptedMs.toFixed(1)} ms); all layouts during the ` +
        `games: ${trace.layouts} (${trace.layoutMs.toFixed(1)} ms); target none: ` +
        `${trace.forced === 0 ? 'PASS' : 'over'}`,
    );
    const desktopRatio = median(desktopTaps) / median(desktopFloorTaps);
    const desktopOpenRatio = median(desktopFirst[0]) / median(desktopFirst[1]);
    console.log(
      `desktop (1280 x 800, a mouse, CPU / ${kRate}), the terminal view beside the ` + `board:`,
    );
    console.log(
      `  open -> first board: page ${f(median(desktopFirst[0]))}, floor ` +
        `${f(median(desktopFirst[1]))} (medians of ${loads} loads); ratio ` +
        `${desktopOpenRatio.toFixed(2)}, target at most 1.25: ` +
        `${desktopOpenRatio <= 1.25 ? 'PASS' : 'over'}`,
    );
    console.log(
      `  click -> next board: page ${f(median(desktopTaps))} ` +
        `(max ${f(Math.max(...desktopTaps))}), floor ${f(median(desktopFloorTaps))} ` +
        `(medians of ${desktopTaps.length} clicks); ratio ${desktopRatio.toFixed(2)}, ` +
        `target at most 2: ${desktopRatio <= 2 ? 'PASS' : 'over'}`,
    );
    const times = (clicks, first) =>
      clicks.filter((c) => first === undefined || c.first === first).map((c) => c.time);
    for (const [what, first] of [
      ['every move', undefined],
      ['first moves', true],
    ]) {
      const pageTimes = times(transcript.clicks, first);
      const floorTimes = times(transcriptFloor.clicks, first);
      const ratio = median(pageTimes) / median(floorTimes);
      const worst = Math.max(...pageTimes) / Math.max(...floorTimes);
      console.log(
        `  click -> the transcript's next board, ${what}: page ` +
          `${f(median(pageTimes))} (max ${f(Math.max(...pageTimes))}), floor ` +
          `${f(median(floorTimes))} (max ${f(Math.max(...floorTimes))}) ` +
          `(${pageTimes.length} clicks); ratio ${ratio.toFixed(2)} ` +
          `(of the maxima ${worst.toFixed(2)}), target at most 2: ` +
          `${ratio <= 2 ? 'PASS' : 'over'}`,
      );
    }
  });
}

run(main);
