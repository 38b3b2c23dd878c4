// Writes the page's third-party notices, an HTML fragment that build-page.cjs puts inside the
// page: the licenses of everything the page carries, taken from the installed packages when
// the page is built, so that they are the texts of the very versions inside it.
//   node build-notices.cjs <out.html> <xterm.js LICENSE> <emscripten copyright>
//        <Apache-2.0 text> <font copyright>
// The two Debian copyright files are in the machine-readable format, read by the release's
// reader of them (packaging/debian-copyright.cjs).
'use strict';
const fs = require('fs');
const path = require('path');
const url = require('url');
const {select} = require(path.join(__dirname, '..', '..', 'packaging', 'debian-copyright.cjs'));
const {escapeHtml} = require('./template-words.cjs');

const [out, xtermLicense, emscriptenCopyright, apacheLicense, fontCopyright] =
  process.argv.slice(2);

// A section: its title, the words that introduce it (a key of the page's word tables and its
// arguments: written in Japanese, the page's own language, and filled anew in the page's
// language as the page is read, words-shown.js) and the license texts, in English as their
// authors wrote them.
function section(ja, title, [key, ...args], texts) {
  const words = args.length > 0 ? ` data-word-args="${escapeHtml(JSON.stringify(args))}"` : '';
  const intro = escapeHtml(typeof ja[key] === 'function' ? ja[key](...args) : ja[key]);
  return (
    `<section>\n<h3>${escapeHtml(title)}</h3>\n<p data-word="${key}"${words}>${intro}</p>\n` +
    texts.map((text) => `<pre lang="en">${escapeHtml(text)}</pre>`).join('\n') +
    '\n</section>'
  );
}

const emscripten = select(fs.readFileSync(emscriptenCopyright, 'utf8'), [
  '*',
  'system/lib/libc/musl/*',
  'system/lib/libcxx/*',
  'system/lib/libcxxabi/*',
  'system/lib/compiler-rt/*',
]);
if (emscripten.length < 7) throw new Error(`${emscriptenCopyright}: paragraphs not found`);
const font = select(fs.readFileSync(fontCopyright, 'utf8'), ['*']);
if (font.length < 2) throw new Error(`${fontCopyright}: paragraphs not found`);

async function writeNotices() {
  const {ja} = await import(
    url.pathToFileURL(path.join(__dirname, '..', 'page', 'words-ja.js')).href
  );
  const fragment = [
    section(ja, 'xterm.js', ['noticeXterm'], [fs.readFileSync(xtermLicense, 'utf8').trim()]),
    section(
      ja,
      'Emscripten',
      ['noticeEmscripten', emscriptenCopyright, apacheLicense],
      [...emscripten, fs.readFileSync(apacheLicense, 'utf8').trim()],
    ),
    section(ja, 'BIZ UDGothic', ['noticeFont', fontCopyright], font),
  ].join('\n');
  fs.writeFileSync(out, fragment + '\n');
}

writeNotices().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
