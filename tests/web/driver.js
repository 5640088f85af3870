// What every engine's page driver offers the browser tests, whatever protocol is under it.
//
// A browser (devtools.js: Chromium; bidi.js: Firefox; webdriver.js: WebKitGTK) has
//   engine, version             its name and version, for the report
//   can.touch, can.zoom         whether it delivers touch events and emulates a browser zoom
//   can.ratio(r)                whether a page can be opened at device pixel ratio r
//   newPage({ width, height, ratio, phone })  a new tab whose page is width × height CSS
//                               pixels; `phone`: a touch screen's, where the engine emulates one
//   pages                       the tabs open now; close()
// and its pages have
//   navigate(url, { before })   loads url and waits for its load event; `before` is script run
//                               before any of the page's own
//   evaluate(expression)        the expression's value, a promise awaited
//   screenshot(clip)            a PNG of the CSS pixels in clip, at the page's device pixel ratio
//   pointer(kind, steps)        one gesture of a "mouse" (left button) or a "touch" (one finger):
//                               steps [{ action: "move" | "down" | "up", x, y }] in CSS pixels
//   fingers(paths)              fingers put down together, each at the first point of its
//                               path, moved through the others in step, and lifted together
//                               (touch engines only)
//   keys(text)                  keys typed: characters, and "\n" Enter, "\x1b" Escape, "\b" Backspace
//   setViewport({ width, height, ratio }), zoom(factor), errors(), close()
"use strict";

const CommandTimeout = 30000;

// `promise`, or an error naming `what` once `ms` have passed without it settling.
function withTimeout(promise, what, ms = CommandTimeout) {
  let timer;
  const timeout = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer within ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, timeout]).finally(() => clearTimeout(timer));
}

// Polls `condition` (an async function) until it gives a true value, which it returns, or gives
// up after `timeout` ms and returns the last value.
async function poll(condition, { timeout = CommandTimeout, every = 50 } = {}) {
  const start = Date.now();
  for (;;) {
    const value = await condition();
    if (value || Date.now() - start >= timeout)
      return value;
    await new Promise((resolve) => setTimeout(resolve, every));
  }
}

// What the page's own code reports as failures, collected in the page: for an engine whose
// protocol does not report them itself. Installed again in each new document.
const errorHook = `(() => {
  if (window.pageErrors)
    return;
  window.pageErrors = [];
  const describe = (value) =>
    value instanceof Error ? value.name + ": " + value.message : String(value);
  addEventListener("error", (event) =>
    pageErrors.push("exception: " + describe(event.error ?? event.message)));
  addEventListener("unhandledrejection", (event) =>
    pageErrors.push("unhandled rejection: " + describe(event.reason)));
  const error = console.error;
  console.error = (...args) => {
    pageErrors.push("console: " + args.map(describe).join(" "));
    error.apply(console, args);
  };
})()`;

// The gestures and the zoom, made of each engine's own primitives.
class PageBase {
  constructor(browser, { width, height, ratio }) {
    this.browser = browser;
    this.viewport = { width, height, ratio };
    this.unzoomed = this.viewport;
    this.ratio = ratio;
    browser.pages.add(this);
  }

  async click(x, y) {
    await this.pointer("mouse", [{ action: "move", x, y }, { action: "down", x, y }, { action: "up", x, y }]);
  }

  // A left-button drag through each of `points` in turn.
  async drag(points) {
    await this.pointer("mouse", gesture(points));
  }

  async tap(x, y) {
    await this.pointer("touch", [{ action: "down", x, y }, { action: "up", x, y }]);
  }

  // One finger put down on the first of `points`, moved through the others, and lifted.
  async swipe(points) {
    await this.pointer("touch", gesture(points).slice(1));
  }

  // Two fingers on the page, their middle moved from `from` to `to`, their spread (CSS pixels
  // apart across) from `spread[0]` to `spread[1]`, in `steps` movements: a pinch and a pan.
  async pinch(from, to, spread, steps = 8) {
    const paths = [-0.5, 0.5].map((side) => Array.from({ length: steps + 1 }, (_, step) => {
      const t = step / steps;
      const apart = spread[0] + (spread[1] - spread[0]) * t;
      return { x: from.x + (to.x - from.x) * t + side * apart, y: from.y + (to.y - from.y) * t };
    }));
    await this.fingers(paths);
  }

  async type(text) {
    await this.keys(text);
  }

  // A browser zoom by `factor` (1 is 100 %): the browser's window keeps its size in device
  // pixels, so the page gets `factor` times the device pixels per CSS pixel and `factor` times
  // fewer CSS pixels. No protocol zooms a page as Ctrl + does; this is what that does to the page.
  async zoom(factor) {
    const { width, height, ratio } = this.unzoomed;
    await this.setViewport({ width: Math.round(width / factor), height: Math.round(height / factor),
                             ratio: ratio * factor });
    this.unzoomed = { width, height, ratio };
  }

  async setViewport(viewport) {
    await this.resize(viewport);
    this.viewport = this.unzoomed = viewport;
    this.ratio = viewport.ratio;
  }

  async close() {
    if (!this.browser.pages.delete(this))
      return;
    await this.closeTab();
  }
}

function gesture([from, ...through]) {
  const last = through[through.length - 1] || from;
  return [{ action: "move", ...from }, { action: "down", ...from },
          ...through.map((point) => ({ action: "move", ...point })), { action: "up", ...last }];
}

module.exports = { PageBase, withTimeout, poll, errorHook, CommandTimeout };
