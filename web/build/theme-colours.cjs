// The page's background in the light and in the dark colour scheme, read from page.css (its
// --background at :root, and at :root under prefers-color-scheme: dark): the colour the
// browser gives its own bars and an installed app's splash screen.
'use strict';

function themeColours(css) {
  const light = css.match(/^:root\s*\{[^}]*?--background:\s*(#[0-9a-fA-F]{3,8});/m);
  const dark = css.match(
    /@media \(prefers-color-scheme: dark\)\s*\{\s*:root\s*\{[^}]*?--background:\s*(#[0-9a-fA-F]{3,8});/,
  );
  if (!light || !dark) {
    throw new Error('page.css sets no --background at :root, in light and in dark');
  }
  return {light: light[1], dark: dark[1]};
}

module.exports = {themeColours};
