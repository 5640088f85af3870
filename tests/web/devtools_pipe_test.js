// The DevTools pipe read as the browser writes it: in chunks of any size, which may end inside a
// message and inside a character; and a browser that does not exit when asked to close, killed.
// Usage: node devtools_pipe_test.js
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const { EventEmitter } = require("node:events");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { Browser } = require("./devtools.js");

// A browser process whose pipe from the browser is fed by the test.
function browserReading() {
  const fromBrowser = new EventEmitter();
  const process = { stdio: [null, null, null, { write() {} }, fromBrowser], once() {}, kill() {} };
  const browser = new Browser(process, "");
  const received = [];
  browser.listeners.push((message) => received.push(message));
  return { fromBrowser, received };
}

const message = { method: "Runtime.consoleAPICalled", params: { text: "Работа завершена" } };
const bytes = Buffer.from(JSON.stringify(message) + "\0");

test("a message split inside a Cyrillic letter arrives whole", () => {
  const { fromBrowser, received } = browserReading();
  const inside = bytes.indexOf(Buffer.from("Р")) + 1; // between the letter's two bytes
  fromBrowser.emit("data", bytes.subarray(0, inside));
  fromBrowser.emit("data", bytes.subarray(inside));
  assert.deepStrictEqual(received, [message]);
});

test("messages arrive whole byte by byte, and two in one chunk", () => {
  const { fromBrowser, received } = browserReading();
  for (let at = 0; at < bytes.length; ++at)
    fromBrowser.emit("data", bytes.subarray(at, at + 1));
  fromBrowser.emit("data", Buffer.concat([bytes, bytes]));
  assert.deepStrictEqual(received, [message, message, message]);
});

test("a browser that answers Browser.close but does not exit is killed", { timeout: 20000 }, async () => {
  const fromBrowser = new EventEmitter();
  const process = Object.assign(new EventEmitter(), {
    exitCode: null,
    signalCode: null,
    signals: [],
    kill(signal) {
      this.signals.push(signal);
      setImmediate(() => this.emit("exit", null, signal));
    },
  });
  process.stdio = [null, null, null, {
    write(data) { // answers every command, and stays
      const { id } = JSON.parse(data.toString().replace(/\0$/, ""));
      setImmediate(() => fromBrowser.emit("data", Buffer.from(JSON.stringify({ id, result: {} }) + "\0")));
    },
  }, fromBrowser];
  const browser = new Browser(process, fs.mkdtempSync(path.join(os.tmpdir(), "rheostat-profile-")));
  browser.exitTimeout = 100;
  await browser.close();
  assert.deepStrictEqual(process.signals, ["SIGKILL"]);
});
