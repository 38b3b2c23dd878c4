// Writes the characters the page's font must draw, one line of text for the font subsetter:
// every character the program writes (the readable text in the comments of src/texts.h
// stands beside each of its Shift_JIS literals) and every character of the page's own text,
// plus what a player may type or paste at a prompt: ASCII, the full-width forms and kana.
// Sorted, so that the same sources always give the same subset.
//   node font-characters.cjs <out.txt> <source>...
'use strict';
const fs = require('fs');

const [out, ...sources] = process.argv.slice(2);
const characters = new Set();
const addRange = (first, last) => {
  for (let c = first; c <= last; c++) characters.add(String.fromCodePoint(c));
};
addRange(0x20, 0x7e); // ASCII
addRange(0x3000, 0x303f); // ideographic space and punctuation
addRange(0x3041, 0x3096); // hiragana
addRange(0x309b, 0x30ff); // katakana and the sound marks
addRange(0xff01, 0xff5e); // full-width ASCII: digits a Japanese input method gives
addRange(0x2500, 0x257f); // box drawing
for (const source of sources) {
  for (const ch of fs.readFileSync(source, 'utf8')) {
    if (ch.codePointAt(0) >= 0x80) characters.add(ch);
  }
}
const sorted = [...characters].sort((a, b) => a.codePointAt(0) - b.codePointAt(0));
fs.writeFileSync(out, sorted.join('') + '\n');
