// Firefox driven through WebDriver BiDi, which Firefox serves itself when started with
// --remote-debugging-port (no geckodriver), over a WebSocket. Firefox draws WebGL only
// in a real window here, so it needs an X display (DISPLAY).
"use strict";
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { PageBase, withTimeout } = require("./driver.js");
const { keyActions, pointerActions, fingerActions } = require("./w3c_actions.js");
const { WebSocketClient } = require("./websocket.js");

class Browser {
  static async launch({ executable = "/usr/bin/firefox-esr" } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "rheostat-firefox-"));
    // Port 0: Firefox binds a free port and says which.
    const process = spawn(executable,
      ["-profile", profile, "-no-remote", "--remote-debugging-port", "0", "about:blank"],
      { stdio: ["ignore", "ignore", "pipe"] });
    try {
      const url = await withTimeout(announcedServer(process), "Firefox's WebDriver BiDi server", 60000);
      const socket = await withTimeout(WebSocketClient.connect(`${url}/session`), `the WebSocket to ${url}`);
      const browser = new Browser(process, profile, socket);
      const { capabilities } = await browser.send("session.new", { capabilities: {} });
      browser.version = `Firefox ${capabilities.browserVersion}`;
      await browser.send("session.subscribe", { events: ["log.entryAdded"] });
      return browser;
    } catch (error) {
      process.kill();
      fs.rmSync(profile, { recursive: true, force: true });
      throw error;
    }
  }

  constructor(process, profile, socket) {
    this.engine = "firefox";
    this.can = { touch: true, zoom: true, ratio: () => true };
    this.pages = new Set();
    this.process = process;
    this.profile = profile;
    this.socket = socket;
    this.lastId = 0;
    this.waiting = new Map();
    this.listeners = [];
    socket.onmessage = (event) => this.dispatch(JSON.parse(event.data));
  }

  dispatch(message) {
    if (message.type === "event") {
      for (const listener of [...this.listeners])
        listener(message);
      return;
    }
    const waiting = this.waiting.get(message.id);
    if (!waiting)
      return; // given up on
    if (message.type === "error")
      waiting.reject(new Error(`${waiting.method}: ${message.error}: ${message.message}`));
    else
      waiting.resolve(message.result);
  }

  send(method, params = {}, timeout = undefined) {
    const id = ++this.lastId;
    const answer = new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, method });
      this.socket.send(JSON.stringify({ id, method, params }));
    });
    return withTimeout(answer, method, timeout).finally(() => this.waiting.delete(id));
  }

  // A new tab in front, `width` × `height` CSS pixels at `ratio` device pixels each.
  async newPage({ width = 1200, height = 800, ratio = 1 } = {}) {
    const { context } = await this.send("browsingContext.create", { type: "tab", background: false });
    const page = new Page(this, context, { width, height, ratio });
    await page.resize({ width, height, ratio });
    return page;
  }

  async close() {
    const exited = new Promise((resolve) => this.process.once("exit", resolve));
    await this.send("browser.close").catch(() => this.process.kill());
    await withTimeout(exited, "Firefox's exit").catch(() => this.process.kill());
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

// The address Firefox writes to its standard error once its BiDi server listens.
function announcedServer(process) {
  return new Promise((resolve, reject) => {
    let said = "";
    const read = (data) => {
      said += data;
      const found = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(said);
      if (found) {
        process.stderr.off("data", read);
        process.stderr.resume(); // the rest is not read, but must not fill the pipe
        resolve(found[1]);
      }
    };
    process.stderr.on("data", read);
    process.once("exit", (code) =>
      reject(new Error(`Firefox ended (${code}) before serving WebDriver BiDi`)));
  });
}

class Page extends PageBase {
  constructor(browser, context, viewport) {
    super(browser, viewport);
    this.context = context;
    this.console = []; // { text, time }: what the page wrote to its console, with the time
    this.failures = []; // exceptions, unhandled rejections, errors logged
    this.listener = ({ method, params }) => {
      if (method !== "log.entryAdded" || params.source.context !== context)
        return;
      this.console.push({ text: params.text, time: params.timestamp });
      if (params.level === "error")
        this.failures.push(`${params.type === "javascript" ? "exception" : params.type}: ${params.text}`);
    };
    browser.listeners.push(this.listener);
  }

  send(method, params = {}, timeout = undefined) {
    return this.browser.send(method, { context: this.context, ...params }, timeout);
  }

  async closeTab() {
    this.browser.listeners.splice(this.browser.listeners.indexOf(this.listener), 1);
    await this.send("browsingContext.close");
  }

  async navigate(url, { before } = {}) {
    if (before)
      await this.browser.send("script.addPreloadScript",
                              { functionDeclaration: `() => { ${before} }`, contexts: [this.context] });
    await this.send("browsingContext.navigate", { url, wait: "complete" }, 60000);
  }

  async evaluate(expression) {
    const answer = await this.browser.send("script.evaluate", {
      expression, target: { context: this.context }, awaitPromise: true, resultOwnership: "none",
    });
    if (answer.type === "exception")
      throw new Error(`${expression}: ${answer.exceptionDetails.text}`);
    return valueOf(answer.result);
  }

  async errors() {
    return [...this.failures];
  }

  // A PNG of the CSS pixels in `clip`, at the page's device pixel ratio.
  async screenshot({ x, y, width, height }) {
    const { data } = await this.send("browsingContext.captureScreenshot",
                                     { clip: { type: "box", x, y, width, height } });
    return Buffer.from(data, "base64");
  }

  async resize({ width, height, ratio }) {
    await this.send("browsingContext.setViewport", { viewport: { width, height }, devicePixelRatio: ratio });
  }

  async pointer(kind, steps) {
    await this.send("input.performActions", { actions: pointerActions(kind, steps) });
  }

  async fingers(paths) {
    await this.send("input.performActions", { actions: fingerActions(paths) });
  }

  async keys(text) {
    await this.send("input.performActions", { actions: keyActions(text) });
  }
}

// A script's result, as the page's own JSON-like value.
function valueOf(remote) {
  switch (remote.type) {
  case "undefined":
  case "null":
    return remote.type === "null" ? null : undefined;
  case "number":
    return typeof remote.value === "string" ? Number(remote.value) : remote.value;
  case "array":
    return (remote.value || []).map(valueOf);
  case "object":
    return Object.fromEntries((remote.value || []).map(([key, value]) =>
      [typeof key === "string" ? key : valueOf(key), valueOf(value)]));
  default:
    return remote.value;
  }
}

module.exports = { Browser };
