// The layout's decisions: the view shown and the switch's words, the terminal's space and
// the scroll that keeps its cursor in view, its colours and cursor for the system's settings.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {
  clickFocusesTerminal,
  cursorScroll,
  otherView,
  shouldBlink,
  switchWords,
  terminalSpace,
  themeFor,
  viewShown,
  wholeInView,
} from '../../page/views.js';

test("the switch's choice holds; until then narrow or touch screens show the board", () => {
  assert.equal(viewShown(null, true), 'board');
  assert.equal(viewShown(null, false), 'terminal');
  assert.equal(viewShown('terminal', true), 'terminal');
  assert.equal(viewShown('board', false), 'board');
  assert.deepEqual(switchWords('board'), {text: 'showTerminal', pressed: false});
  assert.deepEqual(switchWords('terminal'), {text: 'showBoardOnly', pressed: true});
  assert.equal(otherView('board'), 'terminal');
  assert.equal(otherView('terminal'), 'board');
});

test('a click gives the terminal the focus back unless it was on a control or selected text', () => {
  const cases = [
    // onControl, selecting, focuses
    [false, false, true],
    [true, false, false],
    [false, true, false],
    [true, true, false],
  ];
  for (const [onControl, selecting, focuses] of cases) {
    assert.equal(
      clickFocusesTerminal({onControl, selecting}),
      focuses,
      `${onControl} ${selecting}`,
    );
  }
});

test('the terminal takes the visible height less what is above and below it', () => {
  assert.deepEqual(
    terminalSpace({
      areaWidth: 600,
      frame: {width: 10, height: 12},
      visibleHeight: 800,
      above: 100,
      controls: 50,
      hint: 20,
    }),
    {width: 590, height: 800 - 100 - (50 + 8 + 20 + 4) - 12},
  );
});

test("the page scrolls only as far as brings the cursor's line into view", () => {
  const cases = [
    // top, height, viewTop, viewBottom, scroll
    [100, 20, 0, 800, 0],
    [780, 20, 0, 800, 0], // just in
    [790, 20, 0, 800, 18], // 10 below, and a margin
    [40, 20, 50, 850, -18], // above the visible area
    [50, 20, 50, 850, 0], // just in, at the top
  ];
  for (const [top, height, viewTop, viewBottom, scroll] of cases) {
    assert.equal(cursorScroll({top, height, viewTop, viewBottom}), scroll, `${top}`);
  }
  // A terminal wholly in view needs no look at its cursor until something moves it.
  assert.equal(wholeInView({top: 100, bottom: 800}, 0, 800), true);
  assert.equal(wholeInView({top: 100, bottom: 801}, 0, 800), false);
  assert.equal(wholeInView({top: 40, bottom: 400}, 50, 850), false);
  assert.equal(wholeInView({top: 50, bottom: 850}, 50, 850), true);
});

test('colours follow forced colours, contrast and the scheme; the cursor blinks only so', () => {
  const forced = {background: 'rgb(0, 0, 0)'};
  assert.equal(themeFor({forced, dark: false, more: true}), forced);
  assert.equal(themeFor({forced: false, dark: true, more: false}).background, '#000000');
  assert.equal(themeFor({forced: false, dark: false, more: false}).background, '#ffffff');
  assert.equal(themeFor({forced: false, dark: false, more: true}).foreground, '#000000');
  assert.equal(themeFor({forced: false, dark: true, more: true}).selectionBackground, '#ffff00');
  assert.equal(shouldBlink(true, false), true);
  assert.equal(shouldBlink(true, true), false);
  assert.equal(shouldBlink(false, false), false);
});

// WCAG's contrast ratio of two colours written #rrggbb.
function contrast(one, other) {
  const luminance = (colour) => {
    assert.match(colour, /^#[0-9a-f]{6}$/, 'a colour');
    const [r, g, b] = [1, 3, 5].map((at) => {
      const c = parseInt(colour.slice(at, at + 2), 16) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(one), luminance(other)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

test("every theme's text, cursor and selection stand out: AA, and AAA with more contrast", () => {
  for (const dark of [false, true]) {
    for (const more of [false, true]) {
      const theme = themeFor({forced: false, dark, more});
      const name = `${dark ? 'dark' : 'light'}${more ? ', more contrast' : ''}`;
      const text = more ? 7 : 4.5;
      assert.equal(dark, contrast(theme.background, '#000000') < 2, `${name}: the scheme`);
      assert.ok(contrast(theme.foreground, theme.background) >= text, `${name}: text`);
      // The cursor is a block of the text's colour, the character under it in its accent.
      assert.ok(contrast(theme.cursor, theme.background) >= 3, `${name}: cursor`);
      assert.ok(contrast(theme.cursorAccent, theme.cursor) >= text, `${name}: under the cursor`);
      // Selected text, in its own colour where the theme names one.
      const selected = theme.selectionForeground || theme.foreground;
      assert.ok(contrast(selected, theme.selectionBackground) >= 3, `${name}: selected text`);
      const plain = themeFor({forced: false, dark, more: false});
      if (more) {
        const gain = (t) => contrast(t.foreground, t.background);
        assert.ok(gain(theme) > gain(plain), `${name}: more than without`);
        assert.ok(contrast(selected, theme.selectionBackground) >= text, `${name}: selection`);
        assert.ok(contrast(theme.selectionBackground, theme.background) >= 3, `${name}: shown`);
      }
    }
  }
});
