// Headless Chromium driven through the DevTools protocol over a pipe: node's own modules only,
// so that any Node.js that Debian ships runs it.
"use strict";
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { PageBase, withTimeout } = require("./driver.js");

// The flags that keep Chromium quiet on a machine without a network or a GPU.
const quietFlags = [
  "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  "--hide-scrollbars", "--mute-audio",
];

class Browser {
  static async launch({ executable = "/usr/bin/chromium" } = {}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "rheostat-chromium-"));
    const process = spawn(executable,
      [...quietFlags, "--remote-debugging-pipe", `--user-data-dir=${profile}`, "about:blank"],
      { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] });
    const browser = new Browser(process, profile);
    browser.version = (await browser.send("Browser.getVersion")).product;
    return browser;
  }

  constructor(process, profile) {
    this.engine = "chromium";
    this.can = { touch: true, zoom: true, ratio: () => true };
    this.pages = new Set();
    this.process = process;
    this.profile = profile;
    this.exitTimeout = 10000;
    this.lastId = 0;
    this.waiting = new Map();
    this.listeners = [];
    // Messages end with a NUL, which no UTF-8 character holds: split the bytes there, then
    // decode each message whole, so that a character split between two reads stays whole.
    let pending = [];
    process.stdio[4].on("data", (data) => {
      let start = 0;
      for (let end; (end = data.indexOf(0, start)) >= 0; start = end + 1) {
        pending.push(data.subarray(start, end));
        this.dispatch(JSON.parse(Buffer.concat(pending).toString("utf8")));
        pending = [];
      }
      if (start < data.length)
        pending.push(data.subarray(start));
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      if (!this.waiting.has(message.id))
        return; // given up on
      const { resolve, reject, method } = this.waiting.get(message.id);
      if (message.error)
        reject(new Error(`${method}: ${message.error.message}`));
      else
        resolve(message.result);
      return;
    }
    for (const listener of [...this.listeners])
      listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = ++this.lastId;
    const answer = new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, method });
      this.process.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + "\0");
    });
    return withTimeout(answer, method).finally(() => this.waiting.delete(id));
  }

  // A new tab, `width` × `height` CSS pixels at `ratio` device pixels each.
  async newPage({ width = 1200, height = 800, ratio = 1, phone = false } = {}) {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId, { width, height, ratio });
    await page.send("Page.enable");
    await page.send("Runtime.enable");
    await page.send("Log.enable");
    await page.resize({ width, height, ratio, phone });
    return page;
  }

  // Asks Chromium to close, and kills it if it has not gone within `exitTimeout` ms.
  async close() {
    const running = this.process.exitCode === null && this.process.signalCode === null;
    const exited = new Promise((resolve) => (running ? this.process.once("exit", resolve) : resolve()));
    await this.send("Browser.close").catch(() => {});
    await withTimeout(exited, "Chromium's exit", this.exitTimeout).catch(() => {
      this.process.kill("SIGKILL");
      return exited;
    });
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

class Page extends PageBase {
  constructor(browser, sessionId, targetId, viewport) {
    super(browser, viewport);
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.console = []; // { text, time }: what the page wrote to its console, with the time
    this.failures = []; // exceptions, unhandled rejections, errors logged
    this.listener = (message) => {
      if (message.sessionId === sessionId)
        this.record(message);
    };
    browser.listeners.push(this.listener);
  }

  record({ method, params }) {
    if (method === "Runtime.consoleAPICalled") {
      const text = params.args.map((arg) => arg.value ?? arg.description).join(" ");
      this.console.push({ text, time: params.timestamp });
      if (params.type === "error" || params.type === "assert")
        this.failures.push("console: " + text);
    } else if (method === "Runtime.exceptionThrown") {
      const { text, exception } = params.exceptionDetails;
      this.failures.push(`exception: ${text} ${exception?.description ?? ""}`.trim());
    } else if (method === "Log.entryAdded" && params.entry.level === "error") {
      this.failures.push(`${params.entry.source}: ${params.entry.text} ${params.entry.url ?? ""}`.trim());
    }
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async closeTab() {
    this.browser.listeners.splice(this.browser.listeners.indexOf(this.listener), 1);
    await this.browser.send("Target.closeTarget", { targetId: this.targetId });
  }

  async navigate(url, { before } = {}) {
    if (before)
      await this.send("Page.addScriptToEvaluateOnNewDocument", { source: before });
    const loaded = this.event("Page.loadEventFired");
    const { errorText } = await this.send("Page.navigate", { url });
    if (errorText)
      throw new Error(`Page.navigate ${url}: ${errorText}`);
    await withTimeout(loaded, `the load of ${url}`);
  }

  event(method) {
    return new Promise((resolve) => {
      const listener = (message) => {
        if (message.sessionId === this.sessionId && message.method === method) {
          this.browser.listeners.splice(this.browser.listeners.indexOf(listener), 1);
          resolve(message.params);
        }
      };
      this.browser.listeners.push(listener);
    });
  }

  async evaluate(expression) {
    const { result, exceptionDetails } =
      await this.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (exceptionDetails)
      throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }

  async errors() {
    return [...this.failures];
  }

  // A PNG of the CSS pixels in `clip`, at the page's device pixel ratio.
  async screenshot(clip) {
    const { data } = await this.send("Page.captureScreenshot",
      { format: "png", clip: { ...clip, scale: 1 }, captureBeyondViewport: false });
    return Buffer.from(data, "base64");
  }

  async resize({ width, height, ratio, phone = false }) {
    await this.send("Emulation.setDeviceMetricsOverride",
      { width, height, deviceScaleFactor: ratio, mobile: phone });
    if (phone)
      await this.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  }

  async pointer(kind, steps) {
    if (kind === "touch")
      return this.touch(steps);
    let buttons = 0;
    for (const { action, x, y } of steps) {
      if (action !== "move")
        buttons = action === "down" ? 1 : 0;
      const type = { move: "mouseMoved", down: "mousePressed", up: "mouseReleased" }[action];
      await this.send("Input.dispatchMouseEvent", {
        type, x, y, buttons, button: action === "move" && !buttons ? "none" : "left",
        clickCount: action === "move" ? 0 : 1,
      });
    }
  }

  async touch(steps) {
    for (const { action, x, y } of steps) {
      const type = { move: "touchMove", down: "touchStart", up: "touchEnd" }[action];
      await this.send("Input.dispatchTouchEvent",
                      { type, touchPoints: action === "up" ? [] : [{ x, y, id: 1 }] });
    }
  }

  async fingers(paths) {
    const at = (step) => paths.map((path, finger) => ({ ...path[step], id: finger + 1 }));
    await this.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(0) });
    for (let step = 1; step < paths[0].length; ++step)
      await this.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(step) });
    await this.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }

  // Keys as typed on a keyboard: printable characters and a few named keys.
  async keys(text) {
    for (const key of text) {
      const named = namedKeys[key];
      const code = named ? named.code : codeOf(key);
      const params = named ? { key: named.key, code, windowsVirtualKeyCode: named.keyCode }
                           : { key, code, text: key, windowsVirtualKeyCode: keyCodeOf(key) };
      await this.send("Input.dispatchKeyEvent", { type: named ? "rawKeyDown" : "keyDown", ...params });
      await this.send("Input.dispatchKeyEvent", { type: "keyUp", ...params });
    }
  }
}

const namedKeys = {
  "\n": { key: "Enter", code: "Enter", keyCode: 13 },
  "\x1b": { key: "Escape", code: "Escape", keyCode: 27 },
  "\b": { key: "Backspace", code: "Backspace", keyCode: 8 },
};

const punctuation = {
  ".": ["Period", 190], ",": ["Comma", 188], "*": ["NumpadMultiply", 106],
  "/": ["NumpadDivide", 111], "+": ["NumpadAdd", 107], "-": ["NumpadSubtract", 109],
  "=": ["Equal", 187],
};

function codeOf(key) {
  if (/[0-9]/.test(key))
    return "Digit" + key;
  return punctuation[key] ? punctuation[key][0] : "Key" + key.toUpperCase();
}

function keyCodeOf(key) {
  if (/[0-9]/.test(key))
    return key.charCodeAt(0);
  return punctuation[key] ? punctuation[key][1] : key.toUpperCase().charCodeAt(0);
}

module.exports = { Browser };
