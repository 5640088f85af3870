// The lab's page in the browser, seen as the pupil sees it: its screen at the page's device
// pixel ratio, addressed in the window's own logical pixels.
"use strict";
const fs = require("node:fs");
const { decodePng } = require("./png.js");

const Width = 992, Height = 669; // the window's client area

// A picture rasterised at build time: its size, then premultiplied ARGB words, row by row.
function loadPicture(file) {
  const data = fs.readFileSync(file);
  const width = data.readInt32LE(0), height = data.readInt32LE(4);
  return { width, height, argb: (x, y) => data.readUInt32LE(8 + 4 * (y * width + x)) };
}

class Frame {
  constructor(png, ratio) {
    this.png = png;
    this.image = decodePng(png);
    this.ratio = ratio;
  }

  device(x, y) {
    const at = 3 * (y * this.image.width + x);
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
    return opaque > 0 && same >= 0.98 * opaque;
  }

  // The logical rectangle that holds every pixel that differs from `other`'s, or null.
  differenceFrom(other) {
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
  // A new tab with the site, once the lab shows its title page.
  static async open(browser, url, { ratio = 1 } = {}) {
    const lab = new Lab(await browser.newPage({ ratio }), ratio);
    await lab.page.navigate(url);
    await lab.waitForStart();
    return lab;
  }

  constructor(page, ratio) {
    this.page = page;
    this.ratio = ratio;
  }

  async waitFor(condition, timeout = 30000) {
    for (const start = Date.now(); Date.now() - start < timeout;) {
      // A page that loads itself again has, for a moment, no document to ask.
      if (await this.page.evaluate(condition).catch(() => false))
        return true;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return false;
  }

  // Until the program has drawn its first frame: the canvas shown and Qt's screen sized to it.
  async waitForStart() {
    // The element may not be parsed yet while a reloaded page loads.
    if (!(await this.waitFor("document.getElementById('lab')?.hidden === false")))
      throw new Error("the page did not show the lab");
    this.origin = await this.page.evaluate(
      "(() => { const r = document.getElementById('screen').getBoundingClientRect(); return { x: r.x, y: r.y }; })()");
    for (const start = Date.now(); Date.now() - start < 30000;) {
      await this.settle(100);
      const frame = await this.frame();
      if (frame.countColour({ x: 0, y: 620, width: Width, height: 49 }, [255, 255, 255]) < 49 * Width * 0.99)
        return; // the bar's buttons are drawn
    }
    throw new Error("the lab drew no frame");
  }

  // Waits for the page's next frames, and `ms` more.
  async settle(ms = 50) {
    await this.page.evaluate(
      "new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))");
    await new Promise((resolve) => setTimeout(resolve, ms));
  }

  async frame() {
    await this.settle();
    return new Frame(await this.page.screenshot({ ...this.origin, width: Width, height: Height }),
                     this.ratio);
  }

  async click(x, y) {
    await this.page.click(this.origin.x + x, this.origin.y + y);
    await this.settle();
  }

  async drag(points) {
    await this.page.drag(points.map(({ x, y }) => ({ x: this.origin.x + x, y: this.origin.y + y })));
    await this.settle();
  }
}

module.exports = { Lab, Frame, loadPicture };
