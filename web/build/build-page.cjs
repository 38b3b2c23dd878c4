// Writes the page, one self-contained file: the template with the styles, the font, the
// scripts, the notices and the WebAssembly put inline, and a Content-Security-Policy that
// allows exactly those scripts (by their hashes) and nothing from the network at all.
//   node build-page.cjs <template> <out.html> --version <version> --font <woff2>
//        --notices <html fragment> --early <js> --first-board <js> --style <css>...
//        --script <js>... --wasm <wasm> --terminal <js> --theme <page.css> [--served <folder>]
// The --early script comes first in the body, with the font (base64) where it says @FONT@;
// the board's grid is made here (board-markup.js, beside the template), an empty board that
// the first frame draws with no script, and the --first-board script follows it (a kept
// game's board drawn on it);
// the --script files go in as they are, in order, each its own script element, at the end
// (the last one the page's own, its modules bundled). The --terminal script (xterm.js) goes
// in gzipped, as base64 in a script element that does not run: the page unpacks and runs it
// when it first shows the terminal, allowed by its hash like the others. Packed, it is a
// third of its size: less to send and less to read. The browser's bars take the colour of
// the page's background (--theme), light and dark.
// The single file carries the WebAssembly inline, as base64 (program-module.js decodes it).
// With --served, the same page is also written as the served folder's index.html, with its
// web app manifest and icons linked, the manifest naming the service worker that the page
// registers (see build-site.cjs and offline.js), and a policy that allows the manifest, its
// icons and the worker from the page's own origin (Chromium takes no icon that img-src
// forbids); there the WebAssembly is a file of its own beside it (copied into the folder),
// preloaded from the page's head and compiled while it downloads (connect-src 'self'); the
// rest is the single file's, byte for byte.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const url = require('url');
const zlib = require('zlib');
const site = require('./site-files.cjs');
const {fillTemplateWords} = require('./template-words.cjs');
const {themeColours} = require('./theme-colours.cjs');

function parseArguments(args) {
  const parsed = {template: args[0], out: args[1], style: [], script: []};
  for (let i = 2; i < args.length; i += 2) {
    const name = args[i].replace(/^--/, '');
    if (Array.isArray(parsed[name])) parsed[name].push(args[i + 1]);
    else parsed[name] = args[i + 1];
  }
  return parsed;
}

// Inline text must not close its element early; a source map is not there to be fetched.
function inlineText(path, closing) {
  const text = fs.readFileSync(path, 'utf8').replace(/^\/\/# sourceMappingURL=.*$/m, '');
  if (text.toLowerCase().includes(closing)) throw new Error(`${path} contains ${closing}`);
  return text;
}

function hashOf(text) {
  return `'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`;
}

const options = parseArguments(process.argv.slice(2));
const font = fs.readFileSync(options.font).toString('base64');
const styles = options.style.map((path) => inlineText(path, '</style')).join('\n');
const early = inlineText(options.early, '</script').replace('@FONT@', () => font);
const firstBoard = inlineText(options['first-board'], '</script');
const scripts = options.script.map((path) => inlineText(path, '</script'));
const terminalScript = inlineText(options.terminal, '</script');
// gzip's header carries no time or name here, so the same script packs to the same bytes.
const terminalPacked = zlib
  .gzipSync(Buffer.from(terminalScript, 'utf8'), {level: 9})
  .toString('base64');
const notices = inlineText(options.notices, '</details');
const wasm = fs.readFileSync(options.wasm).toString('base64');

const theme = themeColours(fs.readFileSync(options.theme, 'utf8'));

// xterm.js puts a style element of its own into the page: styles must be allowed inline.
// Served, the manifest, its icons and the service worker come from the page's own origin.
function policy(served) {
  return [
    "default-src 'none'",
    `script-src ${[early, firstBoard, terminalScript, ...scripts].map(hashOf).join(' ')} ` +
      "'wasm-unsafe-eval'",
    "style-src 'unsafe-inline'",
    ...(served
      ? ["img-src 'self'", "manifest-src 'self'", "worker-src 'self'", "connect-src 'self'"]
      : []),
    "base-uri 'none'",
    "form-action 'none'",
  ].join('; ');
}

function servedLinks() {
  const icon = (purpose) => site.icons.find((i) => i.purpose === purpose && i.size === 192);
  return (
    `<link id="program-file" rel="preload" href="${site.program}" as="fetch" ` +
    `type="application/wasm" crossorigin>\n` +
    `<link rel="manifest" href="${site.manifest}" ` +
    `data-service-worker="${site.serviceWorker}">\n` +
    `<link rel="icon" href="${icon('any').file}" type="image/png" sizes="192x192">\n` +
    `<link rel="apple-touch-icon" href="${icon('maskable').file}">\n`
  );
}

// The template, its words written in Japanese (the page's own language) from its word table.
async function readTemplate() {
  const words = path.join(path.dirname(options.template), 'words-ja.js');
  const {ja} = await import(url.pathToFileURL(words).href);
  return fillTemplateWords(fs.readFileSync(options.template, 'utf8'), ja);
}

// The grid's rows, from the page's own module (an ES module: imported, not required).
async function boardRows() {
  const markup = path.join(path.dirname(options.template), 'board-markup.js');
  const {boardMarkup} = await import(url.pathToFileURL(markup).href);
  return boardMarkup();
}

const pageOf = (template, served, board) =>
  template
    .replace('@CSP@', () => policy(served))
    .replace('@SERVED_LINKS@\n', () => (served ? servedLinks() : ''))
    .replace('@THEME_LIGHT@', () => theme.light)
    .replace('@THEME_DARK@', () => theme.dark)
    .replace('@STYLES@', () => styles)
    .replace('@EARLY@', () => `<script>${early}</script>`)
    .replace('@BOARD@', () => board)
    .replace('@FIRST_BOARD@', () => `<script>${firstBoard}</script>`)
    .replace('@VERSION@', () => options.version)
    .replace('@NOTICES@', () => notices)
    .replace('@PROGRAM@\n', () =>
      served ? '' : `<script id="program-wasm" type="application/octet-stream">${wasm}</script>\n`,
    )
    .replace('@TERMINAL@', () => terminalPacked)
    .replace('@SCRIPTS@', () => scripts.map((text) => `<script>${text}</script>`).join('\n'));
Promise.all([readTemplate(), boardRows()]).then(
  ([template, board]) => {
    fs.writeFileSync(options.out, pageOf(template, false, board));
    if (options.served) {
      fs.mkdirSync(options.served, {recursive: true});
      fs.writeFileSync(path.join(options.served, 'index.html'), pageOf(template, true, board));
      fs.copyFileSync(options.wasm, path.join(options.served, site.program));
    }
  },
  (error) => {
    console.error(error);
    process.exitCode = 1;
  },
);
