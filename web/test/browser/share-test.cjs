// A game shared by its address, and finished games looked back on, in one browser engine
// (engines.cjs: chromium, firefox or webkit) from file://, through what a player and
// assistive technology meet (the grid's cells by name, buttons by name, the list in the
// region named 「棋譜」, the dialogs by their names, the live regions):
//   Two moves played, 「共有」 pressed: a dialog named 共有 holds the game's address (the
//   moves in its fragment) and the moves as text, one line a move; axe-core finds nothing
//   serious there; the address copied (no share sheet in these browsers), and that is said. The address opened in a fresh profile (a browser launched anew): the
//   same stones and the same moves listed, and the page says it is the shared game.
//   Bad fragments (letters, a square off the board, a refused move, more moves than a game
//   has, a huge one), each opened in turn: a notice that says why, and a fresh game.
//   A game finished, its tab closed and the page opened in a new one (as return-test.cjs
//   does in each engine): 「終わった対局」 lists it with its moves; chosen, it is stepped
//   through by its buttons, by keys (the arrows, Home, End) and (in Chromium) by swipes, each board the program's
//   with its stones numbered by their move and read out; axe-core finds nothing; its
//   address shared from there.
//   A shared address in a tab with a game of its own, at a load and in the same page: a
//   question first (Escape keeps the tab's game; the shared one chosen replaces it).
//   The switches 「石に手の番号」 and 「音」: off at first; on, the stones played carry their
//   move's number, a stone placed and a refusal sound (Chromium: the oscillators started,
//   listened to), and both are remembered over a reload.
// Every step waits for the state it needs, never for a time.
//     node share-test.cjs <chromium|firefox|webkit> <page.html>
'use strict';
const path = require('path');
const {isDeepStrictEqual} = require('util');
const check = require('./checks.cjs');
const {launch} = require('./engines.cjs');
const {
  tapSquare,
  pressButton,
  waitForStones,
  waitForFinishPrompt,
  checkAccessibility,
  kNewGame,
  kStartAfresh,
  kBoardViewports: kViewports,
} = require('./engine-game.cjs');
const {squareOf} = require('./squares.cjs');

const [engine, pageArgument] = process.argv.slice(2);
const kShare = '共有';
const kLookBack = '終わった対局';
const kForward = '次へ';
const kBack = '前へ';
const kLast = '最後';
const kFirst = '最初';
const kBadShared = '共有されたアドレスの手を開けません';
const kMoveNumbers = '石に手の番号';
const kAsk = '共有されたゲームを開きますか？';
const kSound = '音';

// Run in the page: the moves listed in the region named 「棋譜」, the open dialog's name,
// the share dialog's boxes, the shared address's notice, and the board looked back on: its
// caption and each cell's name.
function lookAtSharing() {
  const nameOf = (e) => {
    const by = e.getAttribute('aria-labelledby');
    return (
      by ? document.getElementById(by).textContent : e.getAttribute('aria-label') || ''
    ).trim();
  };
  const region = [...document.querySelectorAll('section, [role="region"]')].find(
    (e) => nameOf(e) === '棋譜',
  );
  const dialog = document.querySelector('dialog[open]');
  const boxes = {};
  for (const box of dialog ? dialog.querySelectorAll('input, textarea') : []) {
    boxes[box.labels[0].textContent.trim()] = box.value;
  }
  const table = dialog && dialog.querySelector('table');
  const readText = (element) => {
    const copy = element.cloneNode(true);
    for (const hidden of copy.querySelectorAll('[aria-hidden="true"]')) hidden.remove();
    return copy.textContent;
  };
  const note = document.getElementById('share-note');
  return {
    // Each move and each cell as read out: what is hidden from assistive technology left out.
    moves: region ? [...region.querySelectorAll('li')].map(readText) : null,
    dialog: dialog ? nameOf(dialog) : null,
    focusInDialog: !!dialog && dialog.contains(document.activeElement),
    boxes,
    note: note && !note.hidden ? note.textContent : '',
    said: dialog
      ? [...dialog.querySelectorAll('[role="status"]')].map((e) => e.textContent).join()
      : '',
    caption: table && table.getClientRects().length > 0 ? table.caption.textContent : null,
    cells: table ? [...table.querySelectorAll('td')].map((td) => readText(td).trim()) : [],
    items: dialog ? [...dialog.querySelectorAll('li')].map((li) => li.textContent.trim()) : [],
  };
}

async function waitForSharing(tab, what, test) {
  const deadline = Date.now() + 60000;
  let seen;
  for (;;) {
    seen = await tab.evaluate(lookAtSharing);
    if (test(seen)) return seen;
    if (Date.now() > deadline) break;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  check.fail(`${engine}: ${what}: never came: ${JSON.stringify(seen)}`);
}

const same = isDeepStrictEqual; // objects' keys in any order: WebDriver's JSON sorts them

// The stones on the board looked back on, each with its move's number: {'23': '● 1手目'}.
function stonesLookedBack(seen) {
  const stones = {};
  for (const name of seen.cells) {
    const square = squareOf(name);
    if (square && /^[●○]/.test(square.state)) stones[square.number] = square.state;
  }
  return stones;
}

// Two moves shared: the dialog's address and text. Gives the address.
async function shareGame(browser, url) {
  const tab = await browser.open(url);
  await waitForStones(tab, {}, 'a fresh board');
  await tapSquare(tab, '23');
  await tapSquare(tab, '45');
  await waitForStones(tab, {23: '●', 45: '○'}, 'two moves');
  await pressButton(tab, kShare);
  const seen = await waitForSharing(tab, 'the share dialog', (s) => s.dialog === kShare);
  check.ok(seen.focusInDialog, `${engine}: the share dialog opened with the focus outside`);
  const address = seen.boxes['このゲームのアドレス'];
  check.ok(
    typeof address === 'string' && address.endsWith('#moves=23,45'),
    `${engine}: the address shared: ${address}`,
  );
  check.equal(seen.boxes['手（一行に一手）'], '1 ● 23\n2 ○ 45', `${engine}: the moves as text`);
  await checkAccessibility(tab);
  // No share sheet in these browsers: the address is copied, and that is said.
  await pressButton(tab, 'アドレスをコピー');
  await waitForSharing(tab, 'the address copied', (s) => s.said === 'アドレスをコピーしました。');
  await tab.keys(['Escape']);
  await waitForSharing(tab, 'the share dialog closed by Escape', (s) => s.dialog === null);
  check.deepEqual(tab.problems, [], `${engine}: errors in the page that shared`);
  return address;
}

// The shared address in a browser launched anew: the same stones and moves.
async function openShared(address) {
  const browser = await launch(engine, kViewports[engine]);
  try {
    const tab = await browser.open(address);
    await waitForStones(tab, {23: '●', 45: '○'}, 'the shared address in a fresh profile');
    const seen = await waitForSharing(tab, 'the shared moves listed', (s) =>
      same(s.moves, ['1手目●23', '2手目○45']),
    );
    check.ok(
      seen.note.includes('共有されたゲームです'),
      `${engine}: not said shared: ${seen.note}`,
    );
    await tapSquare(tab, '11');
    await waitForStones(tab, {23: '●', 45: '○', 11: '●'}, 'the shared game played on');
    check.deepEqual(tab.problems, [], `${engine}: errors in the page opened shared`);
  } finally {
    await browser.close();
  }
}

// Each bad fragment in a browser launched anew: the notice says why, and a fresh game.
async function badFragments(url) {
  const kBad = [
    ['#moves=2x', '「2x」はマスの番号ではありません'],
    ['#moves=23,99', '「99」は盤にないマスです'],
    ['#moves=23,23', '2手目の 23 は置けません'],
    ['#moves=23,45,11,58,13', '5手目からは一局の手より多い手です'],
    [`#moves=${'23,'.repeat(400)}23`, '長すぎます'],
    ['#moves=<script>alert(1)</script>', 'マスの番号ではありません'],
  ];
  const browser = await launch(engine, kViewports[engine]);
  try {
    let tab = null;
    for (const [fragment, why] of kBad) {
      if (tab && engine !== 'webkit') await tab.close();
      tab = await browser.open(url + fragment);
      const seen = await waitForSharing(
        tab,
        `the notice of ${fragment.slice(0, 40)}`,
        (s) => s.note.includes(kBadShared) && s.note.includes(why),
      );
      check.ok(seen.note.includes('新しいゲーム'), `${engine}: ${fragment}: ${seen.note}`);
      await waitForStones(tab, {}, `a fresh game after ${fragment.slice(0, 40)}`);
      await waitForSharing(tab, `no moves after ${fragment.slice(0, 40)}`, (s) =>
        same(s.moves, []),
      );
      check.deepEqual(tab.problems, [], `${engine}: errors in the page after ${fragment}`);
    }
  } finally {
    await browser.close();
  }
}

// A finger across the board looked back on, from the first board: leftwards the next move,
// rightwards back (Chromium, whose touch screen puppeteer drives).
async function swipe(tab) {
  const box = await tab.evaluate(() => {
    const {left, top, width, height} = document
      .getElementById('look-back-board')
      .getBoundingClientRect();
    return {x: left + width / 2, y: top + height / 2};
  });
  const across = async (dx) => {
    const touch = await tab.page.touchscreen.touchStart(box.x, box.y);
    await touch.move(box.x + dx / 2, box.y + 4);
    await touch.move(box.x + dx, box.y + 6);
    await touch.end();
  };
  await across(-120);
  await waitForSharing(tab, 'a swipe leftwards', (s) => same(stonesLookedBack(s), {23: '● 1手目'}));
  await across(120);
  await waitForSharing(tab, 'a swipe rightwards', (s) => same(stonesLookedBack(s), {}));
}

// A game finished, its tab closed: looked back on, move by move.
async function lookBack(browser, url) {
  let tab = await browser.open(url);
  // WebKit's one tab keeps the game shared before: a new game is started.
  if (engine === 'webkit') {
    await pressButton(tab, kNewGame);
    await pressButton(tab, kStartAfresh);
  }
  await waitForStones(tab, {}, 'a fresh board to finish');
  for (const square of ['23', '45', '11', '58']) await tapSquare(tab, square);
  await waitForFinishPrompt(tab, 'the game finished');
  tab = await tab.reopen();
  await waitForFinishPrompt(tab, 'the finished game in a new tab');
  await pressButton(tab, kLookBack);
  let seen = await waitForSharing(tab, 'the finished games', (s) => s.dialog === kLookBack);
  check.equal(seen.items.length, 1, `${engine}: the finished games listed: ${seen.items}`);
  check.match(seen.items[0] || '', /4手● 23　○ 45　● 11　○ 58$/, `${engine}: the game listed`);
  await checkAccessibility(tab, 'the finished games listed');
  await tab.keys(['Enter']); // the focus is on the newest game
  seen = await waitForSharing(tab, 'the first board', (s) => s.caption !== null);
  check.deepEqual(stonesLookedBack(seen), {}, `${engine}: the first board looked back on`);
  const all = {23: '● 1手目', 45: '○ 2手目', 11: '● 3手目', 58: '○ 4手目'};
  const steps = [
    [kForward, 'button', {23: '● 1手目'}],
    ['ArrowRight', 'key', {23: '● 1手目', 45: '○ 2手目'}],
    [kLast, 'button', all],
    ['ArrowLeft', 'key', {23: '● 1手目', 45: '○ 2手目', 11: '● 3手目'}],
    [kBack, 'button', {23: '● 1手目', 45: '○ 2手目'}],
    [kFirst, 'button', {}],
    ['End', 'key', all],
    ['Home', 'key', {}],
  ];
  for (const [name, how, stones] of steps) {
    if (how === 'button') await pressButton(tab, name);
    else await tab.keys([name]);
    await waitForSharing(tab, `after ${name}: ${JSON.stringify(stones)}`, (s) =>
      same(stonesLookedBack(s), stones),
    );
  }
  if (engine === 'chromium') await swipe(tab);
  await tab.keys(['End']);
  seen = await waitForSharing(tab, 'the last move read out', (s) =>
    s.caption.includes('4手中 4手目'),
  );
  check.ok(seen.focusInDialog, `${engine}: the focus left the dialog while looking back`);
  const blocked = seen.cells.filter((name) => name.endsWith('置けない')).length;
  check.ok(blocked > 0, `${engine}: no square shown blocked on the last board`);
  await checkAccessibility(tab);
  // Shared from there: the share dialog over it, and back to it by Escape.
  await pressButton(tab, 'この対局を共有');
  seen = await waitForSharing(tab, 'the finished game shared', (s) => s.dialog === kShare);
  check.match(seen.boxes['このゲームのアドレス'], /#moves=23,45,11,58$/, `${engine}: its address`);
  await tab.keys(['Escape']);
  seen = await waitForSharing(tab, 'back from sharing', (s) => s.dialog === kLookBack);
  check.ok(seen.focusInDialog, `${engine}: the focus not back in the finished games`);
  await tab.keys(['Escape']);
  await waitForSharing(tab, 'the finished games closed', (s) => s.dialog === null);
  check.deepEqual(tab.problems, [], `${engine}: errors in the page looked back on`);
  return tab;
}

// A shared address in a tab with a game of its own: asked first. At a load, 「続ける」 by
// Escape keeps the tab's game; the address changed in the same tab, the shared game chosen.
async function askFirst(browser, url) {
  const tab = await browser.open(url);
  if (engine === 'webkit') {
    await pressButton(tab, kNewGame);
    await pressButton(tab, kStartAfresh);
  }
  await tapSquare(tab, '33');
  await waitForStones(tab, {33: '●'}, "the tab's own game");
  await tab.evaluate(() => history.replaceState(null, '', '#moves=58,11'));
  await tab.reload();
  let seen = await waitForSharing(tab, 'the question at a load', (s) => s.dialog === kAsk);
  check.ok(seen.focusInDialog, `${engine}: the question asked with the focus outside`);
  await checkAccessibility(tab);
  await tab.keys(['Escape']);
  seen = await waitForSharing(tab, "the tab's game kept", (s) => s.dialog === null && s.note);
  check.ok(seen.note.includes('このタブのゲームを続けます'), `${engine}: kept: ${seen.note}`);
  await waitForStones(tab, {33: '●'}, "the tab's own game, kept");
  await tab.evaluate(() => {
    location.hash = '#moves=58,11';
  });
  await waitForSharing(tab, 'the question in the same tab', (s) => s.dialog === kAsk);
  await pressButton(tab, '共有されたゲームを開く');
  await waitForStones(tab, {58: '●', 11: '○'}, 'the shared game chosen');
  await tab.reload();
  await waitForStones(tab, {58: '●', 11: '○'}, 'the shared game chosen, after a reload');
  check.deepEqual(tab.problems, [], `${engine}: errors in the page asked first`);
}

// Run in the page: the switches' states and the numbers shown on the board's stones.
function lookAtSwitches() {
  const pressed = {};
  for (const button of document.querySelectorAll('#switches button[aria-pressed]')) {
    pressed[button.textContent.trim()] = button.getAttribute('aria-pressed');
  }
  const numbers = {};
  for (const shown of document.querySelectorAll('#board .stone-number')) {
    if (shown.getClientRects().length > 0) {
      numbers[shown.closest('[role="gridcell"]').dataset.number] = shown.textContent;
    }
  }
  return {pressed, numbers};
}

async function waitForSwitches(tab, wanted, what) {
  const deadline = Date.now() + 60000;
  let seen;
  for (;;) {
    seen = await tab.evaluate(lookAtSwitches);
    if (same(seen, wanted)) return;
    if (Date.now() > deadline) break;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  check.fail(`${engine}: ${what}: ${JSON.stringify(seen)}`);
}

// Run in the page before its scripts: each oscillator started is noted with its pitch
// (window.sounds), the sound itself still made.
function listenToSounds() {
  window.sounds = [];
  const make = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function () {
    const oscillator = make.call(this);
    const start = oscillator.start.bind(oscillator);
    oscillator.start = (...args) => {
      window.sounds.push(oscillator.frequency.value);
      return start(...args);
    };
    return oscillator;
  };
}

// The sounds heard (Chromium): a tick for each stone placed, then a buzz for a refusal.
async function heardSounds(tab) {
  const deadline = Date.now() + 60000;
  let sounds = await tab.evaluate(() => window.sounds);
  while (sounds.length < 2 && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    sounds = await tab.evaluate(() => window.sounds);
  }
  check.deepEqual(sounds, [880, 880], `${engine}: the sounds of two stones`);
  await tapSquare(tab, '24');
  while (sounds.length < 3 && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    sounds = await tab.evaluate(() => window.sounds);
  }
  check.deepEqual(sounds, [880, 880, 160], `${engine}: the sound of a refusal`);
}

// The move numbers on the stones and the sound, switched on and remembered over a reload.
async function switches(browser, url) {
  const tab = await browser.open(url);
  if (engine === 'webkit') {
    await pressButton(tab, kNewGame);
    await pressButton(tab, kStartAfresh);
  }
  await waitForStones(tab, {}, 'a fresh board for the switches');
  check.deepEqual(
    (await tab.evaluate(lookAtSwitches)).pressed,
    {[kMoveNumbers]: 'false', [kSound]: 'false'},
    `${engine}: the switches at first`,
  );
  if (engine === 'chromium') {
    await tab.page.evaluateOnNewDocument(listenToSounds);
    await tab.reload();
    await waitForStones(tab, {}, 'the page listened to');
  }
  await pressButton(tab, kMoveNumbers);
  await pressButton(tab, kSound);
  await tapSquare(tab, '23');
  await tapSquare(tab, '45');
  await waitForStones(tab, {23: '●', 45: '○'}, 'two moves with the switches on');
  if (engine === 'chromium') await heardSounds(tab);
  const on = {pressed: {[kMoveNumbers]: 'true', [kSound]: 'true'}, numbers: {23: '1', 45: '2'}};
  await waitForSwitches(tab, on, 'the switches on');
  await tab.reload();
  await waitForStones(tab, {23: '●', 45: '○'}, 'the reload with the switches on');
  await waitForSwitches(tab, on, 'the switches remembered over a reload');
  await pressButton(tab, kMoveNumbers);
  await pressButton(tab, kSound);
  check.deepEqual(tab.problems, [], `${engine}: errors in the page with the switches`);
}

async function main() {
  if (!kViewports[engine]) check.fail(`no engine named ${engine}: chromium, firefox or webkit`);
  const started = Date.now();
  const url = `file://${path.resolve(pageArgument)}`;
  const browser = await launch(engine, kViewports[engine]);
  try {
    let address = null;
    await check.part(`${engine}: a game shared`, async () => {
      address = await shareGame(browser, url);
    });
    await check.part(`${engine}: a finished game looked back on`, () => lookBack(browser, url));
    await check.part(`${engine}: the switches`, () => switches(browser, url));
    await check.part(`${engine}: asked first`, () => askFirst(browser, url));
    if (address) {
      await check.part(`${engine}: the shared address opened`, () => openShared(address));
    }
  } finally {
    await browser.close();
  }
  await check.part(`${engine}: bad fragments`, () => badFragments(url));
  check.report(
    `${engine}: a game shared, bad fragments noticed, a finished game looked back on, ` +
      `passed in ${((Date.now() - started) / 1000).toFixed(1)} s`,
  );
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
