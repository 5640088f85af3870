// WebKitGTK driven through W3C WebDriver: WebKitWebDriver starts MiniBrowser in a real window,
// so it needs an X display (DISPLAY). A driver holds one session, and a session one browser
// whose device pixel ratio is GDK_SCALE's, a whole number fixed at its start: so each page is a
// driver and a browser of its own. WebKit's WebDriver turns touch into mouse events, has no
// log, and runs no script before a page's own: see navigate().
"use strict";
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const { PageBase, withTimeout, poll, errorHook } = require("./driver.js");
const { keyActions, pointerActions } = require("./w3c_actions.js");
const { decodePng, encodePng, cropImage } = require("./png.js");

const MiniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

class Browser {
  static async launch({ driver = "/usr/bin/WebKitWebDriver", browser = MiniBrowser } = {}) {
    const webkit = new Browser(driver, browser);
    const page = await webkit.newPage({ width: 640, height: 480, ratio: 1 });
    webkit.version = `WebKitGTK ${page.capabilities.browserVersion}`;
    await page.close();
    return webkit;
  }

  constructor(driver, browser) {
    this.engine = "webkit";
    this.can = { touch: false, zoom: false, ratio: (ratio) => Number.isInteger(ratio) };
    this.pages = new Set();
    this.driver = driver;
    this.browser = browser;
  }

  async newPage({ width = 1200, height = 800, ratio = 1 } = {}) {
    if (!this.can.ratio(ratio))
      throw new Error(`WebKitGTK has whole device pixel ratios only, not ${ratio}`);
    const driver = await Driver.start(this.driver);
    let page;
    try {
      // env sets GDK_SCALE for the browser alone; the driver talks to it through its arguments.
      const { sessionId, capabilities } = await driver.command("POST", "/session", { capabilities: {
        alwaysMatch: {
          browserName: "MiniBrowser", pageLoadStrategy: "none", timeouts: { script: 60000 },
          "webkitgtk:browserOptions": { binary: "/usr/bin/env",
                                        args: [`GDK_SCALE=${ratio}`, this.browser, "--automation"] },
        },
      } }, 60000);
      page = new Page(this, driver, sessionId, { width, height, ratio });
      page.capabilities = capabilities;
      await page.resize({ width, height, ratio });
      return page;
    } catch (error) {
      await (page ? page.close() : driver.stop());
      throw error;
    }
  }

  async close() {
    for (const page of [...this.pages])
      await page.close();
  }
}

// A WebKitWebDriver on a port it bound itself, read back from the system's socket table, so
// that the port is surely its own.
class Driver {
  static async start(executable) {
    const process = spawn(executable, ["--port=0"], { stdio: "ignore" });
    const exited = new Promise((resolve) => process.once("exit", resolve));
    const port = await poll(() => listeningPort(process.pid), { timeout: 10000, every: 20 });
    if (!port) {
      process.kill();
      throw new Error(`${executable} did not listen on a port`);
    }
    return new Driver(process, exited, port);
  }

  constructor(process, exited, port) {
    this.process = process;
    this.exited = exited;
    this.base = `http://127.0.0.1:${port}`;
  }

  async command(method, path, body, timeout = undefined) {
    const what = `WebDriver ${method} ${path.replace(/^\/session\/[^/]+/, "")}`;
    const answer = (async () => {
      const response = await fetch(this.base + path, {
        method, headers: { "Content-Type": "application/json; charset=utf-8" },
        body: body === undefined ? undefined : JSON.stringify(body),
      });
      const { value } = await response.json();
      if (value && value.error)
        throw new Error(`${what}: ${value.error}: ${value.message}`);
      return value;
    })();
    return withTimeout(answer, what, timeout);
  }

  async stop() {
    this.process.kill();
    await withTimeout(this.exited, "WebKitWebDriver's exit").catch(() => this.process.kill("SIGKILL"));
  }
}

// The TCP port that process `pid` listens on, or 0.
function listeningPort(pid) {
  let sockets;
  try {
    sockets = new Set(fs.readdirSync(`/proc/${pid}/fd`).map((fd) => {
      try {
        return /^socket:\[(\d+)\]$/.exec(fs.readlinkSync(`/proc/${pid}/fd/${fd}`))?.[1];
      } catch {
        return undefined; // closed meanwhile
      }
    }));
  } catch {
    return 0; // the process is gone
  }
  for (const table of ["tcp", "tcp6"]) {
    for (const line of fs.readFileSync(`/proc/${pid}/net/${table}`, "utf8").split("\n").slice(1)) {
      const fields = line.trim().split(/\s+/);
      if (fields[3] === "0A" && sockets.has(fields[9])) // listening, and the process's own
        return parseInt(fields[1].split(":")[1], 16);
    }
  }
  return 0;
}

class Page extends PageBase {
  constructor(browser, driver, sessionId, viewport) {
    super(browser, viewport);
    this.driver = driver;
    this.session = `/session/${sessionId}`;
    this.console = [];
    this.failures = [];
  }

  command(method, path, body, timeout) {
    return this.driver.command(method, this.session + path, body, timeout);
  }

  async closeTab() {
    await this.driver.command("DELETE", this.session).catch(() => {});
    await this.driver.stop();
  }

  // Without a way to run script before a page's own, a page is loaded in one of two ways:
  //  - a plain navigation, and the error hook put into the new document as soon as it is
  //    there, polled for (what the page's first script fails at before that is missed);
  //  - with `before`: a blank page of the same site is opened, and the page's text written
  //    into it after `before` and the error hook have run, under the page's own address.
  async navigate(url, { before } = {}) {
    if (before)
      return this.writePage(url, before);
    await this.evaluate("window.leftBehind = true");
    await this.command("POST", "/url", { url: new URL(url).href });
    const loaded = await poll(async () => {
      const state = await this.evaluate("window.leftBehind ? '' : document.readyState")
        .catch(() => ""); // between the two documents
      return state === "complete";
    }, { timeout: 60000, every: 20 });
    if (!loaded)
      throw new Error(`the load of ${url}: no answer within 60 s`);
  }

  async writePage(url, before) {
    await this.navigate(new URL("/.blank", url).href);
    await this.evaluate(`(async () => {
      const text = await (await fetch(${JSON.stringify(url)})).text();
      history.replaceState(null, "", ${JSON.stringify(url)});
      document.open();
      ${errorHook};
      ${before};
      document.write(text);
      document.close();
    })()`);
    await poll(() => this.evaluate("document.readyState === 'complete'"), { timeout: 60000 });
  }

  // Any script, run in the page as a script is (its last statement's value), with the errors
  // the page reported since the last call collected on the way.
  async evaluate(expression) {
    const script = `const [expression, done] = arguments;
      ${errorHook};
      Promise.resolve().then(() => (0, eval)(expression)).then(
        (value) => done({ value, errors: pageErrors.splice(0) }),
        (error) => done({ error: String(error), errors: pageErrors.splice(0) }));`;
    const { value, error, errors } =
      await this.command("POST", "/execute/async", { script, args: [expression] }, 60000);
    this.failures.push(...errors);
    if (error)
      throw new Error(`${expression}: ${error}`);
    return value;
  }

  async errors() {
    await this.evaluate("undefined");
    return [...this.failures];
  }

  // A PNG of the CSS pixels in `clip`, at the page's device pixel ratio: cut out of a
  // screenshot of the whole page.
  async screenshot({ x, y, width, height }) {
    const shot = decodePng(Buffer.from(await this.command("GET", "/screenshot", undefined, 60000), "base64"));
    const { ratio } = this.viewport;
    const box = { x: Math.round(x * ratio), y: Math.round(y * ratio) };
    box.width = Math.min(Math.round(width * ratio), shot.width - box.x);
    box.height = Math.min(Math.round(height * ratio), shot.height - box.y);
    return encodePng(cropImage(shot, box));
  }

  // The browser's window sized so that its page is `width` × `height`: the window's size less
  // what its own bars take.
  async resize({ width, height, ratio }) {
    if (ratio !== this.viewport.ratio)
      throw new Error("WebKitGTK keeps the device pixel ratio its browser started with");
    for (let attempt = 0; attempt < 3; ++attempt) {
      const inner = await this.evaluate("[innerWidth, innerHeight]");
      const outer = await this.command("GET", "/window/rect");
      if (inner[0] === width && inner[1] === height)
        return;
      await this.command("POST", "/window/rect", {
        width: outer.width + width - inner[0], height: outer.height + height - inner[1],
      });
    }
    throw new Error(`WebKitGTK's page did not take the size ${width} × ${height}`);
  }

  async pointer(kind, steps) {
    await this.command("POST", "/actions", { actions: pointerActions(kind, steps, Math.round) });
  }

  async keys(text) {
    await this.command("POST", "/actions", { actions: keyActions(text) });
  }
}

module.exports = { Browser };
