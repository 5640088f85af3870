// The lab's page: it loads the program, fits the lab to the page and hands the program what Qt
// 6.4 cannot take from the page itself. Its parts follow the contract between the page and the
// program (src/web/page_contract.h), in its order: the seam that steers Qt; the fit and the zoom,
// told to the program by labScreenChanged(); a finger's touches, by labTouch(); the clipboard;
// the pupil's work, kept with the tab by labSavedState() and labRestoreState(); the failure and
// the end, which the program tells the page; then the loading. index.html names the
// program's files in `program` before this script runs.
"use strict";

let qt = null; // the program, once it runs

// ---- The seam ----

// Steering Qt 6.4, the one seam: what Qt reads of the page, answered for the lab as it is shown.
// Qt's screen is the canvas's box, its corner where the lab stands on the page and its size the
// window's, and Qt draws at the device pixel ratio of the fit. Pointer events then reach Qt in
// the window's logical pixels. A zoomed lab may reach past the page's top and left: its corner
// is then told at the page's edge, since Qt 6.4 keeps a window's top at 0 and below, and what Qt
// draws and where it places the pointer are both counted from the screen's corner, wherever it
// is. Everything else of Qt's is left as it is; labQtView() tells what Qt made of it, which the
// page's tests hold against the fit.
function steerQt(canvas) {
  canvas.getBoundingClientRect = function () {
    const shown = Element.prototype.getBoundingClientRect.call(this);
    return new DOMRect(Math.max(0, shown.left), Math.max(0, shown.top),
                       this.offsetWidth, this.offsetHeight);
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
// the browser. A lab zoomed by two fingers (the pinch, below) is the same fit at the zoom's scale,
// moved so that the zoom's focus stays at the page's middle as far as the lab covers the page;
// past 4096 device pixels across the canvas would weigh more than a phone gives a page, so Qt
// draws at that and the browser scales it up.
const LabWindow = { width: 992, height: 669, margin: 4, largestDrawn: 4096 };

function fittedScale(pageWidth, pageHeight) {
  return Math.min(1, (pageWidth - 2 * LabWindow.margin) / LabWindow.width,
                  (pageHeight - 2 * LabWindow.margin) / LabWindow.height);
}

// The widest lab of at most `width` device pixels whose height Qt and the canvas round alike.
function roundedWidth(width) {
  while ((LabWindow.height * width / LabWindow.width) % 1 >= 0.45)
    --width;
  return width;
}

// `zoom`: null for the lab fitted whole, or { scale, focus }: CSS pixels per logical pixel, and
// the logical point wanted at the page's middle.
function fitLab(pageWidth, pageHeight, devicePixels, zoom = null) {
  const scale = zoom ? zoom.scale : fittedScale(pageWidth, pageHeight);
  let width = Math.max(1, Math.floor(LabWindow.width * scale * devicePixels + 1e-9));
  if (width >= LabWindow.width)
    width = roundedWidth(width);
  const drawn = Math.max(LabWindow.width, Math.min(width, roundedWidth(LabWindow.largestDrawn)));
  const height = Math.floor(LabWindow.height * width / LabWindow.width);
  // Centred where the lab is smaller than the page; else the focus in the middle, no edge left bare.
  const place = (page, size, logical, focus) => {
    const room = page * devicePixels - size;
    if (!zoom || room >= 0)
      return Math.round(room / 2);
    return Math.round(Math.min(0, Math.max(room, page * devicePixels / 2 - focus * size / logical)));
  };
  return { // in device pixels
    width, height, drawn, ratio: width >= LabWindow.width ? (drawn + 1e-4) / LabWindow.width : 1,
    left: place(pageWidth, width, LabWindow.width, zoom?.focus.x),
    top: place(pageHeight, height, LabWindow.height, zoom?.focus.y),
  };
}

// The page's own device pixel ratio; Qt is told the lab's (steerQt).
const pageRatio = Object.getOwnPropertyDescriptor(window, "devicePixelRatio")?.get?.bind(window) ??
                  (() => window.devicePixelRatio);
let fit = null; // what Qt draws the lab at
let zoom = null; // the pinch's scale and focus once the fingers are lifted, or null

// The lab as `view` (a fit) places it. Drawn as shown, pixel for pixel; drawn larger, scaled
// down smoothly, every line kept; while a pinch goes on or past the largest canvas, scaled up.
function showLab(view) {
  const devicePixels = pageRatio();
  const css = (devicePixelCount) => devicePixelCount / devicePixels + "px";
  Object.assign(document.getElementById("lab").style, {
    width: css(view.width), height: css(view.height),
    transform: `translate(${css(view.left)}, ${css(view.top)})`,
  });
  Object.assign(document.getElementById("screen").style, {
    transform: `scale(${view.width / devicePixels / LabWindow.width}, ` +
               `${view.height / devicePixels / LabWindow.height})`,
    imageRendering: view.width === fit.drawn ? "pixelated" : "auto",
  });
  showWholeLabButton(view);
  hintToTurn(view);
}

function placeLab() {
  const devicePixels = pageRatio();
  if (zoom && zoom.scale <= fittedScale(innerWidth, innerHeight))
    zoom = null;
  fit = fitLab(innerWidth, innerHeight, devicePixels, zoom);
  if (zoom) // where the lab's edge held it back
    zoom.focus = focusOf(fit, devicePixels);
  showLab(fit);
}

// The logical point at the page's middle in `view`.
function focusOf(view, devicePixels) {
  return { x: (innerWidth * devicePixels / 2 - view.left) * LabWindow.width / view.width,
           y: (innerHeight * devicePixels / 2 - view.top) * LabWindow.height / view.height };
}

// The fit is done again when the page's size or its device pixel ratio changes (a resized
// window, a turned phone or tablet, the browser's zoom) and when a pinch ends. The program then
// draws the lab at the new ratio. A zoomed lab keeps its zoom and the point at the page's middle.
function fitAgain() {
  const before = JSON.stringify(fit);
  placeLab();
  if (qt && JSON.stringify(fit) !== before) {
    qt.qtResizeContainerElement(document.getElementById("screen"));
    qt.labScreenChanged();
  }
}

function followThePage() {
  addEventListener("resize", fitAgain);
  const watchRatio = () => matchMedia(`(resolution: ${pageRatio()}dppx)`).addEventListener(
    "change", () => { fitAgain(); watchRatio(); }, { once: true });
  watchRatio();
}

// A zoomed lab has a button of the page's, over the page's corner, back to the whole lab.
function showWholeLabButton(view) {
  document.getElementById("whole-lab").hidden = view.width === fitLab(
    innerWidth, innerHeight, pageRatio()).width;
}

function showWholeLab() {
  zoom = null;
  fitAgain();
}

// A phone held upright shows the whole lab too small to work: the page says, above the lab,
// that turned it is larger. Zoomed, the lab is worked as it is, and the page says nothing.
function hintToTurn(view) {
  const hint = document.getElementById("turn-hint");
  hint.hidden = zoom !== null || view !== fit || innerHeight <= innerWidth ||
                fittedScale(innerWidth, innerHeight) >= 0.5;
  hint.style.height = view.top / pageRatio() + "px";
}

// ---- Fingers: labTouch(), labOnFrame(), and the page's own pinch ----

// One finger on the lab works the lab: Qt would place touches in the page's pixels, so they are
// handed to the program in the window's, each with its state, with the reach of a fingertip
// around the lab's controls; and the finger gives the lab the keyboard. A finger that comes down
// on the frame Qt draws around a window (the calculator's title bar, its ×) works the frame as
// the mouse does (frameAsMouse). Two fingers anywhere on the page zoom the lab about the point
// between them and move it with them; the program is told only once they are lifted, when the
// lab is fitted at the zoom, and draws it sharp. A finger's press waits a moment for a second
// finger, so that the start of a pinch presses nothing in the lab; a touch cancelled within that
// moment hands nothing on; a second finger that comes later takes the first one's touch back
// from the program.
const Pinch = { wait: 100, largest: 2, snapToOneToOne: 0.04 };
const fingertip = 22; // CSS pixels from a control where a finger still works it

function followFingers(canvas) {
  const states = { touchstart: "pressed", touchmove: "moved", touchend: "released",
                   touchcancel: "released" };
  // "lab", "frame", "pinch", or "lifting" once a pinch is over, till every finger is up
  let fingers = null;
  let held = null; // { press, timer }: the first finger's press, not yet handed on
  let pinch = null;
  const frame = frameAsMouse(canvas);

  // The event's touches for labTouch().
  const onLab = (event) => {
    const box = Element.prototype.getBoundingClientRect.call(canvas);
    const point = (touch, state) => ({
      id: touch.identifier, state,
      x: (touch.clientX - box.left) * LabWindow.width / box.width,
      y: (touch.clientY - box.top) * LabWindow.height / box.height,
    });
    const changed = [...event.changedTouches];
    const still = [...event.touches].filter(
      (touch) => !changed.some((other) => other.identifier === touch.identifier));
    return { points: [...still.map((touch) => point(touch, "stationary")),
                      ...changed.map((touch) => point(touch, states[event.type]))],
             reach: fingertip * LabWindow.width / box.width };
  };
  const onFrame = (event) => {
    const [{ x, y }] = onLab(event).points;
    return !!qt?.labOnFrame(x, y);
  };
  const handOn = ({ points, reach }, cancelled = false) => qt?.labTouch(points, cancelled, reach);
  const hold = (press) => {
    canvas.focus({ preventScroll: true });
    held = { press, timer: setTimeout(handOnHeld, Pinch.wait) };
  };
  const handOnHeld = () => {
    if (!held)
      return;
    clearTimeout(held.timer);
    const { press } = held;
    held = null;
    press();
  };
  // The first finger's touch taken back: its press, if still held, is never handed on.
  const takeBack = () => {
    if (held)
      clearTimeout(held.timer);
    else if (fingers === "lab")
      handOn({ points: [], reach: 0 }, true);
    else
      frame.cancel();
    held = null;
  };

  const onTouch = (event) => {
    const count = event.touches.length;
    if (!fingers && event.type === "touchstart") {
      if (count >= 2)
        fingers = "pinch";
      else if (document.getElementById("lab").contains(event.target))
        fingers = onFrame(event) ? "frame" : "lab";
      else
        return; // the page's own button, or the page around the lab
    }
    if (!fingers)
      return;
    if (event.cancelable) // a touchcancel is not
      event.preventDefault(); // no mouse events made up from it, no scrolling, no zoom of the page
    event.stopPropagation(); // nor Qt's own handling
    if ((fingers === "lab" || fingers === "frame") && count >= 2) {
      takeBack();
      fingers = "pinch";
    }
    if (fingers === "lab") {
      if (event.type === "touchstart") {
        const press = onLab(event);
        hold(() => handOn(press));
      } else if (event.type === "touchcancel" && held) {
        takeBack();
      } else {
        handOnHeld();
        handOn(onLab(event), event.type === "touchcancel");
      }
    } else if (fingers === "frame" && event.type === "touchstart") {
      const { clientX, clientY } = event.changedTouches[0];
      hold(() => frame.press({ clientX, clientY }));
    } else if (fingers === "pinch") {
      if (count >= 2) {
        pinch ??= pinchFrom(event.touches[0], event.touches[1], canvas);
        pinch.follow(event.touches);
      } else {
        if (pinch?.moved)
          zoom = pinch.settled();
        pinch = null;
        fitAgain();
        fingers = "lifting";
      }
    }
    if (count === 0)
      fingers = null;
  };
  // A finger on a frame is followed by its pointer's events, while the browser still has it down.
  const onPointer = (event) => {
    if (event.pointerType !== "touch" || !frame.follows(event) || fingers !== "frame")
      return;
    if (event.type === "pointercancel") {
      takeBack();
    } else {
      handOnHeld();
      frame.follow(event);
    }
  };
  for (const type of Object.keys(states))
    document.addEventListener(type, onTouch, { capture: true, passive: false });
  for (const type of ["pointerdown", "pointermove", "pointerup", "pointercancel"])
    document.addEventListener(type, onPointer, { capture: true });
}

// Qt 6.4 works the frame it draws around a window (a drag on the title bar moves the window, a
// click on its × closes it) for the mouse only, from the mouse's pointer events on the canvas.
// A finger on a frame is handed to Qt as those, the left button pressed, moved and let go where
// the finger is, under the finger's own pointer id: Qt captures the pointer and lets it go, and a
// browser refuses both for a pointer that is no longer down, so each event is handed on within
// the finger's own pointer events (or its held press's timer, the finger still down). A finger
// taken back lets go far off the lab, where no window is: a window dragged stays where it was
// taken, and a × it came down on is not pressed.
function frameAsMouse(canvas) {
  let pointerId = null; // the first finger's pointer
  const hand = (type, { clientX, clientY }) => canvas.dispatchEvent(new PointerEvent(type, {
    pointerId, pointerType: "mouse", isPrimary: true, clientX, clientY, bubbles: true,
    cancelable: true, button: type === "pointermove" ? -1 : 0, buttons: type === "pointerup" ? 0 : 1,
  }));
  return {
    // Whether `event` is the first finger's, noting the pointer as it comes down.
    follows(event) {
      if (event.type === "pointerdown" && event.isPrimary)
        pointerId = event.pointerId;
      return event.type !== "pointerdown" && event.pointerId === pointerId;
    },
    press: (at) => hand("pointerdown", at),
    follow: (event) => hand(event.type, event),
    cancel: () => hand("pointerup", { clientX: -1e6, clientY: -1e6 }),
  };
}

// A pinch that began with fingers `a` and `b` on the page: the logical point between them stays
// between them, at the scale their spread gives, from the fitted scale to 2:1.
function pinchFrom(a, b, canvas) {
  const box = Element.prototype.getBoundingClientRect.call(canvas);
  const spread = (one, other) => Math.hypot(one.clientX - other.clientX, one.clientY - other.clientY);
  const middle = (one, other) => ({ x: (one.clientX + other.clientX) / 2,
                                    y: (one.clientY + other.clientY) / 2 });
  const from = { spread: spread(a, b), scale: box.width / LabWindow.width };
  const held = middle(a, b);
  const under = { x: (held.x - box.left) / from.scale, y: (held.y - box.top) / from.scale };
  let now = null;
  return {
    get moved() {
      return now !== null;
    },
    follow(touches) {
      const [one, other] = [a, b].map((start) => [...touches].find((t) => t.identifier === start.identifier));
      if (!one || !other)
        return;
      const fitted = fittedScale(innerWidth, innerHeight);
      const scale = Math.min(Pinch.largest, Math.max(fitted, from.scale * spread(one, other) / from.spread));
      const at = middle(one, other);
      now = { scale, focus: { x: under.x + (innerWidth / 2 - at.x) / scale,
                              y: under.y + (innerHeight / 2 - at.y) / scale } };
      showLab(fitLab(innerWidth, innerHeight, pageRatio(), now));
    },
    // The zoom the pinch leaves: near 1:1 it is 1:1, where the lab is drawn pixel for pixel.
    settled() {
      const scale = Math.abs(now.scale - 1) < Pinch.snapToOneToOne ? 1 : now.scale;
      return scale > fittedScale(innerWidth, innerHeight) ? { ...now, scale } : null;
    },
  };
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

// ---- The pupil's work: saved with the tab, labSavedState() and labRestoreState() ----

// A phone's browser discards a tab in the background and loads it anew when the pupil comes back;
// a reload or an update of the site loads it anew too. So the lab's state, with the page's zoom,
// is kept in the tab's sessionStorage each time the page is hidden or left, and the same tab
// loading the lab again brings it back, the lab as the pupil left it; a new tab starts afresh, as
// the desktop program does at each start. A record that is damaged or of another format is
// dropped, and the lab starts afresh. After a restore the page says so for a while, with a button
// that starts the work afresh; "Закрыть" ends the work, and the ended page's link starts afresh.
const SavedWork = { key: "rheostat-lab", format: "rheostat-page/1", noteShown: 12000 };
let keepingWork = true; // till the work ends or is started afresh

function validZoom(saved) {
  const within = (value, high) => Number.isFinite(value) && value >= 0 && value <= high;
  return saved === null || (typeof saved === "object" && within(saved.scale, Pinch.largest) &&
                            saved.scale > 0 && within(saved.focus?.x, LabWindow.width) &&
                            within(saved.focus?.y, LabWindow.height));
}

// The record this tab keeps, or null; a record that is not one is dropped.
function savedWork() {
  let record = null;
  try {
    record = JSON.parse(sessionStorage.getItem(SavedWork.key));
  } catch {
    record = null;
  }
  if (record?.format === SavedWork.format && typeof record.lab === "string" && validZoom(record.zoom))
    return { lab: record.lab, zoom: record.zoom && { scale: record.zoom.scale,
                                                     focus: { x: record.zoom.focus.x, y: record.zoom.focus.y } } };
  forgetWork();
  return null;
}

function forgetWork() {
  try {
    sessionStorage.removeItem(SavedWork.key);
  } catch (error) {
    console.warn("the work is not kept:", error);
  }
}

function saveWork() {
  if (!qt || !keepingWork || failed)
    return;
  const lab = qt.labSavedState();
  try {
    if (lab)
      sessionStorage.setItem(SavedWork.key, JSON.stringify({ format: SavedWork.format, lab, zoom }));
  } catch (error) { // no room, or storage refused to the page
    console.warn("the work is not kept:", error);
  }
}

function keepWorkWithTheTab() {
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden")
      saveWork();
  });
  addEventListener("pagehide", saveWork);
  document.getElementById("start-afresh").addEventListener("click", startAfresh);
}

// The program running with the saved zoom (the page fitted the lab at it before the program
// started) is brought to the saved state; a state the program refuses is dropped, zoom and all.
function restoreWork(saved) {
  if (!saved)
    return;
  if (qt.labRestoreState(saved.lab)) {
    sayWorkRestored();
    return;
  }
  forgetWork();
  if (zoom) {
    zoom = null;
    fitAgain();
  }
}

function sayWorkRestored() {
  const note = document.getElementById("restored");
  note.hidden = false;
  setTimeout(() => {
    note.classList.add("leaving");
    note.addEventListener("transitionend", () => { note.hidden = true; }, { once: true });
  }, SavedWork.noteShown);
}

function endWork() {
  keepingWork = false;
  forgetWork();
}

function startAfresh() {
  endWork();
  location.reload();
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

// ---- The screen reader's mode ----

// Qt builds the page a screen reader reads only once it is asked to. The page begins with a
// button, read out but not seen, that asks for it, which a screen reader reading from the top
// meets first (Qt holds the keyboard in its canvas, so Tab never reaches it); `?screen-reader` in
// the address asks too, and the tab remembers the choice. A pupil who asks before the program
// runs has it as the program starts.
const ScreenReader = { key: "lab-screen-reader", parameter: "screen-reader" };
let screenReaderAsked = false; // by the button, in this load

function screenReaderWanted() {
  if (screenReaderAsked)
    return true;
  try {
    if (sessionStorage.getItem(ScreenReader.key) === "on")
      return true;
  } catch {
    // a tab without storage asks again at each load
  }
  return new URLSearchParams(location.search).has(ScreenReader.parameter);
}

function askForScreenReader() {
  screenReaderAsked = true;
  try {
    sessionStorage.setItem(ScreenReader.key, "on");
  } catch {
    // a tab without storage has it for this load only
  }
  turnScreenReaderOn();
}

function turnScreenReaderOn() {
  if (qt && qtAccessibilityTurnedOn(document.getElementById("screen")))
    document.getElementById("screen-reader").hidden = true;
}

// Qt 6.8 turns its accessible page on by a click on a visually hidden button of its own ("Enable
// Screen Reader") in each window's part of the lab's screen, inside the screen's open shadow
// root. The one place the page reads Qt's own part of it; the site's test of the screen reader's
// mode fails if Qt changes it. Whether there was a button to click.
function qtAccessibilityTurnedOn(screen) {
  const buttons = screen.querySelector("#qt-shadow-container")?.shadowRoot
    ?.querySelectorAll("button.hidden-visually-read-by-screen-reader") ?? [];
  buttons.forEach((button) => button.click());
  return buttons.length > 0;
}

// ---- The loading ----

// What the build needs of the browser, asked before any of the program is downloaded. Its code
// uses the WebAssembly features beyond the first version that wasmFeatures names (binaryen's
// names, which the build reads: it fails where the code needs one more, or one fewer), each
// tried on a module of a few bytes that uses it. Its JavaScript hands 64-bit integers to and from
// the code as BigInt and views the memory through a BigInt64Array; Qt draws through WebGL, 1 or 2.
// Its exceptions are JavaScript's own, which every browser with WebAssembly has.
const wasmModule = (...sections) => new Uint8Array([0x00, 0x61, 0x73, 0x6d, 1, 0, 0, 0, ...sections.flat()]);
const wasmFeatures = {
  "sign-ext": wasmModule([1, 6, 1, 0x60, 1, 0x7f, 1, 0x7f], [3, 2, 1, 0], // f(x) = i32.extend8_s x
                         [10, 7, 1, 5, 0, 0x20, 0, 0xc0, 0x0b]),
  "bulk-memory": wasmModule([1, 4, 1, 0x60, 0, 0], [3, 2, 1, 0], [5, 3, 1, 0, 0], // a memory.fill
                            [10, 13, 1, 11, 0, 0x41, 0, 0x41, 0, 0x41, 0, 0xfc, 0x0b, 0, 0x0b]),
};
const bigIntModule = wasmModule([1, 5, 1, 0x60, 0, 1, 0x7e], [3, 2, 1, 0], [7, 5, 1, 1, 0x66, 0, 0], // f() returns
                                [10, 6, 1, 4, 0, 0x42, 0, 0x0b]); // i64.const 0

function browserCanRun() {
  if (typeof WebAssembly !== "object" || typeof BigInt64Array !== "function")
    return false;
  try {
    if (!Object.values(wasmFeatures).every((module) => WebAssembly.validate(module)))
      return false;
    const { exports } = new WebAssembly.Instance(new WebAssembly.Module(bigIntModule));
    if (typeof exports.f() !== "bigint")
      return false;
  } catch (error) {
    return false; // a browser that knows WebAssembly without BigInt throws a TypeError here
  }
  const canvas = document.createElement("canvas");
  return !!(canvas.getContext("webgl2") || canvas.getContext("webgl"));
}

// The program's code, with the share of it already here shown on the progress bar.
async function fetchProgram(url, progress) {
  const response = await fetch(url);
  if (!response.ok)
    throw new Error(url + ": " + response.status);
  const reader = response.body.getReader();
  const chunks = [];
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done)
      break;
    chunks.push(value);
    received += value.length;
    progress.value = Math.min(1, received / program.codeSize);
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
  document.getElementById("screen-reader").addEventListener("click", askForScreenReader);
  const [code] = await Promise.all([
    fetchProgram(program.code, document.getElementById("progress")),
    loadScript(program.loader),
    loadScript(program.script),
  ]);
  keepForOffline();
  const canvas = document.getElementById("screen");
  const saved = savedWork();
  zoom = saved?.zoom ?? null;
  placeLab();
  steerQt(canvas);
  followThePage();
  followFingers(canvas);
  document.getElementById("whole-lab").addEventListener("click", showWholeLab);
  quietPermissionQueries();
  keepWorkWithTheTab();
  show("lab"); // Qt takes the screen's size from the canvas, so the canvas is laid out first
  // qtLoad() settles without the instance once the program's main() has handed the event loop
  // to the browser: the instance is taken as the program's script makes it.
  await qtLoad({
    qt: {
      entryFunction: async (config) => (qt = await window[program.entry](config)),
      containerElements: [canvas],
      fontDpi: 96,
      module: WebAssembly.compile(code),
      onExit: ({ crashed, text }) => {
        if (crashed) {
          fail(text);
          return;
        }
        endWork(); // a page cannot close its tab: it says the work is over
        show("ended");
      },
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    labFailed: fail, // the program could not start: its pictures are damaged, say
    labShownScale: () => fit.width / pageRatio() / LabWindow.width, // CSS px a logical pixel
  });
  restoreWork(saved); // before the program's first frame
  if (screenReaderWanted())
    turnScreenReaderOn();
}

start().catch(fail);
