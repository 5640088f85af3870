// The DevTools pipe read as the browser writes it: in chunks of any size, which may end inside a
// message and inside a character. Usage: node devtools_pipe_test.js
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const { EventEmitter } = require("node:events");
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
