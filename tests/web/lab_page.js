// The lab's page in the browser, seen as the pupil sees it: its screen at the page's device
// pixel ratio (times the scale the page shows the lab at), addressed in the window's own
// logical pixels, through any engine's page driver (driver.js).
"use strict";
const fs = require("node:fs");
const { decodePng } = require("./png.js");
const { poll } = require("./driver.js");
const { windowPlace } = require("./lab_places.js");

// A picture rasterised at build time: its size, then premultiplied ARGB words, row by row.
function loadPicture(file) {
  const data = fs.readFileSync(file);
  const width = data.readInt32LE(0), height = data.readInt32LE(4);
  return { width, height, argb: (x, y) => data.readUInt32LE(8 + 4 * (y * width + x)) };
}

class Frame {
  // `png` holds the window's client area with its top left corner at device pixel `corner`.
  constructor(png, ratio, corner = { x: 0, y: 0 }) {
    this.png = png;
    this.image = decodePng(png);
    this.ratio = ratio;
    this.corner = corner;
  }

  device(x, y) {
    const at = 3 * ((y + this.corner.y) * this.image.width + x + this.corner.x);
    return [...this.image.pixels.subarray(at, at + 3)];
  }

  // The device pixel at the top left of a logical pixel.
  pixel(x, y) {
    return this.device(Math.floor(x * this.ratio), Math.floor(y * this.ratio));
  }

  isDeviceColour(x, y, colour) {
    return this.device(x, y).every((value, i) => value === colour[i]);
  }

  isColour({ x, y }, colour) {
    return this.pixel(x, y).every((value, i) => value === colour[i]);
  }

  countColour({ x, y, width, height }, colour) {
    let count = 0;
    for (let j = y; j < y + height; ++j)
      for (let i = x; i < x + width; ++i)
        count += this.isColour({ x: i, y: j }, colour) ? 1 : 0;
    return count;
  }

  // Whether the opaque pixels of `picture` are on the screen at (left, top), exactly (at a device
  // pixel ratio of 1), but for the few that the wires and the needle cover: at most 2 %.
  shows(picture, left, top) {
    return this.match(picture, left, top) >= 0.98;
  }

  // The same with the picture's top left corner at `at`.
  showsAt(picture, at) {
    return this.shows(picture, at.x, at.y);
  }

  // The share of the opaque pixels of `picture` that are on the screen at (left, top), exactly.
  match(picture, left, top) {
    let opaque = 0, same = 0;
    for (let y = 0; y < picture.height; ++y)
      for (let x = 0; x < picture.width; ++x) {
        const argb = picture.argb(x, y);
        if (argb >>> 24 !== 255)
          continue;
        ++opaque;
        const expected = [(argb >>> 16) & 255, (argb >>> 8) & 255, argb & 255];
        same += this.isColour({ x: left + x, y: top + y }, expected) ? 1 : 0;
      }
    return opaque > 0 ? same / opaque : 0;
  }

  // The logical rectangle that holds every pixel that differs from `other`'s, or null.
  differenceFrom(other) {
    const { width: Width, height: Height } = windowPlace();
    let left = Width, top = Height, right = -1, bottom = -1;
    for (let y = 0; y < Height; ++y)
      for (let x = 0; x < Width; ++x)
        if (!this.isColour({ x, y }, other.pixel(x, y))) {
          left = Math.min(left, x);
          top = Math.min(top, y);
          right = Math.max(right, x);
          bottom = Math.max(bottom, y);
        }
    return right < 0 ? null : { x: left, y: top, width: right - left + 1, height: bottom - top + 1 };
  }

  region({ x, y, width, height }) {
    const rows = [];
    for (let j = y; j < y + height; ++j)
      for (let i = x; i < x + width; ++i)
        rows.push(...this.pixel(i, j));
    return Buffer.from(rows);
  }

  save(file) {
    fs.writeFileSync(file, this.png);
  }
}

class Lab {
  // A new tab of `width` × `height` CSS pixels at device pixel ratio `ratio`, with the site,
  // once the lab shows its title page.
  static async open(browser, url, { width = 1200, height = 800, ratio = 1, phone = false } = {}) {
    const lab = new Lab(await browser.newPage({ width, height, ratio, phone }));
    await lab.page.navigate(url);
    await lab.waitForStart();
    return lab;
  }

  constructor(page) {
    this.page = page;
  }

  get ratio() { // device pixels per logical pixel of the window
    return this.page.ratio * this.scale;
  }

  // Polls the page until `condition` (an expression) is true; whether it came true. A page
  // between two documents answers nothing, or an error, for a moment.
  async waitFor(condition, timeout = 30000) {
    return !!(await poll(() => this.page.evaluate(condition).catch(() => false), { timeout }));
  }

  // Where the window's client area is on the page, and at what scale: the lab's box, which
  // holds the canvas shown at the lab's scale.
  async locate() {
    const { x, y, width } = await this.page.evaluate(`(() => {
      const r = document.getElementById("lab").getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width };
    })()`);
    this.origin = { x, y };
    this.scale = width / windowPlace().width;
  }

  // Until the program has drawn its first frame: the canvas shown and Qt's screen sized to it,
  // once the program runs and the page has fitted the lab at the page's own device pixel ratio
  // (Firefox may take a moment to take the ratio it was given, and the lab is fitted anew).
  async waitForStart() {
    // The element may not be parsed yet while a reloaded page loads.
    if (!(await this.waitFor("document.getElementById('lab')?.hidden === false")))
      throw new Error("the page did not show the lab");
    await this.waitFor(`qt !== null && pageRatio() === ${this.page.ratio} &&
      JSON.stringify(fit) === JSON.stringify(fitLab(innerWidth, innerHeight, pageRatio(), zoom))`);
    await this.locate();
    const { width: Width, height: Height } = windowPlace();
    const drawn = (frame) => // the bar's buttons are drawn
      frame.countColour({ x: 0, y: Height - 49, width: Width, height: 49 }, [255, 255, 255]) < 49 * Width * 0.99;
    if (!drawn(await this.frameWhere(drawn)))
      throw new Error("the lab drew no frame");
  }

  // Until the page has drawn what came before: its next two frames.
  async settle() {
    await this.page.evaluate(
      "new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))");
  }

  // The window's client area on the screen, as far as the page shows it (a zoomed lab is larger
  // than the page): `view` in the frame is the logical rectangle it holds. The screenshot starts
  // on a CSS pixel that is also a whole device pixel (engines round a clip's corner each their
  // own way), a little above and to the left of the client area, whose corner is a whole device
  // pixel.
  async frame() {
    await this.settle();
    const ratio = this.page.ratio;
    const whole = (css) => Math.abs(css * ratio - Math.round(css * ratio)) < 1e-6;
    const start = (css) => {
      let at = Math.floor(Math.max(0, css) + 1e-6);
      while (at > 0 && !whole(at))
        --at;
      return at;
    };
    const page = this.page.viewport;
    const { width: Width, height: Height } = windowPlace();
    const x = start(this.origin.x), y = start(this.origin.y);
    const clip = { x, y, width: Math.min(page.width, Math.ceil(this.origin.x + Width * this.scale) + 1) - x,
                   height: Math.min(page.height, Math.ceil(this.origin.y + Height * this.scale) + 1) - y };
    const corner = { x: Math.round((this.origin.x - x) * ratio), y: Math.round((this.origin.y - y) * ratio) };
    const frame = new Frame(await this.page.screenshot(clip), this.ratio, corner);
    const logical = (css, origin, size) => Math.max(0, Math.min(size, (css - origin) / this.scale));
    const left = Math.ceil(logical(clip.x, this.origin.x, Width));
    const top = Math.ceil(logical(clip.y, this.origin.y, Height));
    frame.view = { x: left, y: top,
                   width: Math.floor(logical(clip.x + clip.width, this.origin.x, Width)) - left,
                   height: Math.floor(logical(clip.y + clip.height, this.origin.y, Height)) - top };
    return frame;
  }

  // Frames until one satisfies `condition`, which is returned, or the last one after `timeout`.
  async frameWhere(condition, timeout = 30000) {
    let frame;
    await poll(async () => condition(frame = await this.frame()), { timeout });
    return frame;
  }

  // The first frame whose `region` has stayed the same for `quiet` ms: once a pressed button
  // has come up again, say.
  async steadyFrame(region, quiet = 300, timeout = 30000) {
    let last = await this.frame(), since = Date.now();
    for (const start = Date.now(); Date.now() - since < quiet && Date.now() - start < timeout;) {
      const frame = await this.frame();
      if (!frame.region(region).equals(last.region(region)))
        since = Date.now();
      last = frame;
    }
    return last;
  }

  // The page's `gesture` (its click, drag, tap or swipe) through points of the window's client
  // area, and the frames that follow it.
  async gesture(gesture, points) {
    const onPage = points.map((point) => this.onPage(point));
    const oneTouch = gesture === "click" || gesture === "tap";
    await this.page[gesture](...(oneTouch ? [onPage[0].x, onPage[0].y] : [onPage]));
    await this.settle();
  }

  // Logical point `at` on the page, in CSS pixels.
  onPage({ x, y }) {
    return { x: this.origin.x + x * this.scale, y: this.origin.y + y * this.scale };
  }

  // Two fingers spread about logical point `at` until the lab is shown at `scale`.
  async pinchAbout(at, scale) {
    const middle = this.onPage(at);
    const spread = 80;
    await this.page.pinch(middle, middle, [spread, spread * scale / this.scale]);
    await this.locate();
  }

  // Two fingers moving the lab together, so that logical point `at` comes to the page's middle
  // as far as the lab's edges let it, in movements of at most half the page.
  async bringToMiddle(at) {
    const { width, height } = this.page.viewport;
    for (let movement = 0; movement < 8; ++movement) {
      const from = this.onPage(at);
      const left = { x: width / 2 - from.x, y: height / 2 - from.y };
      const step = Math.min(1, width / 2 / Math.max(1, Math.abs(left.x)),
                            height / 2 / Math.max(1, Math.abs(left.y)));
      if (Math.hypot(left.x, left.y) < 1)
        return;
      const before = this.origin;
      const middle = { x: width / 2, y: height / 2 };
      await this.page.pinch({ x: middle.x - left.x * step / 2, y: middle.y - left.y * step / 2 },
                            { x: middle.x + left.x * step / 2, y: middle.y + left.y * step / 2 }, [60, 60]);
      await this.locate();
      if (this.origin.x === before.x && this.origin.y === before.y)
        return; // at the lab's edge
    }
  }

  click(x, y) {
    return this.gesture("click", [{ x, y }]);
  }

  drag(points) {
    return this.gesture("drag", points);
  }

  tap(x, y) {
    return this.gesture("tap", [{ x, y }]);
  }

  swipe(points) {
    return this.gesture("swipe", points);
  }

  // What went wrong in the page so far: exceptions, unhandled rejections, errors logged.
  async errors() {
    return this.page.errors();
  }

  async close() {
    await this.page.close();
  }
}

// The canvas Qt draws the lab's window on, as an expression in the page: Qt makes one for each
// window, inside the lab's screen's shadow root.
const labCanvas = `document.getElementById("screen").querySelector("#qt-shadow-container")
  .shadowRoot.querySelector("canvas.qt-window-content")`;

module.exports = { Lab, Frame, loadPicture, labCanvas };
