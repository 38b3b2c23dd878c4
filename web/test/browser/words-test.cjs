// The page in an English browser, in one engine (engines.cjs: chromium, firefox or webkit),
// loaded from file:// with the browser's languages English (en-US):
//   the page's own words in English: the document's title, the heading, the buttons (the
//   language switch naming 「日本語」 in Japanese), the status line, the grid's headers and
//   squares ("Row 2, column 3, ●"), the words read out and a refusal's hint; no Japanese
//   letter in any text or label that is marked English; the terminal view the program's, in
//   Japanese (lang="ja"), its dialogue as the program writes it; axe-core with the WCAG 2.2
//   AA and best-practice rules finds nothing serious or critical.
//   The switch: the page in Japanese at once, the game on the board as it was, the hint in
//   Japanese; after a reload still Japanese, the choice remembered; switched back, English
//   again after another reload. In Chromium and Firefox, a second tab of the page follows
//   the switch in the first at once.
// Every step waits for the state it needs, never for a time.
//     node words-test.cjs <chromium|firefox|webkit> <page.html> [screenshot folder]
'use strict';
const path = require('path');
const check = require('./checks.cjs');
const {launch} = require('./engines.cjs');
const {checkAccessibility, lookAtPage, pressWhenReady, waitFor} = require('./engine-game.cjs');
const {englishSquareLabel, englishSquareName, squareLabel} = require('./squares.cjs');

const [engine, pageArgument, screenshotFolder] = process.argv.slice(2);
const kDesktop = {width: 1280, height: 800};
const kEnglishRefusal = 'That square is taken or blocked.';

// Run in the page: its language, title and heading, the turn line, the hint, the switch (its
// name and lang), the terminal's lang, and every text and label in a part marked English
// that has a Japanese letter in it.
function lookAtWords() {
  const japanese = /[\u3040-\u30ff\u3400-\u9fff\uff00-\uffef]/;
  const english = (node) => {
    const marked = (node.nodeType === Node.ELEMENT_NODE ? node : node.parentElement).closest(
      '[lang]',
    );
    return marked && marked.lang === 'en';
  };
  const notEnglish = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (node.parentElement.closest('script, style')) continue;
    if (english(node) && japanese.test(node.textContent)) notEnglish.push(node.textContent);
  }
  for (const element of document.querySelectorAll('[aria-label], meta[content]')) {
    const label = element.getAttribute('aria-label') || element.getAttribute('content');
    if (english(element) && japanese.test(label)) notEnglish.push(label);
  }
  if (japanese.test(document.title)) notEnglish.push(document.title);
  const switchButton = document.getElementById('language-switch');
  return {
    lang: document.documentElement.lang,
    title: document.title,
    heading: document.querySelector('h1').textContent,
    turn: document.getElementById('turn').textContent,
    hint: document.getElementById('hint').textContent,
    switchName: switchButton.innerText.trim(),
    switchLang: [...switchButton.children].find((e) => e.getClientRects().length > 0).lang,
    terminalLang: document.getElementById('terminal').closest('[lang]').lang,
    notEnglish,
  };
}

async function waitForWords(tab, what, test) {
  const deadline = Date.now() + 60000;
  let words;
  for (;;) {
    words = await tab.evaluate(lookAtWords);
    if (test(words)) return words;
    if (Date.now() > deadline) break;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  check.fail(`${engine}: ${what}, never came: ${JSON.stringify(words)}`);
}

async function clickSquare(tab, name) {
  await pressWhenReady(
    tab,
    `the square ${name} to click`,
    (view) => view.cells.find((cell) => cell.name.startsWith(`${name}, `)),
    (view) => view.moveWaits,
  );
}

// The language switch, once it names `name` (its other name hidden), pressed at its centre.
async function pressSwitch(tab, name) {
  await waitForWords(tab, `the switch 「${name}」`, (w) => w.switchName === name);
  const {x, y} = await tab.evaluate(() => {
    const button = document.getElementById('language-switch');
    button.scrollIntoView({block: 'center'});
    const box = button.getBoundingClientRect();
    return {x: box.left + box.width / 2, y: box.top + box.height / 2};
  });
  await tab.press(x, y);
}

// The page in English, a move played, a refused one, the terminal in Japanese.
async function playInEnglish(tab) {
  await waitFor(
    tab,
    'a fresh board in English',
    (view) =>
      view.moveWaits &&
      view.cells.length === 40 &&
      view.cells.every((cell) => cell.name.endsWith(', empty')),
  );
  const first = await tab.evaluate(lookAtWords);
  check.equal(first.lang, 'en', `${engine}: the page's language`);
  check.deepEqual([first.title, first.heading], ['Ishioki', 'Ishioki'], `${engine}: the names`);
  check.equal(first.turn, 'Move 1: ● to play', `${engine}: the first turn`);
  check.deepEqual([first.switchName, first.switchLang], ['日本語', 'ja'], `${engine}: the switch`);
  const view = await tab.evaluate(lookAtPage);
  for (const button of ['How to play', 'New game']) {
    check.ok(
      view.buttons[button],
      `${engine}: the button "${button}": ${Object.keys(view.buttons)}`,
    );
  }
  // A header's name is its text that assistive technology reads (the label shown is hidden).
  const headers = await tab.evaluate(() =>
    [...document.querySelectorAll('[role="columnheader"], [role="rowheader"]')].map((e) =>
      [...e.childNodes]
        .filter((child) => !(child.getAttribute && child.getAttribute('aria-hidden') === 'true'))
        .map((child) => child.textContent)
        .join(''),
    ),
  );
  check.deepEqual(headers.slice(0, 2), ['Column 1', 'Column 2'], `${engine}: the columns`);
  check.equal(headers[8], 'Row 1', `${engine}: the first row`);

  await clickSquare(tab, englishSquareName('23'));
  await waitFor(
    tab,
    'the stone on 23, read out in English',
    (v) =>
      v.cells.some((cell) => cell.name === englishSquareLabel('23', '●')) &&
      v.live.includes('● placed on row 2, column 3.'),
  );
  await waitForWords(tab, 'the second turn', (w) => w.turn === 'Move 2: ○ to play');
  await clickSquare(tab, englishSquareName('24'));
  await waitFor(tab, 'the refusal read out', (v) => v.live.includes(kEnglishRefusal));
  const refused = await waitForWords(tab, 'the refusal', (w) => w.hint === kEnglishRefusal);
  check.deepEqual(refused.notEnglish, [], `${engine}: Japanese in the English page's words`);
  // The terminal is the program's: its dialogue as it writes it.
  check.equal(refused.terminalLang, 'ja', `${engine}: the terminal's language`);
  await waitFor(
    tab,
    "the program's own dialogue in the terminal",
    (v) => v.text.includes('そこには置けません') && v.text.includes(' 2手目：○ の番です'),
  );
  await checkAccessibility(tab);
  if (screenshotFolder) await tab.screenshot(path.join(screenshotFolder, `words-${engine}.png`));
}

// Japanese at once, the game as it was; remembered over a reload; English again.
async function switchLanguage(tab) {
  await pressSwitch(tab, '日本語');
  const switched = await waitForWords(tab, 'the page in Japanese', (w) => w.lang === 'ja');
  check.deepEqual(
    [switched.title, switched.heading, switched.turn, switched.switchName, switched.switchLang],
    ['石置き', '石置き', '2手目：○ の番です', 'English', 'en'],
    `${engine}: the page switched`,
  );
  check.match(switched.hint, /^そこには置けません/, `${engine}: the hint switched`);
  await waitFor(tab, 'the game as it was, named in Japanese', (v) =>
    v.cells.some((cell) => cell.name === squareLabel('23', '●')),
  );
  await tab.reload();
  await waitFor(tab, 'the game after the reload, in Japanese', (v) =>
    v.cells.some((cell) => cell.name === squareLabel('23', '●')),
  );
  check.equal((await tab.evaluate(lookAtWords)).lang, 'ja', `${engine}: the choice kept`);
  await pressSwitch(tab, 'English');
  await waitForWords(tab, 'the page in English again', (w) => w.lang === 'en');
  await tab.reload();
  await waitFor(tab, 'the game after the reload, in English', (v) =>
    v.cells.some((cell) => cell.name === englishSquareLabel('23', '●')),
  );
  check.equal((await tab.evaluate(lookAtWords)).lang, 'en', `${engine}: English kept`);
}

// A second tab follows the first's switch (Chromium and Firefox: WebKit's driver has one tab).
async function followInAnotherTab(tab) {
  const other = await tab.openBeside();
  await waitForWords(other, 'the second tab in English', (w) => w.lang === 'en');
  await pressSwitch(tab, '日本語');
  await waitForWords(
    other,
    'the second tab in Japanese, following the first',
    (w) => w.lang === 'ja',
  );
  await pressSwitch(tab, 'English');
  await waitForWords(other, 'the second tab in English again', (w) => w.lang === 'en');
  check.deepEqual(other.problems, [], `${engine}: errors in the second tab`);
  await other.close();
}

async function main() {
  const started = Date.now();
  const browser = await launch(engine, kDesktop, undefined, 'en-US');
  try {
    const tab = await browser.open(`file://${path.resolve(pageArgument)}`);
    await check.part(`${engine}: the page in English`, () => playInEnglish(tab));
    await check.part(`${engine}: the language switched`, () => switchLanguage(tab));
    if (tab.openBeside) {
      await check.part(`${engine}: a second tab following`, () => followInAnotherTab(tab));
    }
    check.deepEqual(tab.problems, [], `${engine}: errors in the page`);
  } finally {
    await browser.close();
  }
  check.report(
    `${engine} (${browser.version}): the page in English and switched, passed in ` +
      `${((Date.now() - started) / 1000).toFixed(1)} s`,
  );
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
