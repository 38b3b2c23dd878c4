// The page as a game players come back to, played in one browser engine (engines.cjs:
// chromium, firefox or webkit) from file://, through what a player and assistive technology
// meet (the grid's cells by name, buttons by name, the live region, the dialog by its name):
//   In the board view (a touch phone in Chromium and Firefox, a narrow window clicked in
//   WebKit): a double tap places one stone and blames nobody (no refusal, the move read out);
//   a tap by a player on a taken square is still refused by the program; a
//   reload mid-game gives the game back (board, turn, the transcript behind the switch);
//   「一手戻す」, not offered before the first move, takes the last move back;
//   「新しいゲーム」 asks in a dialog, 「このゲームを続ける」 keeps the game and
//   「新しいゲームを始める」 throws it away; at the finish prompt a tap on a square or a
//   digit gets a hint, y alone answers nothing and y with Enter ends the program; the words
//   say タップ on a touch screen and クリック where there is none.
//   In the terminal view (a desktop window, by keyboard): an input method's full-width
//   digits play as the ASCII they stand for, and are echoed so; "ab", Ctrl-D, Ctrl-Z and
//   Ctrl-C at a move prompt, and an empty line or "yes" at the finish prompt, get a hint
//   while the prompt stays; a pasted line of 2,000 digits is told too long, the board, the
//   turn and the prompt still on the terminal's screen; the game goes on, and "Y" with Enter
//   ends it. 「一手戻す」 and 「新しいゲーム」 by Tab and Enter, the dialog left with Escape.
//   The board alone on the same desktop: the heading, the labels, the squares and the
//   buttons on screen with the focus in the grid; axe-core finds nothing.
// Every step waits for the state it needs, never for a time.
//     node play-test.cjs <chromium|firefox|webkit> <page.html> [screenshot folder]
'use strict';
const path = require('path');
const check = require('./checks.cjs');
const {launch} = require('./engines.cjs');
const {
  lookAtPage,
  waitFor,
  pressWhenReady,
  tapSquare,
  pressButton,
  waitForStone,
  waitForStones,
  waitForFinishPrompt,
  cellNamed,
  checkAccessibility,
  kRefusal,
  kFinish,
  kTerminalView,
  kUndo,
  kNewGame,
  kStartAfresh,
  kBoardViewports,
} = require('./engine-game.cjs');
const {squareName} = require('./squares.cjs');

const [engine, pageArgument, screenshotFolder] = process.argv.slice(2);
const kKeepPlaying = 'このゲームを続ける';
const kBoardOnly = '盤だけを表示';
const kDesktop = {width: 1280, height: 800};

// Run in the page: what lookAtPage does not say — the open dialog and its name, the words
// on how to choose a square, the hint under the terminal, whether a run has ended.
function lookFurther() {
  const dialog = document.querySelector('dialog[open], [role="dialog"]:not([hidden])');
  const labelled = dialog && dialog.getAttribute('aria-labelledby');
  return {
    dialog: dialog
      ? labelled
        ? document.getElementById(labelled).textContent
        : dialog.getAttribute('aria-label')
      : null,
    words:
      document.getElementById('how-to').innerText +
      '\n' +
      document.getElementById('prompt-text').innerText,
    terminalHint: document.getElementById('terminal-hint').textContent,
    // The terminal's screen as it shows it, its rows' blanks at the end trimmed.
    screen: [...document.querySelectorAll('#terminal .xterm-rows > div')]
      .map((row) => row.textContent.replace(/\s+$/, ''))
      .join('\n')
      .replace(/\n+$/, ''),
    typed: document.getElementById('typed').textContent,
    ended: document.body.dataset.state === 'ended',
  };
}

async function waitForMore(tab, what, test) {
  const deadline = Date.now() + 60000;
  let seen;
  for (;;) {
    seen = await tab.evaluate(lookFurther);
    if (test(seen)) return seen;
    if (Date.now() > deadline) break;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  check.fail(`${engine}: ${what}, never came: ${JSON.stringify(seen)}`);
}

async function waitForLive(tab, words, what) {
  await waitFor(tab, `${what}: 「${words}」 read out`, (view) => view.live.includes(words));
}

async function doubleTapSquare(tab, number) {
  const spot = await waitFor(tab, `the square ${number} to double-tap`, (view) => {
    const cell = cellNamed(view, number);
    return view.moveWaits && cell && cell.hit && cell;
  });
  await tab.doublePress(spot.x, spot.y);
}

// The transcript behind the switch (or beside the board), once the terminal shows `lines`.
async function waitForTranscript(tab, lines, what) {
  const {buttons} = await tab.evaluate(lookAtPage);
  if (buttons[kTerminalView]) await pressButton(tab, kTerminalView);
  await waitFor(tab, `${what}: the transcript with ${lines.join(', ')}`, (view) =>
    lines.every((line) => view.text.includes(line)),
  );
  if (buttons[kTerminalView]) await pressButton(tab, kBoardOnly);
}

async function playOnTheBoard(browser, url) {
  const viewport = kBoardViewports[engine];
  const tab = await browser.open(url, viewport);
  await waitForStones(tab, {}, 'a fresh board');
  const first = await tab.evaluate(lookAtPage);
  check.ok(!first.buttons[kUndo], `${engine}: 「${kUndo}」 offered before the first move`);
  // Firefox's touch emulation gives the page no touch screen to see (no coarse pointer, no
  // touch points): there the words are checked on the desktop alone.
  if (engine === 'chromium') {
    const {words} = await tab.evaluate(lookFurther);
    check.ok(
      words.includes('マスをタップするか') && !words.includes('クリック'),
      `${engine}: a touch screen is not told to tap: ${words}`,
    );
  }

  // A double tap: one stone, no refusal for ○, the move read out.
  await doubleTapSquare(tab, '23');
  await waitForStones(tab, {23: '●'}, 'the double tap');
  await waitForLive(tab, '●を2行3列に置きました。○の番です。', 'the double tap');
  await tapSquare(tab, '45');
  await waitForStones(tab, {23: '●', 45: '○'}, 'the move on 45');
  // ● taps a taken square: the program's own refusal.
  await tapSquare(tab, '23');
  await waitForLive(tab, kRefusal, 'a tap on the taken square');

  // A reload mid-game: the same board and turn, the transcript as it was, read out.
  await tab.reload();
  await waitForStones(tab, {23: '●', 45: '○'}, 'the reload');
  await waitForLive(tab, '前のゲームの続きです。●の番です。', 'the reload');
  await waitForTranscript(tab, ['? 23', '? 45', kRefusal, ' 3手目：● の番です'], 'the reload');

  // 「一手戻す」: 45 is taken back, ○ to move again.
  await pressButton(tab, kUndo);
  await waitForStones(tab, {23: '●'}, 'the undo');
  await waitForLive(tab, '一手戻しました。○の番です。', 'the undo');

  // 「新しいゲーム」 asks first: kept, then thrown away.
  await pressButton(tab, kNewGame);
  await waitForMore(
    tab,
    'the dialog before a new game',
    (seen) => seen.dialog && seen.dialog.includes('新しいゲームを始めますか'),
  );
  await pressButton(tab, kKeepPlaying);
  await waitForMore(tab, 'the dialog closed', (seen) => seen.dialog === null);
  await waitForStones(tab, {23: '●'}, 'the game kept');
  await pressButton(tab, kNewGame);
  await pressButton(tab, kStartAfresh);
  await waitForStones(tab, {}, 'the new game');
  check.ok(!(await tab.evaluate(lookAtPage)).buttons[kUndo], `${engine}: undo on a new game`);

  // A game to its end: at the finish prompt a tap or a digit gets a hint; y alone answers
  // nothing, y and Enter end the program.
  const stones = {};
  for (const [i, number] of ['11', '13', '15', '17'].entries()) {
    await tapSquare(tab, number);
    stones[number] = i % 2 === 0 ? '●' : '○';
    await waitForStone(tab, number, stones[number]);
  }
  await waitForFinishPrompt(tab, 'the game by taps');
  await pressWhenReady(tab, 'the square 33 at the finish prompt', (view) => cellNamed(view, '33'));
  await waitForLive(tab, '終了するなら y、もう一局なら n', 'a tap at the finish prompt');
  if (screenshotFolder) {
    await tab.screenshot(path.join(screenshotFolder, `play-${engine}-finish-hint.png`));
  }
  await tab.keys(['y']);
  await waitForMore(tab, 'y typed at the finish prompt', (seen) => seen.typed === 'y');
  check.ok(!(await tab.evaluate(lookFurther)).ended, `${engine}: y alone answered`);
  await tab.keys(['Enter']);
  await waitForMore(tab, 'the end after y and Enter', (seen) => seen.ended);
  return tab;
}

// Text an input method gives the terminal, as it gives it: one input event.
// Text pasted into the terminal, as the browser hands a paste to it (where an engine gives a
// paste event made by a script no clipboard data, typed in one go instead).
function pasteIntoTerminal(text) {
  const input = document.querySelector('.xterm-helper-textarea');
  let paste = null;
  try {
    const data = new DataTransfer();
    data.setData('text/plain', text);
    paste = new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true});
  } catch (error) {
    paste = null;
  }
  if (paste && paste.clipboardData && paste.clipboardData.getData('text/plain') === text) {
    input.dispatchEvent(paste);
  } else {
    input.dispatchEvent(
      new InputEvent('input', {data: text, inputType: 'insertText', bubbles: true}),
    );
  }
}

function inputIntoTerminal(text) {
  document
    .querySelector('.xterm-helper-textarea')
    .dispatchEvent(new InputEvent('input', {data: text, inputType: 'insertText', bubbles: true}));
}

async function waitForTerminalHint(tab, words, what) {
  await waitForMore(tab, `${what}: the hint 「${words}」`, (seen) =>
    seen.terminalHint.includes(words),
  );
  await waitFor(
    tab,
    `${what}: the move prompt still waiting`,
    (view) => view.moveWaits || view.buttons[kFinish],
  );
}

// Tab pressed until the focus is on the button named `name`.
async function tabTo(tab, name) {
  for (let i = 0; i < 20; i++) {
    await tab.keys(['Tab']);
    const focused = await tab.evaluate(() => document.activeElement.textContent.trim());
    if (focused === name) return;
  }
  check.fail(`${engine}: Tab never reached 「${name}」`);
}

async function playInTheTerminal(browser, url) {
  const tab = await browser.open(url, kDesktop);
  await waitFor(
    tab,
    'the terminal with the first prompt',
    (view) => view.moveWaits && view.text.includes('どこに置きますか'),
  );
  await tab.evaluate(() => document.querySelector('.xterm-helper-textarea').focus());
  const {words} = await tab.evaluate(lookFurther);
  check.ok(
    words.includes('マスをクリックするか') && !words.includes('タップ'),
    `${engine}: a desktop with no touch is told to tap: ${words}`,
  );

  // Full-width digits: played as ASCII, and echoed as the program read them.
  await tab.evaluate(inputIntoTerminal, '１１');
  await tab.keys(['Enter']);
  await waitForStones(tab, {11: '●'}, 'full-width 11 in the terminal');
  // The terminal draws a moment after the board: its echo, once there, is the ASCII one.
  const {text} = await waitFor(
    tab,
    'the echo of １１ in the terminal',
    (view) => view.text.includes('? 11') && view,
  );
  check.ok(!text.includes('１１'), `${engine}: the echo of １１ kept its full-width digits`);

  // Slips at a move prompt: a hint, the prompt stays, the game goes on.
  await tab.keys(['a', 'b', 'Enter']);
  await waitForTerminalHint(tab, '数字で入力', '"ab" and Enter');
  for (const [key, words] of [
    ['Control+d', 'Ctrl-D と Ctrl-Z は入力しません'],
    ['Control+z', 'Ctrl-D と Ctrl-Z は入力しません'],
    ['Control+c', 'Ctrl-C では中断しません'],
  ]) {
    await tab.evaluate(() => {
      document.getElementById('terminal-hint').textContent = '';
    });
    await tab.keys([key]);
    await waitForTerminalHint(tab, words, key);
  }
  // A line of 2,000 digits pasted: told too long, and the board, the turn and the prompt
  // still on the terminal's screen. A digit typed after it, once echoed, says that the
  // terminal has taken all that came before (it takes the text in order, a frame late).
  await tab.evaluate(pasteIntoTerminal, `${'9'.repeat(2000)}\r`);
  await waitForTerminalHint(tab, '行が長すぎます', 'a pasted line of 2,000 digits');
  await tab.keys(['4']);
  const {screen} = await waitForMore(tab, 'the echo of 4 after the long line', (seen) =>
    seen.screen.endsWith('4'),
  );
  for (const [part, pattern] of [
    ["the board's last row", /^ *5-│/m],
    ['the turn', /2手目：○ の番です/],
    ['the prompt', /どこに置きますか\s\[11～58\]\s\?\s4$/],
  ]) {
    check.match(screen, pattern, `${engine}: ${part} off the terminal's screen after the paste`);
  }
  await tab.keys(['Backspace']);
  if (screenshotFolder) {
    await tab.screenshot(path.join(screenshotFolder, `play-${engine}-terminal-hint.png`));
  }
  // By keyboard: Tab to 「一手戻す」 and Enter takes 13 back; 「新しいゲーム」 with Enter asks,
  // and Escape keeps the game.
  await tab.keys(['1', '3', 'Enter']);
  await waitForStones(tab, {11: '●', 13: '○'}, '13 typed');
  await tabTo(tab, kUndo);
  await tab.keys(['Enter']);
  await waitForStones(tab, {11: '●'}, 'the undo by keyboard');
  await tabTo(tab, kNewGame);
  await tab.keys(['Enter']);
  await waitForMore(tab, 'the dialog by keyboard', (seen) => seen.dialog !== null);
  await tab.keys(['Escape']);
  await waitForMore(tab, 'the dialog gone after Escape', (seen) => seen.dialog === null);
  await waitForStones(tab, {11: '●'}, 'the game kept after Escape');
  await tab.evaluate(() => document.querySelector('.xterm-helper-textarea').focus());
  for (const [i, number] of ['13', '15', '17'].entries()) {
    await waitFor(tab, `the move prompt for ${number}`, (view) => view.moveWaits);
    await tab.keys([...number, 'Enter']);
    await waitForStone(tab, number, i % 2 === 0 ? '○' : '●');
  }
  // At the finish prompt: an empty line and "yes" get a hint; "Y" and Enter end the game.
  await waitForFinishPrompt(tab, 'the game in the terminal');
  await tab.keys(['Enter']);
  await waitForTerminalHint(tab, '終了するなら y', 'an empty line at the finish prompt');
  await tab.keys(['y', 'e', 's', 'Enter']);
  await waitForTerminalHint(tab, '終了するなら y', '"yes" at the finish prompt');
  check.ok(!(await tab.evaluate(lookFurther)).ended, `${engine}: a slip ended the game`);
  await tab.keys(['Y', 'Enter']);
  await waitForMore(tab, 'the end after Y', (seen) => seen.ended);
  const end = await tab.evaluate(lookAtPage);
  check.match(end.text, /終了コード 0/, `${engine}: the end after Y`);
  check.ok(!end.text.includes('EInOutError'), `${engine}: a slip reached the program`);
  return tab;
}

// Run in the page: the heading's, the column labels' and the squares' boxes, and the
// buttons under the board, each with whether it is wholly on screen.
function lookAtBoardAlone() {
  const onScreen = (e) => {
    const b = e.getBoundingClientRect();
    return {
      name: e.getAttribute('aria-label') || e.textContent.trim(),
      shown:
        b.height > 0 &&
        b.top >= 0 &&
        b.left >= 0 &&
        b.bottom <= innerHeight + 0.5 &&
        b.right <= innerWidth + 0.5,
    };
  };
  const grid = document.querySelector('[role="grid"]');
  return {
    parts: [
      document.querySelector('h1'),
      ...grid.querySelectorAll('[role="columnheader"], [role="gridcell"]'),
      ...document.querySelectorAll('#controls button:not([hidden])'),
    ]
      .filter((e) => !e.closest('[hidden], dialog:not([open])'))
      .map(onScreen),
    focused: document.activeElement.getAttribute('aria-label'),
  };
}

// The board alone on a desktop (「盤だけを表示」), the focus in the grid and moved by keys to
// its far corner, Space pressed there: the heading, the column labels, every square and the
// game's buttons on screen; axe-core finds nothing.
async function playBoardAlone(browser, url) {
  const tab = await browser.open(url, kDesktop);
  await waitFor(tab, 'the first prompt', (view) => view.moveWaits);
  await pressButton(tab, kBoardOnly);
  await waitFor(tab, 'the board alone', (view) => view.buttons[kTerminalView]);
  await tab.evaluate(() => {
    document.querySelector('[role="grid"] [role="gridcell"][tabindex="0"]').focus();
  });
  await tab.keys(['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'End', ' ']);
  const {parts, focused} = await tab.evaluate(lookAtBoardAlone);
  check.ok(focused && focused.startsWith(squareName('58')), `${engine}: the focus on ${focused}`);
  check.deepEqual(
    parts.filter((part) => !part.shown).map((part) => part.name),
    [],
    `${engine}: off screen with the board alone at 1280 x 800`,
  );
  await checkAccessibility(tab);
  if (screenshotFolder) {
    await tab.screenshot(path.join(screenshotFolder, `play-${engine}-board-alone.png`));
  }
  return tab;
}

async function main() {
  if (!kBoardViewports[engine])
    check.fail(`no engine named ${engine}: chromium, firefox or webkit`);
  const started = Date.now();
  const browser = await launch(engine, kBoardViewports[engine]);
  const url = `file://${path.resolve(pageArgument)}`;
  try {
    const tabs = [];
    await check.part(`${engine}: the board view`, async () =>
      tabs.push(await playOnTheBoard(browser, url)),
    );
    await check.part(`${engine}: the terminal view`, async () =>
      tabs.push(await playInTheTerminal(browser, url)),
    );
    await check.part(`${engine}: the board alone`, async () =>
      tabs.push(await playBoardAlone(browser, url)),
    );
    check.deepEqual(
      tabs.flatMap((tab) => tab.problems),
      [],
      `${engine}: errors in the page`,
    );
  } finally {
    await browser.close();
  }
  check.report(
    `${engine} (${browser.version}): the board view and the terminal view played, ` +
      `passed in ${((Date.now() - started) / 1000).toFixed(1)} s`,
  );
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
