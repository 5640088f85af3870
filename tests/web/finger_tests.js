// The calculator by finger, on a tablet at 1024 × 768 at a ratio of 2 and on a phone held sideways
// at 844 × 390 at 3: a tap on "Калькулятор" opens it, taps on its keys work a sum, a finger on
// its title bar drags it elsewhere, and a tap on its × closes it, the lab's own pixels back
// under it. And a touch put down on a control and cancelled at once presses nothing, and a finger
// held on the ×, then cancelled, leaves the calculator open; a finger beside the calculator never
// reaches a control hidden under it. Each test is a function of the browser, as those of
// page_tests.js, which hands over its checks, the lab's places and what it reads off a frame
// (`context`).
"use strict";
const path = require("node:path");
const { place, windowPlace } = require("./lab_places.js");

module.exports = function fingerTests(context) {
  const { check, skip, siteUrl, shots, Lab, bar, barY, changedBox } = context;

  const screens = [
    { width: 1024, height: 768, ratio: 2, phone: true, name: "tablet" },
    { width: 844, height: 390, ratio: 3, phone: true, name: "phone" },
  ];

  // The calculator's keys by their row and column in its window, whose frame's top left corner
  // is (0, 0): four columns of keys 80 pixels wide, 6 apart, in rows 40 high, under the display.
  const calculatorKeys = {
    "Сброс": [0, 0], "÷": [0, 1], "×": [0, 2], "−": [0, 3], 7: [1, 0], 8: [1, 1], 9: [1, 2], "+": [1, 3],
    4: [2, 0], 5: [2, 1], 6: [2, 2], "=": [2, 3], 1: [3, 0], 2: [3, 1], 3: [3, 2], 0: [4, 0], ",": [4, 2],
  };
  const keyIn = (window, key) => {
    const [row, column] = calculatorKeys[key];
    return { x: window.x + 55 + 86 * column, y: window.y + 131 + 46 * row };
  };
  const displayIn = (window) => ({ x: window.x + 15, y: window.y + 65, width: 338, height: 40 });
  const textIn = (window) => ({ x: window.x + 20, y: window.y + 72, width: 328, height: 30 }); // inside its frame
  const titleIn = (window) => ({ x: window.x + 100, y: window.y + 12 }); // on its caption
  const closeIn = (window) => ({ x: window.x + window.width - 14, y: window.y + 12 }); // its ×

  // What a frame shows of the calculator's display once `keys` are tapped in turn.
  async function tapped(lab, window, keys) {
    for (const key of keys) {
      const { x, y } = keyIn(window, key);
      await lab.tap(x, y);
    }
    return (await lab.steadyFrame(displayIn(window))).region(displayIn(window));
  }

  // The darkness of a region's pixels, 1 for each black one: the ink of the text the pupil reads.
  function ink(frame, { x, y, width, height }) {
    let sum = 0;
    for (let j = y; j < y + height; ++j)
      for (let i = x; i < x + width; ++i)
        sum += 1 - frame.pixel(i, j).reduce((total, value) => total + value, 0) / 765;
    return sum;
  }

  // Whether `box` is `window` moved by `by`, give or take the pixel a finger's place is rounded to.
  const movedBy = (box, window, by) => !!box && [["x", by.x], ["y", by.y], ["width", 0], ["height", 0]]
    .every(([side, shift]) => Math.abs(box[side] - window[side] - shift) <= 2);

  // A tap on "Калькулятор": the frame before it and the frame with the calculator, and its window,
  // found above the bar as what changed (none if it did not open).
  async function tapCalculator(lab, where = "") {
    const before = await lab.frame();
    await lab.tap(bar.calculator, barY);
    const opened = await lab.frameWhere((frame) => !!changedBox(frame, before, 0), 5000);
    const window = changedBox(opened, before, 0);
    check(!!window, `${where}a tap on "Калькулятор" opens the calculator`);
    return { before, opened, window };
  }

  // A finger on the calculator's caption dragged by `by` in `steps` movements.
  async function dragByTitle(lab, window, by, steps) {
    const from = titleIn(window);
    await lab.swipe(Array.from({ length: steps + 1 }, (_, step) => step / steps)
      .map((t) => ({ x: from.x + by.x * t, y: from.y + by.y * t })));
  }

  async function calculatorByFinger(browser) {
    if (!browser.can.touch)
      return skip("its driver delivers no touch events");
    for (const screen of screens.filter(({ ratio }) => browser.can.ratio(ratio))) {
      const what = `${screen.width} × ${screen.height} at ${screen.ratio}`;
      const lab = await Lab.open(browser, siteUrl, screen);
      const { before, opened, window } = await tapCalculator(lab, `${what}: `);
      if (!window) {
        await lab.close();
        continue;
      }

      const sum = await tapped(lab, window, ["2", ",", "5", "×", "4", "="]);
      const ten = await tapped(lab, window, ["Сброс", "1", "0"]);
      check(sum.equals(ten) && !sum.equals(opened.region(displayIn(window))),
            `${what}: 2,5 × 4 = tapped on its keys shows 10, exactly as 1 and 0 tapped`);
      const worked = await lab.frame();

      const by = { x: -160, y: -90 };
      await dragByTitle(lab, window, by, 4);
      const moved = (frame) => changedBox(frame, before, 0);
      const dragged = await lab.frameWhere((frame) => movedBy(moved(frame), window, by), 5000);
      const at = moved(dragged);
      check(movedBy(at, window, by),
            `${what}: a finger on its title bar drags the calculator by ${JSON.stringify(by)}, and nothing ` +
            `else changes (${JSON.stringify(window)}, then ${JSON.stringify(at)})`);
      // Drawn at a ratio that is no whole number, the moved window's pixels fall a fraction of a
      // device pixel elsewhere: the display reads the same where its text carries as much ink.
      const text = textIn(window);
      const read = { before: ink(worked, text), moved: ink(dragged, { ...text, x: text.x + by.x, y: text.y + by.y }),
                     zero: ink(opened, text) };
      check(Math.abs(read.moved - read.before) < 0.1 * read.before && read.zero < 0.8 * read.before,
            `${what}: ... its display, still showing 10, with it (the ink of its text ` +
            `${read.moved.toFixed(0)}, before ${read.before.toFixed(0)}, of 0 ${read.zero.toFixed(0)})`);
      await dragged.save(path.join(shots(), `page-calculator-dragged-${screen.name}.png`));

      const shown = movedBy(at, window, by) ? at : window;
      const close = closeIn(shown);
      await lab.tap(close.x, close.y);
      const closed = await lab.frameWhere((frame) => frame.region(shown).equals(before.region(shown)), 5000);
      check(closed.region(shown).equals(before.region(shown)) && !changedBox(closed, before, 0),
            `${what}: a tap on its × closes the calculator: the lab's own pixels are back under it`);
      await lab.close();
    }
  }

  // A finger put down on "Эксперимент" and its touch cancelled at once, before its press is
  // handed on: the lab stays as it was, the button never seen pressed. Then a finger held on the
  // calculator's × past that moment, its press handed on, and cancelled: the calculator stays open.
  // Chromium only: its DevTools cancel a touch (Input.dispatchTouchEvent's touchCancel); Firefox's
  // WebDriver BiDi has no action that cancels one.
  async function cancelledTouchPressesNothing(browser) {
    if (browser.engine !== "chromium")
      return skip("only Chromium's DevTools cancel a touch");
    let lab, touch, before, took;
    // The cancel within the moment, on a fresh lab each time, unless the machine is too slow for it.
    for (let attempt = 0; attempt < 3 && !(took < 100); ++attempt) {
      await lab?.close();
      lab = await Lab.open(browser, siteUrl, screens[0]);
      touch = (type, at) => lab.page.send("Input.dispatchTouchEvent",
                                          { type, touchPoints: at ? [{ ...lab.onPage(at), id: 1 }] : [] });
      before = await lab.frame();
      const start = Date.now();
      await touch("touchStart", { x: bar.experiment, y: barY });
      await touch("touchCancel");
      took = Date.now() - start;
    }
    const whole = windowPlace();
    const changed = await lab.frameWhere((frame) => !frame.region(whole).equals(before.region(whole)), 1000);
    check(took < 100 && changed.region(whole).equals(before.region(whole)),
          `a touch on "Эксперимент" cancelled after ${took} ms presses nothing: the lab is as it was`);

    // Held past the moment, so that "Эксперимент" is pressed, then cancelled: it lets go unclicked.
    await touch("touchStart", { x: bar.experiment, y: barY });
    await new Promise((resolve) => setTimeout(resolve, 300));
    await touch("touchCancel");
    await lab.settle();
    await new Promise((resolve) => setTimeout(resolve, 300)); // a click would have shown its page by now
    const released = await lab.frame();
    await released.save(path.join(shots(), "page-cancelled-after-a-hold.png"));
    const pages = place("P1"); // the button keeps the focus it took
    check(released.region(pages).equals(before.region(pages)),
          "a finger held on \"Эксперимент\" and cancelled works nothing: the title page stays");

    const { opened, window } = await tapCalculator(lab);
    if (!window)
      return;
    await touch("touchStart", closeIn(window));
    await new Promise((resolve) => setTimeout(resolve, 300));
    await touch("touchCancel");
    const after = await lab.frameWhere((frame) => !frame.region(window).equals(opened.region(window)), 1000);
    const errors = await lab.errors();
    check(after.region(window).equals(opened.region(window)) && errors.length === 0,
          `a finger held on the calculator's × and cancelled leaves it open (${errors.join("; ")})`);
  }

  // The calculator dragged by finger over "Проверить", its left edge 10 pixels short of the button:
  // a tap on the lab 20 pixels left of the button, within a fingertip's reach of it but beside
  // the calculator, works no control, the button being hidden under the calculator.
  async function nothingHiddenWithinReach(browser) {
    if (!browser.can.touch)
      return skip("its driver delivers no touch events");
    const lab = await Lab.open(browser, siteUrl, screens[0]);
    await lab.tap(bar.experiment, barY);
    const { before, window } = await tapCalculator(lab, "on the experiment page, ");
    if (!window)
      return;
    const button = place("Button6"); // "Проверить"
    const by = { x: button.x - 10 - window.x, y: 250 - window.y }; // all of it above the bar
    await dragByTitle(lab, window, by, 2);
    const over = await lab.frameWhere((frame) => movedBy(changedBox(frame, before, 0), window, by), 5000);
    check(movedBy(changedBox(over, before, 0), window, by), "a finger drags the calculator over \"Проверить\"");
    await lab.tap(button.x - 20, button.y + 12);
    const whole = windowPlace();
    const after = await lab.frameWhere((frame) => !frame.region(whole).equals(over.region(whole)), 1000);
    check(after.region(whole).equals(over.region(whole)),
          "a tap beside the calculator, within reach of \"Проверить\" hidden under it, works nothing");
    await after.save(path.join(shots(), "page-calculator-over-the-answers.png"));
  }

  return [calculatorByFinger, cancelledTouchPressesNothing, nothingHiddenWithinReach];
};
