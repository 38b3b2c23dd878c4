// The game a player comes back to, and what a board-game app shows beside it, played in one
// browser engine (engines.cjs: chromium, firefox or webkit) from file://, through what a
// player and assistive technology meet (the grid's cells by name, buttons by name, the list
// in the region named 「棋譜」, the dialog by its name, the live region):
//   The moves of the game under way listed, each its number, stone and square; kept over a
//   reload and an undo. A tapped square the program refuses vibrates the device where it can
//   (navigator.vibrate, stood in for here), and not under reduced motion (Chromium, which
//   can be told it). The tab closed and the page opened in a new one: the same game plays on,
//   its moves listed, and the page says it is the last game's. 「遊び方」 opens the rules in
//   a dialog of the page's own, axe-core (every rule) finds nothing there, digits and Enter
//   typed while it is open play nothing (even with the focus gone out of it), Escape closes it
//   and the focus is back on the button.
//   Two tabs at once (Chromium and Firefox): each keeps its own game over a reload, and a
//   new tab opens on the last one played in either.
//   Storage turned off (Chromium): the game plays, and the page says once that it cannot be
//   kept (axe-core, every rule, finds nothing there); nothing is logged as an error.
// Every step waits for the state it needs, never for a time.
//     node return-test.cjs <chromium|firefox|webkit> <page.html> [screenshot folder]
'use strict';
const path = require('path');
const check = require('./checks.cjs');
const {launch} = require('./engines.cjs');
const {
  lookAtPage,
  waitFor,
  tapSquare,
  pressButton,
  waitForStones,
  checkAccessibility,
  kRefusal,
  kUndo,
  kNewGame,
  kStartAfresh,
  kBoardViewports: kViewports,
} = require('./engine-game.cjs');

const [engine, pageArgument, screenshotFolder] = process.argv.slice(2);
const kRules = '遊び方';
const kCannotKeep = 'ゲームを保存できません';

// Run in the page: the moves listed in the region named 「棋譜」, as a screen reader reads
// each item; the open dialog's name and whether the focus is in it; the focused element's
// name.
function lookAtMoves() {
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
  const readText = (item) => {
    const copy = item.cloneNode(true);
    for (const hidden of copy.querySelectorAll('[aria-hidden="true"]')) hidden.remove();
    return copy.textContent;
  };
  return {
    // Each move as read out: what is hidden from assistive technology left out.
    moves: region ? [...region.querySelectorAll('li')].map(readText) : null,
    dialog: dialog ? nameOf(dialog) : null,
    focusInDialog: !!dialog && dialog.contains(document.activeElement),
    focused: document.activeElement.textContent.trim(),
  };
}

async function waitForMoves(tab, moves, what) {
  const deadline = Date.now() + 60000;
  let seen;
  for (;;) {
    seen = await tab.evaluate(lookAtMoves);
    if (JSON.stringify(seen.moves) === JSON.stringify(moves)) return;
    if (Date.now() > deadline) break;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  check.fail(
    `${engine}: ${what}: the moves ${JSON.stringify(moves)} never listed: ` + JSON.stringify(seen),
  );
}

async function waitForDialog(tab, name, what) {
  const deadline = Date.now() + 60000;
  for (;;) {
    const seen = await tab.evaluate(lookAtMoves);
    if (seen.dialog === name) return seen;
    if (Date.now() > deadline) check.fail(`${engine}: ${what}: ${JSON.stringify(seen)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// navigator.vibrate stood in for: each pattern asked for is kept in window.felt.
function feelVibrations() {
  window.felt = [];
  navigator.vibrate = (pattern) => {
    window.felt.push(pattern);
    return true;
  };
}

async function screenshot(tab, name) {
  if (!screenshotFolder) return;
  await tab.screenshot(path.join(screenshotFolder, `return-${engine}-${name}.png`));
}

// The moves, over a reload and an undo; a refused tap felt; the tab closed and opened again;
// the rules. Gives the last tab, on the game ●23 ○45.
async function comeBack(browser, url) {
  let tab = await browser.open(url);
  await waitForStones(tab, {}, 'a fresh board');
  await waitForMoves(tab, [], 'a fresh board');
  await tapSquare(tab, '23');
  await waitForStones(tab, {23: '●'}, 'the move on 23');
  await tapSquare(tab, '45');
  await waitForStones(tab, {23: '●', 45: '○'}, 'the move on 45');
  await waitForMoves(tab, ['1手目●23', '2手目○45'], 'after two moves');

  // A refused tap is felt, once; under reduced motion, not.
  await tab.evaluate(feelVibrations);
  await tapSquare(tab, '24');
  await waitFor(tab, 'the refusal of 24', (view) => view.live.includes(kRefusal));
  await waitForStones(tab, {23: '●', 45: '○'}, 'after the refusal');
  check.equal(
    (await tab.evaluate(() => window.felt)).length,
    1,
    `${engine}: a refused tap is not felt once`,
  );
  if (engine === 'chromium') {
    await tab.page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
    await tab.evaluate(() => {
      document.getElementById('announce').textContent = '';
    });
    await tapSquare(tab, '13');
    await waitFor(tab, 'the refusal of 13', (view) => view.live.includes(kRefusal));
    check.equal(
      (await tab.evaluate(() => window.felt)).length,
      1,
      `${engine}: a refused tap felt under reduced motion`,
    );
    await tab.page.emulateMediaFeatures([]);
  }
  await screenshot(tab, 'moves');

  // A reload, then an undo: the list follows the game given back.
  await tab.reload();
  await waitForStones(tab, {23: '●', 45: '○'}, 'the reload');
  await waitForMoves(tab, ['1手目●23', '2手目○45'], 'the reload');
  await pressButton(tab, kUndo);
  await waitForStones(tab, {23: '●'}, 'the undo');
  await waitForMoves(tab, ['1手目●23'], 'the undo');
  await tapSquare(tab, '45');
  await waitForMoves(tab, ['1手目●23', '2手目○45'], '45 again');

  // The tab closed, the page opened in a new one: the same game, said to be the last one.
  tab = await tab.reopen();
  await waitForStones(tab, {23: '●', 45: '○'}, 'a new tab');
  await waitForMoves(tab, ['1手目●23', '2手目○45'], 'a new tab');
  await waitFor(
    tab,
    'a new tab: the last game said',
    (view) =>
      view.live.includes('前回のゲームの続きです。●の番です。') &&
      view.text.includes('前回のゲームの続きです'),
  );

  // The rules: a dialog named 遊び方 with the focus in it; Escape, and the focus is back.
  await pressButton(tab, kRules);
  const open = await waitForDialog(tab, kRules, 'the rules');
  check.ok(open.focusInDialog, `${engine}: the rules opened with the focus outside`);
  const {text} = await tab.evaluate(lookAtPage);
  for (const words of ['4 手', '勝ち負けはありません', '置けない', 'Enter']) {
    check.ok(text.includes(words), `${engine}: the rules do not say 「${words}」`);
  }
  await checkAccessibility(tab);
  await screenshot(tab, 'rules');
  // Keys typed while it is open play nothing, even with the focus gone out of it (as Tab
  // takes it to the browser's own controls, and back to the page's body).
  await tab.evaluate(() => document.activeElement.blur());
  await tab.keys(['1', '1', 'Enter']);
  await waitForDialog(tab, kRules, 'the rules after Tab and 11');
  await tab.evaluate(() => document.getElementById('rules-close').focus());
  await tab.keys(['Escape']);
  const closed = await waitForDialog(tab, null, 'the rules closed by Escape');
  check.equal(closed.focused, kRules, `${engine}: the focus after the rules closed`);
  await waitForStones(tab, {23: '●', 45: '○'}, 'after the rules, 11 typed in them unplayed');
  return tab;
}

// Two tabs at once: each its own game; a new tab opens on the last one played.
async function twoTabs(first) {
  const second = await first.openBeside();
  await waitForStones(second, {23: '●', 45: '○'}, 'a second tab');
  await pressButton(second, kNewGame);
  await pressButton(second, kStartAfresh);
  await waitForStones(second, {}, 'a new game in the second tab');
  await tapSquare(second, '11');
  await waitForStones(second, {11: '●'}, "the second tab's game");
  await first.reload();
  await waitForStones(first, {23: '●', 45: '○'}, 'the first tab reloaded');
  const third = await first.openBeside();
  await waitForStones(third, {11: '●'}, 'a third tab, on the last game played');
  await second.reload();
  await waitForStones(second, {11: '●'}, 'the second tab reloaded');
  return [first, second, third];
}

// Storage turned off: the game plays, and that it cannot be kept is said once.
async function storageOff(browser, url) {
  const tab = await browser.open(url);
  await tab.page.evaluateOnNewDocument(() => {
    for (const name of ['localStorage', 'sessionStorage']) {
      Object.defineProperty(window, name, {
        get() {
          throw new DOMException('The storage is turned off', 'SecurityError');
        },
      });
    }
  });
  await tab.reload();
  // Everything the live regions say, each time it is said (a region emptied in between).
  await tab.evaluate(() => {
    window.said = [];
    const last = new Map();
    const observer = new MutationObserver(() => {
      for (const region of document.querySelectorAll('[aria-live]')) {
        const words = region.textContent;
        if (words !== last.get(region) && words) window.said.push(words);
        last.set(region, words);
      }
    });
    observer.observe(document.body, {subtree: true, childList: true, characterData: true});
  });
  await tapSquare(tab, '23');
  await waitForStones(tab, {23: '●'}, 'no storage: 23');
  await tapSquare(tab, '45');
  await waitForStones(tab, {23: '●', 45: '○'}, 'no storage: 45');
  const {buttons} = await tab.evaluate(lookAtPage);
  check.ok(buttons['一手戻す'], `${engine}: no storage: the game does not play on`);
  const shown = await tab.evaluate(
    (words) =>
      [...document.querySelectorAll('p')].filter(
        (p) => p.textContent.includes(words) && p.getClientRects().length > 0,
      ).length,
    kCannotKeep,
  );
  check.equal(shown, 1, `${engine}: no storage, not shown once`);
  const said = await tab.evaluate(() => window.said);
  check.equal(
    said.filter((words) => words.includes(kCannotKeep)).length,
    1,
    `${engine}: no storage, not read out once: ${JSON.stringify(said)}`,
  );
  await checkAccessibility(tab);
  return tab;
}

async function main() {
  if (!kViewports[engine]) check.fail(`no engine named ${engine}: chromium, firefox or webkit`);
  const started = Date.now();
  const browser = await launch(engine, kViewports[engine]);
  const url = `file://${path.resolve(pageArgument)}`;
  try {
    const tabs = [];
    await check.part(`${engine}: the game come back to`, async () =>
      tabs.push(await comeBack(browser, url)),
    );
    if (engine !== 'webkit' && tabs.length > 0) {
      await check.part(`${engine}: two tabs`, async () => tabs.push(...(await twoTabs(tabs[0]))));
    }
    if (engine === 'chromium') {
      await check.part(`${engine}: no storage`, async () =>
        tabs.push(await storageOff(browser, url)),
      );
    }
    check.deepEqual(
      tabs.flatMap((tab) => tab.problems),
      [],
      `${engine}: errors in the page`,
    );
  } finally {
    await browser.close();
  }
  check.report(
    `${engine} (${browser.version}): the game came back, with its moves and the ` +
      `rules, passed in ${((Date.now() - started) / 1000).toFixed(1)} s`,
  );
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
