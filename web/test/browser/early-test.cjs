// The page before its program is ready, played in one browser engine (engines.cjs: chromium,
// firefox or webkit) from file://, the program's start held back by the page's test hold
// (opened with "?hold-start", released by globalThis.ishiokiRelease(): start-hold.js), so
// that every step sees the page as it stands before the program speaks, however slow the
// machine:
//   A new game: the board is there, 40 empty squares, the grid busy and taking no move, the
//   loading word shown under it, and axe-core (every rule) finds nothing; once released, the
//   program's first board is the one shown.
//   A tap before the program is ready: its square marked as waiting and said so; a second
//   tap on it changes nothing; once released, the stone is placed once (one move listed,
//   no refusal, the next player's turn).
//   A kept game reloaded: its board is shown before the program is ready, the same squares
//   as before the reload, and the program's first board, once released, is that board.
//   A move typed (digits and Enter) before the kept game is given back: marked as waiting,
//   and played once after the game's moves.
// Every step waits for the state it needs, never for a time.
//     node early-test.cjs <chromium|firefox|webkit> <page.html> [screenshot folder]
'use strict';
const path = require('path');
const check = require('./checks.cjs');
const {launch} = require('./engines.cjs');
const {
  lookAtPage,
  waitFor,
  pressWhenReady,
  tapSquare,
  waitForStones,
  cellNamed,
  checkAccessibility,
  kRefusal,
  kBoardViewports,
} = require('./engine-game.cjs');
const {labelsOf} = require('./squares.cjs');

const [engine, pageArgument, screenshotFolder] = process.argv.slice(2);
const kLoading = '準備中…';
const kEmptyBoard = Array.from({length: 5}, () => Array(8).fill('.'));

// Run in the page: the grid's readiness, the loading word as shown (null when hidden), the
// squares marked as waiting, the words under the board and the moves listed.
function lookAtLoading() {
  const grid = document.getElementById('board');
  const loading = document.getElementById('loading');
  return {
    busy: grid.getAttribute('aria-busy') === 'true',
    disabled: grid.getAttribute('aria-disabled') === 'true',
    word: loading.getBoundingClientRect().height > 0 ? loading.textContent : null,
    pending: [...grid.querySelectorAll('[data-pending]')].map((e) => e.dataset.number),
    hint: document.getElementById('hint').textContent,
    moves: [...document.querySelectorAll('#move-list li')].length,
  };
}

// Polls the page until `test(loading)` holds for what lookAtLoading sees; gives that.
async function waitForLoading(tab, what, test) {
  const deadline = Date.now() + 60000;
  for (;;) {
    const loading = await tab.evaluate(lookAtLoading);
    if (test(loading)) return loading;
    if (Date.now() > deadline)
      check.fail(`${engine}: ${what}, never came: ${JSON.stringify(loading)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

function release(tab) {
  return tab.evaluate(() => globalThis.ishiokiRelease());
}

async function names(tab) {
  return (await tab.evaluate(lookAtPage)).cells.map((cell) => cell.name);
}

// The page held before its program is ready: the board shown as `labels`, busy, no move taken.
async function checkHeld(tab, labels, what) {
  const loading = await tab.evaluate(lookAtLoading);
  check.deepEqual(
    {busy: loading.busy, disabled: loading.disabled, word: loading.word},
    {busy: true, disabled: true, word: kLoading},
    `${engine}: ${what}: the grid busy and its word shown`,
  );
  check.deepEqual(await names(tab), labels, `${engine}: ${what}: the board before the program`);
}

// Released: the program's first wait told, and its board the one shown before.
async function checkFirstBoard(tab, labels, what) {
  await release(tab);
  await waitFor(tab, `${what}: the first prompt`, (view) => view.moveWaits);
  const loading = await tab.evaluate(lookAtLoading);
  check.equal(loading.busy, false, `${engine}: ${what}: the grid no longer busy`);
  check.deepEqual(await names(tab), labels, `${engine}: ${what}: the program's first board`);
}

async function newGame(tab) {
  const empty = labelsOf(kEmptyBoard);
  await checkHeld(tab, empty, 'a new game');
  if (screenshotFolder) await tab.screenshot(path.join(screenshotFolder, `early-${engine}.png`));
  await checkAccessibility(tab);
  await checkFirstBoard(tab, empty, 'a new game');
}

async function earlyTap(tab) {
  await tab.reload();
  await checkHeld(tab, labelsOf(kEmptyBoard), 'a new game again');
  const square = (view) => cellNamed(view, '23');
  await pressWhenReady(tab, 'the square 23 before the program is ready', square);
  const first = await waitForLoading(tab, 'the square 23 waiting', (l) => l.pending.length > 0);
  check.deepEqual(first.pending, ['23'], `${engine}: the square tapped waits`);
  check.match(first.hint, /2行3列/, `${engine}: the square waiting is said`);
  if (screenshotFolder) {
    await tab.screenshot(path.join(screenshotFolder, `early-${engine}-tap.png`));
  }
  await pressWhenReady(tab, 'the square 23 again', square);
  const second = await tab.evaluate(lookAtLoading);
  check.deepEqual(
    {pending: second.pending, hint: second.hint},
    {pending: first.pending, hint: first.hint},
    `${engine}: a second tap on the square waiting changes nothing`,
  );
  await release(tab);
  await waitForStones(tab, {23: '●'}, 'the early tap played');
  const after = await tab.evaluate(lookAtLoading);
  check.deepEqual(
    {pending: after.pending, moves: after.moves, busy: after.busy},
    {pending: [], moves: 1, busy: false},
    `${engine}: the early tap played once`,
  );
  // Were it played twice, ○'s turn would take it and be refused; ○ plays on instead.
  await tapSquare(tab, '45');
  await waitForStones(tab, {23: '●', 45: '○'}, 'the next move');
  const {live} = await tab.evaluate(lookAtPage);
  check.doesNotMatch(live + after.hint, new RegExp(kRefusal), `${engine}: nothing refused`);
}

async function keptGame(tab) {
  const labels = await names(tab);
  await tab.reload();
  await checkHeld(tab, labels, 'the kept game reloaded');
  await checkFirstBoard(tab, labels, 'the kept game reloaded');
}

async function earlyTyped(tab) {
  await tab.reload();
  await waitForLoading(tab, 'the kept game held again', (l) => l.busy);
  await tab.keys(['1', '1', 'Enter']);
  await waitForLoading(tab, 'the square 11 typed, waiting', (l) => l.pending.join() === '11');
  await release(tab);
  await waitForStones(tab, {23: '●', 45: '○', 11: '●'}, 'the typed move played');
  const after = await tab.evaluate(lookAtLoading);
  check.deepEqual(
    {pending: after.pending, moves: after.moves},
    {pending: [], moves: 3},
    `${engine}: the move typed early played once, after the kept game's`,
  );
}

async function main() {
  const viewport = kBoardViewports[engine];
  if (!viewport)
    check.fail(`no engine named ${engine}: ${Object.keys(kBoardViewports).join(', ')}`);
  const started = Date.now();
  const browser = await launch(engine, viewport);
  try {
    const tab = await browser.open(`file://${path.resolve(pageArgument)}?hold-start`);
    await check.part(`${engine}: a new game before the program`, () => newGame(tab));
    await check.part(`${engine}: a tap before the program`, () => earlyTap(tab));
    await check.part(`${engine}: a kept game before the program`, () => keptGame(tab));
    await check.part(`${engine}: a move typed before the program`, () => earlyTyped(tab));
    check.deepEqual(tab.problems, [], `${engine}: errors in the page`);
  } finally {
    await browser.close();
  }
  check.report(
    `${engine} (${browser.version}): the board before the program, an early tap and a typed move, passed ` +
      `in ${((Date.now() - started) / 1000).toFixed(1)} s`,
  );
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
