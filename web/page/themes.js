// The terminal's colours and cursor, from the system's settings: light or dark, more
// contrast, forced colours (the system's own, read from the page) and reduced motion; and
// kept so when a setting changes while the page is open. The choices are views.js's.
import {shouldBlink, themeFor} from './views.js';

const darkScheme = window.matchMedia('(prefers-color-scheme: dark)');
const moreContrast = window.matchMedia('(prefers-contrast: more)');
const forcedColours = window.matchMedia('(forced-colors: active)');
const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');

// Forced colours: the system's own, read from an element styled with system colour keywords.
function forcedTheme() {
  const probe = document.createElement('span');
  probe.style.cssText =
    'color: CanvasText; background: Canvas; border-color: Highlight;' +
    'outline-color: HighlightText';
  document.body.appendChild(probe);
  const style = getComputedStyle(probe);
  const theme = {
    background: style.backgroundColor,
    foreground: style.color,
    cursor: style.color,
    cursorAccent: style.backgroundColor,
    selectionBackground: style.borderColor,
    selectionForeground: style.outlineColor,
  };
  probe.remove();
  return theme;
}

export function themeNow() {
  return themeFor({
    forced: forcedColours.matches && forcedTheme(),
    dark: darkScheme.matches,
    more: moreContrast.matches,
  });
}

export function cursorShouldBlink(running) {
  return shouldBlink(running, reducedMotion.matches);
}

// The terminal, once made, follows the settings as they change.
export function followSettings(transcript, runner) {
  const retheme = () => {
    const terminal = transcript.terminal();
    if (terminal) terminal.options.theme = themeNow();
  };
  for (const query of [darkScheme, moreContrast, forcedColours]) {
    query.addEventListener('change', retheme);
  }
  reducedMotion.addEventListener('change', () => {
    const terminal = transcript.terminal();
    if (terminal) terminal.options.cursorBlink = cursorShouldBlink(runner.isActive());
  });
}
