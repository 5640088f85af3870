// The lab in real browsers of each engine: Chromium, Firefox and WebKitGTK load the site, and the
// pupil's clicks, drags and keys go to the page as real input events. What the pupil would see is
// read off screenshots of the page and compared with the program's own pictures, rasterised at
// build time. Firefox and WebKitGTK draw in windows: run under an X server (scripts/web.sh).
// Usage: node browser_tests.js BASE_URL PICTURES_DIR PLACES OUT_DIR [ENGINE...], where BASE_URL
// serves build/web and PLACES is the build's table of the controls' places (lab_places.js); the
// engines are chromium, firefox and webkit, all three unless named. Screenshots go to OUT_DIR/ENGINE. RHEOSTAT_WEB_TESTS, where set, names the only tests to run (comma-separated).
// A run fails where a name there names no test, where a test makes no check without saying why it
// does not apply to the engine (skip), and where an engine tests nothing: no test of it ran, or
// every one skipped.
//
// Each engine through its own automation protocol, with node's own modules only: headless
// Chromium through the DevTools protocol over a pipe (devtools.js); Firefox through the WebDriver
// BiDi it serves itself (bidi.js); WebKitGTK's MiniBrowser through W3C WebDriver (webdriver.js).
// One page driver (driver.js) over the three: a tab of a given size and device pixel ratio,
// script, screenshots, mouse and touch gestures, keys, errors. Each test opens its own tab; each
// command fails with its name after 30 s without an answer; the tests poll for what they wait for.
// What each engine can do: Chromium and Firefox any device pixel ratio and touch; WebKitGTK whole
// ratios only, and its WebDriver turns touch into mouse events. A browser zoom is emulated in
// Chromium and Firefox as what it does to a page: the device pixel ratio grows by the zoom and the
// page's CSS size shrinks by it.
//
// The tests here: the lab starts with no page error; the title page at start; each bar button;
// the switch and a drag of the knob to Left 460, the needle at 124 px; the graph ticked, red at
// each point visited; answers typed with a full stop, green, and a wrong one, red; the
// calculator's 2,5 × 4 = showing what typing 10 shows; "Закрыть", the ended page and its link; at
// a ratio of 2, the ammeter's ticks two device pixels wide between white ones; a handler that
// throws (throwing_window.cpp) showing its box and the program going on; a browser without
// WebAssembly. The site's own tests, in Chromium, on a server of their own (site_server.js, which
// sends the .br or .gz as a configured server would, and which a test can stop or hold halfway):
// one visit keeps the lab, its .wasm downloaded once, and with the server stopped the lab opens
// and works; a new build published over the old is kept whole while the old one runs, the next
// visit loads only the new files, and the old cache goes once its pages have closed; a page of
// the old build still running gets its own .wasm, which the server no longer has; the progress
// bar stands at the share of the program unpacked when the server sends it compressed; the
// manifest and its icons, installability, the site at /a/b/ with its worker's scope there; and
// browsers without WebAssembly, a feature of it the code uses, BigInt or WebGL, or too old to read
// the page's script, told so before any of the program is downloaded, and one with WebGL 1 only
// or without WebAssembly's SIMD running the lab.
// The page's own tests are in page_tests.js, the phones' in phone_tests.js, the tab's in tab_tests.js.
"use strict";
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { Lab, loadPicture } = require("./lab_page.js");
const { readPlaces, place, centre, sceneAt, graphAt, knobPlace, knobHold, knobStart, needlePlace,
        tickBoxPoint } = require("./lab_places.js");
const { withTimeout, poll } = require("./driver.js");
const { SiteServer } = require("./site_server.js");

const drivers = { chromium: "./devtools.js", firefox: "./bidi.js", webkit: "./webdriver.js" };
const [baseUrl, picturesDir, placesFile, shotsDir, ...named] = process.argv.slice(2);
readPlaces(placesFile);
const engines = named.length ? named : Object.keys(drivers);
let outDir = shotsDir; // the engine's own folder while its tests run
const siteUrl = `${baseUrl}/site/`;
const picture = (name) => loadPicture(path.join(picturesDir, name + ".pixels"));

// Centres of the bar's buttons.
const bar = Object.fromEntries(Object.entries({ title: "Button4", procedure: "Button1", experiment: "Button2",
                                                calculator: "Button3", close: "Button5" })
  .map(([name, button]) => [name, centre(button).x]));
const barY = centre("Button2").y;
const Green = [0, 128, 0], Red = [255, 0, 0];

// The engine's counts, and the test that runs now: the checks it has made, and why it does not
// apply to this engine where it says so.
const tally = { engine: "", passed: 0, failed: 0, skipped: 0 };
let running = { checks: 0, skipped: null };
function check(condition, what) {
  console.log(`${condition ? "ok" : "not ok"} - ${tally.engine}: ${what}`);
  tally[condition ? "passed" : "failed"] += 1;
  running.checks += 1;
}

// A test that does not apply to the engine says why, and returns.
function skip(why) {
  running.skipped = why;
}

async function titlePageAtStart(browser) {
  const lab = await Lab.open(browser, siteUrl);
  const title = await lab.page.evaluate("document.title");
  check(title.includes("Регулирование силы тока реостатом"), "the page's title is the window's caption");
  const frame = await lab.frame();
  check(frame.showsAt(picture("title/photo"), place("Image2")), "the title page's photograph at start");
  check(frame.showsAt(picture("title/lettering"), place("Image1")), "the title page's lettering at start");
  check(!frame.showsAt(picture("scene/akum"), sceneAt(22, 312)),
        "the experiment page is hidden at start");
  await frame.save(path.join(outDir, "page-title.png"));
}

async function checkNoErrors(lab, what) {
  const errors = await lab.errors();
  check(errors.length === 0, errors.length ? `${what}: ${errors.join("; ")}` : what);
}

// The lab loads with nothing going wrong in the page: no exception, no rejected promise left
// unhandled, no error in the console.
async function cleanStart(browser) {
  const lab = await Lab.open(browser, siteUrl);
  await checkNoErrors(lab, "the lab starts with no page error");
}

async function barButtons(browser) {
  const lab = await Lab.open(browser, siteUrl);
  await lab.click(bar.procedure, barY);
  let frame = await lab.frame();
  check(frame.showsAt(picture("scene/shema"), place("Image3")), "\"Ход работы\" shows the procedure page");
  check(!frame.showsAt(picture("title/photo"), place("Image2")), "... and hides the title page");
  await frame.save(path.join(outDir, "page-procedure.png"));

  await lab.click(bar.experiment, barY);
  frame = await lab.frame();
  check(frame.showsAt(picture("scene/akum"), sceneAt(22, 312)) &&
        frame.showsAt(picture("scene/amp"), sceneAt(224, 10)),
        "\"Эксперимент\" shows the experiment page with its scene");
  check(frame.showsAt(picture("scene/str"), needlePlace(0)), "the needle rests at zero, switch open");
  await frame.save(path.join(outDir, "page-experiment.png"));

  await lab.click(bar.title, barY);
  frame = await lab.frame();
  check(frame.showsAt(picture("title/photo"), place("Image2")), "\"Заставка\" shows the title page again");
}

// The experiment page shown and its switch closed by a click: the frame then.
async function closeSwitch(lab, where = "") {
  await lab.click(bar.experiment, barY);
  await lab.click(centre("Img_vkl").x, centre("Img_vkl").y);
  const frame = await lab.frame();
  check(frame.showsAt(picture("scene/vk1"), sceneAt(30, 180)), "a click closes the switch" + where);
  return frame;
}

// The knob dragged from its start to Left 460: the frame then.
async function dragKnob(lab, where = "") {
  const stops = [380, 400, 420, 440, 460];
  await lab.drag([knobStart(), ...stops].map(knobHold));
  const frame = await lab.frame();
  check(frame.showsAt(picture("scene/linej"), knobPlace(460)), "the knob follows the drag to Left 460" + where);
  return frame;
}

// The switch, a drag of the knob to Left 460, the graph, then the answers checked.
async function experiment(browser) {
  const lab = await Lab.open(browser, siteUrl);
  let frame = await closeSwitch(lab);
  check(frame.showsAt(picture("scene/str"), needlePlace(78)), "the needle goes to 39 mA at the start");

  await lab.click(tickBoxPoint().x, tickBoxPoint().y); // "Отображать график"
  frame = await dragKnob(lab);
  check(frame.showsAt(picture("scene/str"), needlePlace(124)) &&
        !frame.showsAt(picture("scene/str"), needlePlace(126)),
        "the needle stands at 124 px, 62 mA (a tie to even), not 126");
  const visited = [[229, 158], [215, 152], [199, 146], [183, 136], [167, 124], [151, 112]];
  check(visited.every(([x, y]) => frame.isColour(graphAt(x, y), Red)),
        "the plot is red at each point the knob visited");
  await frame.save(path.join(outDir, "page-experiment-worked.png"));

  const [cen, pok, pred, checkButton] = ["Ed_cen", "Ed_pok", "Ed_pred", "Button6"].map(centre);
  await lab.click(cen.x, cen.y);
  await lab.page.type("2.5");
  await lab.click(pok.x, pok.y);
  await lab.page.type("62");
  await lab.click(pred.x, pred.y);
  await lab.page.type("100");
  await lab.click(checkButton.x, checkButton.y); // "Проверить"
  frame = await lab.frame();
  const verdict = place("Lbl_prav");
  check(frame.countColour(verdict, Green) > 20 && frame.countColour(verdict, Red) === 0,
        "answers typed with a full stop give a green verdict");
  await lab.click(pok.x + 20, pok.y);
  await lab.page.type("\b3");
  await lab.click(checkButton.x, checkButton.y);
  frame = await lab.frame();
  check(frame.countColour(verdict, Red) > 20 && frame.countColour(verdict, Green) === 0,
        "a wrong reading gives a red verdict");
  await frame.save(path.join(outDir, "page-experiment-checked.png"));
  await checkNoErrors(lab, "... and no page error on the way");
}

// "Калькулятор" clicked: the frame then, and the calculator's window on it (or null).
async function openCalculator(lab, where = "") {
  const before = await lab.frame();
  await lab.click(bar.calculator, barY);
  const opened = await lab.frame();
  const window = opened.differenceFrom(before);
  check(window && window.width > 150 && window.height > 150,
        "\"Калькулятор\" opens a calculator window" + where);
  return { opened, window };
}

async function calculator(browser) {
  const lab = await Lab.open(browser, siteUrl);
  const { opened, window } = await openCalculator(lab);
  if (!window)
    return;
  await opened.save(path.join(outDir, "page-calculator.png"));
  const shows = async (keys) => {
    await lab.page.type(keys);
    return (await lab.steadyFrame(window)).region(window); // a key presses its button for a moment
  };
  const computed = await shows("2.5*4\n");
  const typed = await shows("\x1b10");
  const other = await shows("\x1b2.5*3\n");
  check(computed.equals(typed) && !computed.equals(other),
        "2,5 × 4 = shows 10, exactly as 10 typed");
  check(!computed.equals(opened.region(window)), "... which is not the 0 it opened with");
}

// "Закрыть", then the ended page's link: the ended page's screenshot.
async function closeAndStartAgain(lab, where = "") {
  await lab.click(bar.close, barY);
  const ended = await lab.waitFor("!document.getElementById('ended').hidden");
  check(ended && (await lab.page.evaluate("document.getElementById('ended').innerText")).includes(
        "Работа завершена"), "\"Закрыть\" ends the program and the page says \"Работа завершена\"" + where);
  const { width, height } = lab.page.viewport;
  const screenshot = await lab.page.screenshot({ x: 0, y: 0, width, height });
  await lab.page.evaluate("document.querySelector('#ended a').click()");
  await lab.waitForStart();
  const frame = await lab.frame();
  check(frame.showsAt(picture("title/photo"), place("Image2")), "its link starts the lab again" + where);
  return screenshot;
}

async function closing(browser) {
  const lab = await Lab.open(browser, siteUrl);
  fs.writeFileSync(path.join(outDir, "page-ended.png"), await closeAndStartAgain(lab));
}

// At a device pixel ratio of 2 the pictures are drawn anew at the screen's resolution: the
// ammeter's long ticks are two device pixels of the tick's own grey between white ones.
async function sharpAtRatio2(browser) {
  const lab = await Lab.open(browser, siteUrl, { ratio: 2 });
  await lab.click(bar.experiment, barY);
  // The pictures at the screen's resolution follow the first frame.
  const ammeter = sceneAt(224, 10);
  const row = 2 * ammeter.y + Math.floor((50 + 0.5) * 2);
  const sharpTicks = (frame) => [24, 74, 124, 174, 224].every((x) => {
    const left = 2 * (ammeter.x + x);
    return frame.isDeviceColour(left, row, [12, 12, 12]) &&
           frame.isDeviceColour(left + 1, row, [12, 12, 12]) &&
           frame.isDeviceColour(left - 1, row, [255, 255, 255]) &&
           frame.isDeviceColour(left + 2, row, [255, 255, 255]);
  });
  const frame = await lab.frameWhere(sharpTicks, 10000);
  const sharp = sharpTicks(frame);
  check(sharp, "at device pixel ratio 2 the ammeter's ticks are drawn at the screen's resolution");
  await frame.save(path.join(outDir, "page-experiment-ratio2.png"));
}

// A window of the program's application object whose button throws.
async function errorsShowABox(browser) {
  const program = await Lab.open(browser, `${baseUrl}/test-site/throwing_window/`);
  const before = await program.frame();
  await program.click(496, 334);
  const box = (await program.frame()).differenceFrom(before);
  check(box && box.width < 600 && box.height < 400, "an error escaping a handler shows a message box");
  await program.page.type("\n"); // its OK
  const after = await program.frame();
  const boxGone = box && after.region(box).equals(before.region(box));
  await program.click(496, 334);
  const again = (await program.frame()).differenceFrom(after);
  check(boxGone && again && again.width < 600 &&
        (await program.page.evaluate("document.getElementById('failed').hidden")),
        "... and the program goes on: the box closes, and the next error shows it again");
}

async function withoutWebAssembly(browser) {
  const page = await browser.newPage();
  await page.navigate(siteUrl, { before: "delete window.WebAssembly;" });
  const text = await page.evaluate(
    "document.getElementById('unsupported').hidden ? '' : document.getElementById('unsupported').innerText");
  check(text.includes("WebAssembly") && text.includes("Windows") && text.includes("Linux"),
        "a browser without WebAssembly gets a sentence naming the desktop downloads");
}

// The site as a teacher publishes it: copied into `folder` under a fresh root, on a server of
// the test's own, which the test can stop, and whose origin no other test shares. After the
// test, the browser forgets the site's worker and caches.
async function withPublishedSite(browser, folder, test) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), "rheostat-site-"));
  const at = path.join(root, folder);
  const server = await SiteServer.start(root);
  const site = {
    url: `${server.url}/${folder}/`,
    server,
    folder: at,
    publish(built) {
      fs.rmSync(at, { recursive: true, force: true });
      fs.cpSync(path.join(shotsDir, built), at, { recursive: true }); // the build folder
    },
    async open() {
      return (site.lab = await Lab.open(browser, site.url));
    },
  };
  try {
    await test(site);
  } finally {
    await site.lab?.page.evaluate(`(async () => {
      for (const registration of await navigator.serviceWorker.getRegistrations())
        await registration.unregister();
      for (const name of await caches.keys())
        await caches.delete(name);
    })()`).catch(() => {});
    await site.lab?.page.close();
    await server.stop();
    fs.rmSync(root, { recursive: true, force: true });
  }
}

const keptForOffline = "navigator.serviceWorker.getRegistration().then((r) => r?.active?.state === 'activated')";

async function reload(lab, url) {
  await lab.page.navigate(url);
  await lab.waitForStart();
}

// One visit, then the server stopped: the lab opens again, and the pupil's whole work goes on.
async function offlineAfterOneVisit(browser) {
  await withPublishedSite(browser, "lab", async (site) => {
    site.publish("site");
    const lab = await site.open();
    check(await lab.waitFor(keptForOffline), "the first visit keeps the lab for use offline");
    const downloads = site.server.requests.filter((file) => file.endsWith(".wasm")).length;
    check(downloads === 1, `... downloading its .wasm once (${downloads} times)`);
    await site.server.stop();
    await reload(lab, site.url);
    check((await lab.frame()).showsAt(picture("title/photo"), place("Image2")),
          "with the server stopped, the lab opens again");
    await closeSwitch(lab, " offline");
    await dragKnob(lab, " offline");
    await openCalculator(lab, " offline");
    await reload(lab, site.url);
    await closeAndStartAgain(lab, " offline");
  });
}

// A second build published over the first: the next visit still runs the old build, whole,
// while the new one is kept whole; once it is, the old build's cache goes, and the visit after
// that runs the new build, with no file of the old. The second build is another program (the
// throwing window), so that a page that paired one build's .js with the other's .wasm would show.
async function updateIsWhole(browser) {
  await withPublishedSite(browser, "lab", async (site) => {
    site.publish("site");
    const lab = await site.open();
    await lab.waitFor(keptForOffline);
    site.publish("test-site/throwing_window");
    await reload(lab, site.url);
    check((await lab.frame()).showsAt(picture("title/photo"), place("Image2")),
          "after a new build is published, the next visit still runs the old one, whole");
    const build = publishedBuild(site);
    check(await lab.waitFor(newBuildActive(build)), "... while the new build is kept, and takes over");
    const kept = await lab.page.evaluate(`caches.open(${JSON.stringify(build)}).then(async (cache) =>
      (await cache.keys()).map((request) => request.url.split("/").pop()))`);
    const files = fs.readdirSync(site.folder).filter((name) => !/\.(br|gz)$|^service-worker/.test(name));
    check(files.every((file) => kept.includes(file)), `... whole: ${kept.join(", ")}`);
    await reload(lab, site.url);
    const program = (names) => names.filter((name) => /\.(js|wasm)$/.test(name) && name !== "service-worker.js");
    const published = program(fs.readdirSync(site.folder)).sort();
    const loaded = program(await lab.page.evaluate(
      "performance.getEntriesByType('resource').map((entry) => entry.name.split('/').pop())")).sort();
    check(loaded.join() === published.join() && !(await lab.frame()).showsAt(picture("title/photo"), place("Image2")),
          `the visit after that runs the new build, its .js and .wasm only (${loaded.join(", ")})`);
    check(await lab.waitFor(onlyBuildKept(build)), "... and the old build's cache goes, no page of it open");
  });
}

// The name of the cache of the build published in the site's folder.
function publishedBuild(site) {
  const worker = fs.readFileSync(path.join(site.folder, "service-worker.js"), "utf8");
  return `lab ${site.url} ${worker.match(/build = "(\w+)"/)[1]}`;
}

// The program's code published in the site's folder.
const publishedCode = (site) => fs.readdirSync(site.folder).find((name) => name.endsWith(".wasm"));

// Whether the build whose cache is `build` is kept and its worker is the site's own.
const newBuildActive = (build) => `navigator.serviceWorker.getRegistration().then(async (r) =>
  !r.installing && !r.waiting && (await caches.keys()).includes(${JSON.stringify(build)}))`;

// Whether `build`'s cache is the only one, asked after a request that the worker sees, as it
// looks again at every request.
const onlyBuildKept = (build) =>
  `fetch("manifest.webmanifest").then(() => caches.keys()).then((names) => names.join() === ${JSON.stringify(build)})`;

// A page of one build, still running when a new build is published and takes over, gets the
// files of its own build, which the server no longer has; once no page of it is open, the old
// build's cache goes.
async function runningPageKeepsItsBuild(browser) {
  await withPublishedSite(browser, "lab", async (site) => {
    site.publish("site");
    const running = await site.open();
    await running.waitFor(keptForOffline);
    const code = publishedCode(site);
    const size = fs.statSync(path.join(site.folder, code)).size;
    site.publish("test-site/throwing_window");
    const build = publishedBuild(site);
    const other = await Lab.open(browser, site.url); // a second tab, which finds the new build
    check(await other.waitFor(newBuildActive(build)),
          "a new build published is kept and takes over while pages of the old one run");
    const fetched = await running.page.evaluate(
      `fetch("${code}").then(async (r) => r.ok ? (await r.arrayBuffer()).byteLength : "status " + r.status)`);
    check(fetched === size, `... and a running page still gets its own build's ${code} (${fetched})`);
    await running.close();
    await other.close();
    const fresh = await site.open();
    check(await fresh.waitFor(onlyBuildKept(build)), "once no page of the old build is open, its cache goes");
  });
}

// The progress bar shows the share of the program that the page has, though the server sends it
// compressed: with half of the compressed .wasm sent, the bar stands at what that half unpacks to.
async function progressOfACompressedProgram(browser) {
  await withPublishedSite(browser, "lab", async (site) => {
    site.publish("site");
    const held = site.server.holdHalfway(".wasm");
    const page = await browser.newPage();
    const unpacked = await countUnpacked(page, ".wasm");
    await page.navigate(site.url);
    const { encoding, sent } = await withTimeout(held.reached, "half of the .wasm sent");
    const size = fs.statSync(path.join(site.folder, publishedCode(site))).size;
    const shown = () => page.evaluate("document.getElementById('progress').value");
    const fits = await poll(async () => unpacked.bytes > 0 && Math.abs((await shown()) - unpacked.bytes / size) < 0.01,
                            { timeout: 10000 });
    const value = await shown();
    check(encoding !== "" && fits && value < 1,
          `with ${sent} bytes of the .wasm sent as ${encoding || "is"}, the bar stands at ${value.toFixed(3)}, ` +
          `the share of the program unpacked (${(unpacked.bytes / size).toFixed(3)})`);
    unpacked.stop();
    held.release();
    site.lab = new Lab(page);
    await site.lab.waitForStart();
  });
}

// The bytes of responses to requests whose URL ends with `suffix` that reached the page
// unpacked, counted from now as they come.
async function countUnpacked(page, suffix) {
  const ids = new Set();
  const counted = { bytes: 0, stop: () => page.browser.listeners.splice(page.browser.listeners.indexOf(listener), 1) };
  const listener = (message) => {
    if (message.sessionId !== page.sessionId)
      return;
    if (message.method === "Network.requestWillBeSent" && message.params.request.url.endsWith(suffix))
      ids.add(message.params.requestId);
    else if (message.method === "Network.dataReceived" && ids.has(message.params.requestId))
      counted.bytes += message.params.dataLength;
  };
  page.browser.listeners.push(listener);
  await page.send("Network.enable");
  return counted;
}

// Browsers that lack what the build needs, each made here by taking that away before the page's
// script runs: the page says so, naming the installers, and asks the server for none of the
// program's code. Where a browser lacks a WebAssembly feature it compiles no module that uses it:
// here, no module of a few bytes holding the feature's prefix byte (bulk memory's 0xfc, SIMD's
// 0xfd), as the page's probes do. The code needs no SIMD, so a browser without it runs the lab. A
// browser too old to read the page's script is told too: the script is published unreadable. One
// with WebGL 1 only runs the lab.
const withoutPrefix = (prefix) => `(() => {
  const uses = (bytes) => {
    const code = ArrayBuffer.isView(bytes) ? new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.byteLength)
                                           : new Uint8Array(bytes);
    return code.length < 100 && code.includes(${prefix});
  };
  const { validate } = WebAssembly;
  WebAssembly.validate = (bytes) => !uses(bytes) && validate(bytes);
})();`;
const withoutContext = (pattern) => `(() => {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    return ${pattern}.test(type) ? null : getContext.call(this, type, ...rest);
  };
})();`;
const lacking = [
  { lacks: "WebAssembly", before: "delete window.WebAssembly;" },
  { lacks: "WebAssembly's bulk memory", before: withoutPrefix(0xfc) },
  { lacks: "BigInt", before: "delete window.BigInt; delete window.BigInt64Array; delete window.BigUint64Array;" },
  { lacks: "WebGL", before: withoutContext("/webgl/") },
  { lacks: "the page script's syntax", unreadable: true },
];

async function oldBrowsersAreToldFirst(browser) {
  for (const { lacks, before, unreadable } of lacking)
    await withPublishedSite(browser, "lab", async (site) => {
      site.publish("site");
      if (unreadable) { // as an engine that predates a part of the script's syntax reads it
        const script = fs.readdirSync(site.folder).find((name) => /^page\..*\.js$/.test(name));
        fs.appendFileSync(path.join(site.folder, script), "\nconst unreadable = ;\n");
      }
      const page = await browser.newPage();
      site.lab = new Lab(page);
      await page.navigate(site.url, { before });
      const told = await site.lab.waitFor("!document.getElementById('unsupported').hidden", 5000);
      const text = told ? await page.evaluate("document.getElementById('unsupported').innerText") : "";
      await site.lab.settle();
      if (lacks === "WebAssembly's bulk memory") {
        const { width, height } = page.viewport;
        fs.writeFileSync(path.join(outDir, "page-unsupported.png"), await page.screenshot({ x: 0, y: 0, width, height }));
      }
      const asked = site.server.requests.filter((file) => /^\/lab\/rheostat\./.test(file));
      check(text.includes("Safari 15") && text.includes("win64-setup.exe") &&
            text.includes(".deb") && asked.length === 0,
            `a browser without ${lacks} is told so, naming the installers, before any download ` +
            `(${told ? "told" : "not told"}; the program's files asked for: ${asked.join(", ") || "none"})`);
    });
  const running = [
    { has: "WebGL 1 only", before: withoutContext("/webgl2/") },
    { has: "no WebAssembly SIMD", before: withoutPrefix(0xfd) },
  ];
  for (const { has, before } of running)
    await withPublishedSite(browser, "lab", async (site) => {
      site.publish("site");
      const page = await browser.newPage();
      site.lab = new Lab(page);
      await page.navigate(site.url, { before });
      await site.lab.waitForStart();
      const downloads = site.server.requests.filter((file) => file.endsWith(".wasm")).length;
      check((await site.lab.frame()).showsAt(picture("title/photo"), place("Image2")) && downloads === 1,
            `a browser with ${has} runs the lab, its .wasm downloaded once (${downloads} times)`);
    });
}

// The web app manifest and the icons it names, and Chromium's word that the lab can be installed.
async function installable(browser) {
  const lab = await Lab.open(browser, siteUrl);
  await lab.waitFor(keptForOffline);
  const { errors, data } = await lab.page.send("Page.getAppManifest");
  const manifest = JSON.parse(data);
  const caption = await lab.page.evaluate("document.title");
  check(errors.length === 0 && manifest.name === caption && manifest.short_name.length <= 12 &&
        manifest.lang === "ru" && manifest.display === "standalone" &&
        manifest.background_color === "#ffffff",
        "the web app manifest is valid: the window's caption, a short name, Russian, its own window, white");
  const icons = await lab.page.evaluate(`Promise.all(${JSON.stringify(manifest.icons)}
    .filter((icon) => icon.type === "image/png").map(async (icon) => {
      const image = await createImageBitmap(await (await fetch(icon.src)).blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return { sizes: icon.sizes, width: image.width, height: image.height,
               frame: [...context.getImageData(1, 1, 1, 1).data] };
    }))`);
  check(icons.map((icon) => icon.sizes).join() === "192x192,512x512" &&
        icons.every((icon) => `${icon.width}x${icon.height}` === icon.sizes &&
                              icon.frame.join() === "232,234,238,255"),
        "... naming the program's icon at 192 and 512 px, drawn at those sizes");
  const { installabilityErrors } = await lab.page.send("Page.getInstallabilityErrors");
  check(installabilityErrors.length === 0,
        `Chromium finds the lab installable (${installabilityErrors.map((error) => error.errorId)})`);
  await lab.page.close();
}

// The site in a folder two levels down works as at the top, offline too, and its worker keeps
// to that folder.
async function atSubPath(browser) {
  await withPublishedSite(browser, "a/b", async (site) => {
    site.publish("site");
    const lab = await site.open();
    await closeSwitch(lab, " at /a/b/");
    await dragKnob(lab, " at /a/b/");
    await lab.waitFor(keptForOffline);
    check(await lab.page.evaluate("navigator.serviceWorker.getRegistration().then((r) => r.scope)") === site.url,
          "the worker of the site at /a/b/ serves that folder");
    await site.server.stop();
    await reload(lab, site.url);
    check((await lab.frame()).showsAt(picture("scene/linej"), knobPlace(460)),
          "the lab at /a/b/ opens again with the server stopped, the work done kept");
  });
}

// A pupil with a screen reader: the page as her screen reader reads it from the top starts with
// its button to the screen reader's mode (Qt holds the keyboard in its canvas from the start, so
// the reader's own cursor finds it, not Tab), and Qt builds no accessible page till it is
// pressed; pressed, Chromium's accessibility tree holds the lab's buttons by their names, and the
// tab remembers the mode across a reload. `?screen-reader` in the address turns it on in a new tab.
async function screenReaderMode(browser) {
  const bar = ["Ход работы", "Эксперимент", "Калькулятор", "Заставка", "Закрыть"];
  const tree = async (lab) => (await lab.page.send("Accessibility.getFullAXTree")).nodes
    .filter((node) => !node.ignored && node.name?.value && node.role?.value !== "RootWebArea");
  const read = async (lab) => {
    const names = (await tree(lab)).map((node) => node.name.value);
    return bar.filter((name) => names.includes(name));
  };
  const readsWholeBar = (lab) => poll(async () => (await read(lab)).length === bar.length, { timeout: 5000 });
  const lab = await Lab.open(browser, siteUrl);
  check((await read(lab)).length === 0, "before the screen reader's mode, Qt builds no accessible page");
  const [first] = await tree(lab);
  check(first?.role.value === "button" && first.name.value === "Включить режим для программы чтения с экрана",
        `the page read from the top starts with its button to the screen reader's mode ` +
        `(${first?.role.value} "${first?.name.value}")`);
  await lab.page.evaluate("document.getElementById('screen-reader').click()"); // as a reader presses it
  check(await readsWholeBar(lab) && await lab.page.evaluate("document.getElementById('screen-reader').hidden"),
        `... pressed, it goes, and the accessible page holds the bar's buttons by their names (${await read(lab)})`);
  await reload(lab, siteUrl);
  check(await readsWholeBar(lab), "... and after a reload the tab keeps the mode");
  const another = await Lab.open(browser, `${siteUrl}?screen-reader`);
  check(await readsWholeBar(another), "?screen-reader in the address turns the mode on in a new tab");
}

const pageTests = require("./page_tests.js")({
  check, skip, picture, siteUrl, baseUrl, shots: () => outDir, Lab, bar, barY,
});
const tests = [cleanStart, titlePageAtStart, barButtons, experiment, calculator, closing, sharpAtRatio2,
               errorsShowABox, withoutWebAssembly, ...pageTests];
// The site's own tests, through Chromium's DevTools.
const siteTests = [offlineAfterOneVisit, updateIsWhole, runningPageKeepsItsBuild, progressOfACompressedProgram,
                   installable, atSubPath, oldBrowsersAreToldFirst, screenReaderMode];

// The names RHEOSTAT_WEB_TESTS gives, where it names any: each names a test.
const testNames = (process.env.RHEOSTAT_WEB_TESTS ?? "").split(",").map((name) => name.trim()).filter(Boolean);
const chosen = testNames.length ? testNames : null;
const unknown = (chosen ?? []).filter((name) => ![...tests, ...siteTests].some((test) => test.name === name));

// One test, with its tab closed after it whatever happened. A test that neither makes a check nor
// says it does not apply has tested nothing, and fails.
async function runTest(test, browser) {
  running = { checks: 0, skipped: null };
  try {
    await withTimeout(test(browser), `${test.name}`, 300000);
  } catch (error) {
    check(false, `${test.name}: ${error.message}`);
  } finally {
    for (const page of [...browser.pages])
      await page.close().catch((error) => check(false, `${test.name}: its tab closes: ${error.message}`));
  }
  if (running.skipped !== null && running.checks === 0) {
    console.log(`skip - ${tally.engine}: ${test.name}: ${running.skipped}`);
    tally.skipped += 1;
  } else if (running.checks === 0) {
    check(false, `${test.name} made no check and did not say why it does not apply`);
  }
}

// Each chosen test of the engine in a fresh tab. An engine that ran no test, or whose every test
// did not apply, has tested nothing, and fails.
async function runTests(engine) {
  const started = Date.now();
  Object.assign(tally, { engine, passed: 0, failed: 0, skipped: 0 });
  outDir = path.join(shotsDir, engine);
  fs.mkdirSync(outDir, { recursive: true });
  const { Browser } = require(drivers[engine]);
  let browser;
  try {
    browser = await Browser.launch();
  } catch (error) {
    check(false, `the browser starts: ${error.message}`);
    return { ...tally, version: "", seconds: (Date.now() - started) / 1000 };
  }
  try {
    for (const test of (engine === "chromium" ? [...tests, ...siteTests] : tests)
      .filter((test) => !chosen || chosen.includes(test.name)))
      await runTest(test, browser);
  } finally {
    await browser.close();
  }
  if (tally.passed + tally.failed === 0)
    check(false, tally.skipped ? `every test chosen skipped ${engine}: nothing was tested`
                               : `no test chosen runs in ${engine}: nothing was tested`);
  return { ...tally, version: browser.version, seconds: (Date.now() - started) / 1000 };
}

async function main() {
  for (const name of unknown)
    console.log(`not ok - RHEOSTAT_WEB_TESTS names no test: ${name}`);
  const results = [];
  for (const engine of engines)
    results.push(await runTests(engine));
  for (const { engine, version, passed, failed, skipped, seconds } of results)
    console.log(`# ${engine} (${version}): ${passed} passed, ${failed} failed, ${skipped} skipped, ` +
                `${seconds.toFixed(0)} s`);
  const failed = unknown.length > 0 || results.some((result) => result.failed > 0);
  console.log(failed ? "some failed" : "all passed");
  process.exit(failed ? 1 : 0);
}

main();
