// What the floor pages take from the built page, so that they draw with the same styles and
// font: the page's styles, and its first script, which makes the page's font from its bytes.
'use strict';
const fs = require('fs');

function pageParts(pagePath) {
  const page = fs.readFileSync(pagePath, 'utf8');
  const styles = [...page.matchAll(/<style>([^]*?)<\/style>/g)].map((m) => m[1]).join('\n');
  const fontScript = page.match(/<body[^>]*>\s*<script>([^]*?)<\/script>/)[1];
  return {styles, fontScript};
}

module.exports = {pageParts};
