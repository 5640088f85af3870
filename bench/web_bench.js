// The browser's figures, side by side in one run, in headless Chromium:
//  - the program's .wasm, raw, with gzip -9 and with brotli, before and after each saving made on
//    the program's side, one by one, with -Oz in place of -Os, and with Qt at its own level;
//  - whether the lab's pixels stay as they were before the savings;
//  - the load to the first frame on a slow machine (the CPU throttled 4x): a first visit over a
//    10 Mbit/s line with 40 ms latency, and a second visit from the cache the service worker
//    keeps; beside a minimal Qt window built the same way;
//  - the page's time on one movement of a knob drag, at 4x throttle, at each optimisation level,
//    the program's and Qt's.
//  - on a phone held sideways (844 × 390 at a device pixel ratio of 3), at 4x throttle, the time
//    from the end of a pinch to 1:1 to the program's first frame drawn sharp at the new ratio (the
//    first pinch, whose pictures are drawn at that ratio for the first time, and the ones after
//    it, each after "Показать целиком"), and what the canvas then weighs.
// Usage: node web_bench.js BUILD_DIR VARIANTS_DIR [RUNS], where BUILD_DIR is build/web and
// VARIANTS_DIR holds the other builds that scripts/web.sh bench makes.
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const { Browser } = require("../tests/web/devtools.js");
const { Lab } = require("../tests/web/lab_page.js");
const { readPlaces, centre, knobHold, knobStart, tickBoxPoint } = require("../tests/web/lab_places.js");
const { SiteServer } = require("../tests/web/site_server.js");

const [buildDir, variantsDir, runsText] = process.argv.slice(2);
readPlaces(path.join(buildDir, "src", "control_places.json"));
const runs = Number(runsText || 5);
const slowCpu = 4;
const slowLine = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 };

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) =>
  [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];
const columns = (cells, widths) =>
  console.log(cells.map((cell, i) => String(cell).padStart(widths[i])).join("").trimEnd());

// The .wasm of a site.
function wasmOf(folder) {
  const name = fs.readdirSync(folder).find((file) => file.endsWith(".wasm"));
  if (!name)
    throw new Error(`no .wasm in ${folder}`);
  return path.join(folder, name);
}

// Megabytes raw, with gzip -9 and with brotli at its best; a site's own .gz and .br where they are.
function sizes(file) {
  const raw = fs.readFileSync(file);
  const compressed = (suffix, compress) =>
    fs.existsSync(file + suffix) ? fs.statSync(file + suffix).size : compress(raw).length;
  return [raw.length, compressed(".gz", (data) => zlib.gzipSync(data, { level: 9 })),
          compressed(".br", (data) => zlib.brotliCompressSync(data, {
            params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } }))]
    .map((bytes) => (bytes / 1e6).toFixed(2));
}

// The builds, in the order the savings come.
const builds = {
  before: path.join(variantsDir, "before", "site"), // -O2, the whole fonts
  subset: path.join(variantsDir, "O2", "site"), // + the fonts subset
  os: path.join(buildDir, "src", "rheostat.wasm"), // + -Os, compiled and linked: the link's output
  site: path.join(buildDir, "site"), // + wasm-opt -Oz: the site as published
  oz: path.join(variantsDir, "Oz", "src", "rheostat.wasm"), // -Oz in place of -Os
  ozSite: path.join(variantsDir, "Oz", "site"), // -Oz and wasm-opt -Oz
};

function sizeTable() {
  const widths = [44, 9, 9, 9];
  columns(["rheostat.wasm (MB)", "raw", "gzip -9", "brotli"], widths);
  const rows = [
    ["before: -O2, the whole fonts", builds.before],
    ["+ the fonts subset", builds.subset],
    ["+ -Os (compiled and linked)", builds.os],
    ["+ wasm-opt -Oz: the site", builds.site],
    ["-Oz in place of -Os", builds.oz],
    ["-Oz, + wasm-opt -Oz", builds.ozSite],
    ["minimal window, the same way", path.join(buildDir, "bench-site", "startup_minimal")],
  ];
  for (const [name, where] of rows)
    columns([name, ...sizes(where.endsWith(".wasm") ? where : wasmOf(where))], widths);
  const script = fs.readdirSync(builds.site).find((file) => /^rheostat\..*\.js$/.test(file));
  columns(["rheostat.js of the site", ...sizes(path.join(builds.site, script))], widths);
}

// A site on a server of its own: a new origin, so that nothing of it is in any cache yet.
async function withSite(browser, folder, use) {
  const server = await SiteServer.start(folder);
  try {
    return await use(`${server.url}/`);
  } finally {
    await server.stop();
    const page = await browser.newPage(); // Chromium clears an origin's storage for a tab only
    await page.send("Storage.clearDataForOrigin", { origin: server.url, storageTypes: "all" });
    await page.close();
  }
}

async function until(page, condition, timeout = 60000) {
  for (const start = Date.now(); Date.now() - start < timeout;) {
    if (await page.evaluate(condition).catch(() => false))
      return;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`timed out: ${condition}`);
}

// Milliseconds from navigation to the program's word that its window painted its first frame.
async function toFirstFrame(page, url) {
  const before = page.console.length;
  await page.navigate(url);
  for (const start = Date.now(); Date.now() - start < 120000;) {
    const said = page.console.slice(before).find((line) => line.text === "first frame");
    if (said)
      return said.time - (await page.evaluate("performance.timeOrigin"));
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  throw new Error(`${url} drew no first frame`);
}

// A first visit over the slow line, then a second one from the service worker's cache.
async function twoVisits(browser, program) {
  return withSite(browser, path.join(buildDir, "bench-site", program), async (url) => {
    const page = await browser.newPage();
    await page.send("Network.enable");
    await page.send("Network.emulateNetworkConditions", slowLine);
    await page.send("Emulation.setCPUThrottlingRate", { rate: slowCpu });
    const first = await toFirstFrame(page, url);
    await until(page, "navigator.serviceWorker.getRegistration().then((r) => r?.active?.state === 'activated')");
    const second = await toFirstFrame(page, url);
    if (!(await page.evaluate("!!navigator.serviceWorker.controller")))
      throw new Error(`the second visit of ${program} was not served by its worker`);
    await page.close();
    return { first, second };
  });
}

// The page's time on each pointer movement of a drag across the knob's travel, with the switch
// closed and the graph plotting, at 4x throttle: from the first listener of the movement to the
// last, which holds the program's whole handler (model, scene, glow, plot), in milliseconds.
async function dragMovements(browser, site) {
  return withSite(browser, site, async (url) => {
    const lab = await Lab.open(browser, url);
    for (const { x, y } of [centre("Button2"), centre("Img_vkl"), tickBoxPoint()])
      await lab.click(x, y);
    await lab.page.send("Emulation.setCPUThrottlingRate", { rate: slowCpu });
    await lab.page.evaluate(`(() => {
      window.movementTimes = [];
      let start = 0;
      addEventListener("pointermove", () => { start = performance.now(); }, true);
      addEventListener("pointermove", () => { movementTimes.push(performance.now() - start); });
    })()`);
    const held = knobHold(knobStart());
    const points = [held];
    for (let sweep = 0; sweep < 4; ++sweep)
      for (let step = 1; step <= 100; ++step)
        points.push({ x: held.x + (sweep % 2 === 0 ? 2 * step : 200 - 2 * step), y: held.y });
    await lab.drag(points);
    const times = await lab.page.evaluate("movementTimes");
    await lab.page.close();
    return times;
  });
}

// Milliseconds from the lift of the fingers that pinched the lab to 1:1 to the program's upload
// of its window drawn anew across the canvas's new width (the frame is drawn in the same task),
// at 4x throttle on a phone's page, `runs` times; and the canvas's size then.
async function pinchToSharp(browser, site, runs) {
  return withSite(browser, site, async (url) => {
    const lab = await Lab.open(browser, url, { width: 844, height: 390, ratio: 3, phone: true });
    await lab.tap(centre("Button2").x, centre("Button2").y);
    await lab.page.evaluate(`(() => {
      addEventListener("touchend", () => { window.liftedAt = performance.now(); }, true);
      for (const context of [WebGLRenderingContext, WebGL2RenderingContext]) {
        const upload = context.prototype.texSubImage2D;
        context.prototype.texSubImage2D = function (...args) {
          if (args[4] === this.canvas.width && this.canvas.width !== window.widthBefore &&
              window.sharpAt === null)
            window.sharpAt = performance.now();
          return upload.apply(this, args);
        };
      }
    })()`);
    await lab.page.send("Emulation.setCPUThrottlingRate", { rate: slowCpu });
    const times = [];
    let canvas;
    for (let run = 0; run < runs; ++run) {
      await lab.page.evaluate("window.sharpAt = null; window.widthBefore = document.getElementById('screen').width");
      await lab.pinchAbout({ x: 365, y: 94 }, 1);
      await until(lab.page, "window.sharpAt !== null");
      times.push(await lab.page.evaluate("sharpAt - liftedAt"));
      canvas = await lab.page.evaluate("[document.getElementById('screen').width, document.getElementById('screen').height]");
      await lab.page.evaluate("window.sharpAt = null; window.widthBefore = document.getElementById('screen').width; " +
                              "document.getElementById('whole-lab').click()");
      await until(lab.page, "window.sharpAt !== null");
      await lab.locate();
    }
    await lab.page.close();
    return { times, canvas };
  });
}

// The title page, the procedure and the experiment page with its switch closed, as pixels.
async function screens(browser, site) {
  return withSite(browser, site, async (url) => {
    const lab = await Lab.open(browser, url);
    const pixels = [];
    for (const { x, y } of ["Button4", "Button1", "Button2", "Img_vkl"].map(centre)) {
      await lab.click(x, y);
      pixels.push((await lab.frame()).image.pixels);
    }
    await lab.page.close();
    return Buffer.concat(pixels);
  });
}

async function main() {
  sizeTable();
  const browser = await Browser.launch();
  try {
    console.log();
    const before = await screens(browser, builds.before);
    for (const [name, site] of [["the fonts subset", builds.subset], ["the site", builds.site],
                                ["-Oz, + wasm-opt -Oz", builds.ozSite]])
      console.log(`pixels of ${name}: ${before.equals(await screens(browser, site)) ? "the same" : "DIFFERENT"} as before`);

    console.log();
    const widths = [44, 9, 8, 8, 11, 8];
    columns(["at 4x CPU throttle", "median", "p10", "p90", "reference", "ratio"], widths);
    const row = (name, values, reference) => columns([name, ...[median(values), percentile(values, 0.1),
      percentile(values, 0.9)].map((value) => value.toFixed(1)),
      reference ? median(reference).toFixed(1) : "",
      reference ? (median(values) / median(reference)).toFixed(2) + "x" : ""], widths);
    const lab = { first: [], second: [] }, minimal = { first: [], second: [] };
    for (let run = 0; run < runs; ++run) { // interleaved, so that both meet the same machine
      for (const [program, into] of [["startup_lab", lab], ["startup_minimal", minimal]]) {
        const { first, second } = await twoVisits(browser, program);
        into.first.push(first);
        into.second.push(second);
      }
    }
    row("first visit, 10 Mbit/s 40 ms, to frame (ms)", lab.first, minimal.first);
    row("second visit, from the cache (ms)", lab.second, minimal.second);
    for (const [name, site] of [["-O2", builds.subset], ["-Os + wasm-opt (the site)", builds.site],
                                ["-Oz + wasm-opt", builds.ozSite]]) {
      const movements = await dragMovements(browser, site);
      row(`drag movement ${name}, ${movements.length} (ms)`, movements);
    }
    const { times, canvas } = await pinchToSharp(browser, builds.site, 2 * runs);
    row("phone: the first pinch to 1:1, to a sharp frame (ms)", times.slice(0, 1));
    row(`phone: the pinches after it (${times.length - 1}) (ms)`, times.slice(1));
    console.log(`the canvas at 1:1 on that phone: ${canvas.join(" × ")}, ` +
                `${(canvas[0] * canvas[1] * 4 / 1e6).toFixed(1)} MB a copy (drawing buffer, Qt's image, its texture)`);
  } finally {
    await browser.close();
  }
  console.log(`references: a minimal Qt window of the same size, built the same way; ${runs} runs`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
