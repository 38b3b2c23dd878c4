// The page played in a real headless Chromium (Debian's /usr/bin/chromium, driven by
// puppeteer-core), loaded from file:// like a player who opens the file:
//   a whole game typed key by key, with a refused move and Backspace over a double-width
//   character; the last board's bars, junctions and squares in line, read from the
//   terminal's buffer; "y" and the end notice; typing after the end changes nothing; a new
//   start with Enter; Ctrl-D at a move prompt and the report; a new start with the button,
//   and none while the program runs; pasted lines fed one by one, a megabyte on one line
//   and thousands of lines, none lost; Ctrl-C. Throughout, no request leaves the page and
//   nothing is logged as an error.
//     node page-test.cjs <page.html> [screenshot.png]
'use strict';
const assert = require('assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const pagePath = path.resolve(process.argv[2]);
const screenshotPath = process.argv[3];
const kPrompt = 'どこに置きますか [11～58] ? ';
const kFinish = '終了しますか [y(Yes) / y以外(No)] ? ';
const kRefusal = 'そこには置けません';

const chromiumFlags = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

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
  return cells.map((cell) => cell.text || ' ').join('').replace(/ +$/, '');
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
    const text = cells.slice(0, end).map((cell) => cell.text || ' ').join('');
    if (wrapped[y] && lines.length > 0) lines[lines.length - 1] += text;
    else lines.push(text);
  });
  return lines.map((line) => line.replace(/ +$/, ''));
}

async function screenHas(page, text) {
  return (await screenLines(page)).some((line) => line.includes(text));
}

async function waitForScreen(page, text, what) {
  await page.waitForFunction((wanted) => {
    const buffer = window.probe && window.probe.terminal && window.probe.terminal.buffer.active;
    if (!buffer) return false;
    for (let y = 0; y < buffer.length; y++) {
      if (buffer.getLine(y).translateToString(true).includes(wanted)) return true;
    }
    return false;
  }, {timeout: 30000}, text).catch(async () => {
    assert.fail(`${what}: "${text}" never came on screen:\n${(await screenLines(page)).join('\n')}`);
  });
}

// How often `text` was written to the terminal since the last new start.
async function writtenCount(page, text) {
  return page.evaluate((wanted) => window.probe.written.join('').split(wanted).length - 1, text);
}

async function waitForWrittenCount(page, text, count, what) {
  await page.waitForFunction((wanted, n) =>
    window.probe.written.join('').split(wanted).length - 1 >= n,
  {timeout: 120000, polling: 200}, text, count).catch(async () => {
    assert.fail(`${what}: "${text}" written ${await writtenCount(page, text)} times, not ${count}`);
  });
}

async function notice(page) {
  return page.evaluate(() => {
    const element = document.getElementById('notice');
    return element.hidden ? null : element.textContent.replace(/\s+/g, ' ').trim();
  });
}

async function waitForNotice(page, what) {
  await page.waitForFunction(() => !document.getElementById('notice').hidden, {timeout: 30000})
    .catch(() => assert.fail(`${what}: no end notice`));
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
    document.querySelector('.xterm-helper-textarea').dispatchEvent(
      new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}));
  }, text);
}

// Clears what the probe kept of earlier runs, so that counts start afresh.
async function forgetWritten(page) {
  await page.evaluate(() => { window.probe.written = []; });
}

// ---- The board ---------------------------------------------------------------------------

const kBars = new Set(['│', '┌', '┬', '┐', '├', '┼', '┤', '└', '┴', '┘']);

// The last board on screen: its twelve lines, ending in the bottom frame.
async function lastBoard(page) {
  const lines = await screenCells(page);
  let bottom = lines.length;
  while (bottom > 0 && !lineText(lines[bottom - 1]).startsWith('　　└')) --bottom;
  assert.ok(bottom >= 12, 'no board on screen');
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
  assert.equal(bars.length, 9, `top frame:\n${text}`);
  bars.slice(1).forEach((bar, i) => assert.equal(bar - bars[i], 4, `top frame:\n${text}`));
  for (let i = 1; i < board.length; i++) {
    assert.deepEqual(barColumns(board[i]), bars, `line ${i}:\n${text}`);
  }
  const glyphs = {'.': '　', B: '●', W: '○', x: '・'};
  for (let k = 1; k <= 8; k++) {
    const column = bars[k - 1] + 2;
    assert.equal(textAt(board[0], column), '-', `label ${k}:\n${text}`);
    assert.equal(textAt(board[0], column + 1), String(k), `label ${k}:\n${text}`);
    for (let i = 1; i < board.length; i++) {
      if (i % 2 === 1) {
        for (let c = bars[k - 1] + 1; c < bars[k]; c++) {
          assert.equal(textAt(board[i], c), '─', `line ${i}, column ${c}:\n${text}`);
        }
      } else {
        const wanted = glyphs[picture[i / 2 - 1][k - 1]];
        assert.equal(textAt(board[i], column), wanted, `row ${i / 2}, square ${k}:\n${text}`);
      }
    }
  }
}

// After ● 23, ○ 45, ● 11, ○ 58.
const kSampleGame = [
  'B x x . . . . .',
  'x x B x . . . .',
  '. . x . x . . .',
  '. . . x W x . x',
  '. . . . x . x W',
].map((row) => row.split(' '));

// ---- The test ------------------------------------------------------------------------------

async function main() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ishioki-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [...chromiumFlags, `--user-data-dir=${profile}`],
  });
  const problems = [];
  try {
    const page = await browser.newPage();
    await page.setViewport({width: 760, height: 720});
    const url = `file://${pagePath}`;
    page.on('request', (request) => {
      if (request.url() !== url) problems.push(`request: ${request.url()}`);
    });
    page.on('console', (message) => {
      if (['error', 'warn', 'assert'].includes(message.type())) {
        problems.push(`console ${message.type()}: ${message.text()}`);
      }
    });
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    await page.evaluateOnNewDocument(fs.readFileSync(path.join(__dirname, 'terminal-probe.js'),
                                                     'utf8'));
    await page.goto(url, {waitUntil: 'load'});
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'ja');

    // A whole game, key by key: a double-width character typed and erased, a refused move.
    await waitForScreen(page, kPrompt.trim(), 'the first prompt');
    await page.keyboard.sendCharacter('４');
    await page.keyboard.type('9');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await typeLine(page, '23');
    await waitForScreen(page, ' 2手目：○ の番です', 'after 23');
    await typeLine(page, '24');
    await waitForScreen(page, kRefusal, 'after 24');
    await typeLine(page, '45');
    await waitForScreen(page, ' 3手目：● の番です', 'after 45');
    await typeLine(page, '11');
    await waitForScreen(page, ' 4手目：○ の番です', 'after 11');
    await typeLine(page, '58');
    await waitForScreen(page, kFinish.trim(), 'after 58');
    const lines = await screenLines(page);
    assert.ok(lines.includes(kPrompt + '23'), `Backspace left something:\n${lines.join('\n')}`);
    assert.ok(lines.includes(kPrompt + '24') && lines.includes(kRefusal));
    checkBoard(await lastBoard(page), kSampleGame);
    if (screenshotPath) await (await page.$('main')).screenshot({path: screenshotPath});

    // "y" ends the program; what is typed after the end goes nowhere.
    await typeLine(page, 'y');
    assert.match(await waitForNotice(page, 'after y'), /終了コード 0/);
    const before = await screenLines(page);
    await page.keyboard.type('12');
    await page.keyboard.sendCharacter('x');
    assert.deepEqual(await screenLines(page), before, 'typing after the end changed the screen');

    // A new start with Enter; Ctrl-D at a move prompt ends the input: the report.
    await page.keyboard.press('Enter');
    await waitForScreen(page, kPrompt.trim(), 'after a new start with Enter');
    assert.equal(await notice(page), null);
    assert.ok(!(await screenHas(page, kFinish.trim())), 'the new start kept the old screen');
    await typeLine(page, '23');
    await waitForScreen(page, ' 2手目：○ の番です', 'the new run after 23');
    const running = await screenLines(page);
    assert.ok(running.includes(kPrompt + '23'), 'the Enter of the new start reached the new ' +
              `run:\n${running.join('\n')}`);
    await page.evaluate(() => document.getElementById('restart').click());
    assert.deepEqual(await screenLines(page), running, 'a second start while one runs');
    await page.keyboard.down('Control');
    await page.keyboard.press('d');
    await page.keyboard.up('Control');
    assert.match(await waitForNotice(page, 'after Ctrl-D'), /終了コード 1/);
    // The report starts a line of its own, not on the prompt's line where the input ended.
    const report = (await screenLines(page)).join('\n');
    assert.match(report, /\?\nEInOutErrorがモジュール ishioki の [0-9A-F]{8} で発生しました。\n/);
    assert.match(report, /\nファイルの末尾以降を読み込みました\.$/m);

    // A new start with the button: a game and an answer other than "y" pasted at once; a
    // megabyte on one line answers the next finish prompt; then thousands of refused moves,
    // every one of them answered; Ctrl-C ends it.
    await page.click('#restart');
    await waitForScreen(page, kPrompt.trim(), 'after a new start with the button');
    await forgetWritten(page);
    await paste(page, '23\n45\n11\n58\nn\n');
    await waitForWrittenCount(page, '└─', 5, 'the pasted game and the next board');
    assert.equal(await writtenCount(page, kFinish), 1);
    await paste(page, '23\n45\n11\n58\n' + 'n'.repeat(1 << 20) + '\n');
    await waitForWrittenCount(page, '└─', 10, 'the game before the megabyte answer, and the next');
    assert.equal(await writtenCount(page, kFinish), 2);
    const refusals = 3000;
    await paste(page, '19\n'.repeat(refusals));
    await waitForWrittenCount(page, kRefusal, refusals, 'a paste of refused moves');
    await waitForWrittenCount(page, kPrompt, refusals + 1, 'the prompt after the last refusal');
    assert.equal(await writtenCount(page, kRefusal), refusals);
    await page.keyboard.down('Control');
    await page.keyboard.press('c');
    await page.keyboard.up('Control');
    assert.match(await waitForNotice(page, 'after Ctrl-C'), /中断.*終了コード 130/);
    assert.ok(await screenHas(page, '^C'));
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
  assert.deepEqual(problems, [], 'requests or errors in the page');
  console.log('page test: passed');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
