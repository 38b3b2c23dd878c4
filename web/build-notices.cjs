// Writes the page's third-party notices, an HTML fragment that build-page.cjs puts inside the
// page: the licenses of everything the page carries, taken from the installed packages when
// the page is built, so that they are the texts of the very versions inside it.
//   node build-notices.cjs <out.html> <xterm.js LICENSE> <emscripten copyright>
//        <Apache-2.0 text> <font copyright>
// The two Debian copyright files are in the machine-readable format: paragraphs parted by
// blank lines, fields "Name: value" with continuation lines that start with a space.
'use strict';
const fs = require('fs');

const [out, xtermLicense, emscriptenCopyright, apacheLicense, fontCopyright] =
    process.argv.slice(2);

function escapeHtml(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

function paragraphs(path) {
  return fs.readFileSync(path, 'utf8').split(/\n\s*\n/).map((text) => text.trim())
    .filter((text) => text !== '');
}

// The first line of a field's value and its continuation lines, as written.
function field(paragraph, name) {
  const match = paragraph.match(new RegExp(`^${name}:(.*(?:\\n[ \\t].*)*)`, 'm'));
  return match ? match[1].trim() : null;
}

// The paragraphs for the given file patterns, and the stand-alone license paragraphs they name.
function select(path, patterns) {
  const all = paragraphs(path);
  const chosen = all.filter((p) => {
    const files = field(p, 'Files');
    return files !== null && patterns.includes(files.split(/\s+/)[0]) &&
        files.split(/\s+/).length === 1;
  });
  const names = new Set();
  for (const p of chosen) {
    const license = field(p, 'License').split('\n')[0];
    for (const name of license.split(/\s+(?:or|and)\s+/)) names.add(name.trim());
  }
  const licenses = all.filter((p) => !p.startsWith('Files:') && names.has(
    (field(p, 'License') || '').split('\n')[0]));
  return [...chosen, ...licenses];
}

function section(title, intro, texts) {
  return `<section>\n<h3>${escapeHtml(title)}</h3>\n<p>${intro}</p>\n` +
      texts.map((text) => `<pre>${escapeHtml(text)}</pre>`).join('\n') + '\n</section>';
}

const emscripten = select(emscriptenCopyright, [
  '*', 'system/lib/libc/musl/*', 'system/lib/libcxx/*', 'system/lib/libcxxabi/*',
  'system/lib/compiler-rt/*',
]);
if (emscripten.length < 7) throw new Error(`${emscriptenCopyright}: paragraphs not found`);
const font = select(fontCopyright, ['*']);
if (font.length < 2) throw new Error(`${fontCopyright}: paragraphs not found`);

const fragment = [
  section('xterm.js', 'このページの端末。MIT License（npm パッケージ @xterm/xterm の LICENSE）。',
          [fs.readFileSync(xtermLicense, 'utf8').trim()]),
  section('Emscripten', 'プログラムを WebAssembly にしたランタイムと、その C ライブラリ（musl）、' +
          'C++ ライブラリ（libc++、libc++abi、compiler-rt）。Emscripten は MIT または ' +
          'University of Illinois/NCSA、musl は MIT、libc++ ほか LLVM のものは Apache-2.0 WITH ' +
          'LLVM-exception。Debian の emscripten パッケージの著作権ファイル ' +
          `(${escapeHtml(emscriptenCopyright)}) から該当する段落と、Apache License 2.0 の全文 ` +
          `(${escapeHtml(apacheLicense)})。`,
          [...emscripten, fs.readFileSync(apacheLicense, 'utf8').trim()]),
  section('BIZ UDGothic', '盤と文字のフォント（必要な文字だけを取り出したもの）。SIL Open Font ' +
          'License 1.1。Debian の fonts-morisawa-bizud-gothic パッケージの著作権ファイル ' +
          `(${escapeHtml(fontCopyright)}) から。`, font),
].join('\n');
fs.writeFileSync(out, fragment + '\n');
