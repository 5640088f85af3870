// The lab on a phone: fitted whole, too small to work, it is zoomed by two fingers about the point
// between them, moved by them, drawn sharp at the zoom, and worked by finger at 1:1; held
// upright, the page asks for the phone to be turned. Each test is a function of the browser, as
// those of page_tests.js, which hands over its checks, the lab's places and what it reads off a
// frame (`context`).
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const { place, windowPlace, knobPlace, knobHold, knobStart } = require("./lab_places.js");
const { labCanvas } = require("./lab_page.js");

module.exports = function phoneTests(context) {
  const { check, skip, picture, siteUrl, shots, Lab, bar, barY, Field, check_, verdict, Ammeter, Switch, ticksSharp, knobAt,
          needleAt, countKind, knobPointer, tapKeys, qtSeesTheFit,
          saveWholePage, keypadBeside, lightness } = context;

  const phones = [
    { width: 844, height: 390, ratio: 3, held: "sideways" },
    { width: 390, height: 844, ratio: 3, held: "upright" },
    { width: 360, height: 640, ratio: 2, held: "upright" },
  ];
  const barTop = place("Button2").y, knobBottom = knobPlace(0).y + knobPlace(0).height;
  const offEdge = 15; // CSS pixels from a control, where a fingertip still covers it
  // The first answer field, less 2 px at its top and its bottom.
  const firstField = place("Ed_cen");
  const fieldBox = { ...firstField, y: firstField.y + 2, height: firstField.height - 4 };
  const checkBox = place("Button6"); // "Проверить"
  const ammeterBox = { x: Ammeter.left, y: Ammeter.top, width: picture("scene/amp").width, height: picture("scene/amp").height };
  const meets = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width &&
                          a.y < b.y + b.height && b.y < a.y + a.height;

  // The page itself neither zoomed nor scrolled by the fingers.
  const pageStill = (lab) => lab.page.evaluate(
    "(visualViewport?.scale ?? 1) === 1 && scrollX === 0 && scrollY === 0 && " +
    "document.documentElement.scrollTop === 0 && document.documentElement.scrollLeft === 0");

  // No bare edge: the lab covers the page along each side it is larger than the page.
  const noGap = (lab) => lab.page.evaluate(`(() => {
    const box = document.getElementById("lab").getBoundingClientRect();
    const covers = (start, end, page) => end - start < page ? true : start <= 0 && end >= page;
    return covers(box.left, box.right, innerWidth) && covers(box.top, box.bottom, innerHeight);
  })()`);

  // The lab, which is zoomed to 1:1 about `at`, is sharp at the page's own device pixel ratio.
  async function zoomToOneToOne(lab, at, what) {
    await lab.pinchAbout(at, 1);
    const frame = await lab.frameWhere((shown) => ticksSharp(shown), 10000);
    check(Math.abs(lab.scale - 1) < 1e-6 && (await pageStill(lab)),
          `${what}: two fingers zoom the lab to 1:1 (${lab.scale.toFixed(3)}), the page itself unzoomed and unscrolled`);
    return frame;
  }

  // The keypad's logical box once a tap on `field` has brought it, found against `before`.
  async function keypadFor(lab, field, before) {
    await lab.tap(field.x, field.y);
    return (await keypadBeside(lab, field, before)).box;
  }

  // Where the ink of the first dark line met from device pixel `from` going `step` (1 or -1)
  // along `axis` ("x" or "y") is centred, in device pixels; NaN where none is met within `reach`.
  function lineCentre(frame, from, axis, step, reach) {
    const at = (i) => lightness(frame, axis === "x" ? i : from.x, axis === "y" ? i : from.y);
    let i = from[axis];
    while (at(i) >= 0.9)
      if (Math.abs((i += step) - from[axis]) > reach)
        return NaN;
    const first = i - step;
    while (at(i) < 0.9)
      if (Math.abs((i += step) - from[axis]) > 2 * reach)
        return NaN;
    // The ink against the darker of the greys on either side, the face's or the keypad's.
    const around = Math.min(at(first), at(i));
    let sum = 0, weight = 0;
    for (let j = first + step; j !== i; j += step) {
      const ink = Math.max(0, around - at(j));
      sum += (j + 0.5) * ink;
      weight += ink;
    }
    return sum / weight;
  }

  // The faces of the keypad's twelve small keys as drawn, in CSS pixels: the first twelve cells
  // of its grid of `rows` × `columns` (four rows of three, or a row of seven and five of the next),
  // each key's outline found off the frame on both sides of a point inside it, clear of its
  // caption. The face reaches half the outline's logical pixel past the outline's centre. Where
  // the lab is scaled, the outline's ink spreads over the pixels beside it, and the face is found
  // a little smaller than it is drawn, never larger.
  function keyFaces(frame, keypad, rows, columns, cssPerDevice) {
    const cell = { width: (keypad.width - 10 - 4 * (columns - 1)) / columns,
                   height: (keypad.height - 10 - 4 * (rows - 1)) / rows };
    return Array.from({ length: 12 }, (_, index) => {
      const left = keypad.x + 5 + (index % columns) * (cell.width + 4);
      const top = keypad.y + 5 + Math.floor(index / columns) * (cell.height + 4);
      const inside = (x, y) => ({ x: Math.floor(x * frame.ratio), y: Math.floor(y * frame.ratio) });
      const across = inside(left + cell.width / 2, top + 0.15 * cell.height);
      const down = inside(left + 0.15 * cell.width, top + cell.height / 2);
      const span = (from, axis, size) => {
        const reach = size * frame.ratio;
        const far = lineCentre(frame, from, axis, 1, reach), near = lineCentre(frame, from, axis, -1, reach);
        return (far - near + frame.ratio) * cssPerDevice;
      };
      return { width: span(across, "x", cell.width), height: span(down, "y", cell.height) };
    });
  }

  // A tap on the first answer field: the keypad, the faces of its keys of a fingertip's 40 CSS px
  // and more, in a block of three columns or in two rows, clear of the field, "Проверить", the
  // verdict and the ammeter; and the frame before it.
  async function keypadForAFinger(lab, what) {
    const before = await lab.frame();
    await lab.tap(Field.cen.x, Field.cen.y);
    const { frame, box: keypad } = await keypadBeside(lab, Field.cen, before);
    if (!keypad) {
      check(false, `${what}: a tap on an answer field shows the keypad`);
      return { keypad, before };
    }
    const [rows, columns] = keypad.height > keypad.width ? [5, 3] : [2, 7];
    const faces = keyFaces(frame, keypad, rows, columns, 1 / lab.page.ratio);
    const smallest = { width: Math.min(...faces.map((face) => face.width)),
                       height: Math.min(...faces.map((face) => face.height)) };
    const covered = Object.entries({ field: fieldBox, "Проверить": checkBox, verdict,
                                     ammeter: ammeterBox }).filter(([, box]) => meets(keypad, box));
    check(covered.length === 0 && smallest.width >= 40 && smallest.height >= 40,
          `${what}: the keypad's keys are 40 CSS px and more as drawn, clear of the field, "Проверить", ` +
          `the verdict and the ammeter (the smallest face ${smallest.width.toFixed(1)} × ` +
          `${smallest.height.toFixed(1)} CSS px; ${JSON.stringify(keypad)} at ${lab.scale.toFixed(3)} covers ` +
          `${covered.map(([name]) => name)})`);
    return { keypad, before };
  }

  // The whole work by finger on a phone: the experiment page and the switch where the lab is
  // fitted, then zoomed to 1:1 and moved about with two fingers: the ammeter's ticks sharp, the
  // knob dragged to Left 460, the answers typed on the keypad, and the green verdict.
  async function workedByFinger(lab, what) {
    await lab.tap(bar.experiment, barTop - offEdge / lab.scale);
    let frame = await lab.frame();
    check(knobAt(frame, knobStart()), `${what}: a tap ${offEdge} CSS px above "Эксперимент" shows the experiment page`);
    await lab.tap(Switch.x, Switch.y);
    frame = await lab.frame();
    check(needleAt(frame, 78), `${what}: a tap at the fitted scale closes the switch`);

    await keypadForAFinger(lab, `${what}, fitted`);
    await lab.tap(bar.experiment, barY); // the keypad closes as the focus leaves the fields

    const dial = { x: Ammeter.left + 125, y: Ammeter.top + 60 };
    frame = await zoomToOneToOne(lab, dial, what);
    check(ticksSharp(frame), `${what}: at 1:1 the ammeter's ticks are sharp at ratio ${frame.ratio.toFixed(3)}`);
    await qtSeesTheFit(lab, `${what} at 1:1`);
    if (what.startsWith("844"))
      await frame.save(path.join(shots(), "page-phone-ammeter.png"));

    await lab.bringToMiddle({ x: 420, y: 275 }); // the needle, and the knob with room below it
    check(await noGap(lab) && await pageStill(lab), `${what}: two fingers move the lab, no edge of the page left bare`);
    await qtSeesTheFit(lab, `${what} moved`);
    await lab.swipe([knobStart(), 380, 400, 420, 440, 460].map((left) => ({ x: knobHold(left).x, y: knobBottom + offEdge })));
    frame = await lab.frame();
    check(knobAt(frame, 460) && needleAt(frame, 124),
          `${what}: a finger ${offEdge} CSS px below the knob drags it to Left 460 at 1:1, the needle at 124 px`);

    await lab.bringToMiddle({ x: 250, y: 540 }); // the fields, and the keypad beside them
    const { keypad, before } = await keypadForAFinger(lab, `${what} at 1:1`);
    if (!keypad)
      return;
    if (what.startsWith("844"))
      await saveWholePage(lab, "page-phone-keypad.png");
    await tapKeys(lab, keypad, "2,5");
    for (const [field, answer] of [[Field.pok, "62"], [Field.pred, "100"]]) {
      const box = await keypadFor(lab, field, before);
      await tapKeys(lab, box ?? keypad, answer);
    }
    await lab.bringToMiddle(check_);
    await lab.tap(check_.x, check_.y);
    frame = await lab.frameWhere((shown) => countKind(verdict, shown, "green") > 10, 5000);
    check(countKind(verdict, frame, "green") > 10 && countKind(verdict, frame, "red") === 0,
          `${what}: the answers typed on the keypad at 1:1 give the green verdict`);
  }

  // What the page says about turning the phone: its text where shown, and whether it stands
  // above the lab, outside it.
  const turnHint = (lab) => lab.page.evaluate(`(() => {
    const hint = document.getElementById("turn-hint");
    const lab = document.getElementById("lab").getBoundingClientRect();
    const box = hint.getBoundingClientRect();
    return hint.hidden ? null : { text: hint.innerText, above: box.height > 20 && box.bottom <= lab.top };
  })()`);

  const asksToTurn = (hint) => !!hint?.text.includes("Поверните телефон горизонтально") && hint.above;

  // Each phone, by finger: the whole work, with the hint to turn the phone where it is upright.
  async function phonesByFinger(browser) {
    if (!browser.can.touch)
      return skip("its driver delivers no touch events");
    for (const phone of phones) {
      const what = `${phone.width} × ${phone.height} at ${phone.ratio}`;
      const lab = await Lab.open(browser, siteUrl, { ...phone, phone: true });
      const hint = await turnHint(lab);
      if (phone.held === "upright")
        check(asksToTurn(hint), `${what}: held upright, the page says above the lab to turn the phone`);
      else
        check(hint === null, `${what}: held sideways, the page says nothing of turning it`);
      await workedByFinger(lab, what);
      const button = await lab.page.evaluate(`(() => {
        const box = document.getElementById("whole-lab").getBoundingClientRect();
        return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
      })()`);
      await lab.page.tap(button.x, button.y);
      await lab.waitFor("document.getElementById('whole-lab').hidden", 5000);
      await lab.locate();
      const { fitted, shown } = await lab.page.evaluate(`({
        fitted: fitLab(innerWidth, innerHeight, pageRatio()).width / pageRatio(),
        shown: document.getElementById("lab").getBoundingClientRect().width })`);
      const hintAfter = await turnHint(lab);
      check(Math.abs(fitted - shown) < 0.02 && asksToTurn(hintAfter) === asksToTurn(hint),
            `${what}: "Показать целиком" shows the whole lab again (${shown.toFixed(1)} CSS px ` +
            `across, fitted ${fitted.toFixed(1)}; the hint ${JSON.stringify(hintAfter)})`);
      await lab.close();
    }
  }

  // Zoomed to 1:1 on a phone held sideways, then turned upright: the zoom is kept, and so is
  // the point at the page's middle across, the lab being wider than the page still.
  async function turningKeepsTheZoom(browser) {
    if (!browser.can.touch)
      return skip("its driver delivers no touch events");
    const [sideways, upright] = phones;
    const lab = await Lab.open(browser, siteUrl, { ...sideways, phone: true });
    await lab.pinchAbout({ x: 500, y: 300 }, 1);
    const middle = () => lab.page.evaluate("focusOf(fit, pageRatio())");
    const before = await middle();
    await lab.page.setViewport({ ...upright, phone: true });
    await lab.waitFor(`innerWidth === ${upright.width} &&
      JSON.stringify(fit) === JSON.stringify(fitLab(innerWidth, innerHeight, pageRatio(), zoom))`);
    await lab.locate();
    const after = await middle();
    check(Math.abs(lab.scale - 1) < 1e-6 && Math.abs(after.x - before.x) < 1,
          `a phone turned upright keeps the lab at 1:1 (${lab.scale.toFixed(3)}) and the point at ` +
          `the page's middle across (${before.x.toFixed(1)}, then ${after.x.toFixed(1)})`);
    await qtSeesTheFit(lab, "turned upright");
    await lab.close();
  }

  // Fingers spread past 2:1 stop the lab there; Qt draws it on a canvas of 4096 device pixels
  // across, which the browser scales up.
  async function zoomStopsAtTwoToOne(browser) {
    if (!browser.can.touch)
      return skip("its driver delivers no touch events");
    const lab = await Lab.open(browser, siteUrl, { ...phones[0], phone: true });
    await lab.pinchAbout({ x: Ammeter.left + 125, y: Ammeter.top + 60 }, 3);
    await lab.waitFor(`qt.labQtView().ratio === fit.ratio`);
    const canvas = await lab.page.evaluate(`(() => {
      const screen = ${labCanvas};
      return { width: screen.width, height: screen.height, ratio: qt.labQtView().ratio };
    })()`);
    check(Math.abs(lab.scale - 2) < 0.01 && canvas.width === 4096 && canvas.height <= 4096 &&
          Math.abs(canvas.ratio - 4096 / windowPlace().width) < 0.001 && (await pageStill(lab)),
          `fingers spread past 2:1 stop the lab at 2:1 (${lab.scale.toFixed(3)}), drawn on a canvas ` +
          `of ${canvas.width} × ${canvas.height} at ${canvas.ratio.toFixed(3)}`);
    await lab.close();
  }

  // Each phone's page by mouse: the lab fitted, the experiment page, the switch and the drag to
  // Left 460, as on any page. Firefox and WebKit put the mouse on whole CSS pixels, nearly three
  // logical pixels apart on a phone held upright, where no drag lands on Left 460: there, in
  // Chromium only.
  async function phonesByMouse(browser) {
    const tried = phones.filter(({ ratio, held }) => browser.can.ratio(ratio) &&
                                                     (held === "sideways" || browser.engine === "chromium"));
    for (const phone of tried) {
      const what = `${phone.width} × ${phone.height} at ${phone.ratio} by mouse`;
      const lab = await Lab.open(browser, siteUrl, phone);
      await lab.click(bar.experiment, barY);
      await lab.click(Switch.x, Switch.y);
      await lab.drag([knobPointer(knobStart()), knobPointer(460)]);
      const frame = await lab.frame();
      check(knobAt(frame, 460) && needleAt(frame, 124),
            `${what}: the experiment page, the switch and the drag to Left 460, the needle at 124 px`);
      await lab.close();
    }
  }

  return [phonesByFinger, turningKeepsTheZoom, zoomStopsAtTwoToOne, phonesByMouse];
};
