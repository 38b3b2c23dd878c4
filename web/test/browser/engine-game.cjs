// The page played in one browser engine (engines.cjs: chromium, firefox or webkit), from
// file:// like a player who opens the file, through nothing but what a player and assistive
// technology meet: the board's WAI-ARIA grid (gridcells named 「2行3列 ●」, states 空き ● ○
// 置けない, aria-disabled while no move waits), the answer buttons 「終了する (y)」 and
// 「もう一局 (n)」, and the live region.
//   A game by keys: digits and Enter, the last move chosen on the grid with the arrow keys
//   and Enter; 「もう一局」 pressed.
//   A game by taps (clicks where the engine has no touch): a tap on a blocked square refused
//   and read out; axe-core with every rule finds nothing, minor or not; 「終了する」
//   pressed: the program ends with status 0.
//   The transcript, with the 「端末で表示」 switch where the board view is shown: the
//   terminal, made when it is first shown, has what the program wrote.
// Every step waits for the state it needs (a move prompt waiting, the square or button laid
// out, in view and the topmost element at its centre), never for a time.
//     node engine-game.cjs <chromium|firefox|webkit> <page.html> [screenshot folder]
'use strict';
const path = require('path');
const check = require('./checks.cjs');
const {axeViolations} = require('./axe-check.cjs');
const {launch} = require('./engines.cjs');
const {kSampleGame} = require('./sample-game.cjs');
const {labelsOf, squareLabel, squareName, squareOf} = require('./squares.cjs');

const [engine, pageArgument, screenshotFolder] = process.argv.slice(2);
const kRefusal = 'そこには置けません';
const kAgain = 'もう一局 (n)';
const kFinish = '終了する (y)';
const kTerminalView = '端末で表示';

const kUndo = '一手戻す';
const kNewGame = '新しいゲーム';
const kStartAfresh = '新しいゲームを始める';

// Each engine on a screen of its own kind: a touch phone, a small touch screen, a desktop.
const kViewports = {
  chromium: {width: 360, height: 800, isMobile: true, hasTouch: true},
  firefox: {width: 412, height: 915, hasTouch: true},
  webkit: {width: 1024, height: 768},
};
// The board view in each engine: a touch phone in Chromium and Firefox, a narrow window
// clicked in WebKit.
const kBoardViewports = {...kViewports, webkit: {width: 600, height: 800}};

// ---- What the page shows, as a player and a screen reader meet it --------------------------

// Run in the page: the grid's cells and the enabled buttons, each with its name and its
// centre (hit: in view, and the topmost element there is it or inside it), whether a move
// waits, the live regions' text, the focused element's name and the page's text.
function lookAtPage() {
  const nameOf = (e) => (e.getAttribute('aria-label') || e.textContent).replace(/\s+/g, ' ').trim();
  const shown = (e) => {
    const box = e.getBoundingClientRect();
    return box.width > 0 && box.height > 0 && getComputedStyle(e).visibility !== 'hidden';
  };
  const target = (e) => {
    const box = e.getBoundingClientRect();
    const x = box.left + box.width / 2;
    const y = box.top + box.height / 2;
    const inView = x >= 0 && y >= 0 && x < window.innerWidth && y < window.innerHeight;
    return {x, y, inView, hit: inView && e.contains(document.elementFromPoint(x, y))};
  };
  // The grid may have no box of its own (its cells placed over the board's picture).
  const grid = [...document.querySelectorAll('[role="grid"]')].find(
    (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden',
  );
  const cells = grid
    ? [...grid.querySelectorAll('[role="gridcell"]')].map((e) => ({
        focused: e === document.activeElement,
        name: nameOf(e),
        ...target(e),
      }))
    : [];
  const buttons = {};
  for (const e of document.querySelectorAll('button, [role="button"]')) {
    if (shown(e) && !e.disabled && e.getAttribute('aria-disabled') !== 'true') {
      buttons[nameOf(e)] = {name: nameOf(e), ...target(e)};
    }
  }
  const live = [...document.querySelectorAll('[aria-live], [role="status"], [role="alert"]')]
    .map((e) => e.textContent)
    .join('\n');
  return {
    moveWaits: !!grid && grid.getAttribute('aria-disabled') !== 'true',
    cells,
    buttons,
    live,
    text: document.body.innerText,
  };
}

// Brings an element named `name` (a grid cell or a button) into view, if it is out of it.
function scrollToNamed(name) {
  const nameOf = (e) => (e.getAttribute('aria-label') || e.textContent).replace(/\s+/g, ' ').trim();
  const element = [...document.querySelectorAll('[role="gridcell"], button, [role="button"]')].find(
    (e) => nameOf(e) === name,
  );
  if (element) element.scrollIntoView({block: 'center', inline: 'center'});
}

// Polls the page until `test(view)` gives something other than false or undefined.
async function waitFor(tab, what, test, timeoutMs = 60000) {
  const deadline = Date.now() + timeoutMs;
  let view;
  for (;;) {
    view = await tab.evaluate(lookAtPage);
    const result = test(view);
    if (result !== undefined && result !== false) return result;
    if (Date.now() > deadline) break;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  const cells = view.cells.map((cell) => cell.name).join(', ');
  check.fail(
    `${engine}: ${what}, never came. The grid ${
      view.moveWaits ? 'waits' : 'does not ' + 'wait'
    } for a move; cells: ${cells}; buttons: ${Object.keys(view.buttons).join(', ')}; ` +
      `live: ${view.live}\n${view.text}`,
  );
}

// The square `number` ("23") as the grid shows it, whatever its state.
function cellNamed(view, number) {
  return view.cells.find((cell) => cell.name.startsWith(`${squareName(number)} `));
}

// Presses (taps or clicks) what `find(view)` gives once `ready(view)` holds and it is the
// topmost element at its centre, scrolled into view first when it is out of it.
async function pressWhenReady(tab, what, find, ready = () => true) {
  const spot = await waitFor(tab, what, (view) => ready(view) && find(view));
  if (!spot.inView) await tab.evaluate(scrollToNamed, spot.name);
  const {x, y} = await waitFor(tab, `${what}, in view`, (view) => {
    const element = find(view);
    return ready(view) && element && element.hit && element;
  });
  await tab.press(x, y);
}

async function tapSquare(tab, number) {
  await pressWhenReady(
    tab,
    `the square ${number} to tap`,
    (view) => cellNamed(view, number),
    (view) => view.moveWaits,
  );
}

async function pressButton(tab, name) {
  await pressWhenReady(tab, `the button 「${name}」`, (view) => view.buttons[name]);
}

// A move played: its square shows the stone.
async function waitForStone(tab, number, stone) {
  const name = squareLabel(number, stone);
  await waitFor(tab, `「${name}」 after the move`, (view) =>
    view.cells.some((cell) => cell.name === name),
  );
}

// The stones on the board, as the grid names them: {'23': '●', ...}.
function stonesOf(view) {
  const stones = {};
  for (const cell of view.cells) {
    const square = squareOf(cell.name);
    if (square && ['●', '○'].includes(square.state)) stones[square.number] = square.state;
  }
  return stones;
}

async function waitForStones(tab, stones, what) {
  await waitFor(
    tab,
    `${what}: the stones ${JSON.stringify(stones)} and a move waiting`,
    (view) => view.moveWaits && JSON.stringify(stonesOf(view)) === JSON.stringify(stones),
  );
}

async function waitForFinishPrompt(tab, what) {
  await waitFor(
    tab,
    `${what}: the answer buttons`,
    (view) => !view.moveWaits && view.buttons[kAgain] && view.buttons[kFinish] && true,
  );
}

async function checkBoard(tab, picture, what) {
  const {cells} = await tab.evaluate(lookAtPage);
  check.deepEqual(
    cells.map((cell) => cell.name),
    labelsOf(picture),
    `${engine}: ${what}`,
  );
}

// ---- The games ---------------------------------------------------------------------------

async function playByKeys(tab) {
  await waitFor(
    tab,
    'a fresh board waiting for the first move',
    (view) =>
      view.moveWaits &&
      view.cells.length === 40 &&
      view.cells.every((c) => c.name.endsWith(' 空き')),
  );
  const stones = ['●', '○', '●'];
  for (const [i, number] of ['23', '45', '11'].entries()) {
    await waitFor(tab, `the move prompt for ${number}`, (view) => view.moveWaits);
    await tab.keys([...number, 'Enter']);
    await waitForStone(tab, number, stones[i]);
  }
  // 58 on the grid: the focus on its square that takes the focus, then arrows and Enter.
  await waitFor(tab, 'the move prompt for 58', (view) => view.moveWaits);
  await tab.evaluate(() => {
    document.querySelector('[role="grid"] [role="gridcell"][tabindex="0"]').focus();
  });
  const from = (await tab.evaluate(lookAtPage)).cells.find((cell) => cell.focused);
  if (!from) check.fail(`${engine}: no grid cell took the focus`);
  const [row, column] = [...squareOf(from.name).number].map(Number);
  await tab.keys([...Array(5 - row).fill('ArrowDown'), ...Array(8 - column).fill('ArrowRight')]);
  const focused = await waitFor(tab, 'the focus on 58', (view) =>
    view.cells.find((cell) => cell.focused && cell.name.startsWith(`${squareName('58')} `)),
  );
  check.equal(focused.name, squareLabel('58', '空き'), `${engine}: the square 58 before the move`);
  await tab.keys(['Enter']);
  await waitForStone(tab, '58', '○');
  await waitForFinishPrompt(tab, 'the game by keys');
  await checkBoard(tab, kSampleGame, 'the board after the game by keys');
  await pressButton(tab, kAgain);
}

// axe-core, every rule and every impact, finds nothing (axe-check.cjs).
async function checkAccessibility(tab, what = 'the page') {
  check.deepEqual(await axeViolations(tab), [], `${engine}: axe-core, ${what}`);
}

async function playByTaps(tab) {
  await waitFor(
    tab,
    'a fresh board after 「もう一局」',
    (view) =>
      view.moveWaits &&
      view.cells.length === 40 &&
      view.cells.every((c) => c.name.endsWith(' 空き')),
  );
  await tapSquare(tab, '23');
  await waitForStone(tab, '23', '●');
  // A blocked square: refused, read out, and the same player's move waits again.
  await tapSquare(tab, '24');
  await waitFor(tab, 'the refusal in the live region', (view) => view.live.includes(kRefusal));
  await waitFor(tab, 'the move prompt after the refusal', (view) => view.moveWaits);
  const stones = ['○', '●', '○'];
  for (const [i, number] of ['45', '11', '58'].entries()) {
    await tapSquare(tab, number);
    await waitForStone(tab, number, stones[i]);
  }
  await waitForFinishPrompt(tab, 'the game by taps');
  await checkBoard(tab, kSampleGame, 'the board after the game by taps');
  await checkAccessibility(tab);
  if (screenshotFolder) await tab.screenshot(path.join(screenshotFolder, `engine-${engine}.png`));
  await pressButton(tab, kFinish);
  await waitFor(
    tab,
    'the end after 「終了する」',
    (view) => !view.moveWaits && !view.buttons[kFinish] && /終了コード 0/.test(view.text),
  );
}

async function showTranscript(tab) {
  const {buttons} = await tab.evaluate(lookAtPage);
  if (buttons[kTerminalView]) await pressButton(tab, kTerminalView);
  // The finish prompt as the program wrote it: only the terminal shows it so.
  await waitFor(tab, 'the transcript in the terminal view', (view) => view.text.includes('y(Yes)'));
}

async function main() {
  const viewport = kViewports[engine];
  if (!viewport) check.fail(`no engine named ${engine}: ${Object.keys(kViewports).join(', ')}`);
  const started = Date.now();
  const browser = await launch(engine, viewport);
  try {
    const tab = await browser.open(`file://${path.resolve(pageArgument)}`);
    await check.part(`${engine}: the game by keys`, () => playByKeys(tab));
    await check.part(`${engine}: the game by taps`, () => playByTaps(tab));
    await check.part(`${engine}: the transcript`, () => showTranscript(tab));
    check.deepEqual(tab.problems, [], `${engine}: errors in the page`);
  } finally {
    await browser.close();
  }
  check.report(
    `${engine} (${browser.version}): a game by keys and one by taps, passed in ` +
      `${((Date.now() - started) / 1000).toFixed(1)} s`,
  );
}

// The same view of the page serves the other plays in each engine (play-test.cjs).
module.exports = {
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
};

if (require.main === module) {
  main().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}
