// The pupil's work survives the browser's tab: the lab worked by real input, then the same tab
// loading the lab again (as after a discard, a reload or an update of the site) shows it exactly
// as she left it and goes on from there; a new tab starts afresh, as do "Начать заново", "Закрыть"
// and a damaged record. A function of the browser, as those of page_tests.js, which hands over its
// checks, the lab's places and what it reads off a frame (`context`).
//
// Chromium's DevTools have no command that discards a tab (its tab manager does, from
// chrome://discards, out of a test's reach); a discarded tab comes back as a reload of the same
// tab, with its sessionStorage, which is what is driven here.
"use strict";
const path = require("node:path");
const { place, knobStart } = require("./lab_places.js");

module.exports = function tabTests(context) {
  const { check, picture, siteUrl, shots, Lab, bar, barY, Field, check_, verdict, Switch, PlotBox, knobAt,
          needleAt, plotted, countKind, knobPointer, saveWholePage } = context;
  const Key = "rheostat-lab";
  const kept = (lab) => lab.page.evaluate(`sessionStorage.getItem("${Key}")`);
  const titleShown = (frame) => frame.showsAt(picture("title/photo"), place("Image2"));
  const noteShown = (lab) => lab.page.evaluate("!document.getElementById('restored').hidden");

  // The same tab loading the lab again, once `leave` (by default a load of the lab's address) has
  // left the page it shows. A lab zoomed may show none of its bar, which Lab.waitForStart() looks
  // for: it is taken to have started once the program runs and the page has fitted it.
  async function loadAgain(lab, leave = () => lab.page.navigate(siteUrl), zoomed = false) {
    await lab.page.evaluate("window.left = false");
    await leave();
    await lab.waitFor("window.left === undefined");
    if (!zoomed)
      return lab.waitForStart();
    await lab.waitFor(`qt !== null && document.getElementById("lab").hidden === false &&
      JSON.stringify(fit) === JSON.stringify(fitLab(innerWidth, innerHeight, pageRatio(), zoom))`);
    await lab.locate();
  }

  // Run before the page's own script: counts the animation frames (in which Qt draws) that come
  // before the page shows the note of a restore.
  const countFramesTillRestored = `(() => {
    let frames = 0;
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((time) => {
      ++frames;
      callback(time);
    });
    new MutationObserver((changes, observer) => {
      if (document.getElementById("restored")?.hidden === false) {
        window.framesBeforeRestore = frames;
        observer.disconnect();
      }
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ["hidden"] });
  })()`;

  async function errorsSoFar(lab, what) {
    const errors = await lab.errors();
    check(errors.length === 0, errors.length ? `${what}: ${errors.join("; ")}` : what);
  }

  // The tab's record with the program's state changed by a byte, its checksum as it was; the page
  // then leaves it so, as a tab discarded with it would.
  const changeAByte = `(() => {
    keepingWork = false;
    const record = JSON.parse(sessionStorage.getItem("${Key}"));
    const lab = JSON.parse(record.lab);
    lab.state = lab.state.replace('"knob":480', '"knob":479');
    record.lab = JSON.stringify(lab);
    sessionStorage.setItem("${Key}", JSON.stringify(record));
    return lab.state.includes('"knob":479');
  })()`;

  async function workSurvivesTheTab(browser) {
    const lab = await Lab.open(browser, siteUrl);
    await lab.click(bar.experiment, barY);
    await lab.click(Switch.x, Switch.y);
    await lab.click(PlotBox.x, PlotBox.y);
    await lab.drag([knobStart(), 380, 400, 420].map(knobPointer));
    for (const [field, text] of [[Field.cen, "2.5"], [Field.pok, "50"], [Field.pred, "100"]]) {
      await lab.click(field.x, field.y);
      await lab.page.type(text);
    }
    await lab.click(check_.x, check_.y);
    await lab.click(Field.pok.x + 4, Field.pok.y); // the caret inside "50"
    const before = await lab.frame();
    const green = (frame) => countKind(verdict, frame, "green") > 10;
    check(knobAt(before, 420) && needleAt(before, 100) && green(before) && plotted(before, [183, 136]),
          "worked: the switch closed, the knob at Left 420, a plot, the answers green");
    await before.save(path.join(shots(), "page-work-left.png"));

    const hidden = await lab.page.evaluate(`(() => {
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
      delete document.visibilityState;
      return sessionStorage.getItem("${Key}");
    })()`);
    check(hidden?.includes("rheostat-lab-state/1"), "the page hidden, the tab keeps the work");

    await loadAgain(lab, () => lab.page.evaluate("setTimeout(() => location.reload()), true"), browser.can.touch);
    check(await noteShown(lab), "reloaded, the page says \"Работа восстановлена\"");
    await saveWholePage(lab, "page-restored.png");
    const same = (frame) => !frame.differenceFrom(before); // the caret in the same phase
    let after = await lab.frameWhere(same, 10000);
    const moved = after.differenceFrom(before);
    check(!moved, "... and shows the lab exactly as it was left" +
                  (moved ? ` (it differs in ${JSON.stringify(moved)})` : ""));
    check(knobAt(after, 420) && needleAt(after, 100), "... the knob at Left 420, the needle at 100 px");

    if (browser.can.touch) { // the page's own zoom, about the scene's middle, is kept too
      await lab.pinchAbout({ x: 500, y: 300 }, 1.5);
      const zoom = await lab.page.evaluate("JSON.stringify(zoom)");
      await loadAgain(lab, undefined, true);
      after = await lab.frame();
      check(await lab.page.evaluate("JSON.stringify(zoom)") === zoom && knobAt(after, 420) &&
            needleAt(after, 100), `zoomed by two fingers, reloaded: the same zoom, ${zoom}, knob and needle`);
    }

    await lab.drag([420, 440, 460, 480].map(knobPointer));
    let frame = await lab.frame();
    check(knobAt(frame, 480) && needleAt(frame, 142) &&
          [[175, 130], [167, 124], [151, 112], [135, 94]].every((point) => plotted(frame, point)) &&
          !plotted(after, [135, 94]),
          "a drag after the restore moves the knob and the needle, and extends the plot from where it stopped");

    const other = await Lab.open(browser, siteUrl);
    check(titleShown(await other.frame()) && !(await noteShown(other)) && (await kept(other)) === null,
          "a new tab starts afresh, on the title page");
    await other.close();

    await loadAgain(lab, undefined, browser.can.touch);
    check(await lab.waitFor("document.getElementById('restored').hidden", 20000),
          "the note goes by itself after a while");
    check(await lab.page.evaluate(changeAByte), "the record changed by a byte");
    await loadAgain(lab);
    check(titleShown(await lab.frame()) && !(await noteShown(lab)) && (await kept(lab)) === null,
          "a record changed by a byte is dropped, and the lab starts afresh");
    await lab.page.evaluate(`keepingWork = false; sessionStorage.setItem("${Key}", '{"format":"rheostat-page/1","lab":')`);
    await loadAgain(lab);
    check(titleShown(await lab.frame()) && (await kept(lab)) === null,
          "a record cut short is dropped, and the lab starts afresh");
    await errorsSoFar(lab, "... with no page error");

    await lab.click(bar.experiment, barY);
    await lab.click(Switch.x, Switch.y);
    await loadAgain(lab, () => lab.page.navigate(siteUrl, { before: countFramesTillRestored }));
    frame = await lab.frame();
    check(needleAt(frame, 78) && (await noteShown(lab)), "the switch closed is kept over a reload");
    const framesBefore = await lab.page.evaluate("window.framesBeforeRestore");
    check(framesBefore === 0, `... restored before Qt's first frame, the title page never shown (${framesBefore} frames)`);
    const button = await lab.page.evaluate(`(() => {
      const box = document.getElementById("start-afresh").getBoundingClientRect();
      return { x: box.x + box.width / 2, y: box.y + box.height / 2, width: box.width, height: box.height };
    })()`);
    check(button.height >= 36 && button.width >= 80, "\"Начать заново\" is a button a finger hits");
    await loadAgain(lab, () => (browser.can.touch ? lab.page.tap(button.x, button.y) : lab.page.click(button.x, button.y)));
    check(titleShown(await lab.frame()) && !(await noteShown(lab)) && (await kept(lab)) === null,
          `"Начать заново" ${browser.can.touch ? "tapped" : "clicked"} starts the lab afresh`);

    await lab.click(bar.experiment, barY);
    await lab.click(Switch.x, Switch.y);
    await lab.click(bar.close, barY);
    const ended = await lab.waitFor("!document.getElementById('ended').hidden");
    check(ended && (await kept(lab)) === null, "\"Закрыть\" ends the work and the tab keeps none of it");
    await loadAgain(lab, () => lab.page.evaluate("document.querySelector('#ended a').click(), true"));
    check(titleShown(await lab.frame()) && !(await noteShown(lab)), "... and the ended page's link starts afresh");
    await errorsSoFar(lab, "the work kept and dropped with no page error");
  }

  return [workSurvivesTheTab];
};
