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
const {select} = require(path.join(__dirname, '..', '..', 'packaging', 'debian-copyright.cjs'));

const [out, xtermLicense, emscriptenCopyright, apacheLicense, fontCopyright] =
  process.argv.slice(2);

function escapeHtml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

function section(title, intro, texts) {
  return (
    `<section>\n<h3>${escapeHtml(title)}</h3>\n<p>${intro}</p>\n` +
    texts.map((text) => `<pre>${escapeHtml(text)}</pre>`).join('\n') +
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

const fragment = [
  section('xterm.js', 'このページの端末。MIT License（npm パッケージ @xterm/xterm の LICENSE）。', [
    fs.readFileSync(xtermLicense, 'utf8').trim(),
  ]),
  section(
    'Emscripten',
    'プログラムを WebAssembly にしたランタイムと、その C ライブラリ（musl）、' +
      'C++ ライブラリ（libc++、libc++abi、compiler-rt）。Emscripten は MIT または ' +
      'University of Illinois/NCSA、musl は MIT、libc++ ほか LLVM のものは Apache-2.0 WITH ' +
      'LLVM-exception。Debian の emscripten パッケージの著作権ファイル ' +
      `(${escapeHtml(emscriptenCopyright)}) から該当する段落と、Apache License 2.0 の全文 ` +
      `(${escapeHtml(apacheLicense)})。`,
    [...emscripten, fs.readFileSync(apacheLicense, 'utf8').trim()],
  ),
  section(
    'BIZ UDGothic',
    '盤と文字のフォント（必要な文字だけを取り出したもの）。SIL Open Font ' +
      'License 1.1。Debian の fonts-morisawa-bizud-gothic パッケージの著作権ファイル ' +
      `(${escapeHtml(fontCopyright)}) から。`,
    font,
  ),
].join('\n');
fs.writeFileSync(out, fragment + '\n');
