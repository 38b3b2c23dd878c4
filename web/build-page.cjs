// Writes the page, one self-contained file: the template with the styles, the scripts and
// the WebAssembly put inline, and a Content-Security-Policy that allows exactly those
// scripts (by their hashes) and nothing from the network at all.
//   node build-page.cjs <template> <out.html> --style <css>... --script <js>... --wasm <wasm>
'use strict';
const crypto = require('crypto');
const fs = require('fs');

function parseArguments(args) {
  const parsed = {template: args[0], out: args[1], style: [], script: [], wasm: null};
  for (let i = 2; i < args.length; i += 2) {
    const name = args[i].replace(/^--/, '');
    if (name === 'wasm') parsed.wasm = args[i + 1];
    else parsed[name].push(args[i + 1]);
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
const styles = options.style.map((path) => inlineText(path, '</style')).join('\n');
const scripts = options.script.map((path) => inlineText(path, '</script'));
const wasm = fs.readFileSync(options.wasm).toString('base64');

// xterm.js puts a style element of its own into the page: styles must be allowed inline.
const csp = [
  "default-src 'none'",
  `script-src ${scripts.map(hashOf).join(' ')} 'wasm-unsafe-eval'`,
  "style-src 'unsafe-inline'",
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');

const page = fs.readFileSync(options.template, 'utf8')
  .replace('@CSP@', () => csp)
  .replace('@STYLES@', () => styles)
  .replace('@WASM@', () => wasm)
  .replace('@SCRIPTS@', () => scripts.map((text) => `<script>${text}</script>`).join('\n'));
fs.writeFileSync(options.out, page);
