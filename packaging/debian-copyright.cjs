// Reads the copyright files of Debian packages (/usr/share/doc/<package>/copyright), from
// which the release quotes the notices of what its builds carry: the web page's
// (web/build/build-notices.cjs) and the Windows zip's (cmake/release/notices.cmake, through the
// command line below). The machine-readable ones are paragraphs parted by blank lines, with
// fields "Name: value" whose continuation lines start with a space; others are read as text.
//   node debian-copyright.cjs part <copyright file> <first> <last>
// writes the part of the file from the line that starts with <first> to the end of <last>.
'use strict';
const fs = require('fs');

function paragraphs(text) {
  return text
    .split(/\n\s*\n/)
    .map((p) => p.trim())
    .filter((p) => p !== '');
}

// The first line of a field's value and its continuation lines, as written; null if absent.
function field(paragraph, name) {
  const match = paragraph.match(new RegExp(`^${name}:(.*(?:\\n[ \\t].*)*)`, 'm'));
  return match ? match[1].trim() : null;
}

// The Files paragraphs of exactly one of the given patterns each, and the stand-alone license
// paragraphs of the licenses they name.
function select(text, patterns) {
  const all = paragraphs(text);
  const chosen = all.filter((p) => {
    const files = field(p, 'Files');
    return files !== null && files.split(/\s+/).length === 1 && patterns.includes(files);
  });
  const names = new Set();
  for (const p of chosen) {
    const license = field(p, 'License').split('\n')[0];
    for (const name of license.split(/\s+(?:or|and)\s+/)) names.add(name.trim());
  }
  const licenses = all.filter(
    (p) => !p.startsWith('Files:') && names.has((field(p, 'License') || '').split('\n')[0]),
  );
  return [...chosen, ...licenses];
}

// From the line that starts with `first` to the end of the first `last` after it, both
// included; an error if either is missing, so that a changed file is noticed rather than
// quoted wrong.
function part(text, first, last) {
  let start = 0;
  if (!text.startsWith(first)) {
    start = text.indexOf(`\n${first}`) + 1;
    if (start === 0) throw new Error(`no line "${first}"`);
  }
  const end = text.indexOf(last, start);
  if (end === -1) throw new Error(`no "${last}" after "${first}"`);
  return text.slice(start, end + last.length);
}

module.exports = {paragraphs, field, select, part};

if (require.main === module) {
  const [command, file, first, last] = process.argv.slice(2);
  if (command !== 'part' || last === undefined) {
    process.stderr.write('usage: node debian-copyright.cjs part <file> <first> <last>\n');
    process.exit(2);
  }
  try {
    process.stdout.write(part(fs.readFileSync(file, 'utf8'), first, last));
  } catch (error) {
    process.stderr.write(`${file}: ${error.message}\n`);
    process.exit(1);
  }
}
