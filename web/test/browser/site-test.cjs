// The served folder (build-web/site/) as a player meets it on a web server: served over HTTP
// from 127.0.0.1 on a free port by this test (every response no-store, so that nothing but
// the service worker can keep a copy), in Debian's headless Chromium on a touch phone.
//   Installable: Chromium finds no installability error and reads the manifest without one;
//   its name, display, relative start and scope, and icons of 192 and 512 px, one maskable.
//   The theme colour, light and dark, is the page's own background in that scheme.
//   The page registers its service worker, which becomes active and controls the page, with
//   one cache holding every file of the folder.
//   Offline (the server answering nothing): a reload still gives the page, from the service
//   worker, and a tap places a stone.
//   A new build (its page changed, the worker made by the build's own script) replaces the
//   worker, and its cache the old one; the page open says a new version has come (axe-core
//   finds nothing there, with every rule), and its button loads it, the game under way kept.
//   The single file, served over HTTP on its own, registers no worker.
//   The served page's Content-Security-Policy is the single file's with img-src,
//   manifest-src, worker-src and connect-src 'self' added (its WebAssembly a file beside it),
//   and nothing else; nothing logs an error.
//   The page requests its WebAssembly once as it opens (preloaded, and compiled from that
//   response as it comes, which the server names application/wasm).
// Every step waits for a state (the worker active and in control, a square waiting for a
// tap, the stone on it), never for a time.
//     node site-test.cjs <build-web/site> <build-web/ishioki.html> [screenshot folder]
'use strict';
const check = require('./checks.cjs');
const {execFileSync} = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const {checkAccessibility} = require('./engine-game.cjs');
const {launch} = require('./engines.cjs');
const {squareLabel} = require('./squares.cjs');

const [siteFolder, singlePage, screenshotFolder] = process.argv
  .slice(2)
  .map((p) => path.resolve(p));
const kPhone = {width: 360, height: 800, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.wasm': 'application/wasm',
};

// ---- The server --------------------------------------------------------------------------

// Serves `files` (URL path -> bytes) on a free port of the loopback interface. While `down`,
// it answers nothing: each connection is dropped, as a server out of reach.
function serve(files) {
  const server = http.createServer((request, response) => {
    const pathname = new URL(request.url, 'http://x').pathname;
    const body = files.get(pathname === '/' ? '/index.html' : pathname);
    if (server.down) {
      request.socket.destroy();
    } else if (!body) {
      response.writeHead(404).end();
    } else {
      response.writeHead(200, {
        'content-type': kTypes[path.extname(pathname)] || kTypes['.html'],
        'cache-control': 'no-store',
        'content-length': body.length,
      });
      response.end(body);
    }
  });
  server.down = false;
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function folderFiles(folder) {
  return new Map(
    fs.readdirSync(folder).map((name) => [`/${name}`, fs.readFileSync(path.join(folder, name))]),
  );
}

// ---- The page ------------------------------------------------------------------------------

// Before any script of the page: every service worker registration is counted.
function countRegistrations() {
  window.registrations = [];
  if (!navigator.serviceWorker) return;
  const register = navigator.serviceWorker.register.bind(navigator.serviceWorker);
  navigator.serviceWorker.register = (url, options) => {
    window.registrations.push(String(url));
    return register(url, options);
  };
}

const kWait = {timeout: 120000, polling: 100};

// The board waiting for a move, and the free square `number` then in view: tapped, until
// it has ●.
async function tapSquare(page, number) {
  const free = `[role="grid"] [role="gridcell"][aria-label="${squareLabel(number, '空き')}"]`;
  await page.waitForFunction(
    (selector) => {
      const grid = document.querySelector('[role="grid"]');
      return (
        grid && grid.getAttribute('aria-disabled') !== 'true' && document.querySelector(selector)
      );
    },
    kWait,
    free,
  );
  const box = await page.$eval(free, (e) => {
    e.scrollIntoView({block: 'center'});
    const r = e.getBoundingClientRect();
    return {x: r.left + r.width / 2, y: r.top + r.height / 2};
  });
  await page.touchscreen.tap(box.x, box.y);
  await page.waitForFunction(
    (selector) => document.querySelector(selector),
    kWait,
    `[role="gridcell"][aria-label="${squareLabel(number, '●')}"]`,
  );
}

// Waits for the page's newest service worker to be activated (its activation done, old
// caches dropped) and in control of the page; the caches' names and what each holds.
async function controlledCaches(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    const worker = registration.installing || registration.waiting || registration.active;
    await new Promise((resolve) => {
      const check = () => {
        if (worker.state === 'activated' && navigator.serviceWorker.controller === worker) {
          resolve();
        }
      };
      worker.addEventListener('statechange', check);
      navigator.serviceWorker.addEventListener('controllerchange', check);
      check();
    });
    const caches = {};
    for (const name of await globalThis.caches.keys()) {
      const keys = await (await globalThis.caches.open(name)).keys();
      caches[name] = keys.map((request) => new URL(request.url).pathname).sort();
    }
    return {scope: (await navigator.serviceWorker.ready).scope, caches};
  });
}

// The theme colour that applies under the emulated colour scheme, and the page's background.
async function themeAndBackground(page, scheme) {
  await page.emulateMediaFeatures([{name: 'prefers-color-scheme', value: scheme}]);
  return page.evaluate(() => {
    const meta = [...document.querySelectorAll('meta[name="theme-color"]')].find(
      (m) => matchMedia(m.media).matches,
    );
    const probe = document.createElement('div');
    probe.style.color = meta ? meta.content : 'transparent';
    document.body.append(probe);
    const theme = getComputedStyle(probe).color;
    probe.remove();
    return {theme, background: getComputedStyle(document.body).backgroundColor};
  });
}

function policyOf(html) {
  const policy = html.toString().match(/http-equiv="Content-Security-Policy" content="([^"]*)"/)[1];
  return new Set(policy.split(/;\s*/));
}

async function screenshot(page, name) {
  if (screenshotFolder) await page.screenshot({path: path.join(screenshotFolder, name)});
}

// A second build of the folder, its page changed (a comment added), made in a folder of its
// own by the build's own script, which gives the worker the new version: the files that
// differ from the first build's, by URL path.
const kSecondBuildMark = '<!-- the second build -->';
const kReloadLabel = '新しい版で続ける';

function secondBuild(folder) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'ishioki-site-'));
  try {
    for (const name of fs.readdirSync(folder)) {
      fs.copyFileSync(path.join(folder, name), path.join(copy, name));
    }
    const page = path.join(copy, 'index.html');
    fs.writeFileSync(
      page,
      fs.readFileSync(page, 'utf8').replace('</body>', `${kSecondBuildMark}\n</body>`),
    );
    const web = path.join(__dirname, '..', '..');
    execFileSync(process.execPath, [
      path.join(web, 'build', 'build-site.cjs'),
      'site',
      copy,
      folder,
      path.join(web, 'page', 'page.css'),
      path.join(web, 'worker', 'service-worker.js'),
    ]);
    const changed = new Map();
    for (const name of ['index.html', 'service-worker.js']) {
      changed.set(`/${name}`, fs.readFileSync(path.join(copy, name)));
    }
    return changed;
  } finally {
    fs.rmSync(copy, {recursive: true, force: true});
  }
}

// ---- The checks ----------------------------------------------------------------------------

function checkPolicy(files) {
  const served = policyOf(files.get('/index.html'));
  const single = policyOf(fs.readFileSync(singlePage));
  check.deepEqual(
    [...served].filter((d) => !single.has(d)).sort(),
    ["connect-src 'self'", "img-src 'self'", "manifest-src 'self'", "worker-src 'self'"],
    "the served page's policy adds other than its WebAssembly, manifest, icons and worker",
  );
  check.deepEqual(
    [...single].filter((d) => !served.has(d)),
    [],
    "the served page drops a rule of the single file's policy",
  );
}

async function checkInstallable(page, client) {
  const {installabilityErrors} = await client.send('Page.getInstallabilityErrors');
  check.deepEqual(installabilityErrors, [], 'Chromium finds the page not installable');
  const {errors, data} = await client.send('Page.getAppManifest');
  check.deepEqual(errors, [], 'the manifest has errors');
  const manifest = JSON.parse(data);
  check.equal(manifest.name, '石置き Ishioki');
  check.equal(manifest.display, 'standalone');
  check.deepEqual([manifest.start_url, manifest.scope], ['./', './']);
  const sizes = (purpose) =>
    manifest.icons.filter((i) => i.purpose === purpose).map((i) => i.sizes);
  check.deepEqual(sizes('any'), ['192x192', '512x512']);
  check.ok(sizes('maskable').includes('512x512'), 'no maskable icon of 512 px');
  for (const scheme of ['light', 'dark']) {
    const {theme, background} = await themeAndBackground(page, scheme);
    check.equal(theme, background, `the ${scheme} theme colour is not the page's background`);
  }
  await page.emulateMediaFeatures([]);
}

async function main() {
  const files = folderFiles(siteFolder);
  checkPolicy(files);
  const server = await serve(files);
  const single = await serve(new Map([['/index.html', fs.readFileSync(singlePage)]]));
  const browser = await launch('chromium', kPhone);
  try {
    // Served: installable, and kept by its worker.
    const tab = await browser.open('about:blank', kPhone, {private: false});
    const {page} = tab;
    page.on('dialog', (dialog) => dialog.accept());
    await page.evaluateOnNewDocument(countRegistrations);
    const origin = `http://127.0.0.1:${server.address().port}`;
    // The page's own requests (not its worker's) of its WebAssembly.
    const programRequests = [];
    page.on('request', (request) => {
      if (request.url().endsWith('.wasm')) programRequests.push(request.url());
    });
    await page.goto(`${origin}/`, {waitUntil: 'load'});
    const client = await page.createCDPSession();
    const first = await controlledCaches(page);
    check.equal(first.scope, `${origin}/`);
    check.deepEqual(
      programRequests,
      [`${origin}/ishioki.wasm`],
      "the page's WebAssembly was not requested once as it opened",
    );
    check.deepEqual(await page.evaluate(() => window.registrations), ['service-worker.js']);
    const names = Object.keys(first.caches);
    check.equal(names.length, 1, `caches: ${names}`);
    check.deepEqual(
      first.caches[names[0]],
      [...files.keys()].sort(),
      'the cache does not hold every file of the folder',
    );
    await checkInstallable(page, client);
    check.ok(
      !(await page.evaluate(
        (label) =>
          [...document.querySelectorAll('button')].some(
            (b) => b.textContent === label && b.getClientRects().length > 0,
          ),
        kReloadLabel,
      )),
      'the first worker to take over was said to be a new version',
    );

    // Offline: the reload comes from the worker, and plays.
    server.down = true;
    let documentResponse = null;
    page.on('response', (response) => {
      if (response.request().isNavigationRequest()) documentResponse = response;
    });
    await page.reload({waitUntil: 'load'});
    check.ok(
      documentResponse && documentResponse.fromServiceWorker(),
      'the page after the reload offline did not come from the service worker',
    );
    await tapSquare(page, '23');
    await screenshot(page, 'site-offline.png');

    // A new build, its page changed: its worker takes over, its cache replaces the old one,
    // and the page says a new version has come; its button loads it, the game kept.
    server.down = false;
    const nextFiles = secondBuild(siteFolder);
    for (const [name, bytes] of nextFiles) files.set(name, bytes);
    await page.evaluate(async () => (await navigator.serviceWorker.ready).update());
    const next = await controlledCaches(page);
    const nextVersion = /"version":"([0-9a-f]+)"/.exec(nextFiles.get('/service-worker.js'))[1];
    check.deepEqual(
      Object.keys(next.caches),
      [names[0].replace(/[0-9a-f]+$/, nextVersion)],
      "the new build's cache did not replace the old one",
    );
    await page
      .waitForFunction(
        (label) =>
          [...document.querySelectorAll('button')].some(
            (b) => b.textContent === label && b.getClientRects().length > 0,
          ),
        kWait,
        kReloadLabel,
      )
      .catch(() => check.fail('no notice of the new version'));
    await checkAccessibility(tab);
    await screenshot(page, 'site-new-version.png');
    const [reloaded] = await Promise.all([
      page.waitForNavigation({waitUntil: 'load'}),
      page.evaluate(
        (label) =>
          [...document.querySelectorAll('button')].find((b) => b.textContent === label).click(),
        kReloadLabel,
      ),
    ]);
    check.ok(reloaded.fromServiceWorker(), 'the new version did not come from the worker');
    check.ok((await page.content()).includes(kSecondBuildMark), 'the reload kept the old page');
    await page
      .waitForFunction(
        (selector) => document.querySelector(selector),
        kWait,
        `[role="gridcell"][aria-label="${squareLabel('23', '●')}"]`,
      )
      .catch(() => check.fail('the game was not kept over the reload into the new version'));

    // The single file, served alone: no worker.
    const alone = await browser.open('about:blank');
    await alone.page.evaluateOnNewDocument(countRegistrations);
    await alone.page.goto(`http://127.0.0.1:${single.address().port}/`, {waitUntil: 'load'});
    await tapSquare(alone.page, '23');
    check.deepEqual(
      await alone.page.evaluate(() => window.registrations),
      [],
      'the single file registered a service worker',
    );
    check.deepEqual([...tab.problems, ...alone.problems], []);
  } finally {
    await browser.close();
    server.close();
    single.close();
  }
  check.report('site test: passed');
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
