// How the board view looks and reads, found through roles and names (the board's WAI-ARIA
// grid, its headers and cells, the buttons, the live region) as a player and a screen reader
// meet it, the page loaded from file://. Every step waits for the state it needs, never for
// a time.
// In Chromium at six screens (phones of 320 x 568 and 360 x 800, a landscape phone of
// 800 x 360, desktops of 1280 x 800, 1920 x 1080 and 3840 x 2160), and at 400 % zoom:
//   the program's labels -1 ... -8 and 1- ... 5- as the grid's column and row headers, the
//   grid's row and column counts and indices counting them; the last stone placed marked on
//   screen and as the grid's current square, the mark kept through a refusal; whose turn it
//   is, large, with the stone that moves next; everything a move needs in view with no
//   scrolling (the squares, the turn, a refusal, the view switch and the answers), with the
//   status beside the board and squares of 44 px on the landscape phone; on wide screens
//   board and terminal side by side, centred, and the board growing with the screen; at
//   400 % zoom the board, the turn and a refusal in view together. In the desktop's terminal
//   view, 5,000 digits pasted: what the page shows and reads out quotes only their
//   beginning, and nothing runs off the side.
// In Chromium, Firefox and WebKit, in light and dark colours and in forced colours where the
//   engine can show them (engines.cjs): ● against ○ and each stone against the board at
//   least 3 : 1 by WCAG's relative luminance, read from the rendered pixels; ● the darker.
//     node look-test.cjs <page.html> [screenshot folder]
'use strict';
const path = require('path');
const check = require('./checks.cjs');
const {canEmulate, launch} = require('./engines.cjs');
const {decodePng} = require('./png-pixels.cjs');
const {squareLabel, squareName, squareOf} = require('./squares.cjs');

const pageUrl = `file://${path.resolve(process.argv[2])}`;
const screenshotFolder = process.argv[3];
const kRefusal = 'そこには置けません';

// ---- What the page shows -------------------------------------------------------------------

// Run in the page: the visible grid with its headers and cells (role, name, text, indices,
// box), the turn line, the hint, the visible buttons, the live region, the terminal's box.
function lookAtPage() {
  // The text of `e` without what `hidden` finds in it: what is shown (no visually hidden
  // part), or what is read (no part hidden from assistive technology).
  const textWithout = (e, hidden) => {
    const copy = e.cloneNode(true);
    for (const part of copy.querySelectorAll(hidden)) part.remove();
    return copy.textContent;
  };
  const nameOf = (e) =>
    (e.getAttribute('aria-label') || textWithout(e, '[aria-hidden="true"]'))
      .replace(/\s+/g, ' ')
      .trim();
  const boxOf = (e) => {
    const b = e.getBoundingClientRect();
    return {
      left: b.left,
      top: b.top,
      right: b.right,
      bottom: b.bottom,
      width: b.width,
      height: b.height,
    };
  };
  // The empty squares drawn unlike the rest of them: the one the pointer hovers, if any.
  const drawnHovered = (board) => {
    const empty = board ? [...board.querySelectorAll('[role="gridcell"][data-state="空き"]')] : [];
    const fills = empty.map((e) => getComputedStyle(e).backgroundColor);
    const usual = fills.find((fill) => fills.filter((other) => other === fill).length > 1);
    return empty.filter((e, i) => fills[i] !== usual);
  };
  const grid = [...document.querySelectorAll('[role="grid"]')].find(
    (e) => e.getClientRects().length > 0,
  );
  const partsOf = (role) =>
    (grid ? [...grid.querySelectorAll(`[role="${role}"]`)] : []).map((e) => ({
      name: nameOf(e),
      text: textWithout(e, '.visually-hidden'),
      current: e.getAttribute('aria-current'),
      colindex: e.getAttribute('aria-colindex'),
      rowindex: e.closest('[role="row"]').getAttribute('aria-rowindex'),
      box: boxOf(e),
    }));
  const byText = (pattern) =>
    [...document.querySelectorAll('#board-view *, main p')].filter(
      (e) =>
        e.getClientRects().length > 0 &&
        pattern.test(e.textContent) &&
        ![...e.children].some((child) => pattern.test(child.textContent)),
    );
  const turn = byText(/手目：|手が終わりました/)[0];
  const refusal = byText(new RegExp('そこには置けません'))[0];
  const stone = turn && turn.querySelector('*');
  const buttons = {};
  for (const e of document.querySelectorAll('button')) {
    if (
      e.getClientRects().length > 0 &&
      getComputedStyle(e).visibility !== 'hidden' &&
      !e.closest('[hidden]')
    ) {
      const box = boxOf(e);
      const hit = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
      buttons[nameOf(e)] = {...box, hit: e.contains(hit)};
    }
  }
  const terminal = document.querySelector('.xterm-screen');
  return {
    grid: grid && {
      name: nameOf(grid),
      rowcount: grid.getAttribute('aria-rowcount'),
      colcount: grid.getAttribute('aria-colcount'),
      disabled: grid.getAttribute('aria-disabled') === 'true',
      box: boxOf(grid),
      rows: grid.querySelectorAll('[role="row"]').length,
    },
    columnHeaders: partsOf('columnheader'),
    rowHeaders: partsOf('rowheader'),
    cells: partsOf('gridcell'),
    turn: turn && {
      text: turn.textContent,
      box: boxOf(turn),
      fontSize: parseFloat(getComputedStyle(turn).fontSize),
      stone: stone && {text: stone.textContent, box: boxOf(stone)},
    },
    refusal: refusal && {text: refusal.textContent, box: boxOf(refusal)},
    bodyFontSize: parseFloat(getComputedStyle(document.body).fontSize),
    buttons,
    live: [...document.querySelectorAll('[aria-live]')].map((e) => e.textContent).join('\n'),
    notice: [...document.querySelectorAll('main p')]
      .filter((e) => !e.closest('[hidden]') && e.getClientRects().length > 0)
      .map((e) => ({
        text: e.textContent,
        box: boxOf(e),
        scrollWidth: e.scrollWidth,
        clientWidth: e.clientWidth,
      })),
    terminal:
      terminal && terminal.offsetWidth > 0
        ? boxOf(terminal.closest('#terminal') || terminal)
        : null,
    heading: boxOf(document.querySelector('h1')),
    hovered: drawnHovered(grid).map(nameOf),
    focused: document.activeElement && document.activeElement.getAttribute('aria-label'),
    view: {
      width: document.documentElement.clientWidth,
      height: window.innerHeight,
      scrollWidth: document.documentElement.scrollWidth,
    },
  };
}

// Asks the page until `test` holds for what it shows; the last look if it never does.
async function waitForLook(tab, test, what) {
  const deadline = Date.now() + 60000;
  let look;
  do {
    look = await tab.evaluate(lookAtPage);
    if (test(look)) return look;
    await tab.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  } while (Date.now() < deadline);
  check.fail(`${what}: never came; the page showed ${JSON.stringify(look).slice(0, 2000)}`);
}

// The square `number` ("23"), whatever its state, or with `state` only.
const cellNamed = (look, number, state) =>
  look.cells.find((cell) =>
    state === undefined
      ? cell.name.startsWith(`${squareName(number)} `)
      : cell.name === squareLabel(number, state),
  );
const moveWaits = (look) => look.grid && !look.grid.disabled;
const centre = (box) => ({x: box.left + box.width / 2, y: box.top + box.height / 2});

// Taps (or clicks) the square `number` once a move waits.
async function playSquare(tab, number, then, what) {
  const look = await waitForLook(tab, moveWaits, `${what}: a move prompt before ${number}`);
  const {x, y} = centre(cellNamed(look, number).box);
  await tab.press(x, y);
  return waitForLook(tab, (seen) => moveWaits(seen) && then(seen), `${what}: after ${number}`);
}

// The pointer moved off the board until no square is drawn hovered (a desktop's pointer
// stays on the square it clicked; a tap's own hover can come after the move, in Chromium
// with its gesture, so the move is made again while one is): what the page then shows.
async function pointerOffBoard(tab, what) {
  const deadline = Date.now() + 60000;
  let look;
  do {
    await tab.pointerOff();
    look = await tab.evaluate(lookAtPage);
    if (look.hovered.length === 0) return look;
  } while (Date.now() < deadline);
  check.fail(`${what}: a square still drawn hovered: ${look.hovered}`);
}

// The page as it is painted, the pointer off the board, and what the page then shows.
async function screenshot(tab, name, what) {
  const look = await pointerOffBoard(tab, what);
  const file = path.join(screenshotFolder || require('os').tmpdir(), `look-${name}.png`);
  await tab.screenshot(file);
  return {shot: decodePng(require('fs').readFileSync(file)), look};
}

function inView(box, view) {
  return (
    box.left >= 0 &&
    box.top >= 0 &&
    box.right <= view.width + 0.5 &&
    box.bottom <= view.height + 0.5
  );
}

// ---- The grid's headers and the last stone ---------------------------------------------------

function checkHeaders(look, what) {
  const {grid, columnHeaders, rowHeaders, cells} = look;
  check.deepEqual([grid.rowcount, grid.colcount, grid.rows], ['6', '9', 6], `${what}: counts`);
  check.deepEqual(
    columnHeaders.map((h) => [h.text, h.name, h.rowindex, h.colindex]),
    [1, 2, 3, 4, 5, 6, 7, 8].map((c) => [`-${c}`, `${c}列`, '1', String(c + 1)]),
    `${what}: the column headers`,
  );
  check.deepEqual(
    rowHeaders.map((h) => [h.text, h.name, h.rowindex, h.colindex]),
    [1, 2, 3, 4, 5].map((r) => [`${r}-`, `${r}行`, String(r + 1), '1']),
    `${what}: the row headers`,
  );
  check.equal(cells.length, 40, `${what}: the squares`);
  for (const cell of cells) {
    const [row, column] = squareOf(cell.name).number;
    check.deepEqual(
      [cell.rowindex, cell.colindex],
      [String(+row + 1), String(+column + 1)],
      `${what}: ${cell.name}`,
    );
    // Each label over its column and beside its row, on screen.
    const overIt = columnHeaders[column - 1].box;
    const besideIt = rowHeaders[row - 1].box;
    check.ok(
      Math.abs(centre(overIt).x - centre(cell.box).x) < 2 && overIt.bottom <= cell.box.top + 1,
      `${what}: the label over ${cell.name}: ${JSON.stringify([overIt, cell.box])}`,
    );
    check.ok(
      Math.abs(centre(besideIt).y - centre(cell.box).y) < 2 && besideIt.right <= cell.box.left + 1,
      `${what}: the label beside ${cell.name}`,
    );
  }
}

function currentSquares(look) {
  return look.cells.filter((cell) => cell.current && cell.current !== 'false').map((c) => c.name);
}

// The turn line: its words, larger than the page's text, and the stone that moves next
// drawn at least as large as the words.
function checkTurn(look, player, move, what) {
  check.equal(look.turn.text, `${move}手目：${player} の番です`, `${what}: the turn`);
  check.ok(
    look.turn.fontSize >= 1.25 * look.bodyFontSize,
    `${what}: the turn in ${look.turn.fontSize} px`,
  );
  check.ok(
    look.turn.stone &&
      look.turn.stone.text === player &&
      look.turn.stone.box.height >= 0.9 * look.turn.fontSize,
    `${what}: the turn's stone: ${JSON.stringify(look.turn)}`,
  );
}

// WCAG's relative luminance of an 8-bit sRGB colour, and the contrast of two.
function luminance(rgb) {
  const [r, g, b] = rgb.map((v) => {
    const c = v / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

function contrast(a, b) {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

// The colour at a point of a square given as a fraction of its size from its centre.
function colourIn(shot, scale, cell, dx, dy) {
  const box = cell.box;
  return shot.at(
    (box.left + box.width * (0.5 + dx)) * scale,
    (box.top + box.height * (0.5 + dy)) * scale,
  );
}

// ---- Chromium at each screen -----------------------------------------------------------------

const kScreens = [
  {name: '320x568', width: 320, height: 568, isMobile: true, hasTouch: true},
  {name: '360x800', width: 360, height: 800, isMobile: true, hasTouch: true},
  {name: '800x360', width: 800, height: 360, isMobile: true, hasTouch: true, landscape: true},
  {name: '1280x800', width: 1280, height: 800, paste: true},
  {name: '1920x1080', width: 1920, height: 1080, wide: true},
  {name: '3840x2160', width: 3840, height: 2160, wide: true},
  // 1280 x 1024 at 400 %: the board scrolled to, as a player would.
  {name: 'zoom-400', width: 320, height: 256, deviceScaleFactor: 4, zoomed: true},
];

async function lookAtScreen(browser, screen, seen) {
  const what = screen.name;
  const {name, landscape, paste, wide, zoomed, ...viewport} = screen;
  const tab = await browser.open(pageUrl, viewport);
  let look = await waitForLook(tab, (l) => moveWaits(l) && l.turn, `${what}: the first prompt`);
  checkHeaders(look, what);
  check.deepEqual(currentSquares(look), [], `${what}: a mark on the empty board`);
  checkTurn(look, '●', 1, what);

  look = await playSquare(
    tab,
    '23',
    (l) => cellNamed(l, '23', '●') && l.turn.text.startsWith('2手目'),
    what,
  );
  check.deepEqual(
    currentSquares(look),
    [squareLabel('23', '●')],
    `${what}: the last stone after 23`,
  );
  checkTurn(look, '○', 2, what);
  look = await playSquare(
    tab,
    '45',
    (l) => cellNamed(l, '45', '○') && l.turn.text.startsWith('3手目'),
    what,
  );
  check.deepEqual(
    currentSquares(look),
    [squareLabel('45', '○')],
    `${what}: the last stone after 45`,
  );
  // A refusal, shown and read out; the mark stays.
  look = await playSquare(tab, '24', (l) => l.refusal && l.live.includes(kRefusal), what);
  check.deepEqual(
    currentSquares(look),
    [squareLabel('45', '○')],
    `${what}: the mark after a refusal`,
  );

  // Everything a move needs, in view: at 400 % zoom once the board is scrolled to.
  if (screen.zoomed) {
    await tab.evaluate(() =>
      document.querySelector('[role="grid"]').scrollIntoView({block: 'start'}),
    );
    look = await tab.evaluate(lookAtPage);
  }
  const {view} = look;
  check.ok(view.scrollWidth <= view.width, `${what}: the page scrolls sideways`);
  for (const cell of look.cells) {
    check.ok(
      inView(cell.box, view),
      `${what}: ${cell.name} out of view: ${JSON.stringify(cell.box)}`,
    );
    const least = screen.landscape ? 44 : 24;
    check.ok(
      cell.box.width >= least && cell.box.height >= least,
      `${what}: ${cell.name} is ${cell.box.width} x ${cell.box.height}, under ${least}`,
    );
  }
  check.ok(
    inView(look.turn.box, view),
    `${what}: the turn out of view: ${JSON.stringify(look.turn.box)}`,
  );
  check.ok(
    inView(look.refusal.box, view),
    `${what}: the refusal out of view: ${JSON.stringify(look.refusal.box)}`,
  );
  const switchName = Object.keys(look.buttons).find((name) => /表示/.test(name));
  if (!screen.zoomed) {
    check.ok(
      switchName && inView(look.buttons[switchName], view) && look.buttons[switchName].hit,
      `${what}: the view switch out of view or under ` +
        `something: ${JSON.stringify(look.buttons)}`,
    );
  }
  if (screen.landscape) {
    check.ok(
      look.turn.box.left >= look.grid.box.right && look.refusal.box.left >= look.grid.box.right,
      `${what}: the status is not beside the board`,
    );
  }
  if (screen.wide) checkWide(look, what, seen);

  // The last stone's mark on screen: its centre in the other stone's colour, the stone
  // around it whole; a stone played before has none.
  const scale = screen.deviceScaleFactor || 1;
  const {shot} = await screenshot(tab, what, what);
  const last = cellNamed(look, '45');
  const before = cellNamed(look, '23');
  check.ok(
    contrast(colourIn(shot, scale, last, 0, 0), colourIn(shot, scale, last, 0.25, 0)) >= 3,
    `${what}: no mark on the last stone`,
  );
  check.ok(
    contrast(colourIn(shot, scale, before, 0, 0), colourIn(shot, scale, before, 0.25, 0)) < 1.5,
    `${what}: a mark on a stone played before`,
  );

  // The answers at the finish prompt, in view.
  await playSquare(tab, '11', (l) => l.turn.text.startsWith('4手目'), what);
  const {x, y} = centre(cellNamed(await tab.evaluate(lookAtPage), '58').box);
  await tab.press(x, y);
  look = await waitForLook(
    tab,
    (l) => l.buttons['終了する (y)'] && l.buttons['もう一局 (n)'],
    `${what}: the finish prompt`,
  );
  check.deepEqual(
    currentSquares(look),
    [squareLabel('58', '○')],
    `${what}: the last stone of the game`,
  );
  if (!screen.zoomed) {
    for (const name of ['終了する (y)', 'もう一局 (n)']) {
      check.ok(
        inView(look.buttons[name], look.view) && look.buttons[name].hit,
        `${what}: ${name} out of view or under something`,
      );
    }
  }
  if (screen.paste) await pasteLongLine(tab, look, what);
  await checkBoardOnly(tab, screen, what);
  await tab.close();
}

// The board alone (switched to where the terminal view shows), the page at its top, the
// focus in the grid and moved by keys to its far corner, Space pressed there: the heading,
// the column labels and every square stay on screen, and (but at 400 % zoom) the game's
// buttons under the board.
async function checkBoardOnly(tab, screen, what) {
  let look = await tab.evaluate(lookAtPage);
  if (look.buttons['盤だけを表示']) {
    const {x, y} = centre(look.buttons['盤だけを表示']);
    await tab.press(x, y);
    look = await waitForLook(tab, (l) => l.grid && !l.terminal, `${what}: the board alone`);
  }
  await tab.evaluate(() => {
    window.scrollTo(0, 0);
    document.querySelector('[role="grid"] [role="gridcell"][tabindex="0"]').focus();
  });
  await tab.keys(['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'End', ' ']);
  look = await waitForLook(
    tab,
    (l) => l.focused && l.focused.startsWith(`${squareName('58')} `),
    `${what}: the focus on 58`,
  );
  const {view} = look;
  check.ok(
    inView(look.heading, view),
    `${what}, the board alone: the heading out of view: ` + JSON.stringify(look.heading),
  );
  for (const label of [...look.columnHeaders, ...look.cells]) {
    check.ok(
      inView(label.box, view),
      `${what}, the board alone: ${label.name} out of view: ` + JSON.stringify(label.box),
    );
  }
  if (!screen.zoomed) {
    for (const name of ['新しいゲーム', '端末で表示']) {
      check.ok(
        look.buttons[name] && inView(look.buttons[name], view),
        `${what}, the board alone: 「${name}」 out of view: ` + JSON.stringify(look.buttons[name]),
      );
    }
  }
  if (screenshotFolder) await tab.screenshot(path.join(screenshotFolder, `look-${what}-board.png`));
}

// Board and terminal side by side and centred, the board taking what the terminal leaves
// and growing with the screen.
function checkWide(look, what, seen) {
  const board = look.grid.box;
  check.ok(look.terminal, `${what}: no terminal beside the board`);
  const terminal = look.terminal;
  const gap = board.left - terminal.right;
  check.ok(gap >= 8 && gap <= 96, `${what}: ${gap} px between the terminal and the board`);
  const left = terminal.left;
  const right = look.view.width - board.right;
  check.ok(
    Math.abs(left - right) <= 0.05 * look.view.width,
    `${what}: not centred (${left} px left, ${right} px right)`,
  );
  check.ok(
    board.width >= 0.35 * look.view.width,
    `${what}: a board of ${board.width} px on a screen of ${look.view.width}`,
  );
  if (seen.wideBoard) {
    check.ok(
      board.width >= 1.5 * seen.wideBoard,
      `${what}: the board did not grow with the ` +
        `screen (${board.width} px against ${seen.wideBoard})`,
    );
  }
  seen.wideBoard = board.width;
}

// 5,000 digits pasted at a move prompt in the terminal: what the page shows and reads out
// quotes their beginning only, and nothing runs off the side.
async function pasteLongLine(tab, look, what) {
  const {x, y} = centre(look.buttons['もう一局 (n)']);
  await tab.press(x, y);
  await waitForLook(tab, moveWaits, `${what}: a new game`);
  const digits = '1234567890'.repeat(500);
  await tab.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData('text/plain', pasted);
    document
      .querySelector('.xterm-helper-textarea')
      .dispatchEvent(
        new ClipboardEvent('paste', {clipboardData: data, bubbles: true, cancelable: true}),
      );
  }, `${digits}\n`);
  // The game ends on it, or a hint answers it: either way, words that quote it.
  look = await waitForLook(
    tab,
    (l) => l.notice.some((p) => /12345/.test(p.text)) && /12345/.test(l.live),
    `${what}: words on the pasted line`,
  );
  for (const said of [...look.notice.map((p) => p.text), look.live]) {
    const longest = Math.max(0, ...(said.match(/\d+/g) || []).map((run) => run.length));
    check.ok(longest <= 30, `${what}: ${longest} digits quoted in "${said.slice(0, 80)}…"`);
    if (/12345/.test(said)) check.match(said, /1234\d*…/, `${what}: no ellipsis in "${said}"`);
  }
  for (const p of look.notice) {
    check.ok(
      p.scrollWidth <= p.clientWidth + 1 && p.box.right <= look.view.width,
      `${what}: "${p.text.slice(0, 40)}" runs off the side`,
    );
  }
  check.ok(look.view.scrollWidth <= look.view.width, `${what}: the page scrolls sideways`);
}

// ---- The stones' contrast in every engine ------------------------------------------------------

// Each engine on a screen of its kind (as in engine-game.cjs): a touch phone, a small touch
// screen, a desktop.
const kEngineScreens = {
  chromium: {width: 360, height: 800, isMobile: true, hasTouch: true},
  firefox: {width: 412, height: 915, hasTouch: true},
  webkit: {width: 1024, height: 768},
};
const kAppearances = [
  {name: 'light', scheme: 'light', forced: false},
  {name: 'dark', scheme: 'dark', forced: false},
  {name: 'forced-dark', scheme: 'dark', forced: true},
  {name: 'forced-light', scheme: 'light', forced: true},
];

async function checkStoneContrast(engine, appearance) {
  const what = `${engine}, ${appearance.name}`;
  const screen = kEngineScreens[engine];
  const browser = await launch(engine, screen, appearance);
  try {
    const tab = await browser.open(pageUrl);
    const shown = await tab.evaluate(() => ({
      dark: matchMedia('(prefers-color-scheme: dark)').matches,
      forced: matchMedia('(forced-colors: active)').matches,
      scale: window.devicePixelRatio,
    }));
    check.deepEqual(
      [shown.dark, shown.forced],
      [appearance.scheme === 'dark', appearance.forced],
      `${what}: the engine was not shown the appearance`,
    );
    await playSquare(tab, '23', (l) => cellNamed(l, '23', '●'), what);
    await playSquare(tab, '45', (l) => cellNamed(l, '45', '○'), what);
    const {shot, look} = await screenshot(tab, `stones-${engine}-${appearance.name}`, what);
    // The stones' fill beside the last stone's mark; the board in a square's corner.
    const black = colourIn(shot, shown.scale, cellNamed(look, '23'), 0.22, 0);
    const white = colourIn(shot, shown.scale, cellNamed(look, '45'), 0.22, 0);
    const board = colourIn(shot, shown.scale, cellNamed(look, '23'), 0.42, 0.42);
    const colours = JSON.stringify({black, white, board});
    check.ok(luminance(black) < luminance(white), `${what}: ● is not the darker: ${colours}`);
    for (const [pair, a, b] of [
      ['● against ○', black, white],
      ['● against the board', black, board],
      ['○ against the board', white, board],
    ]) {
      const ratio = contrast(a, b);
      check.ok(ratio >= 3, `${what}: ${pair} ${ratio.toFixed(2)} : 1, under 3 : 1 (${colours})`);
    }
    check.deepEqual(tab.problems, [], `${what}: errors in the page`);
    await tab.close();
  } finally {
    await browser.close();
  }
}

async function main() {
  const seen = {};
  const browser = await launch('chromium', kScreens[0]);
  try {
    for (const screen of kScreens) {
      await check.part(screen.name, () => lookAtScreen(browser, screen, seen));
    }
  } finally {
    await browser.close();
  }
  for (const engine of ['chromium', 'firefox', 'webkit']) {
    for (const appearance of kAppearances) {
      if (!canEmulate(engine, appearance)) continue;
      await check.part(`${engine}, ${appearance.name}`, () =>
        checkStoneContrast(engine, appearance),
      );
    }
  }
  check.report('look test: passed');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
