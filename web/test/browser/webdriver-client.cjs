// A small client of the W3C WebDriver protocol over HTTP (node's own fetch), enough to drive
// WebKitGTK's MiniBrowser through WebKitWebDriver: start the driver, open a session, load a
// page, run scripts in it, send pointer and key actions, take a screenshot.
'use strict';
const {spawn} = require('child_process');
const net = require('net');

// A free port on the loopback interface, chosen by the system.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

// The driver answers once it listens; until then a connection is refused.
async function waitUntilListening(base, driver, deadline) {
  for (;;) {
    if (driver.exitCode !== null) {
      throw new Error(`the WebDriver server exited (${driver.exitCode})`);
    }
    try {
      const response = await fetch(`${base}/status`);
      if (response.ok) return;
    } catch (error) {
      if (Date.now() > deadline) throw new Error(`the WebDriver server never listened: ${error}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

class WebDriverSession {
  constructor(driver, base, id, capabilities) {
    this.driver = driver;
    this.base = base;
    this.id = id;
    this.capabilities = capabilities;
  }

  // One command; a WebDriver error becomes an Error carrying its name and message. No
  // command may hang the test: each has a deadline of its own.
  async command(method, path, body, timeoutMs = 60000) {
    const url = `${this.base}/session/${this.id}${path}`;
    const response = await fetch(url, {
      method,
      headers: {'content-type': 'application/json; charset=utf-8'},
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(timeoutMs),
    });
    const {value} = await response.json();
    if (!response.ok) {
      throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
    }
    return value;
  }

  navigate(url) {
    return this.command('POST', '/url', {url});
  }

  // Runs `script` (a function's body, its arguments in `arguments`) in the page.
  execute(script, args = []) {
    return this.command('POST', '/execute/sync', {script, args});
  }

  setWindowRect(rect) {
    return this.command('POST', '/window/rect', rect);
  }

  async performActions(actions) {
    await this.command('POST', '/actions', {actions});
    await this.command('DELETE', '/actions');
  }

  async screenshot() {
    return Buffer.from(await this.command('GET', '/screenshot'), 'base64');
  }

  // Ends the session and the driver; the browser goes with the session.
  async close() {
    try {
      await this.command('DELETE', '', undefined, 20000);
    } finally {
      this.driver.kill();
    }
  }
}

// Starts `driverPath` on a free port with `env` and opens a session with `capabilities`.
async function startSession(driverPath, capabilities, env) {
  const port = await freePort();
  const driver = spawn(driverPath, [`--port=${port}`], {stdio: ['ignore', 'ignore', 'pipe'], env});
  let log = '';
  driver.stderr.on('data', (data) => {
    log += data;
  });
  const base = `http://127.0.0.1:${port}`;
  try {
    await waitUntilListening(base, driver, Date.now() + 30000);
    const response = await fetch(`${base}/session`, {
      method: 'POST',
      headers: {'content-type': 'application/json; charset=utf-8'},
      body: JSON.stringify({capabilities: {alwaysMatch: capabilities}}),
      signal: AbortSignal.timeout(60000),
    });
    const {value} = await response.json();
    if (!response.ok) throw new Error(`no session: ${value.error}: ${value.message}\n${log}`);
    return new WebDriverSession(driver, base, value.sessionId, value.capabilities);
  } catch (error) {
    driver.kill();
    throw error;
  }
}

module.exports = {startSession};
