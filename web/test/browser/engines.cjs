// The three browser engines behind one small interface, so that one scenario plays the page
// in each of them:
//   chromium  Debian's Chromium, headless, through puppeteer-core (the DevTools protocol)
//   firefox   Debian's Firefox ESR, headless, through puppeteer-core (WebDriver BiDi)
//   webkit    WebKitGTK's MiniBrowser on a private Xvfb display, through WebKitWebDriver
//             (W3C WebDriver over HTTP, webdriver-client.cjs)
// launch(name, viewport, appearance, language) gives a browser whose open(url[, viewport[, options]])
// gives a tab (in a viewport of its own, else the browser's; in Chromium and Firefox a player
// of its own, in a private context with storage of its own, or with {private: false} in the
// browser's own profile, where an app can be installed; WebKit has one tab, loaded anew, its
// storage kept) with
//   evaluate(fn, ...args)  fn run in the page, its JSON result
//   run(source)            a script's source run in the page (the page's policy aside)
//   press(x, y)            a tap (touch viewports) or a left click at viewport coordinates
//   doublePress(x, y)      two of them, back to back: a double tap or a double click, its
//                          two presses a tenth of a second apart by the events' own time
//                          stamps however busy the machine (Chromium: the time stamps
//                          given; elsewhere one action sequence that the browser plays)
//   keys(names)            each key pressed and released, into whatever holds the focus:
//                          a character, or 'Enter', 'Backspace', 'Tab', 'ArrowUp' ...;
//                          'Control+d' with Control held
//   reload()               the page loaded again in the same tab
//   reopen()               the tab closed and the page opened in a new tab of the same
//                          browser (its storage but the tab's own kept): the new tab
//   openBeside()           (Chromium and Firefox) the page in a new tab of the same
//                          browser, this one kept open: the new tab
//   pointerOff()           the mouse moved to the viewport's top left corner, off the board
//                          (a desktop's pointer stays where it clicked, and a tap leaves
//                          Firefox hovering where it touched): by way of (1, 1), since a
//                          move to where the mouse already is moves nothing
//   screenshot(file)       the viewport as a PNG, taken once a frame of what the page holds
//                          now has been painted (afterPaint)
//   problems               uncaught errors and error messages in the page's console
//   page                   (Chromium and Firefox) puppeteer's page, for what only they do
// appearance, if given, is {scheme: 'light' or 'dark', forced: true or false}: the system's
// colour scheme and forced colours (high contrast) as each engine can be told them: Chromium
// by emulation, Firefox by its preferences, WebKit's MiniBrowser by its dark mode (it has no
// forced colours: canEmulate says what each can do). Every engine runs with no system font
// but a Latin one (DejaVu), as on a phone that has no Japanese font: only the page's own font
// draws Japanese. language (a BCP 47 tag, 'ja' unless given) is the language the browser
// prefers, its navigator.languages and Accept-Language: Chromium's --accept-lang, Firefox's
// intl.accept_languages, WebKitGTK's from the locale of its process (localeOf).
'use strict';
const {execFileSync, spawn} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {startSession} = require('./webdriver-client.cjs');

const kLatinFonts = '/usr/share/fonts/truetype/dejavu'; // fonts-dejavu-core

// The environment of a browser that sees DejaVu's folder alone, its font configuration and
// cache in `folder`.
function latinFontsOnly(folder) {
  const config = path.join(folder, 'latin-fonts.conf');
  fs.writeFileSync(
    config,
    '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n' +
      `<fontconfig><dir>${kLatinFonts}</dir>` +
      `<cachedir>${path.join(folder, 'fontconfig')}</cachedir></fontconfig>\n`,
  );
  return {...process.env, FONTCONFIG_FILE: config};
}

const kChromiumFlags = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// Resolves once a frame painted after this call has been presented: the first frame callback
// comes before the frame that paints what the page holds now, the second only after that
// frame was handed on. WebKitGTK's driver takes its screenshot from what the browser's window
// last drew, which can be a frame older than the page's DOM on a busy machine.
function afterPaint(tab) {
  return tab.evaluate(
    () =>
      new Promise((resolve) => {
        requestAnimationFrame(() => requestAnimationFrame(() => resolve(true)));
      }),
  );
}

// ---- Chromium and Firefox through puppeteer ------------------------------------------------

// Chromium: the two presses of a double press with the time stamps a player's would have.
async function chromiumDoublePress(page, viewport, x, y) {
  const client = await page.createCDPSession();
  const start = Date.now() / 1000;
  for (const at of [start, start + 0.1]) {
    if (viewport.hasTouch) {
      await client.send('Input.dispatchTouchEvent', {
        type: 'touchStart',
        timestamp: at,
        touchPoints: [{x, y}],
      });
      await client.send('Input.dispatchTouchEvent', {
        type: 'touchEnd',
        timestamp: at + 0.02,
        touchPoints: [],
      });
    } else {
      const clickCount = at === start ? 1 : 2;
      for (const type of ['mousePressed', 'mouseReleased']) {
        await client.send('Input.dispatchMouseEvent', {
          type,
          x,
          y,
          button: 'left',
          clickCount,
          timestamp: at,
        });
      }
    }
  }
  await client.detach();
}

// Firefox: the two presses in one action sequence of WebDriver BiDi.
function firefoxDoublePress(page, viewport, x, y) {
  const press = [
    {type: 'pointerDown', button: 0},
    {type: 'pointerUp', button: 0},
  ];
  return page.mainFrame().browsingContext.performActions([
    {
      type: 'pointer',
      id: 'double-press',
      parameters: {pointerType: viewport.hasTouch ? 'touch' : 'mouse'},
      actions: [{type: 'pointerMove', x: Math.round(x), y: Math.round(y)}, ...press, ...press],
    },
  ]);
}

function puppeteerTab(name, page, viewport, url) {
  const problems = [];
  page.on('console', (message) => {
    if (['error', 'assert'].includes(message.type())) {
      problems.push(`console ${message.type()}: ${message.text()}`);
    }
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  return {
    problems,
    page,
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    run: async (source) => {
      await page.evaluate(source);
    },
    press: (x, y) => (viewport.hasTouch ? page.touchscreen.tap(x, y) : page.mouse.click(x, y)),
    doublePress: (x, y) =>
      (name === 'chromium' ? chromiumDoublePress : firefoxDoublePress)(page, viewport, x, y),
    async keys(names) {
      for (const name of names) {
        const [modifier, key] = name.length > 1 && name.includes('+') ? name.split('+') : [];
        if (!modifier) {
          await page.keyboard.press(name);
          continue;
        }
        await page.keyboard.down(modifier);
        await page.keyboard.press(key);
        await page.keyboard.up(modifier);
      }
    },
    reload: async () => {
      await page.reload({waitUntil: 'load'});
    },
    async openBeside() {
      const next = await page.browserContext().newPage();
      await next.setViewport(viewport);
      const tab = puppeteerTab(name, next, viewport, url);
      await next.goto(url, {waitUntil: 'load'});
      return tab;
    },
    async reopen() {
      const next = await page.browserContext().newPage();
      await next.setViewport(viewport);
      await page.close();
      const tab = puppeteerTab(name, next, viewport, url);
      await next.goto(url, {waitUntil: 'load'});
      return tab;
    },
    async pointerOff() {
      await page.mouse.move(1, 1);
      await page.mouse.move(0, 0);
    },
    async screenshot(file) {
      await afterPaint(this);
      await page.screenshot({path: file});
    },
    close: () => page.close(),
  };
}

// Firefox's own settings for a colour scheme, for forced colours and for the language.
function firefoxPrefs({scheme, forced} = {}, language) {
  const prefs = {'intl.accept_languages': language};
  if (scheme) {
    prefs['ui.systemUsesDarkTheme'] = scheme === 'dark' ? 1 : 0;
    prefs['layout.css.prefers-color-scheme.content-override'] = scheme === 'dark' ? 0 : 1;
  }
  if (forced) {
    // Its forced colours are the ones it is given (a dark scheme's on a dark background).
    prefs['browser.display.document_color_use'] = 2;
    prefs['browser.display.use_system_colors'] = false;
    prefs['browser.display.background_color'] = scheme === 'dark' ? '#000000' : '#ffffff';
    prefs['browser.display.foreground_color'] = scheme === 'dark' ? '#ffffff' : '#000000';
  }
  return prefs;
}

async function launchPuppeteer(name, viewport, appearance, language) {
  const puppeteer = require('puppeteer-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `ishioki-${name}-`));
  const options =
    name === 'firefox'
      ? {
          browser: 'firefox',
          executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
          headless: true,
          userDataDir: profile,
          extraPrefsFirefox: firefoxPrefs(appearance, language),
        }
      : {
          executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
          headless: true,
          args: [...kChromiumFlags, `--user-data-dir=${profile}`, `--accept-lang=${language}`],
        };
  const browser = await puppeteer.launch({
    ...options,
    protocolTimeout: 120000,
    env: latinFontsOnly(profile),
  });
  return {
    version: await browser.version(),
    async open(url, sized = viewport, {private: isPrivate = true} = {}) {
      const page = isPrivate
        ? await (await browser.createBrowserContext()).newPage()
        : await browser.newPage();
      await page.setViewport(sized);
      if (appearance && name === 'chromium') {
        const session = await page.createCDPSession();
        await session.send('Emulation.setEmulatedMedia', {
          features: [
            {name: 'prefers-color-scheme', value: appearance.scheme || 'light'},
            {name: 'forced-colors', value: appearance.forced ? 'active' : 'none'},
          ],
        });
      }
      const tab = puppeteerTab(name, page, sized, url);
      await page.goto(url, {waitUntil: 'load'});
      return tab;
    },
    async close() {
      try {
        await browser.close();
      } finally {
        fs.rmSync(profile, {recursive: true, force: true});
      }
    },
  };
}

// ---- WebKit through WebKitWebDriver ---------------------------------------------------------

// The environment of a process whose locale is `language` ('ja', 'en-US' ...), the locale
// compiled into `folder` by glibc's localedef from the locales package's sources: WebKitGTK
// takes the browser's languages from its locale, and the machine may have none but C.
function localeOf(language, folder) {
  const [lang, region] = language.split('-');
  const name = `${lang}_${(region || {ja: 'JP', en: 'US'}[lang] || lang).toUpperCase()}.UTF-8`;
  execFileSync('localedef', [
    '-i',
    name.replace('.UTF-8', ''),
    '-f',
    'UTF-8',
    path.join(folder, name),
  ]);
  return {LOCPATH: folder, LC_ALL: name};
}

// Xvfb on the first free display, which it names itself (-displayfd).
function startXvfb() {
  return new Promise((resolve, reject) => {
    const options = ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'];
    const xvfb = spawn('Xvfb', options, {stdio: ['ignore', 'ignore', 'pipe', 'pipe']});
    let number = '';
    let log = '';
    xvfb.stderr.on('data', (data) => {
      log += data;
    });
    xvfb.stdio[3].on('data', (data) => {
      number += data;
      if (number.includes('\n')) resolve({display: `:${number.trim()}`, process: xvfb});
    });
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb exited (${code}): ${log}`)));
  });
}

const kWebDriverKeys = {
  Control: '\uE009',
  Enter: '\uE007',
  Backspace: '\uE003',
  Tab: '\uE004',
  Escape: '\uE00C',
  Home: '\uE011',
  End: '\uE010',
  ArrowLeft: '\uE012',
  ArrowUp: '\uE013',
  ArrowRight: '\uE014',
  ArrowDown: '\uE015',
};

function webDriverTab(session, pointerType, url) {
  const problems = [];
  const pointerId = pointerType === 'touch' ? 'finger' : 'mouse';
  return {
    problems,
    async evaluate(fn, ...args) {
      return session.execute(`return (${fn}).apply(null, arguments);`, args);
    },
    run: async (source) => {
      await session.execute(`${source}\n;return null;`);
    },
    press: (x, y) =>
      session.performActions([
        {
          type: 'pointer',
          id: pointerId,
          parameters: {pointerType},
          actions: [
            {type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport'},
            {type: 'pointerDown', button: 0},
            {type: 'pointerUp', button: 0},
          ],
        },
      ]),
    doublePress: (x, y) =>
      session.performActions([
        {
          type: 'pointer',
          id: pointerId,
          parameters: {pointerType},
          actions: [
            {type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport'},
            {type: 'pointerDown', button: 0},
            {type: 'pointerUp', button: 0},
            {type: 'pointerDown', button: 0},
            {type: 'pointerUp', button: 0},
          ],
        },
      ]),
    keys: (names) =>
      session.performActions([
        {
          type: 'key',
          id: 'keyboard',
          actions: names.flatMap((name) => {
            const [modifier, key] = name.length > 1 && name.includes('+') ? name.split('+') : [];
            const press = (value) => [
              {type: 'keyDown', value},
              {type: 'keyUp', value},
            ];
            if (!modifier) return press(kWebDriverKeys[name] || name);
            const held = kWebDriverKeys[modifier];
            return [{type: 'keyDown', value: held}, ...press(key), {type: 'keyUp', value: held}];
          }),
        },
      ]),
    reload: () => session.command('POST', '/refresh', {}),
    async reopen() {
      const {handle} = await session.command('POST', '/window/new', {type: 'tab'});
      await session.command('DELETE', '/window');
      await session.command('POST', '/window', {handle});
      await session.navigate(url);
      return webDriverTab(session, pointerType, url);
    },
    pointerOff: () =>
      session.performActions([
        {
          type: 'pointer',
          id: pointerId,
          parameters: {pointerType},
          actions: [
            {type: 'pointerMove', x: 1, y: 1, origin: 'viewport'},
            {type: 'pointerMove', x: 0, y: 0, origin: 'viewport'},
          ],
        },
      ]),
    async screenshot(file) {
      await afterPaint(this);
      fs.writeFileSync(file, await session.screenshot());
    },
    close: async () => {},
  };
}

async function launchWebKit(viewport, appearance, language) {
  if (appearance && appearance.forced) throw new Error('MiniBrowser has no forced colours');
  const xvfb = await startXvfb();
  const fonts = fs.mkdtempSync(path.join(os.tmpdir(), 'ishioki-webkit-'));
  let session;
  try {
    session = await startSession(
      process.env.WEBKIT_WEBDRIVER || '/usr/bin/WebKitWebDriver',
      {
        'webkitgtk:browserOptions': {
          binary: process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
          args: [
            '--automation',
            ...(appearance && appearance.scheme === 'dark' ? ['--dark-mode'] : []),
          ],
        },
      },
      {...latinFontsOnly(fonts), ...localeOf(language, fonts), DISPLAY: xvfb.display},
    );
  } catch (error) {
    xvfb.process.kill();
    fs.rmSync(fonts, {recursive: true, force: true});
    throw error;
  }
  const version = `MiniBrowser (WebKitGTK ${session.capabilities.browserVersion})`;
  return {
    version,
    async open(url, tabViewport = viewport) {
      await session.setWindowRect({width: tabViewport.width, height: tabViewport.height});
      await session.navigate(url);
      return webDriverTab(session, tabViewport.hasTouch ? 'touch' : 'mouse', url);
    },
    async close() {
      try {
        await session.close();
      } finally {
        xvfb.process.kill();
        fs.rmSync(fonts, {recursive: true, force: true});
      }
    },
  };
}

function launch(name, viewport, appearance, language = 'ja') {
  if (name === 'webkit') return launchWebKit(viewport, appearance, language);
  if (name === 'chromium' || name === 'firefox') {
    return launchPuppeteer(name, viewport, appearance, language);
  }
  throw new Error(`no engine named ${name}: chromium, firefox or webkit`);
}

// Whether an engine can be shown the given appearance.
function canEmulate(name, appearance) {
  return !(name === 'webkit' && appearance.forced);
}

module.exports = {launch, canEmulate, latinFontsOnly, kChromiumFlags};
