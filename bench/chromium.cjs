// What the page's benchmarks share: Debian's headless Chromium with a profile of its own, the
// median, and the parts of the built page that the floor pages take.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

// Runs use(browser) in a fresh headless Chromium (CHROMIUM, else /usr/bin/chromium), with
// `options` for puppeteer's launch and `args` on the command line; closes it and removes its
// profile after, however use ends.
async function withChromium({options = {}, args = []}, use) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'ishioki-bench-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    ...options,
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--accept-lang=ja', // the page in Japanese, whose words the runs look for
      ...args,
      `--user-data-dir=${profile}`,
    ],
  });
  try {
    return await use(browser);
  } finally {
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// The floor pages draw with the page's styles and font: its style sheets, and its first
// script, which makes the page's font from its bytes.
function pageParts(pagePath) {
  const page = fs.readFileSync(pagePath, 'utf8');
  const styles = [...page.matchAll(/<style>([^]*?)<\/style>/g)].map((m) => m[1]).join('\n');
  const fontScript = page.match(/<body[^>]*>\s*<script>([^]*?)<\/script>/)[1];
  return {styles, fontScript};
}

// A benchmark's main: an error is printed and ends the process with status 1.
function run(main) {
  main().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}

module.exports = {withChromium, median, pageParts, run};
