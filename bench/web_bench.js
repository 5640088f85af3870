// The browser's figures, side by side in one run, in headless Chromium: the size of the program's
// .wasm, raw and with gzip; the load from navigation to the first frame, beside a minimal Qt
// window built for WebAssembly the same way; and the time the page spends on one movement of a
// knob drag. Usage: node web_bench.js BASE_URL BUILD_DIR [RUNS]
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const { Browser } = require("../tests/web/devtools.js");
const { Lab } = require("../tests/web/lab_page.js");

const [baseUrl, buildDir, runsText] = process.argv.slice(2);
const runs = Number(runsText || 11);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) =>
  [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];

function row(name, figure, p10 = "", p90 = "", reference = "") {
  const format = (value) => (typeof value === "number" ? value.toFixed(1) : value);
  console.log(name.padEnd(40) + format(figure).padStart(10) + format(p10).padStart(8) +
              format(p90).padStart(8) + format(reference).padStart(11) +
              (reference ? (figure / reference).toFixed(2).padStart(7) + "x" : ""));
}

// Milliseconds from navigation to the program's word that its window painted its first frame,
// in a fresh tab with the cache off: each load fetches and compiles the .wasm anew.
async function loadToFirstFrame(browser, program) {
  const page = await browser.newPage();
  await page.send("Network.enable");
  await page.send("Network.setCacheDisabled", { cacheDisabled: true });
  await page.navigate(`${baseUrl}/bench-site/${program}/`);
  for (const start = Date.now(); Date.now() - start < 30000;) {
    const said = page.console.find((line) => line.text === "first frame");
    if (said) {
      const origin = await page.evaluate("performance.timeOrigin");
      await page.close();
      return said.time - origin;
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  throw new Error(`${program} drew no first frame`);
}

// The page's time on each pointer movement of a drag across the knob's travel, with the switch
// closed and the graph plotting: from the first listener of the movement to the last, which
// holds the program's whole handler (model, scene, glow, plot), in milliseconds.
async function dragMovements(browser) {
  const lab = await Lab.open(browser, `${baseUrl}/site/`);
  await lab.click(337, 644);
  await lab.click(96, 246);
  await lab.click(679, 336);
  await lab.page.evaluate(`(() => {
    window.movementTimes = [];
    let start = 0;
    addEventListener("pointermove", () => { start = performance.now(); }, true);
    addEventListener("pointermove", () => { movementTimes.push(performance.now() - start); });
  })()`);
  const points = [{ x: 380, y: 405 }];
  for (let sweep = 0; sweep < 4; ++sweep)
    for (let step = 1; step <= 100; ++step) {
      const x = sweep % 2 === 0 ? 380 + 2 * step : 580 - 2 * step;
      points.push({ x, y: 405 });
    }
  await lab.drag(points);
  return lab.page.evaluate("movementTimes");
}

async function main() {
  const wasm = fs.readFileSync(path.join(buildDir, "site", "rheostat.wasm"));
  const gzipped = zlib.gzipSync(wasm, { level: 9 });
  const minimal = fs.readFileSync(path.join(buildDir, "bench-site", "startup_minimal", "startup_minimal.wasm"));
  console.log("".padEnd(40) + "median".padStart(10) + "p10".padStart(8) + "p90".padStart(8) +
              "reference".padStart(11) + "ratio".padStart(8));
  row("rheostat.wasm (MB)", wasm.length / 1e6, "", "", minimal.length / 1e6);
  row("rheostat.wasm with gzip -9 (MB)", gzipped.length / 1e6, "", "",
      zlib.gzipSync(minimal, { level: 9 }).length / 1e6);

  const browser = await Browser.launch();
  try {
    const lab = [], reference = [];
    for (let run = 0; run < runs; ++run) { // interleaved, so that both meet the same machine
      lab.push(await loadToFirstFrame(browser, "startup_lab"));
      reference.push(await loadToFirstFrame(browser, "startup_minimal"));
    }
    row("load to first frame (ms)", median(lab), percentile(lab, 0.1), percentile(lab, 0.9),
        median(reference));
    const movements = await dragMovements(browser);
    row(`drag movement, ${movements.length} (ms)`, median(movements), percentile(movements, 0.1),
        percentile(movements, 0.9));
  } finally {
    await browser.close();
  }
  console.log("references: the same for a minimal Qt window of the same size, built the same way");
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
