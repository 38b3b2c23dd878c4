// Lighthouse (pinned in bench/package-lock.json) on the page served over HTTP from 127.0.0.1,
// in Debian's headless Chromium, with Lighthouse's own mobile settings (a phone's screen, its
// simulated slow CPU and network). Prints the four categories' scores and every audit that
// does not pass in accessibility, and leaves the whole report in <scratch>/lighthouse.json.
//   node bench/lighthouse.cjs <build-web/ishioki.html | build-web/site> <scratch dir>
// Given the page, it serves the page alone at /; given the served folder, its files, with
// index.html at / (its WebAssembly as application/wasm, and the page's service worker
// registered as it loads).
// BENCH_LIGHTHOUSE_GZIP=0 serves the page uncompressed, as a server that compresses nothing.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const url = require('url');
const zlib = require('zlib');
const {run, withChromium} = require('./chromium.cjs');

const [pagePath, scratch] = process.argv.slice(2).map((p) => path.resolve(p));
const compress = process.env.BENCH_LIGHTHOUSE_GZIP !== '0';
const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.wasm': 'application/wasm',
};

// What is served at each path: the page at /, and the served folder's other files.
function servedFiles() {
  if (!fs.statSync(pagePath).isDirectory()) return new Map([['/', fs.readFileSync(pagePath)]]);
  const files = new Map(
    fs
      .readdirSync(pagePath)
      .map((name) => [`/${name}`, fs.readFileSync(path.join(pagePath, name))]),
  );
  files.set('/', files.get('/index.html'));
  return files;
}

// The files on a free port of the loopback interface; text gzipped where the browser accepts
// it, as a web server serves HTML (Lighthouse's simulated slow network counts the bytes sent).
function serve() {
  const files = servedFiles();
  const gzipped = new Map(
    [...files].map(([name, body]) => [name, zlib.gzipSync(body, {level: 9})]),
  );
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://x').pathname;
    const type = name === '/' ? kTypes['.html'] : kTypes[path.extname(name)];
    if (!files.has(name)) {
      response.writeHead(404).end();
      return;
    }
    const gzip =
      compress &&
      !type.startsWith('image/') &&
      /\bgzip\b/.test(request.headers['accept-encoding'] || '');
    const body = gzip ? gzipped.get(name) : files.get(name);
    response.writeHead(200, {
      'content-type': type,
      ...(gzip ? {'content-encoding': 'gzip'} : {}),
      'content-length': body.length,
    });
    response.end(body);
  });
  server.sizes = {page: files.get('/').length, gzipped: gzipped.get('/').length};
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function main() {
  fs.mkdirSync(scratch, {recursive: true});
  // An ES module: found through NODE_PATH as CommonJS finds it, then imported.
  const {default: lighthouse} = await import(url.pathToFileURL(require.resolve('lighthouse')));
  const server = await serve();
  // Lighthouse connects to the browser on its debugging port.
  const chromium = {options: {pipe: false}, args: ['--remote-debugging-port=0']};
  await withChromium(chromium, async (browser) => {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const address = `http://127.0.0.1:${server.address().port}/`;
    const {lhr} = await lighthouse(address, {port, output: 'json', logLevel: 'error'});
    fs.writeFileSync(path.join(scratch, 'lighthouse.json'), JSON.stringify(lhr, null, 1));
    const score = (id) => Math.round(lhr.categories[id].score * 100);
    const chrome = lhr.environment.hostUserAgent.match(/Chrome\/[0-9.]+/);
    console.log(
      `Lighthouse ${lhr.lighthouseVersion} (mobile, ${address}, ${chrome}): ` +
        `performance ${score('performance')}, accessibility ` +
        `${score('accessibility')}, best practices ${score('best-practices')}, SEO ` +
        `${score('seo')}; targets performance >= 98: ` +
        `${score('performance') >= 98 ? 'PASS' : 'under'}, accessibility 100: ` +
        `${score('accessibility') === 100 ? 'PASS' : 'under'}`,
    );
    const metrics = [
      'first-contentful-paint',
      'largest-contentful-paint',
      'total-blocking-time',
      'cumulative-layout-shift',
      'speed-index',
    ];
    const {page, gzipped} = server.sizes;
    console.log(
      `  the page ${page} bytes, sent ` +
        `${compress ? `gzipped: ${gzipped} bytes` : 'uncompressed'}`,
    );
    console.log(
      `  ${metrics
        .map((id) => `${lhr.audits[id].title} ${lhr.audits[id].displayValue}`)
        .join('; ')}`,
    );
    for (const category of ['accessibility', 'best-practices', 'seo']) {
      for (const {id} of lhr.categories[category].auditRefs) {
        const audit = lhr.audits[id];
        if (
          audit.score !== null &&
          audit.score < 1 &&
          audit.scoreDisplayMode !== 'informative' &&
          audit.scoreDisplayMode !== 'manual'
        ) {
          console.log(`  ${category}: ${id} (${audit.title})`);
        }
      }
    }
  }).finally(() => server.close());
}

run(main);
