// Headless Chromium driven through the DevTools protocol over a pipe: node's own modules only,
// so that any Node.js that Debian ships runs it.
"use strict";
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

// The flags that keep Chromium quiet on a machine without a network or a GPU.
const quietFlags = [
  "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  "--hide-scrollbars", "--mute-audio",
];

class Browser {
  static async launch(executable = "/usr/bin/chromium") {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "rheostat-chromium-"));
    const process = spawn(executable,
      [...quietFlags, "--remote-debugging-pipe", `--user-data-dir=${profile}`, "about:blank"],
      { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] });
    return new Browser(process, profile);
  }

  constructor(process, profile) {
    this.process = process;
    this.profile = profile;
    this.lastId = 0;
    this.waiting = new Map();
    this.listeners = [];
    let received = "";
    process.stdio[4].on("data", (data) => {
      received += data;
      for (let end; (end = received.indexOf("\0")) >= 0; received = received.slice(end + 1))
        this.dispatch(JSON.parse(received.slice(0, end)));
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const { resolve, reject, method } = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (message.error)
        reject(new Error(`${method}: ${message.error.message}`));
      else
        resolve(message.result);
      return;
    }
    for (const listener of this.listeners)
      listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = ++this.lastId;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, method });
      this.process.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + "\0");
    });
  }

  // A new tab, `width` × `height` CSS pixels at `ratio` device pixels each.
  async newPage({ width = 1200, height = 800, ratio = 1 } = {}) {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    await page.send("Page.enable");
    await page.send("Runtime.enable");
    await page.send("Emulation.setDeviceMetricsOverride",
      { width, height, deviceScaleFactor: ratio, mobile: false });
    page.ratio = ratio;
    return page;
  }

  async close() {
    const exited = new Promise((resolve) => this.process.once("exit", resolve));
    await this.send("Browser.close").catch(() => this.process.kill());
    await exited;
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.console = []; // { text, time }: what the page wrote to its console, with the time
    browser.listeners.push((message) => {
      if (message.sessionId !== sessionId)
        return;
      if (message.method === "Runtime.consoleAPICalled")
        this.console.push({
          text: message.params.args.map((arg) => arg.value).join(" "),
          time: message.params.timestamp,
        });
      if (message.method === "Runtime.exceptionThrown")
        this.console.push({ text: "exception: " + message.params.exceptionDetails.text,
                            time: message.params.timestamp });
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async close() {
    await this.browser.send("Target.closeTarget", { targetId: this.targetId });
  }

  async navigate(url) {
    const loaded = this.event("Page.loadEventFired");
    await this.send("Page.navigate", { url });
    await loaded;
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
      throw new Error(`${expression}: ${exceptionDetails.text}`);
    return result.value;
  }

  // A PNG of the CSS pixels in `clip`, at the page's device pixel ratio.
  async screenshot(clip) {
    const { data } = await this.send("Page.captureScreenshot",
      { format: "png", clip: { ...clip, scale: 1 }, captureBeyondViewport: false });
    return Buffer.from(data, "base64");
  }

  async mouse(type, x, y, buttons) {
    await this.send("Input.dispatchMouseEvent", {
      type, x, y, button: type === "mouseMoved" && !buttons ? "none" : "left",
      buttons, clickCount: type === "mouseMoved" ? 0 : 1,
    });
  }

  async click(x, y) {
    await this.mouse("mouseMoved", x, y, 0);
    await this.mouse("mousePressed", x, y, 1);
    await this.mouse("mouseReleased", x, y, 0);
  }

  // A left-button drag through each of `points` in turn.
  async drag([from, ...through]) {
    await this.mouse("mouseMoved", from.x, from.y, 0);
    await this.mouse("mousePressed", from.x, from.y, 1);
    for (const point of through)
      await this.mouse("mouseMoved", point.x, point.y, 1);
    const last = through[through.length - 1] || from;
    await this.mouse("mouseReleased", last.x, last.y, 0);
  }

  // Keys as typed on a keyboard: printable characters and a few named keys.
  async type(text) {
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
