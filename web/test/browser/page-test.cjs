// The page played in a real headless Chromium (Debian's /usr/bin/chromium, driven by
// puppeteer-core), loaded from file:// like a player who opens the file, with no system font
// but a Latin one (FONTCONFIG_FILE names a configuration with DejaVu's folder alone): only
// the page's own font draws Japanese.
// On a desktop-sized window, by keyboard, in the terminal view with the board beside it:
//   the footer's version and the notices of what the page carries; a whole game typed key
//   by key, with Backspace over a double-width character, an empty Enter and then a click
//   on a square (refused); the last board's bars, junctions and squares in line, read from
//   the terminal's buffer; a selection copied with Ctrl-C while the game goes on, and pasted
//   with Ctrl-V; Tab to the board's grid, whose 40 squares and their states the
//   accessibility tree shows, an arrow key and digits typed there play the digits' square;
//   a refusal read out through the live region; axe-core (every rule) finds nothing; "y" and the
//   end notice in words, the cursor no longer blinking; typing after the end changes
//   nothing; Tab reaches the restart button; a new start with Enter; a new start with the
//   button, and none while the program runs; Ctrl-C at a prompt kept back with a hint;
//   pasted lines fed one by one, a megabyte on one line and thousands of lines, none lost;
//   Ctrl-C after them kept back too. A reload mid-game asks
//   nothing and plays on from where the game was; after the end, it opens afresh.
//   (The slips kept from the program in the terminal: play-test.cjs.)
// On phones and a desktop screen with touch (a table of sizes, light and dark, one with
//   reduced motion), by taps only, in the board view they open in: the whole board in view
//   with no sideways scrolling and every square a target of at least 24 x 24 CSS pixels;
//   square 11 in the same place from move to move; an Enter with nothing typed, then a tap
//   that plays; a double tap that places one stone; a tap on a blocked square (refused);
//   every stone whole at the centre of its square, ● darker than ○; the board again once
//   the phone is turned; the transcript one switch away, in a terminal made only then, with
//   every echo, the refusal and the last board; the finish buttons for another game and for
//   the end; taps while no move prompt waits are ignored; under reduced motion, no endless
//   animation.
// In the board view by keyboard alone: digits typed with the focus anywhere play, slips
//   (a letter, full-width digits, Ctrl-D, Ctrl-Z, Ctrl-C) never reach the program; after
//   もう一局 and 終了する chosen by keyboard, typing and Enter go on. A narrow window widened
//   mid-game: the terminal view, with the moves played before. A browser that cannot unpack
//   the terminal's script: the board view, and a word why.
// Throughout, no request leaves the page and nothing is logged as an error.
//     node page-test.cjs <page.html> [screenshot folder]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const {axeViolations, onPage} = require('./axe-check.cjs');
const check = require('./checks.cjs');
const {kChromiumFlags, latinFontsOnly} = require('./engines.cjs');
const {decodePng} = require('./png-pixels.cjs');
const {kSampleGame} = require('./sample-game.cjs');
const {squareLabel, squareSelector} = require('./squares.cjs');

const pagePath = path.resolve(process.argv[2]);
const screenshotFolder = process.argv[3];
const kPrompt = 'どこに置きますか [11～58] ? ';
const kFinish = '終了しますか [y(Yes) / y以外(No)] ? ';
const kRefusal = 'そこには置けません';
const kInterruptWords = 'Ctrl-C では中断しません';

// A Japanese browser: the page's words in Japanese (words-test.cjs: English).
const chromiumFlags = [...kChromiumFlags, '--accept-lang=ja'];

// ---- Reading the terminal ------------------------------------------------------------

// Every line of the terminal's buffer as cells: [{column, text}], the trailing half of a
// double-width character left out.
async function screenCells(page) {
  return page.evaluate(() => {
    const buffer = window.probe.terminal.buffer.active;
    const lines = [];
    for (let y = 0; y < buffer.length; y++) {
      const line = buffer.getLine(y);
      const cells = [];
      for (let x = 0; x < line.length; x++) {
        const cell = line.getCell(x);
        if (cell.getWidth() > 0) cells.push({column: x, text: cell.getChars()});
      }
      lines.push(cells);
    }
    return lines;
  });
}

// An empty cell shows as a blank.
function lineText(cells) {
  return cells
    .map((cell) => cell.text || ' ')
    .join('')
    .replace(/ +$/, '');
}

// The lines of text on screen, a line that the terminal wrapped joined again.
async function screenLines(page) {
  const wrapped = await page.evaluate(() => {
    const buffer = window.probe.terminal.buffer.active;
    const flags = [];
    for (let y = 0; y < buffer.length; y++) flags.push(buffer.getLine(y).isWrapped);
    return flags;
  });
  // The empty cells at the end of a wrapped line are where a double-width character did
  // not fit; they are no part of the text.
  const lines = [];
  (await screenCells(page)).forEach((cells, y) => {
    let end = cells.length;
    if (wrapped[y + 1]) while (end > 0 && cells[end - 1].text === '') --end;
    const text = cells
      .slice(0, end)
      .map((cell) => cell.text || ' ')
      .join('');
    if (wrapped[y] && lines.length > 0) lines[lines.length - 1] += text;
    else lines.push(text);
  });
  return lines.map((line) => line.replace(/ +$/, ''));
}

async function screenHas(page, text) {
  return (await screenLines(page)).some((line) => line.includes(text));
}

async function waitForScreen(page, text, what) {
  await page
    .waitForFunction(
      (wanted) => {
        const buffer = window.probe && window.probe.terminal && window.probe.terminal.buffer.active;
        if (!buffer) return false;
        for (let y = 0; y < buffer.length; y++) {
          if (buffer.getLine(y).translateToString(true).includes(wanted)) return true;
        }
        return false;
      },
      {timeout: 30000},
      text,
    )
    .catch(async () => {
      check.fail(
        `${what}: "${text}" never came on screen:\n${(await screenLines(page)).join('\n')}`,
      );
    });
}

// How often `text` was written to the terminal since the last new start.
async function writtenCount(page, text) {
  return page.evaluate((wanted) => window.probe.written.join('').split(wanted).length - 1, text);
}

async function waitForWrittenCount(page, text, count, what) {
  await page
    .waitForFunction(
      (wanted, n) => window.probe.written.join('').split(wanted).length - 1 >= n,
      {timeout: 120000, polling: 200},
      text,
      count,
    )
    .catch(async () => {
      check.fail(
        `${what}: "${text}" written ${await writtenCount(page, text)} times, not ${count}`,
      );
    });
}

async function notice(page) {
  return page.evaluate(() => {
    const element = document.getElementById('notice');
    return element.hidden ? null : element.textContent.replace(/\s+/g, ' ').trim();
  });
}

async function waitForTerminalHint(page, words, what) {
  await page
    .waitForFunction(
      (wanted) => document.getElementById('terminal-hint').textContent.includes(wanted),
      {timeout: 30000},
      words,
    )
    .catch(() => check.fail(`${what}: no hint 「${words}」`));
}

async function waitForNotice(page, what) {
  await page
    .waitForFunction(() => !document.getElementById('notice').hidden, {timeout: 30000})
    .catch(() => check.fail(`${what}: no end notice`));
  return notice(page);
}

// ---- Typing and pasting --------------------------------------------------------------

async function typeLine(page, text) {
  for (const key of text) await page.keyboard.type(key);
  await page.keyboard.press('Enter');
}

async function paste(page, text) {
  await page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData('text/plain', pasted);
    document
      .querySelector('.xterm-helper-textarea')
      .dispatchEvent(
        new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}),
      );
  }, text);
}

// Clears what the probe kept of earlier runs, so that counts start afresh.
async function forgetWritten(page) {
  await page.evaluate(() => {
    window.probe.written = [];
  });
}

// ---- The board ---------------------------------------------------------------------------

const kBars = new Set(['│', '┌', '┬', '┐', '├', '┼', '┤', '└', '┴', '┘']);

// The last board on screen: its twelve lines, ending in the bottom frame.
async function lastBoard(page) {
  const lines = await screenCells(page);
  let bottom = lines.length;
  while (bottom > 0 && !lineText(lines[bottom - 1]).startsWith('　　└')) --bottom;
  check.ok(bottom >= 12, 'no board on screen');
  return lines.slice(bottom - 12, bottom);
}

function barColumns(cells) {
  return cells.filter((cell) => kBars.has(cell.text)).map((cell) => cell.column);
}

function textAt(cells, column) {
  const cell = cells.find((c) => c.column === column);
  return cell ? cell.text : null;
}

// Bars and junctions in the same columns on every line, four apart; each column label over
// its squares and over an unbroken frame line; each square showing `picture`'s stone.
function checkBoard(board, picture) {
  const text = board.map(lineText).join('\n');
  const bars = barColumns(board[1]);
  check.equal(bars.length, 9, `top frame:\n${text}`);
  bars.slice(1).forEach((bar, i) => check.equal(bar - bars[i], 4, `top frame:\n${text}`));
  for (let i = 1; i < board.length; i++) {
    check.deepEqual(barColumns(board[i]), bars, `line ${i}:\n${text}`);
  }
  const glyphs = {'.': '　', B: '●', W: '○', x: '・'};
  for (let k = 1; k <= 8; k++) {
    const column = bars[k - 1] + 2;
    check.equal(textAt(board[0], column), '-', `label ${k}:\n${text}`);
    check.equal(textAt(board[0], column + 1), String(k), `label ${k}:\n${text}`);
    for (let i = 1; i < board.length; i++) {
      if (i % 2 === 1) {
        for (let c = bars[k - 1] + 1; c < bars[k]; c++) {
          check.equal(textAt(board[i], c), '─', `line ${i}, column ${c}:\n${text}`);
        }
      } else {
        const wanted = glyphs[picture[i / 2 - 1][k - 1]];
        check.equal(textAt(board[i], column), wanted, `row ${i / 2}, square ${k}:\n${text}`);
      }
    }
  }
}

// ---- The board's grid --------------------------------------------------------------------

// The squares as the accessibility tree has them: the names of the grid's cells (with
// `role` another role's, with `all` every name in the grid).
async function gridCellNames(page, {role = 'gridcell', all = false} = {}) {
  const tree = await page.accessibility.snapshot({interestingOnly: false});
  const names = [];
  const walk = (node, inGrid) => {
    const grid = inGrid || node.role === 'grid';
    if (grid && (all ? node.name : node.role === role)) names.push(node.name);
    for (const child of node.children || []) walk(child, grid);
  };
  walk(tree, false);
  return names;
}

async function waitForPromptKind(page, kind, what) {
  await page
    .waitForFunction((wanted) => document.body.dataset.prompt === wanted, {timeout: 30000}, kind)
    .catch(() => check.fail(`${what}: the page never saw the ${kind} prompt`));
}

// The whole latest board in view, with no sideways scrolling, every square big enough.
async function checkBoardInView(page, what, scroll) {
  // At 400 % zoom the board is scrolled to, as a player would (nothing sideways).
  if (scroll) await page.$eval('#board', (board) => board.scrollIntoView({block: 'nearest'}));
  const view = await page.evaluate(() => ({
    scrollWidth: document.documentElement.scrollWidth,
    width: document.documentElement.clientWidth,
    height: window.visualViewport.height,
    squares: [...document.querySelectorAll('[role="grid"] [role="gridcell"]')].map((square) => {
      const box = square.getBoundingClientRect();
      return {
        name: square.getAttribute('aria-label'),
        left: box.left,
        right: box.right,
        top: box.top,
        bottom: box.bottom,
        width: box.width,
        height: box.height,
      };
    }),
  }));
  check.ok(
    view.scrollWidth <= view.width,
    `${what}: the page scrolls sideways ` + `(${view.scrollWidth} > ${view.width})`,
  );
  check.equal(view.squares.length, 40, what);
  for (const square of view.squares) {
    const where = `${what}, square ${square.name}: ${JSON.stringify(square)}`;
    check.ok(square.left >= 0 && square.right <= view.width, `${where} is cut at the side`);
    check.ok(square.top >= 0 && square.bottom <= view.height, `${where} is out of view`);
    check.ok(square.width >= 24 && square.height >= 24, `${where} is under 24 x 24`);
  }
}

// Taps `selector` once it is laid out, enabled, in view (scrolled there if need be) and the
// topmost element at its centre: after a change of the window's size, the layout may not
// have caught up yet.
async function tapWhenReady(page, selector) {
  const spot = await page
    .waitForFunction(
      (wanted) => {
        const element = document.querySelector(wanted);
        if (!element || element.disabled || element.closest('[hidden]')) return false;
        let box = element.getBoundingClientRect();
        if (box.width === 0 || box.height === 0) return false;
        if (
          box.top < 0 ||
          box.left < 0 ||
          box.bottom > window.innerHeight ||
          box.right > window.innerWidth
        ) {
          element.scrollIntoView({block: 'nearest', inline: 'nearest'});
          box = element.getBoundingClientRect();
        }
        const x = box.left + box.width / 2;
        const y = box.top + box.height / 2;
        return element.contains(document.elementFromPoint(x, y)) && {x, y};
      },
      {timeout: 30000, polling: 'raf'},
      selector,
    )
    .catch(async () => {
      const state = await page
        .$eval(selector, (e) => {
          const box = e.getBoundingClientRect();
          const top = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
          return `${JSON.stringify(box)}, on top: ${top && top.outerHTML.slice(0, 120)}`;
        })
        .catch((error) => error.message);
      check.fail(`${selector} was never there to tap: ${state}`);
    });
  const {x, y} = await spot.jsonValue();
  await page.touchscreen.tap(x, y);
}

// ---- The test ------------------------------------------------------------------------------

const kViewports = [
  {name: 'phone-320', width: 320, height: 568, isMobile: true, hasTouch: true, motion: 'reduce'},
  {name: 'phone-360', width: 360, height: 800, isMobile: true, hasTouch: true},
  {name: 'phone-375-dark', width: 375, height: 667, isMobile: true, hasTouch: true, scheme: 'dark'},
  {name: 'short', width: 600, height: 400, hasTouch: true},
  {name: 'desktop', width: 1280, height: 800, hasTouch: true},
  {name: 'desktop-dark', width: 1280, height: 800, hasTouch: true, scheme: 'dark'},
  // 1280 x 800 at 200 % and 400 % zoom; a phone with WCAG 1.4.12's text spacing.
  {name: 'zoom-200', width: 640, height: 400, deviceScaleFactor: 2, hasTouch: true},
  {name: 'zoom-400', width: 320, height: 200, deviceScaleFactor: 4, hasTouch: true, scroll: true},
  {name: 'spacing', width: 360, height: 740, isMobile: true, hasTouch: true, spacing: true},
];

async function openPage(browser, viewport, problems, beforeLoad = '') {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.emulateMediaFeatures([
    {name: 'prefers-color-scheme', value: viewport.scheme || 'light'},
    {name: 'prefers-reduced-motion', value: viewport.motion || 'no-preference'},
  ]);
  const url = `file://${pagePath}`;
  page.on('request', (request) => {
    // The font and everything else is inside the page: no request but the page's own.
    if (request.url() !== url) {
      problems.push(`request: ${request.url()}`);
    }
  });
  page.on('console', (message) => {
    if (['error', 'warn', 'assert'].includes(message.type())) {
      problems.push(`console ${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  await page.evaluateOnNewDocument(
    fs.readFileSync(path.join(__dirname, 'terminal-probe.js'), 'utf8') + beforeLoad,
  );
  await page.goto(url, {waitUntil: 'load'});
  if (viewport.spacing) await page.addStyleTag({content: kTextSpacing});
  return page;
}

// Every stop of Tab and Shift-Tab through the page has a name for assistive technology.
async function checkFocusStopsNamed(page) {
  for (const key of ['Tab', 'Shift-Tab']) {
    const seen = [];
    for (let i = 0; i < 12; i++) {
      if (key === 'Shift-Tab') await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      if (key === 'Shift-Tab') await page.keyboard.up('Shift');
      const focused = await page.evaluateHandle(() => document.activeElement);
      const node = await page.accessibility.snapshot({root: focused, interestingOnly: false});
      const what = await focused.evaluate((e) => e.id || e.className || e.tagName);
      seen.push(what);
      if (what === 'BODY') continue; // past the page's end: the browser's own controls
      check.ok(
        node && node.name && node.name.trim() !== '',
        `${key} stops on ${what} with no name (after ${seen.join(', ')})`,
      );
    }
  }
}

// 'board' or 'terminal': the view on screen.
async function shownView(page) {
  return page.$eval('#terminal-area', (area) =>
    getComputedStyle(area).display === 'none' ? 'board' : 'terminal',
  );
}

// The switch tapped, until the view asked for is on screen (the terminal drawn, if that).
async function switchTo(page, wanted, what) {
  await tapWhenReady(page, '#view-switch');
  await page
    .waitForFunction(
      (view) => {
        const area = document.getElementById('terminal-area');
        if (view === 'board') return getComputedStyle(area).display === 'none';
        const screen = document.querySelector('.xterm-screen');
        return window.probe.terminal && screen && screen.offsetWidth > 0;
      },
      {timeout: 30000},
      wanted,
    )
    .catch(() => check.fail(`${what}: the ${wanted} view never came`));
}

// The turn the board view's status line tells.
async function waitForTurn(page, text, what) {
  await page
    .waitForFunction(
      (wanted) => document.getElementById('turn').textContent === wanted,
      {timeout: 30000},
      text,
    )
    .catch(() => check.fail(`${what}: the turn never became ${text}`));
}

async function squareBox(page, number) {
  return page.$eval(squareSelector(number), (square) => {
    const box = square.getBoundingClientRect();
    return {left: box.left, top: box.top, width: box.width, height: box.height};
  });
}

function luminance([r, g, b]) {
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

// Each stone whole and at the centre of its square: the same colour at the centre and near
// halfway to its edge in four directions, the board's colour in the square's corners; ●
// darker than ○.
async function checkStones(page, what) {
  const scale = await page.evaluate(() => window.devicePixelRatio);
  const shot = decodePng(Buffer.from(await page.screenshot({type: 'png'})));
  const centreOf = async (number) => {
    const box = await squareBox(page, number);
    const at = (dx, dy) =>
      shot.at(
        (box.left + box.width * (0.5 + dx)) * scale,
        (box.top + box.height * (0.5 + dy)) * scale,
      );
    const centre = at(0, 0);
    for (const [dx, dy] of [
      [-0.22, 0],
      [0.22, 0],
      [0, -0.22],
      [0, 0.22],
    ]) {
      check.ok(
        Math.abs(luminance(at(dx, dy)) - luminance(centre)) < 40,
        `${what}: the stone on ${number} is not whole around its centre ` +
          `(${at(dx, dy)} against ${centre})`,
      );
    }
    for (const [dx, dy] of [
      [-0.4, -0.4],
      [0.4, 0.4],
    ]) {
      // clear of the square's lines
      check.ok(
        Math.abs(luminance(at(dx, dy)) - luminance(centre)) > 40,
        `${what}: the stone on ${number} reaches its square's corner`,
      );
    }
    return luminance(centre);
  };
  const black = await centreOf('11');
  const white = await centreOf('45');
  check.ok(black + 100 < white, `${what}: ● (${black}) is not darker than ○ (${white})`);
}

// axe-core, every rule and every impact, finds nothing (axe-check.cjs).
async function checkAxe(page, what) {
  check.deepEqual(await axeViolations(onPage(page)), [], `axe-core, ${what}`);
}

// The text spacing of WCAG 1.4.12, as its bookmarklets put it on every element.
const kTextSpacing =
  '* { line-height: 1.5 !important; letter-spacing: 0.12em !important; ' +
  'word-spacing: 0.16em !important; } p { margin-bottom: 2em !important; }';

async function endlessAnimations(page) {
  return page.evaluate(
    () =>
      document
        .getAnimations()
        .filter((animation) => animation.effect.getTiming().iterations === Infinity).length,
  );
}

// A game by taps only, and another after the finish button, on a screen of the given size.
async function playByTaps(browser, viewport, problems) {
  const page = await openPage(browser, viewport, problems);
  const what = viewport.name;
  await waitForPromptKind(page, 'move', `${what}: the first prompt`);
  check.equal(await shownView(page), 'board', `${what}: a touch screen opens on the board view`);
  await page
    .waitForFunction(() => document.fonts.check('16px "ishioki BIZ UDGothic"', '石'))
    .catch(() => check.fail(`${what}: the page's font is not loaded`));
  await checkBoardInView(page, `${what}, the first board`, viewport.scroll);
  const tops = [];
  const play = async (number) => {
    await waitForPromptKind(page, 'move', `before a tap on ${number}`);
    tops.push((await squareBox(page, '11')).top);
    await tapWhenReady(page, squareSelector(number));
  };
  await play('23');
  await play('24');
  // Enter with nothing typed (a phone keyboard's Go key) enters nothing; the next tap plays.
  await waitForPromptKind(page, 'move', `${what}: after 24`);
  await page.keyboard.press('Enter');
  await play('45');
  // A double tap places one stone.
  await waitForPromptKind(page, 'move', `${what}: after 45`);
  await page.tap(squareSelector('11'));
  await page.tap(squareSelector('11'));
  await play('58');
  await waitForPromptKind(page, 'finish', `${what}: after the taps`);
  tops.push((await squareBox(page, '11')).top);
  check.ok(Math.max(...tops) - Math.min(...tops) <= 2, `${what}: square 11 moved: ${tops}`);
  await checkBoardInView(page, `${what}, the last board`, viewport.scroll);
  await checkStones(page, what);
  if (viewport.name === 'phone-360') await checkAxe(page, `${what}, the board view`);
  if (viewport.motion === 'reduce') {
    check.equal(await endlessAnimations(page), 0, `${what}: an endless animation`);
  }
  if (screenshotFolder)
    await page.screenshot({path: path.join(screenshotFolder, `page-${what}.png`)});

  // The transcript, one switch away: the terminal, made only now, shows all the program wrote.
  check.equal(
    await page.evaluate(() => window.probe.terminal),
    null,
    `${what}: the board view made the terminal`,
  );
  await switchTo(page, 'terminal', what);
  const lines = await screenLines(page);
  for (const number of ['23', '24', '45', '11', '58']) {
    check.ok(
      lines.includes(kPrompt + number),
      `${what}: no echo of ${number}:\n${lines.join('\n')}`,
    );
  }
  check.ok(lines.includes(kRefusal), `${what}: the tap on 24 was not refused`);
  check.ok(!lines.includes(kPrompt), `${what}: the empty Enter reached the program`);
  checkBoard(await lastBoard(page), kSampleGame);
  if (viewport.motion === 'reduce') {
    check.equal(await endlessAnimations(page), 0, `${what}: an endless animation, terminal`);
    check.equal(
      await page.evaluate(() => window.probe.terminal.options.cursorBlink),
      false,
      `${what}: the cursor blinks under reduced motion`,
    );
  }
  await switchTo(page, 'board', what);

  // Turned a quarter: the board fits again (reflow is asked down to 320 CSS pixels wide).
  if (viewport.height >= 320) {
    await page.setViewport({...viewport, width: viewport.height, height: viewport.width});
    await page.evaluate(
      () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))),
    );
    await checkBoardInView(page, `${what} turned`, viewport.scroll);
    await page.setViewport(viewport);
  }

  // No move prompt waits: a tap on a square enters nothing.
  await tapWhenReady(page, squareSelector('33'));
  await tapWhenReady(page, '#answer-no');
  await waitForPromptKind(page, 'move', `${what}: after もう一局`);
  // The board view is told first; the terminal beside it takes the text a frame later.
  await waitForScreen(page, kFinish + 'n', `${what}: the answer's echo`);
  check.deepEqual(
    (await screenLines(page)).filter((line) => line.startsWith(kFinish.trim())),
    [kFinish + 'n'],
    `${what}: the answers`,
  );
  for (const number of ['11', '13', '15', '17']) await play(number);
  await waitForPromptKind(page, 'finish', `${what}: the second game`);
  await tapWhenReady(page, '#answer-yes');
  check.match(
    await waitForNotice(page, `${what}: after 終了する`),
    /ゲームを終えました.*終了コード 0/,
  );
  await page.close();
}

async function pressKey(page, key) {
  await page.evaluate(
    (pressed) =>
      document.activeElement.dispatchEvent(
        new KeyboardEvent('keydown', {key: pressed, bubbles: true, cancelable: true}),
      ),
    key,
  );
}

async function pressWithControl(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

// The board view by keyboard alone: digits wherever the focus is, slips kept from the
// program, the answers chosen by keyboard and what comes after them.
async function playBoardByKeys(browser, problems) {
  const page = await openPage(browser, {width: 360, height: 800}, problems);
  await waitForPromptKind(page, 'move', 'the board view by keys');
  check.equal(await shownView(page), 'board');
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.type('2');
  await page.keyboard.type('x');
  check.match(await page.$eval('#hint', (e) => e.textContent), /数字/, 'a letter: no hint');
  await page.keyboard.type('3');
  await page.keyboard.press('Enter');
  await waitForTurn(page, '2手目：○ の番です', 'digits typed on the page');
  await waitForPromptKind(page, 'move', 'after 23 typed');
  for (const key of ['d', 'z', 'c']) await pressWithControl(page, key);
  check.match(await page.$eval('#hint', (e) => e.textContent), /Ctrl-D/, 'Ctrl-D: no hint');
  await page.focus('#view-switch');
  await pressKey(page, '４');
  await pressKey(page, '５');
  await page.keyboard.press('Enter'); // the typed square, not the button
  await waitForTurn(page, '3手目：● の番です', 'full-width digits typed on a button');
  check.equal(await notice(page), null, 'a slip ended the game');
  check.equal(await shownView(page), 'board', 'Enter on the switch');
  for (const number of ['11', '58']) {
    await waitForPromptKind(page, 'move', `before ${number}`);
    await page.keyboard.type(number);
    await page.keyboard.press('Enter');
  }
  await waitForPromptKind(page, 'finish', 'the board view by keys');
  // What the slips left: 23 and 45 played, and no end (any of them at a prompt ends the game).
  const names = await gridCellNames(page);
  check.ok(
    names.includes(squareLabel('23', '●')) && names.includes(squareLabel('45', '○')),
    `the grid: ${names}`,
  );
  check.equal(await notice(page), null, 'a slip ended the game');
  // もう一局 by keyboard: the focus goes where the next input goes, and digits play.
  await page.focus('#answer-no');
  await page.keyboard.press('Enter');
  await waitForPromptKind(page, 'move', 'after もう一局 by keyboard');
  await page.keyboard.type('23');
  await page.keyboard.press('Enter');
  await waitForTurn(page, '2手目：○ の番です', 'digits after もう一局');
  for (const number of ['45', '11', '58']) {
    await waitForPromptKind(page, 'move', `before ${number}`);
    await page.keyboard.type(number);
    await page.keyboard.press('Enter');
  }
  // 終了する by keyboard: Enter then starts again.
  await waitForPromptKind(page, 'finish', 'the second game by keys');
  await page.focus('#answer-yes');
  await page.keyboard.press('Space');
  check.match(await waitForNotice(page, 'after 終了する by keyboard'), /ゲームを終えました/);
  await page.keyboard.press('Enter');
  await waitForPromptKind(page, 'move', 'Enter after 終了する by keyboard');
  check.equal(await notice(page), null);
  // The terminal, one switch away, shows the transcript at a size that fits, the input there.
  await page.click('#view-switch');
  await page
    .waitForFunction(
      () => {
        const screen = document.querySelector('.xterm-screen');
        return screen && screen.offsetWidth > 0;
      },
      {timeout: 30000},
    )
    .catch(() => check.fail('the terminal view shows no terminal'));
  await page.evaluate(
    () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))),
  );
  const shown = await page.evaluate(() => ({
    width: document.querySelector('.xterm-screen').getBoundingClientRect().width,
    rows: window.probe.terminal.rows,
    page: document.documentElement.clientWidth,
    scroll: document.documentElement.scrollWidth,
  }));
  check.ok(
    shown.width > 200 &&
      shown.width <= shown.page &&
      shown.scroll <= shown.page &&
      shown.rows >= 16,
    `the terminal view: ${JSON.stringify(shown)}`,
  );
  await page.keyboard.type('23');
  await page.keyboard.press('Enter');
  await waitForScreen(page, ' 2手目：○ の番です', 'typing in the terminal view');
  await checkFocusStopsNamed(page);
  await page.close();
}

// A window too narrow for the terminal, widened mid-game: the terminal view comes, made then,
// with what was played before; the switch is named for the view it leads to.
async function widenIntoTerminalView(browser, problems) {
  const page = await openPage(browser, {width: 600, height: 700}, problems);
  await waitForPromptKind(page, 'move', 'the narrow window');
  check.equal(await shownView(page), 'board', 'a narrow window opens on the board view');
  await page.keyboard.type('23');
  await page.keyboard.press('Enter');
  await waitForTurn(page, '2手目：○ の番です', 'the narrow window');
  check.equal(await page.evaluate(() => window.probe.terminal), null, 'a terminal out of sight');
  await page.setViewport({width: 1280, height: 800});
  await waitForScreen(page, kPrompt + '23', 'the widened window');
  check.equal(await page.$eval('#view-switch', (e) => e.textContent), '盤だけを表示');
  await page.close();
}

// A browser too old to unpack the terminal's script, in a window that opens in the terminal
// view (with no room for the board beside it): the board view instead, and a word why.
async function playWithoutTerminal(browser, problems) {
  const page = await openPage(
    browser,
    {width: 800, height: 700},
    problems,
    '\ndelete window.DecompressionStream;',
  );
  await page
    .waitForSelector('#no-terminal', {timeout: 30000})
    .catch(() => check.fail('no word on the terminal that cannot be shown'));
  check.equal(await shownView(page), 'board', 'no terminal: the board view');
  await waitForPromptKind(page, 'move', 'no terminal');
  await page.keyboard.type('23');
  await page.keyboard.press('Enter');
  await waitForTurn(page, '2手目：○ の番です', 'no terminal');
  await page.close();
}

// A whole game, key by key, on a desktop window: the web's keys, the grid by keyboard, the
// accessibility tree and axe-core; then the line input's ends and limits.
async function playByKeys(browser, problems) {
  const page = await openPage(browser, {width: 960, height: 760}, problems);
  check.equal(await page.evaluate(() => document.documentElement.lang), 'ja');
  const version = process.env.ISHIOKI_VERSION;
  check.ok(version, 'ISHIOKI_VERSION, the version the page should show, is not set');
  const footer = await page.$eval('footer', (e) => e.textContent);
  check.ok(footer.includes(`石置き ${version}`) && footer.includes('MIT License'), footer);
  const notices = await page.$eval('#notices', (e) => e.textContent);
  for (const name of [
    'xterm.js',
    'Emscripten',
    'BIZ UDGothic',
    'SIL OPEN FONT LICENSE',
    'Apache License',
    'LLVM Exceptions',
    'musl',
  ]) {
    check.ok(notices.includes(name), `the notices lack ${name}`);
  }

  // A reload before the first move asks nothing either (the listener below counts).
  const asked = [];
  page.on('dialog', async (dialog) => {
    asked.push(dialog.type());
    await dialog.dismiss();
  });
  await waitForScreen(page, kPrompt.trim(), 'the first prompt');
  await page.mouse.click(2, 2); // the page used, as a browser asks before leaving only then
  await page.reload({waitUntil: 'load'});

  // A double-width character typed and erased, a refused move.
  await waitForScreen(page, kPrompt.trim(), 'the first prompt');
  await page.keyboard.sendCharacter('４');
  await page.keyboard.type('9');
  await page.keyboard.press('Backspace');
  await page.keyboard.press('Backspace');
  await typeLine(page, '23');
  await waitForScreen(page, ' 2手目：○ の番です', 'after 23');
  // A reload mid-game asks nothing: the tab kept the game, and the page plays on from it.
  await page.reload({waitUntil: 'load'});
  await waitForScreen(page, ' 2手目：○ の番です', 'after the reload');
  await page
    .waitForFunction(() => document.activeElement.classList.contains('xterm-helper-textarea'), {
      timeout: 30000,
    })
    .catch(() => check.fail('the reload: no focus'));
  // An empty Enter, then a click on the board beside the terminal: 24, refused.
  await page.keyboard.press('Enter');
  await waitForPromptKind(page, 'move', 'after an empty Enter');
  await page.click(squareSelector('24'));
  await waitForScreen(page, kRefusal, 'after 24');

  // The accessibility tree holds the board, in step with it; the refusal is read out.
  await waitForPromptKind(page, 'move', 'after 24');
  await page
    .waitForFunction(
      (refusal) => document.getElementById('announce').textContent.startsWith(refusal),
      {timeout: 5000},
      kRefusal,
    )
    .catch(() => check.fail('the refusal was not read out'));
  const names = await gridCellNames(page);
  check.equal(names.length, 40, `the grid in the accessibility tree: ${names}`);
  // The program's labels over and beside the board are read as the headers' names alone.
  check.deepEqual(await gridCellNames(page, {role: 'columnheader'}), [
    '1列',
    '2列',
    '3列',
    '4列',
    '5列',
    '6列',
    '7列',
    '8列',
  ]);
  check.deepEqual(await gridCellNames(page, {role: 'rowheader'}), [
    '1行',
    '2行',
    '3行',
    '4行',
    '5行',
  ]);
  const shown = (await gridCellNames(page, {all: true})).filter((name) => /^(-\d|\d-)$/.test(name));
  check.deepEqual(shown, [], 'the labels as they are shown, read out in the grid');
  for (const label of [
    squareLabel('23', '●'),
    squareLabel('13', '置けない'),
    squareLabel('45', '空き'),
  ]) {
    check.ok(names.includes(label), `the grid after 23: no ${label} in ${names}`);
  }
  await typeLine(page, '45');
  await waitForScreen(page, ' 3手目：● の番です', 'after 45');
  await waitForPromptKind(page, 'move', 'after 45');
  check.ok((await gridCellNames(page)).includes(squareLabel('45', '○')), 'the grid after 45');

  // A selection copied with Ctrl-C (the "11" of the prompt), the game goes on; Ctrl-V pastes.
  await page.evaluate(() => {
    window.copied = [];
    document.addEventListener('copy', (event) => {
      window.copied.push(event.clipboardData.getData('text/plain'));
    });
    const buffer = window.probe.terminal.buffer.active;
    let y = buffer.length - 1;
    while (!buffer.getLine(y).translateToString(true).includes('[11')) --y;
    const line = buffer.getLine(y);
    let x = 0;
    while (line.getCell(x).getChars() !== '[') ++x;
    window.probe.terminal.select(x + 1, y, 2);
  });
  const selected = await page.evaluate(() => window.probe.terminal.getSelection());
  check.equal(selected, '11', 'the selection of the test');
  await page.keyboard.down('Control');
  await page.keyboard.press('c');
  await page.keyboard.up('Control');
  check.deepEqual(await page.evaluate(() => window.copied), ['11'], 'Ctrl-C copied nothing');
  check.equal(await notice(page), null, 'Ctrl-C with a selection ended the program');
  await page.evaluate(() => window.probe.terminal.clearSelection());
  await page.keyboard.down('Control');
  await page.keyboard.press('v');
  await page.keyboard.up('Control');
  await page.keyboard.press('Enter');
  await waitForScreen(page, ' 4手目：○ の番です', 'after 11 pasted');
  check.ok((await screenLines(page)).includes(kPrompt + '11'), 'Ctrl-V pasted nothing');

  // 58 on the grid: Tab from the terminal to the board, an arrow key, the digits and Enter.
  await waitForPromptKind(page, 'move', 'after 11');
  await page.keyboard.press('Tab');
  check.equal(
    await page.evaluate(() => document.activeElement.getAttribute('aria-label')),
    squareLabel('11', '●'),
    'Tab from the terminal',
  );
  await page.keyboard.press('ArrowDown');
  check.equal(
    await page.evaluate(() => document.activeElement.getAttribute('aria-label')),
    squareLabel('21', '置けない'),
    'ArrowDown on the grid',
  );
  await page.keyboard.type('58');
  await page.keyboard.press('Enter');
  await waitForScreen(page, kFinish.trim(), 'after 58');
  const lines = await screenLines(page);
  check.ok(lines.includes(kPrompt + '23'), `Backspace left something:\n${lines.join('\n')}`);
  // The empty line stays on the prompt's line; the click's 24 goes on the next, as typed.
  const empty = lines.indexOf(kPrompt.trim());
  check.ok(
    empty >= 0 && lines[empty + 1] === '24' && lines[empty + 2] === kRefusal,
    `the empty Enter and the click:\n${lines.join('\n')}`,
  );
  check.ok(lines.includes(kPrompt + '58'), `digits on the grid:\n${lines.join('\n')}`);
  checkBoard(await lastBoard(page), kSampleGame);
  if (screenshotFolder) {
    await page.screenshot({path: path.join(screenshotFolder, 'page-desktop-terminal.png')});
  }

  // axe-core on the page with the board and the finish buttons.
  await waitForPromptKind(page, 'finish', 'after 58');
  await checkAxe(page, 'the terminal view');

  // A click beside the terminal gives it the focus back; "y" ends the program.
  await page.mouse.click(2, 2);
  await typeLine(page, 'y');
  check.match(await waitForNotice(page, 'after y'), /ゲームを終えました.*終了コード 0/);
  check.equal(
    await page.evaluate(() => window.probe.terminal.options.cursorBlink),
    false,
    'the cursor blinks after the end',
  );
  const before = await screenLines(page);
  await page.keyboard.type('12');
  await page.keyboard.sendCharacter('x');
  check.deepEqual(await screenLines(page), before, 'typing after the end changed the screen');

  // Tab reaches the restart button (and types nothing); a click outside brings the focus back.
  let presses = 0;
  while (presses < 6 && (await page.evaluate(() => document.activeElement.id)) !== 'restart') {
    await page.keyboard.press('Tab');
    presses++;
  }
  check.equal(await page.evaluate(() => document.activeElement.id), 'restart', 'Tab');
  check.deepEqual(await screenLines(page), before, 'Tab was typed');
  await page.mouse.click(2, 2);
  check.ok(
    await page.evaluate(() => document.activeElement.classList.contains('xterm-helper-textarea')),
    'a click beside the terminal left it without the focus',
  );

  // A new start with Enter.
  await page.keyboard.press('Enter');
  await waitForScreen(page, kPrompt.trim(), 'after a new start with Enter');
  check.equal(await notice(page), null);
  check.ok(!(await screenHas(page, kFinish.trim())), 'the new start kept the old screen');
  await typeLine(page, '23');
  await waitForScreen(page, ' 2手目：○ の番です', 'the new run after 23');
  const running = await screenLines(page);
  check.ok(
    running.includes(kPrompt + '23'),
    'the Enter of the new start reached the new ' + `run:\n${running.join('\n')}`,
  );
  await page.evaluate(() => document.getElementById('restart').click());
  check.deepEqual(await screenLines(page), running, 'a second start while one runs');
  // Ctrl-C at a prompt, with nothing selected, is kept back with a hint: the game goes on.
  await pressWithControl(page, 'c');
  await waitForTerminalHint(page, kInterruptWords, 'Ctrl-C at a prompt');
  check.equal(await notice(page), null, 'Ctrl-C at a prompt ended the program');
  await paste(page, '45\n11\n58\ny\n');
  check.match(
    await waitForNotice(page, 'the game after Ctrl-C'),
    /ゲームを終えました.*終了コード 0/,
  );

  // A new start with the button: a game with a megabyte on one line, and an answer other
  // than "y", pasted at once; then thousands of refused moves, every one of them answered;
  // Ctrl-C kept back after them, and a game that ends it.
  await page.click('#restart');
  await waitForScreen(page, kPrompt.trim(), 'after a new start with the button');
  await forgetWritten(page);
  await paste(page, '23\n45\n11\n58\nn\n');
  await waitForWrittenCount(page, '└─', 5, 'the pasted game and the next board');
  check.equal(await writtenCount(page, kFinish), 1);
  await paste(page, '23 ' + 'n'.repeat(1 << 20) + '\n45\n11\n58\nn\n');
  await waitForWrittenCount(page, '└─', 10, 'the game with a megabyte line, and the next');
  check.equal(await writtenCount(page, kFinish), 2);
  const refusals = 3000;
  const prompts = await writtenCount(page, kPrompt);
  await paste(page, '19\n'.repeat(refusals));
  await page.evaluate((selector) => document.querySelector(selector).click(), squareSelector('33'));
  await waitForWrittenCount(page, kRefusal, refusals, 'a paste of refused moves');
  await waitForWrittenCount(page, kPrompt, refusals + 1, 'the prompt after the last refusal');
  check.equal(await writtenCount(page, kRefusal), refusals);
  check.equal(
    await writtenCount(page, kPrompt),
    prompts + refusals,
    'a tap during a paste was taken',
  );
  await page.evaluate(() => {
    document.getElementById('terminal-hint').textContent = '';
  });
  await pressWithControl(page, 'c');
  await waitForTerminalHint(page, kInterruptWords, 'Ctrl-C after the refusals');
  await paste(page, '23\n45\n11\n58\ny\n');
  check.match(await waitForNotice(page, 'the game after the refusals'), /終了コード 0/);
  check.ok(!(await screenHas(page, '^C')), 'Ctrl-C was written');
  // Once the program has ended, leaving asks nothing either, and the page opens afresh.
  await page.reload({waitUntil: 'load'});
  await waitForScreen(page, kPrompt.trim(), 'the reload after the end');
  check.ok(!(await screenHas(page, kPrompt + '19')), 'an ended game came back');
  check.deepEqual(asked, [], 'a reload asked');
  await page.close();
}

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ishioki-chromium-'));
  // No Japanese font on the system, as on a phone that has none: only a Latin one (with no
  // font at all, this Chromium failed now and then to draw the page's own font).
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [...chromiumFlags, `--user-data-dir=${profile}`],
    env: latinFontsOnly(profile),
  });
  const problems = [];
  try {
    for (const viewport of kViewports) {
      await check.part(`by taps at ${viewport.name}`, () =>
        playByTaps(browser, viewport, problems),
      );
    }
    await check.part('the board view by keys', () => playBoardByKeys(browser, problems));
    await check.part('widened into the terminal view', () =>
      widenIntoTerminalView(browser, problems),
    );
    await check.part('without a terminal', () => playWithoutTerminal(browser, problems));
    await check.part('the terminal view by keys', () => playByKeys(browser, problems));
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  check.deepEqual(problems, [], 'requests or errors in the page');
  check.report('page test: passed');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
