// axe-core, with every rule and every impact (axe-check.cjs), on the page at each point of a
// game in both its views, in Chromium from file://: at the first prompt, mid-game (two moves
// made), at the finish prompt and after the end, on a phone (the board view, then the terminal
// view the switch shows) and on a desktop (the terminal view with the board beside it, then
// the board alone). A game is played by taps on the board in either view (the board beside
// the terminal on the desktop; the terminal view on the phone by typed lines), and
// 「終了する (y)」 ends it.
// Every step waits for the state it needs, never for a time.
//     node axe-test.cjs <page.html> [screenshot folder]
'use strict';
const path = require('path');
const check = require('./checks.cjs');
const {launch} = require('./engines.cjs');
const {axeViolations} = require('./axe-check.cjs');

const [pageArgument, screenshotFolder] = process.argv.slice(2);
const kScreens = {
  phone: {width: 360, height: 740, isMobile: true, hasTouch: true},
  desktop: {width: 1280, height: 800},
};

// Polls the page until `test(arg)`, run in it, holds.
async function until(tab, what, test, arg) {
  const deadline = Date.now() + 60000;
  while (!(await tab.evaluate(test, arg))) {
    if (Date.now() > deadline) check.fail(`${what}, never came`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

const promptIs = (prompt) => document.body.dataset.prompt === prompt;

// A move: its square's number entered the way the view shown takes it.
async function play(tab, number) {
  await until(tab, `the move prompt for ${number}`, promptIs, 'move');
  const played = await tab.evaluate((n) => {
    const square = document.querySelector(`#board [data-number="${n}"]`);
    if (square.getClientRects().length === 0) return false;
    square.click();
    return true;
  }, number);
  if (!played) await tab.keys([...number, 'Enter']);
  await until(
    tab,
    `the stone on ${number}`,
    (n) => document.querySelector(`#board [data-number="${n}"]`).dataset.state !== '空き',
    number,
  );
}

async function checkNow(tab, what) {
  if (screenshotFolder) {
    await tab.screenshot(path.join(screenshotFolder, `axe-${what.replace(/[^\w]+/g, '-')}.png`));
  }
  check.deepEqual(await axeViolations(tab), [], `axe-core: ${what}`);
}

async function game(name, switched) {
  const browser = await launch('chromium', kScreens[name]);
  try {
    const tab = await browser.open(`file://${path.resolve(pageArgument)}`);
    if (switched) await tab.evaluate(() => document.getElementById('view-switch').click());
    const view = await tab.evaluate(() => document.getElementById('view-switch').textContent);
    const what = `${name}, ${switched ? 'switched' : 'as it opens'} (the switch: ${view})`;
    await until(tab, `${what}: the first prompt`, promptIs, 'move');
    await checkNow(tab, `${what}, the first prompt`);
    for (const number of ['23', '45']) await play(tab, number);
    await until(tab, `${what}: the third move's prompt`, promptIs, 'move');
    await checkNow(tab, `${what}, mid-game`);
    for (const number of ['11', '58']) await play(tab, number);
    await until(tab, `${what}: the finish prompt`, promptIs, 'finish');
    await checkNow(tab, `${what}, the finish prompt`);
    await tab.evaluate(() => document.getElementById('answer-yes').click());
    await until(tab, `${what}: the end`, () => document.body.dataset.state === 'ended');
    await checkNow(tab, `${what}, after the end`);
    check.deepEqual(tab.problems, [], `${what}: errors in the page`);
  } finally {
    await browser.close();
  }
}

async function main() {
  const started = Date.now();
  for (const name of Object.keys(kScreens)) {
    for (const switched of [false, true]) {
      await check.part(`${name}${switched ? ', switched' : ''}`, () => game(name, switched));
    }
  }
  check.report(
    `axe-core found nothing in either view at any point of a game, in ` +
      `${((Date.now() - started) / 1000).toFixed(1)} s`,
  );
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
