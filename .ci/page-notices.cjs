// Checks that a released page shows its version and carries the notices of what it bundles,
// inside itself: a <footer> whose text names the version, and an element with id="notices"
// whose text names each bundled component and gives its license. Read as text, without a
// browser: scripts, styles and comments are left out first, so that a name in the program's
// code or in an HTML comment does not count as shown.
//     node .ci/page-notices.cjs <page.html> <version>
'use strict';
const fs = require('fs');

const [pagePath, version] = process.argv.slice(2);
if (!pagePath || !version) {
  console.error('usage: node page-notices.cjs <page.html> <version>');
  process.exit(2);
}

// Each component the page bundles, with words of its license text that the notices must
// carry (the MIT License's grant; the SIL Open Font License's name).
const components = [
  {name: 'xterm.js', license: /Permission is hereby granted/},
  {name: 'Emscripten', license: /Permission is hereby granted|University of Illinois/},
  {name: 'BIZ UDGothic', license: /SIL Open Font License/},
];

const page = fs
  .readFileSync(pagePath, 'utf8')
  .replace(/<!--[\s\S]*?-->/g, '')
  .replace(/<script\b[\s\S]*?<\/script\s*>/gi, '')
  .replace(/<style\b[\s\S]*?<\/style\s*>/gi, '');

// The element that starts at `start` (its opening tag), up to its matching closing tag.
function elementAt(start) {
  const tag = /^<([a-zA-Z][a-zA-Z0-9-]*)/.exec(page.slice(start))[1].toLowerCase();
  const tags = new RegExp(`<(/?)${tag}\\b[^>]*>`, 'gi');
  tags.lastIndex = start;
  let depth = 0;
  for (let m; (m = tags.exec(page));) {
    depth += m[1] ? -1 : 1;
    if (depth === 0) return page.slice(start, tags.lastIndex);
  }
  return page.slice(start);
}

function text(html) {
  return html
    .replace(/<[^>]*>/g, ' ')
    .replace(/&nbsp;/g, ' ')
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"')
    .replace(/&#39;/g, "'")
    .replace(/&amp;/g, '&')
    .replace(/\s+/g, ' ');
}

const faults = [];
const footerStart = page.search(/<footer\b/i);
if (footerStart < 0) {
  faults.push('no <footer>');
} else if (!text(elementAt(footerStart)).includes(version)) {
  faults.push(`the footer does not show the version ${version}`);
}

const noticesStart = page.search(/<[a-zA-Z][^>]*\sid\s*=\s*["']?notices["'\s>]/);
if (noticesStart < 0) {
  faults.push('no element with id="notices"');
} else {
  const notices = text(elementAt(noticesStart));
  for (const {name} of components) {
    if (!notices.includes(name)) faults.push(`the notices do not name ${name}`);
  }
  for (const {name, license} of components) {
    if (!license.test(notices)) faults.push(`the notices lack the license of ${name}`);
  }
}

if (faults.length > 0) {
  console.error(`${pagePath}: ${faults.join('; ')}`);
  process.exit(1);
}
console.log(
  `${pagePath}: shows ${version}, notices of ${components.map((c) => c.name).join(', ')}`,
);
