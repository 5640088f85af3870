// The lab's page: it loads the program, fits the lab to the page and hands the program what Qt
// 6.4 cannot take from the page itself. Its parts follow the contract between the page and the
// program (src/web/page_contract.h), in its order: the seam that steers Qt; the fit, told to the
// program by labScreenChanged(); a finger's touches, by labTouch(); the clipboard; the failure
// and the end, which the program tells the page; then the loading. index.html names the
// program's files in `program` before this script runs.
"use strict";

let qt = null; // the program, once it runs

// ---- The seam ----

// Steering Qt 6.4, the one seam: what Qt reads of the page, answered for the lab as it is shown.
// Qt's screen is the canvas's box, its corner where the lab stands on the page and its size the
// window's, and Qt draws at the device pixel ratio of the fit. Pointer events then reach Qt in
// the window's logical pixels. Everything else of Qt's is left as it is; labQtView() tells what
// Qt made of it, which the page's tests hold against the fit.
function steerQt(canvas) {
  canvas.getBoundingClientRect = function () {
    const shown = Element.prototype.getBoundingClientRect.call(this);
    return new DOMRect(shown.left, shown.top, this.offsetWidth, this.offsetHeight);
  };
  Object.defineProperty(window, "devicePixelRatio",
                        { get: () => (fit ? fit.ratio : pageRatio()), configurable: true });
}

// ---- The fit: labScreenChanged() ----

// The lab fits the page. Its window keeps its layout of 992 × 669 logical pixels and is shown
// whole at the largest scale at which it fits the page with a small margin, never above 1:1: a
// larger lab, for a projector say, comes from the browser's zoom, which the fit follows. Qt draws
// it at the device pixels the scale gives each logical pixel, so that it is drawn, not stretched:
// a whole number of them across, and a height whose fraction Qt and the canvas both cut off.
// Below one device pixel per logical pixel Qt 6.4's widgets draw wrongly (windows cut short,
// pictures clipped): a lab shown smaller than that is drawn at one and scaled down smoothly by
// the browser.
const LabWindow = { width: 992, height: 669, margin: 4 };

function fitLab(pageWidth, pageHeight, devicePixels) {
  const scale = Math.min(1, (pageWidth - 2 * LabWindow.margin) / LabWindow.width,
                         (pageHeight - 2 * LabWindow.margin) / LabWindow.height);
  let width = Math.max(1, Math.floor(LabWindow.width * scale * devicePixels + 1e-9));
  const drawnAsShown = width >= LabWindow.width;
  while (drawnAsShown && (LabWindow.height * width / LabWindow.width) % 1 >= 0.45)
    --width;
  const height = Math.floor(LabWindow.height * width / LabWindow.width);
  return { // in device pixels
    width, height, ratio: drawnAsShown ? (width + 1e-4) / LabWindow.width : 1,
    left: Math.round((pageWidth * devicePixels - width) / 2),
    top: Math.round((pageHeight * devicePixels - height) / 2),
  };
}

// The page's own device pixel ratio; Qt is told the lab's (steerQt).
const pageRatio = Object.getOwnPropertyDescriptor(window, "devicePixelRatio")?.get?.bind(window) ??
                  (() => window.devicePixelRatio);
let fit = null;

function placeLab() {
  const devicePixels = pageRatio();
  fit = fitLab(innerWidth, innerHeight, devicePixels);
  const css = (devicePixelCount) => devicePixelCount / devicePixels + "px";
  Object.assign(document.getElementById("lab").style, {
    width: css(fit.width), height: css(fit.height),
    transform: `translate(${css(fit.left)}, ${css(fit.top)})`,
  });
  Object.assign(document.getElementById("screen").style, {
    transform: `scale(${fit.width / devicePixels / LabWindow.width}, ` +
               `${fit.height / devicePixels / LabWindow.height})`,
    // Drawn as shown, pixel for pixel; drawn larger, scaled down smoothly, every line kept.
    imageRendering: fit.width >= LabWindow.width ? "pixelated" : "auto",
  });
}

// The fit is done again when the page's size or its device pixel ratio changes: a resized
// window, a turned tablet, the browser's zoom. The program then draws the lab at the new ratio.
function followThePage(canvas) {
  const fitAgain = () => {
    const before = JSON.stringify(fit);
    placeLab();
    if (qt && JSON.stringify(fit) !== before) {
      qt.qtResizeContainerElement(canvas);
      qt.labScreenChanged();
    }
  };
  addEventListener("resize", fitAgain);
  const watchRatio = () => matchMedia(`(resolution: ${pageRatio()}dppx)`).addEventListener(
    "change", () => { fitAgain(); watchRatio(); }, { once: true });
  watchRatio();
}

// ---- A finger: labTouch() ----

// A finger on the lab: Qt would place touches in the page's pixels, so they are handed to the
// program in the window's, each with its state. The finger also gives the lab the keyboard.
function passTouches(canvas) {
  const states = { touchstart: "pressed", touchmove: "moved", touchend: "released",
                   touchcancel: "released" };
  const pass = (event) => {
    event.preventDefault(); // no mouse events made up from it, no scrolling, no zoom
    event.stopPropagation(); // nor Qt's own handling
    if (event.type === "touchstart")
      canvas.focus({ preventScroll: true });
    if (!qt)
      return;
    const box = Element.prototype.getBoundingClientRect.call(canvas);
    const point = (touch, state) => ({
      id: touch.identifier, state,
      x: (touch.clientX - box.left) * LabWindow.width / box.width,
      y: (touch.clientY - box.top) * LabWindow.height / box.height,
    });
    const changed = [...event.changedTouches];
    const still = [...event.touches].filter(
      (touch) => !changed.some((other) => other.identifier === touch.identifier));
    qt.labTouch([...still.map((touch) => point(touch, "stationary")),
                 ...changed.map((touch) => point(touch, states[event.type]))],
                event.type === "touchcancel");
  };
  for (const type of Object.keys(states))
    document.getElementById("lab").addEventListener(type, pass, { capture: true, passive: false });
}

// ---- The clipboard: the program asks navigator.clipboard.readText() ----

// WebKit rejects Qt's queries for the clipboard's permissions, which Qt does not wait for: the
// answers are caught here, and copy and paste go on through the page's clipboard events.
function quietPermissionQueries() {
  const permissions = navigator.permissions;
  if (!permissions?.query)
    return;
  const query = permissions.query.bind(permissions);
  permissions.query = (descriptor) => {
    const answer = query(descriptor);
    answer.catch(() => {});
    return answer;
  };
}

// ---- The failure and the end: Module.labFailed(), Module.onExit() ----

let failed = false; // once the work has stopped on an error, the page keeps saying why

function show(part) {
  if (failed)
    return;
  for (const id of ["loading", "lab", "ended", "failed", "unsupported"])
    document.getElementById(id).hidden = id !== part;
}

// The work stopped: the page says so, and why, in place of the lab.
function fail(reason) {
  console.error(reason);
  show("failed");
  failed = true;
  document.getElementById("failure-reason").textContent = String(reason ?? "");
}

// ---- The loading ----

function browserCanRun() {
  if (typeof WebAssembly !== "object")
    return false;
  const canvas = document.createElement("canvas");
  return !!(canvas.getContext("webgl2") || canvas.getContext("webgl"));
}

// The program's code, with the share of it already here shown on the progress bar.
async function fetchProgram(url, progress) {
  const response = await fetch(url);
  if (!response.ok)
    throw new Error(url + ": " + response.status);
  const total = Number(response.headers.get("Content-Length"));
  const reader = response.body.getReader();
  const chunks = [];
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done)
      break;
    chunks.push(value);
    received += value.length;
    if (total)
      progress.value = Math.min(1, received / total);
  }
  const bytes = new Uint8Array(received);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

function loadScript(url) {
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = url;
    script.onload = resolve;
    script.onerror = () => reject(new Error(url));
    document.head.appendChild(script);
  });
}

// The lab offline: a service worker keeps this build once the lab has loaded, from the browser's
// cache. Where a browser has none (a site on plain http from a host other than this computer),
// the lab works online only, and nothing is said.
const offline = navigator.serviceWorker;

function keepForOffline() {
  offline?.register("service-worker.js").catch((error) => console.warn("offline:", error));
}

async function start() {
  if (!browserCanRun()) {
    show("unsupported");
    return;
  }
  show("loading");
  const [code] = await Promise.all([
    fetchProgram(program.code, document.getElementById("progress")),
    loadScript(program.script),
  ]);
  keepForOffline();
  const canvas = document.getElementById("screen");
  placeLab();
  steerQt(canvas);
  followThePage(canvas);
  passTouches(canvas);
  quietPermissionQueries();
  show("lab"); // Qt takes the screen's size from the canvas, so the canvas is laid out first
  qt = await createQtAppInstance({
    qtContainerElements: [canvas],
    qtFontDpi: 96,
    instantiateWasm(imports, ready) {
      WebAssembly.instantiate(code, imports)
        .then((result) => ready(result.instance, result.module), fail);
      return {};
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onExit: () => show("ended"), // a page cannot close its tab: it says the work is over
    onAbort: fail,
    labFailed: fail, // the program could not start: its pictures are damaged, say
    labShownScale: () => fit.width / pageRatio() / LabWindow.width, // CSS px a logical pixel
  });
}

start().catch(fail);
