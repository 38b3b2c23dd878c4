// The page on a slow phone: headless Chromium at 360 x 800 with touch, the CPU slowed 6 times
// (DevTools' Emulation.setCPUThrottlingRate), against floor pages with no program, page and
// floor loaded in turn in the same run:
//   first board  a bare page of the same 40 squares (static markup, in the page's font)
//   tap          40 squares, the tapped one relabelled
//   transcript   (a slow desktop, 1280 x 800, a mouse, the page in its terminal view with the
//                board beside it) the terminal (xterm.js, the page's options) beside 40
//                squares, writing on each click what the page's terminal was given after it
// Every time is taken inside the page (bench/phone-probe.js): the animation frame that first
// shows a board, or a changed one, against navigation or the tap's pointerdown; and every
// main-thread task over 50 ms (Chromium's long-task observer).
//   node bench/phone.cjs <build-web/ishioki.html> <xterm package dir> <scratch dir>
// Prints open -> first board (median of the loads), tap -> next board (median of the taps),
// click -> the transcript's next board painted, each beside its floor and its target ratio;
// the longest main-thread task after the first paint, over the loads and over the games;
// the layout shift over the games; the layouts forced inside the program's runs (a trace).
'use strict';
const fs = require('fs');
const path = require('path');
const {median, pageParts, run, withChromium} = require('./chromium.cjs');

const [pagePath, xtermDir, scratch] = process.argv.slice(2).map((p) => path.resolve(p));
const loads = Number(process.env.BENCH_PHONE_LOADS || 7);
const rounds = Number(process.env.BENCH_PHONE_ROUNDS || 5);
const kTargets = {firstBoard: 1.2, tap: 1.2, transcript: 1.0, longTask: 50};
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

// A fresh load in a browser context of its own: nothing kept from an earlier load (no game,
// no cache); closing the page closes its context.
async function open(browser, url, viewport = kViewport) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const close = page.close.bind(page);
  page.close = async () => {
    await close();
    await context.close();
  };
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

// Taps each move of a game; gives the time from each tap on a square to the next board.
async function playByTaps(page, moves) {
  await waitForBoards(page, 1);
  const taps = [];
  for (const move of moves) {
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
  return taps;
}

// The main-thread tasks over 50 ms after the page's first paint: their durations.
function longTasksAfterFirstPaint(page) {
  return page.evaluate(() => {
    const paint = performance.getEntriesByName('first-paint')[0];
    const from = paint ? paint.startTime : 0;
    return window.phoneProbe.long.filter((t) => t.start >= from).map((t) => t.duration);
  });
}

// ---- The floor pages ----------------------------------------------------------------------

// 40 squares as the page names them, 「1行1列 空き」 to 「5行8列 空き」.
function squareNames() {
  const names = [];
  for (let r = 1; r <= 5; r++) for (let c = 1; c <= 8; c++) names.push(`${r}行${c}列 空き`);
  return names;
}

const kGridStyle = 'display:grid;grid-template-columns:repeat(8,40px);gap:2px;margin:8px';
const kSquareStyle = 'height:40px;font:inherit';

const kFloorGrid = `(() => {
  const grid = document.createElement('div');
  grid.setAttribute('role', 'grid');
  grid.setAttribute('aria-label', 'board');
  grid.style.cssText = '${kGridStyle}';
  for (const name of ${JSON.stringify(squareNames())}) {
    const square = document.createElement('button');
    square.setAttribute('role', 'gridcell');
    square.setAttribute('aria-label', name);
    square.style.cssText = '${kSquareStyle}';
    square.textContent = '　';
    square.addEventListener('click', () => {
      const stone = square.textContent === '●' ? '○' : '●';
      square.setAttribute('aria-label', name.replace(/ .*/, ' ' + stone));
      square.textContent = stone;
    });
    grid.append(square);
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

// A bare page of the same 40 squares, in the markup itself, in the page's font (its first
// script, which makes the font from its bytes): what the first board costs at least.
function writeFirstBoardFloor() {
  const {fontScript} = pageParts(pagePath);
  const squares = squareNames()
    .map(
      (name) => `<button role="gridcell" aria-label="${name}" style="${kSquareStyle}">　</button>`,
    )
    .join('');
  return writeFloor(
    'first-board',
    '<style>body{font-family:"ishioki BIZ UDGothic",monospace}</style>',
    `<script>${fontScript}</script><h1>石置き</h1>` +
      `<div role="grid" aria-label="盤" style="${kGridStyle}">${squares}</div>`,
    '',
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

// ---- The rounds: page and floor in turn ---------------------------------------------------

// The first board's time in fresh loads of the page and its floor in turn, and the page's
// long tasks after its first paint.
async function firstBoards(browser, pageUrl, floorUrl) {
  const result = {page: [], floor: [], long: []};
  for (let i = 0; i < loads; i++) {
    for (const [which, url] of [
      ['page', pageUrl],
      ['floor', floorUrl],
    ]) {
      const tab = await open(browser, url);
      await waitForBoards(tab, 1);
      result[which].push(await tab.evaluate(() => window.phoneProbe.boards[0].time));
      if (which === 'page') {
        // The load's tasks once the program waits at its prompt.
        await spotOf(tab, '1行1列', true);
        result.long.push(...(await longTasksAfterFirstPaint(tab)));
      }
      await tab.close();
    }
  }
  return result;
}

// A game tapped on a fresh load of the page and of the floor, in turn, `rounds` times; the
// page's long tasks over its games, and its layout shifts.
async function tapRounds(browser, pageUrl, floorUrl) {
  const result = {page: [], floor: [], long: [], shifts: []};
  for (let i = 0; i < rounds; i++) {
    const moves = kMoves[i % kMoves.length];
    const floor = await open(browser, floorUrl);
    result.floor.push(...(await playByTaps(floor, moves)));
    await floor.close();
    const page = await open(browser, pageUrl);
    await spotOf(page, '1行1列', true);
    const before = await page.evaluate(() => window.phoneProbe.long.length);
    result.page.push(...(await playByTaps(page, moves)));
    const {long, shifts} = await page.evaluate(
      (from) => ({
        long: window.phoneProbe.long.slice(from).map((t) => t.duration),
        shifts: window.phoneProbe.shifts,
      }),
      before,
    );
    result.long.push(...long);
    result.shifts.push(...shifts);
    await page.close();
  }
  return result;
}

// ---- The slow desktop's transcript: a click to the terminal's next board ------------------

// Clicks each move of a game; gives, for each click, the time from its pointerdown to the
// frame after the render that put the next board's bottom frame in the terminal
// (terminal-probe.js: that render painted), and the text the terminal was given after each
// click, for the floor to write the same.
async function playToTranscript(page, moves) {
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
  for (const move of moves) {
    if (clicks.length > 0) texts.push(await textSince());
    clicks.push(await click(`${move[0]}行${move[1]}列`, true));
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

// The floor of the transcript: the terminal with the page's options beside 40 squares; the
// program's first text at once, and each click on a square writes the text the page's
// terminal was given after the same click.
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

// The slow desktop's clicks to the transcript: a game clicked on a fresh load of the page,
// then the same on its floor, which writes what the page's terminal was given, `rounds`
// times; the page's long tasks over its games.
async function transcriptRounds(browser, pageUrl) {
  const {options, firstText} = await terminalOptions(browser, pageUrl, kDesktop);
  const result = {page: [], floor: [], long: []};
  for (let i = 0; i < rounds; i++) {
    const moves = kMoves[i % kMoves.length];
    const page = await open(browser, pageUrl, kDesktop);
    const before = await page.evaluate(() => window.phoneProbe.long.length);
    const played = await playToTranscript(page, moves);
    result.page.push(...played.clicks);
    result.long.push(
      ...(await page.evaluate(
        (from) => window.phoneProbe.long.slice(from).map((t) => t.duration),
        before,
      )),
    );
    await page.close();
    const floorUrl = writeTranscriptFloor(options, firstText, played.texts);
    const floor = await open(browser, floorUrl, kDesktop);
    result.floor.push(...(await playToTranscript(floor, moves)).clicks);
    await floor.close();
  }
  return result;
}

// A game on the page, traced: the layouts forced inside the program's runs.
async function tracedGame(browser, pageUrl) {
  const page = await open(browser, pageUrl);
  await spotOf(page, '1行1列', true);
  const traceFile = path.join(scratch, 'phone-trace.json');
  await page.tracing.start({
    path: traceFile,
    categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink.user_timing'],
  });
  await playByTaps(page, kMoves[0]);
  await page.tracing.stop();
  await page.close();
  return forcedLayouts(fs.readFileSync(traceFile, 'utf8'));
}

const f = (ms) => `${ms.toFixed(0)} ms`;

function printRatio(what, pageTimes, floorTimes, target, count) {
  const ratio = median(pageTimes) / median(floorTimes);
  console.log(
    `  ${what}: page ${f(median(pageTimes))} (max ${f(Math.max(...pageTimes))}), floor ` +
      `${f(median(floorTimes))} (medians of ${count}); ratio ${ratio.toFixed(2)}, ` +
      `target at most ${target.toFixed(1)}: ${ratio <= target ? 'PASS' : 'over'}`,
  );
}

function printLongTasks(what, durations) {
  const longest = durations.length > 0 ? Math.max(...durations) : 0;
  console.log(
    `  main-thread tasks over 50 ms, ${what}: ${durations.length}` +
      `${durations.length > 0 ? ` (${durations.map(f).join(', ')})` : ''}; the longest ` +
      `${f(longest)}, target none over ${kTargets.longTask} ms: ` +
      `${durations.length === 0 ? 'PASS' : 'over'}`,
  );
}

function printShifts(shifts) {
  const shift = shifts.reduce((sum, s) => sum + s.value, 0);
  const shiftNoInput = shifts.filter((s) => !s.recent).reduce((sum, s) => sum + s.value, 0);
  const largest = [...shifts].sort((a, b) => b.value - a.value).slice(0, 3);
  console.log(
    `  layout shift over ${rounds} games: ${shift.toFixed(3)} ` +
      `(${shiftNoInput.toFixed(3)} not after input); target at most 0.02: ` +
      `${shift <= 0.02 ? 'PASS' : 'over'}`,
  );
  console.log(
    `    largest: ${largest
      .map((s) => `${s.value.toFixed(3)}${s.recent ? ' after input' : ''} (${s.nodes.join(' ')})`)
      .join('; ')}`,
  );
}

function printTrace(trace) {
  console.log(
    `  layouts forced inside the program's runs: ${trace.forced} ` +
      `(${trace.forcedMs.toFixed(1)} ms) in ${trace.runs} runs; forced by any script: ` +
      `${trace.scripted} (${trace.scriptedMs.toFixed(1)} ms); all layouts during the ` +
      `game: ${trace.layouts} (${trace.layoutMs.toFixed(1)} ms); target none: ` +
      `${trace.forced === 0 ? 'PASS' : 'over'}`,
  );
}

async function main() {
  fs.mkdirSync(scratch, {recursive: true});
  await withChromium({options: {protocolTimeout: 300000}}, async (browser) => {
    const pageUrl = `file://${pagePath}`;
    const first = await firstBoards(browser, pageUrl, writeFirstBoardFloor());
    const taps = await tapRounds(browser, pageUrl, writeTapFloor());
    const trace = await tracedGame(browser, pageUrl);
    const transcript = await transcriptRounds(browser, pageUrl);
    console.log(`phone (360 x 800, touch, CPU / ${kRate}), page and floor in turn:`);
    printRatio(
      'open -> first board',
      first.page,
      first.floor,
      kTargets.firstBoard,
      `${loads} loads`,
    );
    printRatio(
      'tap -> next board',
      taps.page,
      taps.floor,
      kTargets.tap,
      `${taps.page.length} taps`,
    );
    printLongTasks(`after the first paint (${loads} loads, to the first prompt)`, first.long);
    printLongTasks(`over the taps (${rounds} games)`, taps.long);
    printShifts(taps.shifts);
    printTrace(trace);
    console.log(
      `desktop (1280 x 800, a mouse, CPU / ${kRate}), the terminal view beside the board:`,
    );
    printRatio(
      "click -> the transcript's next board painted",
      transcript.page,
      transcript.floor,
      kTargets.transcript,
      `${transcript.page.length} clicks`,
    );
    printLongTasks(`over the clicks (${rounds} games)`, transcript.long);
  });
}

run(main);
