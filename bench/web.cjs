// The page against a floor, in headless Chromium: a page with the same terminal (xterm.js,
// same size, and the page's own styles and font, taken from the page) that only writes the
// same text, with no program behind it.
// All times are taken inside the page (performance.now(), the terminal's render events,
// through web/test/browser/terminal-probe.js), not through the driver's round trips.
//   node bench/web.cjs <build-web/ishioki.html> <xterm package dir> <scratch dir>
// Prints the page's size, navigation to the first board on screen (median of the loads),
// and Enter to the next board on screen (median over the games), each beside the floor's.
'use strict';
const fs = require('fs');
const path = require('path');
const {median, pageParts, run, withChromium} = require('./chromium.cjs');

const [pagePath, xtermDir, scratch] = process.argv.slice(2).map((p) => path.resolve(p));
const loads = Number(process.env.BENCH_LOADS || 15);
const games = Number(process.env.BENCH_WEB_GAMES || 5);
const probe = fs.readFileSync(
  path.join(__dirname, '..', 'web', 'test', 'browser', 'terminal-probe.js'),
  'utf8',
);
const moves = [
  ['23', '45', '11', '58'],
  ['11', '13', '15', '17'],
  ['51', '53', '55', '57'],
  ['22', '24', '26', '28'],
  ['18', '36', '41', '54'],
];

async function open(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({width: 760, height: 720});
  await page.evaluateOnNewDocument(probe);
  await page.goto(url, {waitUntil: 'load'});
  return page;
}

async function waitForBoards(page, count) {
  await page.waitForFunction((n) => window.probe.boards.length >= n, {timeout: 30000}, count);
}

// Plays `games` games key by key, each answered "n" at the finish prompt; gives the time
// from each Enter to the next board on screen, and what the program wrote after each Enter.
async function play(page) {
  await waitForBoards(page, 1);
  for (let g = 0; g < games; g++) {
    for (const move of [...moves[g % moves.length], 'n']) {
      const boards = await page.evaluate(() => window.probe.boards.length);
      await page.keyboard.type(move);
      await page.keyboard.press('Enter');
      await waitForBoards(page, boards + 1);
    }
  }
  return page.evaluate(() => {
    const {boards, enters} = window.probe;
    return enters.map((enter) => boards.find((time) => time > enter) - enter);
  });
}

// The floor: the page's styles, font and terminal, the program's text written on each Enter.
// Like the page, it opens the terminal once the font is ready.
function writeFloorPage(options, chunks) {
  const xterm = fs
    .readFileSync(path.join(xtermDir, 'lib', 'xterm.js'), 'utf8')
    .replace(/^\/\/# sourceMappingURL=.*$/m, '');
  const {styles, fontScript} = pageParts(pagePath);
  const script = `(() => {
  const chunks = ${JSON.stringify(chunks)};
  const terminal = new Terminal(${JSON.stringify(options)});
  document.fonts.load('16px ' + ${JSON.stringify(options.fontFamily)}, '石').then(() => {
    terminal.open(document.getElementById('terminal'));
    let next = 0;
    terminal.write(chunks[next++]);
    terminal.onData((data) => {
      for (const ch of data) {
        if (ch === '\\r') terminal.write(chunks[next++] || '\\r\\n');
        else if (ch >= ' ') terminal.write(ch);
      }
    });
    terminal.focus();
  });
})();`;
  const html = `<!DOCTYPE html><html lang="ja"><head><meta charset="utf-8"><title>floor</title>
<style>${styles}</style></head><body><script>${fontScript}</script>
<main><div id="play"><div id="terminal"></div></div></main>
<script>${xterm}</script><script>${script}</script></body></html>`;
  const file = path.join(scratch, 'floor.html');
  fs.writeFileSync(file, html);
  return file;
}

async function firstBoardTimes(browser, urls) {
  const times = urls.map(() => []);
  for (let i = 0; i < loads; i++) {
    for (let u = 0; u < urls.length; u++) {
      const page = await open(browser, urls[u]);
      await waitForBoards(page, 1);
      times[u].push(await page.evaluate(() => window.probe.boards[0]));
      await page.close();
    }
  }
  return times;
}

async function main() {
  fs.mkdirSync(scratch, {recursive: true});
  await withChromium({}, async (browser) => {
    const pageUrl = `file://${pagePath}`;
    // One game on the real page first: the terminal's options and the program's text,
    // Enter by Enter, for the floor.
    const first = await open(browser, pageUrl);
    const pageEnters = await play(first);
    const runs = await first.evaluate(() => window.probe.runs);
    // What each Enter (and the start) brought: the first write after it with a board.
    const {options, chunks} = await first.evaluate(() => {
      const o = window.probe.terminal.options;
      const options = {
        cols: o.cols,
        rows: o.rows,
        fontFamily: o.fontFamily,
        theme: o.theme,
        fontSize: o.fontSize,
        convertEol: o.convertEol,
        scrollback: o.scrollback,
        cursorBlink: o.cursorBlink,
      };
      const chunks = [];
      for (const {text, enters} of window.probe.writes) {
        if (chunks[enters] === undefined && text.includes('└─')) chunks[enters] = text;
      }
      return {options, chunks};
    });
    await first.close();
    const floorUrl = `file://${writeFloorPage(options, chunks)}`;
    const floor = await open(browser, floorUrl);
    const floorEnters = await play(floor);
    await floor.close();

    const [pageFirst, floorFirst] = await firstBoardTimes(browser, [pageUrl, floorUrl]);
    const size = fs.statSync(pagePath).size;
    const wasm = fs.statSync(pagePath.replace(/\.html$/, '.wasm')).size;
    const xterm = fs.statSync(path.join(xtermDir, 'lib', 'xterm.js')).size;
    const f = (ms) => `${ms.toFixed(1)} ms`;
    const firstRatio = median(pageFirst) / median(floorFirst);
    const share = median(pageEnters) - median(floorEnters);
    console.log(
      `page size: ${size} bytes (${(size / 1024).toFixed(0)} KiB; xterm.js ${xterm}, ` +
        `WebAssembly ${wasm} before base64); target at most 1 MB: ` +
        `${size <= 1 << 20 ? 'PASS' : 'over'}`,
    );
    console.log(
      `navigation to the first board: page ${f(median(pageFirst))}, floor ` +
        `${f(median(floorFirst))} (medians of ${loads} loads); ratio ` +
        `${firstRatio.toFixed(2)}, target at most 1.25: ${firstRatio <= 1.25 ? 'PASS' : 'over'}`,
    );
    console.log(
      `Enter to the next board: page ${f(median(pageEnters))}, floor ` +
        `${f(median(floorEnters))} (medians of ${pageEnters.length} Enters); the ` +
        `program's share ${f(share)}, target under 16 ms: ${share < 16 ? 'PASS' : 'over'}`,
    );
    console.log(
      `  the program's own runs, from input to waiting again: median ` +
        `${f(median(runs))}, max ${f(Math.max(...runs))} (${runs.length} wake-ups)`,
    );
    console.log(
      `  page Enters: min ${f(Math.min(...pageEnters))}, max ` +
        `${f(Math.max(...pageEnters))}; floor: min ${f(Math.min(...floorEnters))}, max ` +
        `${f(Math.max(...floorEnters))}`,
    );
  });
}

run(main);
