// The lab on every pupil's screen, in the browser: fitted whole into any page at any device pixel
// ratio and zoom and drawn sharp at the scale it is shown at; worked by finger with the lab's own
// keypad; the system clipboard and the keyboard as on the desktop; and the page's own failures
// said in words. Each test is a function of the browser, as those of browser_tests.js, which
// hands over its checks and the lab's places (`context`).
//
// The tests here: at 1366 × 650, 1024 × 600, 768 × 1024 and 1920 × 1080, at device pixel ratios
// 1, 1.25, 1.5 and 2 in Chromium and at 1 elsewhere, the whole lab inside the page with no scroll
// bar, its canvas as many pixels as it is shown at (992 × 669 where shown smaller), Qt seeing the
// lab where the page fitted it, a click on "Эксперимент" landing, the bar's captions seen, the
// ammeter's ticks drawn at the lab's ratio, the drag to Left 460; a tablet worked by finger only,
// to the keypad, the answers and the green verdict; a zoom to 150 % and back keeping the lab and
// the work; text copied in another page pasted through the key rule, and Ctrl+A, Ctrl+C reaching
// the system clipboard; a paste of 100 000 characters; the keyboard working right after the
// calculator's ×; the calculator staying over the lab when the page narrows; and a refused
// WebAssembly.instantiate and a window that cannot be made said on the page; and the pupil's
// work kept with the tab over a reload, a new tab, "Начать заново", "Закрыть" and a damaged record
// starting afresh (tab_tests.js: workSurvivesTheTab). The calculator by finger and a cancelled
// touch are in finger_tests.js, the phones in phone_tests.js.
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const { poll } = require("./driver.js");
const { labCanvas } = require("./lab_page.js");
const { place, centre, windowPlace, sceneAt, graphAt, knobPlace, knobHold, knobStart, needlePlace,
        tickBoxPoint } = require("./lab_places.js");

module.exports = function pageTests(context) {
  const { check, skip, picture, siteUrl, baseUrl, shots, Lab, bar, barY } = context;

  const viewports = [[1366, 650], [1024, 600], [768, 1024], [1920, 1080]];
  const ratios = [1, 1.25, 1.5, 2];
  const Field = { cen: centre("Ed_cen"), pok: centre("Ed_pok"), pred: centre("Ed_pred") };
  const check_ = centre("Button6"); // "Проверить"
  const verdict = place("Lbl_prav");
  const Ammeter = { left: sceneAt(224, 10).x, top: sceneAt(224, 10).y };
  const Switch = centre("Img_vkl"), PlotBox = tickBoxPoint();
  // The pointer in the middle of the logical pixel where the knob is held: the page may show a
  // logical pixel on less than one device pixel, and a pointer on its edge may land on its neighbour.
  const knobPointer = (left) => ({ x: knobHold(left).x + 0.5, y: knobHold(left).y + 0.5 });
  // A finger on the knob: the program rounds a touch's place to the nearest logical pixel, so the
  // finger is put on the pixel itself.
  const knobFinger = knobHold;

  // How light a device pixel is, 0 for black to 1 for white.
  const lightness = (frame, x, y) => frame.device(x, y).reduce((sum, value) => sum + value, 0) / 765;

  // Where the darkness along logical row `y`, between logical `from` and `to`, is centred on the
  // screen, in logical pixels: where the pupil sees a dark shape, whatever the scale.
  function darkCentre(frame, y, from, to) {
    const r = frame.ratio, row = Math.floor(y * r);
    let sum = 0, weight = 0;
    for (let x = Math.floor(from * r); x < Math.ceil(to * r); ++x) {
      const dark = 1 - lightness(frame, x, row);
      sum += (x + 0.5) * dark;
      weight += dark;
    }
    return weight > 0.5 ? sum / weight / r : NaN;
  }

  // The same for the picture's own row, placed with its left edge at `left`.
  function pictureDarkCentre(name, row, left) {
    const shape = picture(name);
    let sum = 0, weight = 0;
    for (let x = 0; x < shape.width; ++x) {
      const argb = shape.argb(x, row);
      const alpha = (argb >>> 24) / 255;
      const dark = alpha - (((argb >>> 16) & 255) + ((argb >>> 8) & 255) + (argb & 255)) / 765;
      sum += (x + 0.5) * dark;
      weight += dark;
    }
    return left + sum / weight;
  }

  // The needle `offset` px right of its zero mark, seen at its picture's row 22, clear of the
  // dial's marks.
  const needleAt = (frame, offset) => {
    const { x, y } = needlePlace(offset);
    return Math.abs(darkCentre(frame, y + 22, x - 8, x + 18) - pictureDarkCentre("scene/str", 22, x)) < 1;
  };
  // The knob at Left `left`, seen at its picture's row 6, above the coil.
  const knobAt = (frame, left) => {
    const { x, y } = knobPlace(left);
    return Math.abs(darkCentre(frame, y + 6, x - 8, x + 32) - pictureDarkCentre("scene/linej", 6, x)) < 1;
  };
  // Red of the plot within a pixel of graph point (x, y).
  const plotted = (frame, [x, y]) => countKind({ ...graphAt(x - 1, y - 1), width: 3, height: 3 }, frame, "red") > 0;

  // The ammeter's long ticks, each a line one logical pixel wide, carry the ink of one drawn at
  // the frame's ratio (one device pixel wide at 1, 0.66 of one at 0.66), on the device pixels its
  // place covers and no others: drawn at the lab's scale, not a bitmap stretched or squeezed. The
  // row is the middle of the long ticks' lower half, clear of the short ticks' ends at any ratio.
  function ticksSharp(frame) {
    const r = frame.ratio, row = Math.floor((Ammeter.top + 52.5) * r);
    return [24, 74, 124, 174, 224].every((tick) => {
      const left = (Ammeter.left + tick) * r;
      let ink = 0;
      for (let x = Math.floor(left) - 1; x <= Math.ceil(left + r); ++x)
        ink += (1 - lightness(frame, x, row)) / (1 - 36 / 765); // the tick's grey is 12
      const clear = [-3, -2].every((d) => lightness(frame, Math.floor(left) + d, row) > 0.97) &&
                    [2, 3].every((d) => lightness(frame, Math.ceil(left + r) + d, row) > 0.97);
      return Math.abs(ink - r) < 0.2 * Math.max(1, r) && clear;
    });
  }

  // Pixels of a colour's kind in a logical rectangle: the verdict's green, the plot's red.
  function countKind({ x, y, width, height }, frame, kind) {
    let count = 0;
    for (let j = Math.floor(y * frame.ratio); j < Math.ceil((y + height) * frame.ratio); ++j)
      for (let i = Math.floor(x * frame.ratio); i < Math.ceil((x + width) * frame.ratio); ++i) {
        const [R, G, B] = frame.device(i, j);
        count += kind === "green" ? (G > 90 && R < 90 && B < 90) : (R > 200 && G < 110 && B < 110);
      }
    return count;
  }

  // What the page shows of the lab: its box in CSS pixels, the page's and the canvas's sizes.
  const pageLayout = (page) => page.evaluate(`(() => {
    const box = document.getElementById("lab").getBoundingClientRect();
    const canvas = ${labCanvas};
    const root = document.documentElement;
    return { left: box.left, top: box.top, right: box.right, bottom: box.bottom,
             width: innerWidth, height: innerHeight,
             scrolls: root.scrollWidth > root.clientWidth || root.scrollHeight > root.clientHeight ||
                      innerWidth > root.clientWidth || innerHeight > root.clientHeight,
             canvas: [canvas.width, canvas.height],
             shown: [Math.round(box.width * ${page.ratio}), Math.round(box.height * ${page.ratio})] };
  })()`);

  // The whole lab inside the page, with no scroll bar, drawn one canvas pixel to a device pixel;
  // where it is shown at less than a device pixel per logical pixel, drawn at one and scaled.
  async function wholeAndOneToOne(lab, what) {
    const layout = await pageLayout(lab.page);
    check(layout.left >= 0 && layout.top >= 0 && layout.right <= layout.width &&
          layout.bottom <= layout.height && !layout.scrolls,
          `${what}: the whole lab is inside the page, with no scroll bar`);
    const { width, height } = windowPlace();
    const drawn = layout.shown[0] >= width ? layout.shown : [width, height];
    check(layout.canvas[0] === drawn[0] && layout.canvas[1] === drawn[1],
          `${what}: the lab is drawn at ${drawn.join(" × ")} device pixels, shown at ${layout.shown.join(" × ")}`);
  }

  // What Qt makes of the page through the one seam that steers it: its screen where the lab
  // stands (at the page's edge where a zoomed lab reaches past it), of the window's size, and the
  // lab drawn at the ratio of the fit.
  async function qtSeesTheFit(lab, what) {
    const { view, fitted } = await lab.page.evaluate(`(() => {
      const box = document.getElementById("lab").getBoundingClientRect();
      return { view: qt.labQtView(),
               fitted: { left: Math.max(0, box.left), top: Math.max(0, box.top), ratio: fit.ratio } };
    })()`);
    check(view.width === windowPlace().width && view.height === windowPlace().height && Math.abs(view.left - fitted.left) < 1 &&
          Math.abs(view.top - fitted.top) < 1 && Math.abs(view.ratio - fitted.ratio) < 1e-6,
          `${what}: Qt sees the lab where the page fitted it: ${JSON.stringify(view)}, fitted ${JSON.stringify(fitted)}`);
  }

  // Every bar button and "Проверить" has its caption's dark letters on the screen.
  function captionsSeen(frame) {
    const lettered = ({ x, y }) => {
      let dark = 0;
      for (let i = x - 30; i < x + 30; ++i)
        dark += lightness(frame, Math.floor(i * frame.ratio), Math.floor(y * frame.ratio)) < 0.5;
      return dark > 0;
    };
    return Object.values(bar).every((x) => lettered({ x, y: barY })) && lettered(check_);
  }

  // At each page size and device pixel ratio (Chromium; the other engines at each size at 1): the
  // lab whole and sharp, and worked by mouse.
  async function fitsEveryScreen(browser) {
    const tried = browser.engine === "chromium" ? ratios : [1];
    for (const [width, height] of viewports)
      for (const ratio of tried.filter((r) => browser.can.ratio(r))) {
        const what = `${width} × ${height} at ${ratio}`;
        const lab = await Lab.open(browser, siteUrl, { width, height, ratio });
        await wholeAndOneToOne(lab, what);
        await qtSeesTheFit(lab, what);
        await lab.click(bar.experiment, barY);
        let frame = await lab.frameWhere((shown) => ticksSharp(shown), 10000);
        check(knobAt(frame, knobStart()), `${what}: a click on "Эксперимент" shows the experiment page`);
        check(captionsSeen(frame), `${what}: the five bar buttons and "Проверить" are seen`);
        check(ticksSharp(frame), `${what}: the ammeter's ticks are drawn at the lab's ratio, ${frame.ratio.toFixed(3)}`);
        await lab.click(Switch.x, Switch.y); // the switch
        await lab.drag([knobPointer(knobStart()), knobPointer(460)]);
        frame = await lab.frame();
        check(knobAt(frame, 460) && needleAt(frame, 124),
              `${what}: the drag reaches Left 460, the needle at 124 px`);
        if (width === 1366 && height === 650 && ratio === 1)
          fs.copyFileSync(await saveWholePage(lab, "page-fit-1366x650.png"),
                          path.join(shots(), "page-fit-1366x650-lab.png"));
        await lab.close();
      }
  }

  // The whole page as the pupil sees it.
  async function saveWholePage(lab, name) {
    const { width, height } = lab.page.viewport;
    const file = path.join(shots(), name);
    fs.writeFileSync(file, await lab.page.screenshot({ x: 0, y: 0, width, height }));
    return file;
  }

  // The keypad, found as what a tap on the field at `field` brought beside it, on either side.
  async function keypadBeside(lab, field, before) {
    const beside = (frame) => changedBox(frame, before, 0, field.x);
    const after = await lab.frameWhere((frame) => !!beside(frame), 5000);
    return { frame: after, box: beside(after) };
  }

  // The logical rectangle, right of `fromX` and clear of the column of a field at `fieldX`,
  // that holds every pixel that differs between frames, of what the frame shows of the lab.
  function changedBox(frame, other, fromX, fieldX = -100) {
    const { view } = frame;
    const pages = place("P1");
    let left = windowPlace().width, top = windowPlace().height, right = -1, bottom = -1;
    for (let y = view.y; y < Math.min(pages.y + pages.height, view.y + view.height); ++y)
      for (let x = Math.max(fromX, view.x); x < view.x + view.width; ++x)
        if (Math.abs(x - fieldX) > 30 && frame.pixel(x, y).some((value, i) => value !== other.pixel(x, y)[i])) {
          left = Math.min(left, x); top = Math.min(top, y);
          right = Math.max(right, x); bottom = Math.max(bottom, y);
        }
    return right - left > 100 && bottom - top > 100 ?
      { x: left, y: top, width: right - left + 1, height: bottom - top + 1 } : null;
  }

  // A key's middle in the keypad's box: four rows of three keys four pixels apart, "Готово"
  // below them, inside a margin of four pixels and the frame's one; the keys as large as the
  // box makes them (56 × 41 on a lab at 1:1, larger where a fingertip needs them).
  const keyRows = ["789", "456", "123", ",0←"];
  function keyAt(box, key) {
    const row = keyRows.findIndex((keys) => keys.includes(key));
    const column = keyRows[row].indexOf(key);
    const width = (box.width - 10 - 2 * 4) / 3, height = (box.height - 10 - 4 * 4) / 5;
    return { x: box.x + 5 + column * (width + 4) + width / 2, y: box.y + 5 + row * (height + 4) + height / 2 };
  }

  async function tapKeys(lab, box, keys) {
    for (const key of keys) {
      const { x, y } = keyAt(box, key);
      await lab.tap(x, y);
    }
  }

  // A tablet in portrait, by finger only: the experiment page, the switch, the knob dragged to
  // Left 460, the three answers typed on the lab's keypad, and the verdict.
  async function byFingerOnATablet(browser) {
    if (!browser.can.touch)
      return skip("its driver delivers no touch events");
    const lab = await Lab.open(browser, siteUrl, { width: 768, height: 1024, ratio: 1 });
    await lab.tap(bar.experiment, barY);
    let frame = await lab.frameWhere((shown) => knobAt(shown, knobStart()), 5000);
    check(knobAt(frame, knobStart()), "a tap on \"Эксперимент\" shows the experiment page");
    await lab.tap(Switch.x, Switch.y);
    frame = await lab.frameWhere((shown) => needleAt(shown, 78), 5000);
    check(needleAt(frame, 78), "a tap closes the switch: the needle at 39 mA");
    await lab.swipe([knobStart(), 380, 400, 420, 440, 460].map(knobFinger));
    const dragged = (shown) => knobAt(shown, 460) && needleAt(shown, 124);
    frame = await lab.frameWhere(dragged, 5000);
    check(dragged(frame), "a finger drags the knob to Left 460, the needle at 124 px");

    const before = await lab.frame();
    await lab.tap(Field.cen.x, Field.cen.y);
    const { frame: withKeypad, box } = await keypadBeside(lab, Field.cen, before);
    check(box && (box.x > Field.cen.x + 20 || box.x + box.width < Field.cen.x - 20) &&
          (box.x > verdict.x + verdict.width || box.x + box.width < verdict.x) &&
          box.x + box.width < check_.x - 60,
          "a tap on an answer field shows the keypad beside it, clear of the verdict and \"Проверить\"");
    if (!box)
      return;
    await saveWholePage(lab, "page-keypad-tablet.png");
    await tapKeys(lab, box, "2,5");
    await lab.tap(Field.pok.x, Field.pok.y);
    const pokBox = (await keypadBeside(lab, Field.pok, before)).box ?? box;
    await tapKeys(lab, pokBox, "62");
    await lab.tap(Field.pred.x, Field.pred.y);
    const predBox = (await keypadBeside(lab, Field.pred, before)).box ?? box;
    await tapKeys(lab, predBox, "100");
    await lab.tap(check_.x, check_.y);
    const green = (shown) => countKind(verdict, shown, "green") > 10 && countKind(verdict, shown, "red") === 0;
    const keypadGone = (shown) => !changedBox(shown, before, 0, Field.cen.x) ||
                                  !withKeypad.region(box).equals(shown.region(box));
    frame = await lab.frameWhere((shown) => green(shown) && keypadGone(shown), 5000);
    check(green(frame), "the answers typed on the keypad give the green verdict");
    check(keypadGone(frame), "... and the keypad is gone once \"Проверить\" is tapped");
  }

  // The browser's zoom from 100 % to 150 % and back: the lab whole and sharp at each, the work
  // done so far kept.
  async function zoomKeepsTheLab(browser) {
    if (!browser.can.zoom)
      return skip("its driver emulates no browser zoom");
    const lab = await Lab.open(browser, siteUrl, { width: 1366, height: 650, ratio: 1 });
    await lab.click(bar.experiment, barY);
    await lab.click(Switch.x, Switch.y);
    await lab.click(PlotBox.x, PlotBox.y); // "Отображать график"
    await lab.drag([knobStart(), 380, 400, 420, 440, 460].map(knobPointer));
    await lab.click(Field.cen.x, Field.cen.y);
    await lab.page.type("2,5");
    for (const factor of [1.5, 1]) {
      await lab.page.zoom(factor);
      await lab.waitFor("JSON.stringify(fit) === JSON.stringify(fitLab(innerWidth, innerHeight, pageRatio()))");
      await lab.locate(); // once the page has fitted the lab to its new size
      const what = `zoomed to ${factor * 100} %`;
      await wholeAndOneToOne(lab, what);
      await qtSeesTheFit(lab, what);
      const frame = await lab.frameWhere((shown) => ticksSharp(shown), 10000);
      check(ticksSharp(frame), `${what}: the ammeter's ticks are drawn at the lab's ratio, ${frame.ratio.toFixed(3)}`);
      const plot = [[229, 158], [199, 146], [167, 124], [151, 112]].every((point) => plotted(frame, point));
      const kept = { knob: knobAt(frame, 460), needle: needleAt(frame, 124), plot };
      const lost = Object.keys(kept).filter((part) => !kept[part]);
      check(lost.length === 0, `${what}: the switch, the knob, the needle and the plot are kept` +
                               (lost.length ? ` (lost: ${lost.join(", ")})` : ""));
      if (factor === 1.5)
        await frame.save(path.join(shots(), "page-zoom-150.png"));
    }
    await lab.click(Field.pok.x, Field.pok.y);
    await lab.page.type("62");
    await lab.click(Field.pred.x, Field.pred.y);
    await lab.page.type("100");
    await lab.click(check_.x, check_.y);
    const frame = await lab.frameWhere((shown) => countKind(verdict, shown, "green") > 10, 5000);
    check(countKind(verdict, frame, "green") > 10, "... and the answer typed before the zoom");
  }

  // Text copied in another program, here another page, pastes into the answer fields with
  // Ctrl+V through their key rule ("2.5" comes in as "2,5"), and Ctrl+A, Ctrl+C in a field copy
  // its text to the system clipboard. Chromium only: the clipboard is granted through DevTools.
  async function systemClipboard(browser) {
    if (browser.engine !== "chromium")
      return skip("the clipboard is granted through Chromium's DevTools only");
    await browser.send("Browser.grantPermissions",
                       { origin: baseUrl, permissions: ["clipboardReadWrite", "clipboardSanitizedWrite"] });
    const other = await browser.newPage();
    await other.navigate(`${baseUrl}/`);
    await other.send("Emulation.setFocusEmulationEnabled", { enabled: true });
    const clipboard = (expression) => other.evaluate(expression);
    const lab = await Lab.open(browser, siteUrl, { width: 1366, height: 650 });
    await lab.click(bar.experiment, barY);
    const shortcut = async (key, command) => {
      const params = { key, code: "Key" + key.toUpperCase(), modifiers: 2,
                       windowsVirtualKeyCode: key.toUpperCase().charCodeAt(0) };
      await lab.page.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...params, commands: [command] });
      await lab.page.send("Input.dispatchKeyEvent", { type: "keyUp", ...params });
      await lab.settle();
    };
    for (const [field, text] of [[Field.cen, "2.5"], [Field.pok, " 39 mA"], [Field.pred, "100\n"]]) {
      await clipboard(`navigator.clipboard.writeText(${JSON.stringify(text)})`);
      await lab.click(field.x, field.y);
      await shortcut("v", "paste");
    }
    await lab.click(check_.x, check_.y);
    const frame = await lab.frameWhere((shown) => countKind(verdict, shown, "green") > 10, 5000);
    check(countKind(verdict, frame, "green") > 10,
          "text copied elsewhere pastes into the answers through their key rule: a green verdict");
    await lab.click(Field.cen.x, Field.cen.y);
    await shortcut("a", "selectAll");
    await shortcut("c", "copy");
    const copied = await poll(async () => (await clipboard("navigator.clipboard.readText()")) === "2,5",
                              { timeout: 5000 });
    check(copied, "Ctrl+A, Ctrl+C in an answer field puts its text on the system clipboard");
    await other.close();
  }

  // "Калькулятор" clicked: the frame with the calculator, and its window, found above the bar as
  // what changed since `before` (the bar's pressed button changes too); none if it did not open.
  async function openCalculator(lab, before) {
    await lab.click(bar.calculator, barY);
    const opened = await lab.frameWhere((frame) => !!changedBox(frame, before, 0), 5000);
    const window = changedBox(opened, before, 0);
    check(!!window, "\"Калькулятор\" opens the calculator");
    return { opened, window };
  }

  // The calculator opened and closed with its ×: the focus is back on "Калькулятор", so that
  // Space presses it again at once.
  async function keyboardAfterTheCalculator(browser) {
    const lab = await Lab.open(browser, siteUrl);
    const before = await lab.frame();
    const { window } = await openCalculator(lab, before);
    if (!window)
      return;
    const closeButton = { x: window.x + window.width - 14, y: window.y + 12 }; // its title bar's ×
    await lab.click(closeButton.x, closeButton.y);
    const closed = await lab.frameWhere((frame) => frame.region(window).equals(before.region(window)), 5000);
    check(closed.region(window).equals(before.region(window)), "its × closes the calculator");
    await lab.page.type(" ");
    // The calculator again, where it was: what changed since it closed fills its window.
    const reopened = (frame) => {
      const box = changedBox(frame, closed, 0);
      return !!box && box.x >= window.x - 2 && box.y >= window.y - 2 &&
             box.x + box.width <= window.x + window.width + 2 && box.y + box.height <= window.y + window.height + 2 &&
             box.width * box.height > 0.9 * window.width * window.height;
    };
    const again = await lab.frameWhere(reopened, 5000);
    check(reopened(again), "Space right after opens it again: the keyboard works on");
  }

  // The calculator opened on a wide page stays over the lab when the page narrows, and the lab
  // moves to the new page's middle.
  async function theCalculatorStaysOverTheLab(browser) {
    const lab = await Lab.open(browser, siteUrl, { width: 1920, height: 1080, ratio: 1 });
    const { opened, window } = await openCalculator(lab, await lab.frame());
    if (!window)
      return;
    await lab.page.setViewport({ width: 1000, height: 1080, ratio: 1 });
    await lab.waitFor("JSON.stringify(fit) === JSON.stringify(fitLab(innerWidth, innerHeight, pageRatio()))");
    await lab.locate();
    const moved = await lab.frameWhere((frame) => frame.region(window).equals(opened.region(window)), 5000);
    check(moved.region(window).equals(opened.region(window)),
          "after the page narrows, the calculator stands where it stood over the lab");
  }

  // A paste of 100 000 characters with Ctrl+V goes in as one insert through the key rule, and
  // its time is told. Chromium only, as the clipboard test.
  async function aLongPaste(browser) {
    if (browser.engine !== "chromium")
      return skip("the clipboard is granted through Chromium's DevTools only");
    await browser.send("Browser.grantPermissions",
                       { origin: baseUrl, permissions: ["clipboardReadWrite", "clipboardSanitizedWrite"] });
    const lab = await Lab.open(browser, siteUrl, { width: 1366, height: 650 });
    await lab.click(bar.experiment, barY);
    await lab.page.evaluate(`navigator.clipboard.writeText("7".repeat(50000) + "x" + "5".repeat(49999))`);
    await lab.click(Field.pok.x, Field.pok.y);
    // The key's time is the page's handling of it, the paste included, as DevTools answers once
    // the page has handled the event.
    const shortcut = async (key, command) => {
      const params = { key, code: "Key" + key.toUpperCase(), modifiers: 2,
                       windowsVirtualKeyCode: key.toUpperCase().charCodeAt(0) };
      const start = Date.now();
      await lab.page.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...params, commands: [command] });
      const handled = Date.now() - start;
      await lab.page.send("Input.dispatchKeyEvent", { type: "keyUp", ...params });
      return handled;
    };
    const start = Date.now();
    const handled = await shortcut("v", "paste");
    await lab.settle();
    const shown = Date.now() - start;
    await shortcut("a", "selectAll");
    await shortcut("c", "copy");
    const copied = await lab.waitFor(`navigator.clipboard.readText().then((text) => text.length === 99999)`, 10000);
    check(copied, `a paste of 100 000 characters keeps the 99 999 digits: the key handled in ${handled} ms, ` +
                  `shown ${shown} ms after it was pressed`);
  }

  // A WebAssembly.instantiate that rejects (out of memory, a LinkError) stops the lab with its
  // reason on the page, and a program that cannot make its window (its pictures damaged) too.
  async function failuresAreSaid(browser) {
    const refused = await browser.newPage();
    await refused.navigate(siteUrl, { before: `WebAssembly.instantiate = () => Promise.reject(
      new RangeError("WebAssembly.instantiate(): Out of memory: Cannot allocate Wasm memory"));` });
    const said = async (page) => (await new Lab(page).waitFor("!document.getElementById('failed').hidden", 30000)) &&
                                 page.evaluate("document.getElementById('failed').innerText");
    const outOfMemory = await said(refused);
    check(outOfMemory && outOfMemory.includes("остановилась из-за ошибки") && outOfMemory.includes("Out of memory"),
          "a rejected WebAssembly.instantiate is said on the page, with its reason");
    const damaged = await browser.newPage();
    await damaged.navigate(`${baseUrl}/test-site/throwing_window/?at-start`);
    const text = await said(damaged);
    check(text && text.includes("остановилась из-за ошибки") && text.includes("Картинка scene/amp повреждена"),
          "a window that cannot be made at the start is said on the page, with its error");
  }

  const phoneTests = require("./phone_tests.js")({
    ...context, Field, check_, verdict, Ammeter, Switch, ticksSharp, knobAt, needleAt, countKind, knobPointer,
    tapKeys, qtSeesTheFit, saveWholePage, keypadBeside, lightness,
  });
  const fingerTests = require("./finger_tests.js")({ ...context, changedBox });
  const tabTests = require("./tab_tests.js")({
    ...context, Field, check_, verdict, Switch, PlotBox, knobAt, needleAt, plotted, countKind, knobPointer,
    saveWholePage,
  });
  return [fitsEveryScreen, ...phoneTests, byFingerOnATablet, ...fingerTests, zoomKeepsTheLab,
          systemClipboard, keyboardAfterTheCalculator, theCalculatorStaysOverTheLab, aLongPaste,
          failuresAreSaid, ...tabTests];
};
