// Random pupils in the browser: a seeded stream of mouse and keyboard events on the lab in
// headless Chromium, made and sent inside the page, as DOM events on the lab's canvas, so that a
// million of them take minutes rather than a DevTools round trip each. Every CHECK_EVERY events
// what the pupil sees is read off a screenshot and held against the circuit: no page error, the
// lab running, the experiment page with the knob on its travel, the needle at rest with the switch
// open and, closed, the same for the same knob and never less for a knob further right; the plot
// red on its own background only; a verdict in one colour. Then the pupil works the lab: closes
// the switch, wipes the plot and ticks it anew, moves the knob, and the plot's new line spans the
// needle's two readings; the needle's reading typed with 2,5 and 100 is "Правильно". The memory
// of the program (its WebAssembly memory) and the page's JavaScript heap, after a collection, are
// sampled at each check and must stay flat over the second half of the run.
//
// The stream leaves out "Калькулятор" (its window would cover the lab) and "Закрыть" (the lab
// would have to load again); the regular browser tests work both. Should the keyboard close the
// lab all the same (Tab to "Закрыть", Space), the ended page's link starts it again and the
// stream goes on.
//
// Usage: node soak.js BASE_URL PICTURES_DIR PLACES OUT_DIR, where BASE_URL serves build/web and
// PLACES is the build's table of the controls' places (lab_places.js); SOAK_EVENTS
// (20000), SOAK_SEED and SOAK_CHECK_EVERY (10000) set the run; SOAK_WITHOUT names kinds of event
// to leave out (the functions of `pupil`, tickByKeyboard say), to tell which one a failure needs.
// The page's own tasks (its painting, Qt's timers) run after every 20 events. A failure names its
// seed and the events run before it, and saves the frame as OUT_DIR/soak-failure.png; the same
// seed with that count replays the stream up to it (the program's own timers, a double click's
// interval say, run by the clock and may differ).
"use strict";
const path = require("node:path");
const { Browser } = require("./devtools.js");
const { Lab, loadPicture } = require("./lab_page.js");
const { readPlaces, place, centre, windowPlace, onWindow, sceneAt, knobPlace, knobHold, needlePlace,
        tickBoxPoint } = require("./lab_places.js");
const Targets = require("../soak_targets.json");

const [baseUrl, picturesDir, placesFile, outDir] = process.argv.slice(2);
const fromEnvironment = (name, fallback) => Number(process.env[name] || fallback);
const events = fromEnvironment("SOAK_EVENTS", 20000);
const seed = fromEnvironment("SOAK_SEED", 20240607) >>> 0;
const checkEvery = fromEnvironment("SOAK_CHECK_EVERY", 10000);
const without = process.env.SOAK_WITHOUT?.split(",") ?? []; // kinds of event left out
const picture = (name) => loadPicture(path.join(picturesDir, name + ".pixels"));

const Green = [0, 128, 0], Red = [255, 0, 0];
const GraphOriginY = 236; // the graph's row of no current
// Inside "Отображать график"'s box.
const tickBox = () => ({ x: place("CBox1").x + 4, y: place("CBox1").y + 4, width: 8, height: 8 });
const Travel = { from: 320, to: 520 }; // the knob's Left

// The pages, each with the button that shows it and its frame in the form.
const Pages = { title: { button: "Button4", frame: "P1" }, procedure: { button: "Button1", frame: "P2" },
                experiment: { button: "Button2", frame: "P3" } };
// Never pressed: "Калькулятор" and "Закрыть". The knob is pointed at where it is, not where the
// form puts it (dragKnob).
const Avoided = ["Button3", "Button5"], Knob = "Img_linej";

// What the pupil points at, in the window's logical pixels, with how often (as on the desktop:
// soak_targets.json), on which page.
function targets() {
  const pageOf = (name) => Object.keys(Pages).find((page) => Pages[page].frame === onWindow(name));
  const places = {};
  for (const [name, weight] of Targets.controls)
    if (!Avoided.includes(name) && name !== Knob)
      places[name] = { ...place(name), weight, page: pageOf(name) };
  places.window = { ...windowPlace(), weight: Targets.window };
  return places;
}

// What the pupil knows of the window besides: its size, the knob at Left 0 and where it is held,
// and a point in "Отображать график"'s box.
const shape = () => ({ width: windowPlace().width, height: windowPlace().height, knob: knobPlace(0),
                       hold: knobHold(0), tick: tickBoxPoint() });

// The pupil, in the page: a seeded generator of events, each sent at once to the canvas, and a
// guess of where the knob is, following the pupil's own drags, set right at each check.
function pupil(saved, places, avoided, pages, shape, without) {
  const canvas = document.getElementById("screen");
  const { width: Width, height: Height } = shape;
  const aside = { x: Width - 3, y: 300 };
  const TasksEvery = 20; // events between the page's own tasks: after each, a million take hours
  let { random: state, knob, page, index } = saved;
  const random = () => { // mulberry32
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const between = (lowest, highest) => lowest + Math.floor(random() * (highest - lowest + 1));
  const chance = (percent) => random() * 100 < percent;
  const pick = (weights) => {
    let left = random() * weights.reduce((sum, weight) => sum + weight, 0);
    for (let i = 0; i < weights.length; ++i)
      if ((left -= weights[i]) < 0)
        return i;
    return weights.length - 1;
  };
  const any = (list) => list[Math.floor(random() * list.length)];
  const inside = (r, { x, y }) => x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;

  const errors = []; // exceptions in the page, with the event they came after
  addEventListener("error", (event) => errors.push(`after event ${index}: ${event.message}`));

  // ---- Sending ----
  // Qt 6.4's page takes the back and forward buttons (3 and 4) for no button at all: one pressed
  // on the knob leaves the knob following the pointer with no button held, till a release on it.
  // They are left out here until that is answered.
  const buttons = [
    { name: "left", button: 0, bit: 1 }, { name: "left", button: 0, bit: 1 },
    { name: "left", button: 0, bit: 1 }, { name: "right", button: 2, bit: 2 },
    { name: "middle", button: 1, bit: 4 },
  ];
  let held = 0;
  let drag = null; // { grab }: the knob held, as far as the pupil can tell
  const knobPlace = () => ({ ...shape.knob, x: shape.knob.x + knob });

  function pointer(type, at, button = buttons[0], modifiers = {}) {
    const box = Element.prototype.getBoundingClientRect.call(canvas);
    const scale = box.width / Width;
    if (type === "pointerdown")
      held |= button.bit;
    if (type === "pointerup")
      held &= ~button.bit;
    canvas.dispatchEvent(new PointerEvent(type, {
      bubbles: true, cancelable: true, composed: true, pointerId: 1, pointerType: "mouse",
      isPrimary: true, clientX: box.left + at.x * scale, clientY: box.top + at.y * scale,
      button: type === "pointermove" ? -1 : button.button, buttons: held, ...modifiers,
    }));
    if (type === "pointerdown" && page === "experiment" && inside(knobPlace(), at))
      drag = { grab: at.x - knobPlace().x };
    else if (type === "pointermove" && drag)
      knob = Math.min(520, Math.max(320, at.x - shape.knob.x - drag.grab));
    else if (type === "pointerup")
      drag = null;
  }
  const press = (at, button, modifiers) => pointer("pointerdown", at, button, modifiers);
  const release = (at, button, modifiers) => pointer("pointerup", at, button, modifiers);
  const move = (at) => pointer("pointermove", at);
  const click = (at, button = buttons[0], modifiers = {}) => {
    move(at);
    press(at, button, modifiers);
    release(at, button, modifiers);
    if (button.button === 0)
      for (const [name, opener] of Object.entries(pages))
        if (inside(places[opener], at))
          page = name;
  };

  function key({ key, code = "", keyCode = 0, ctrlKey = false, shiftKey = false, altKey = false }) {
    for (const type of ["keydown", "keyup"])
      canvas.dispatchEvent(new KeyboardEvent(type, {
        key, code, keyCode, ctrlKey, shiftKey, altKey, bubbles: true, cancelable: true,
      }));
  }
  const keyText = ({ key, ctrlKey, shiftKey, altKey }) =>
    (ctrlKey ? "Ctrl+" : "") + (altKey ? "Alt+" : "") + (shiftKey ? "Shift+" : "") + JSON.stringify(key);

  // ---- Where ----
  const modifiers = () => any([{}, {}, {}, { shiftKey: true }, { ctrlKey: true }, { altKey: true }]);
  const visible = () => Object.entries(places).filter(([, place]) => !place.page || place.page === page);
  const pointOn = (place) => {
    let at;
    do
      at = { x: place.x + between(0, place.width - 1), y: place.y + between(0, place.height - 1) };
    while (avoided.some((r) => inside(r, at)));
    return at;
  };
  const anyTarget = () => {
    const shown = visible();
    const [name, place] = shown[pick(shown.map(([, p]) => p.weight))];
    return { name, at: pointOn(place) };
  };
  const nearOrFar = () => chance(25) ? { x: between(-100000, 100000), y: between(-100000, 100000) }
                                     : { x: between(-50, Width + 50), y: between(-50, Height + 50) };
  const text = ({ x, y }) => `(${x}, ${y})`;

  // A key as the browser reports it: digits and separators most often, then control keys,
  // punctuation, Latin and Cyrillic letters, emoji, and the editing keys that type nothing.
  function anyKey() {
    switch (pick([30, 15, 15, 10, 5, 10, 5, 10])) {
    case 0: {
      const digit = String(between(0, 9));
      return { key: digit, code: "Digit" + digit, keyCode: 48 + Number(digit) };
    }
    case 1:
      return chance(50) ? { key: ".", code: "Period", keyCode: 190 } : { key: ",", code: "Comma", keyCode: 188 };
    case 2: {
      const named = [["Backspace", 8], ["Tab", 9], ["Enter", 13], ["Escape", 27], ["Delete", 46]];
      if (chance(30)) {
        const [name, keyCode] = any(named);
        return { key: name, code: name, keyCode, altKey: name === "Backspace" && chance(20) };
      }
      const letter = String.fromCharCode(between(97, 122));
      return { key: letter, code: "Key" + letter.toUpperCase(), keyCode: letter.toUpperCase().charCodeAt(0), ctrlKey: true };
    }
    case 3:
      return { key: any([..." !\"#$%&'()*+-/:;<=>?@[\\]^_`{|}~"]) };
    case 4: {
      const letter = String.fromCharCode(chance(50) ? between(97, 122) : between(65, 90));
      return { key: letter, code: "Key" + letter.toUpperCase(), keyCode: letter.toUpperCase().charCodeAt(0),
               shiftKey: letter === letter.toUpperCase() };
    }
    case 5: {
      const letter = String.fromCharCode(chance(5) ? 0x451 : between(0x410, 0x44f));
      return { key: letter, shiftKey: letter === letter.toUpperCase() };
    }
    case 6:
      return { key: String.fromCodePoint(between(0x1f300, 0x1faff)) };
    default:
      return { key: any(["ArrowLeft", "ArrowRight", "Home", "End"]), shiftKey: chance(30) };
    }
  }

  // ---- What ----
  function anyClick() {
    const { name, at } = anyTarget();
    const button = any(buttons);
    const held = name === "CBox1" && chance(50) ? shape.tick : at;
    const extra = modifiers();
    click(held, button, extra);
    return `${button.name} click on ${name} at ${text(held)} ${JSON.stringify(extra)}`;
  }

  function doubleClick() {
    const { name, at } = anyTarget();
    const button = any(buttons);
    click(at, button);
    click(at, button);
    return `${button.name} double-click on ${name} at ${text(at)}`;
  }

  // Pressed on anything, the pointer wanders in and out of the window and lets go where it is.
  function anyDrag() {
    const { name, at } = anyTarget();
    const button = any(buttons);
    move(at);
    press(at, button);
    let to = at;
    const moves = between(1, 6);
    for (let i = 0; i < moves; ++i)
      move(to = nearOrFar());
    release(to, button);
    return `${button.name} drag from ${name} at ${text(at)} in ${moves} moves to ${text(to)}`;
  }

  // The knob follows the pointer sideways: short steps, and now and then far out of the window.
  function dragKnob() {
    const button = chance(60) ? buttons[0] : any(buttons);
    const grab = pointOn(knobPlace());
    let at = grab;
    move(at);
    press(at, button);
    const steps = [];
    const moves = between(1, 8);
    for (let i = 0; i < moves; ++i) {
      at = chance(15) ? { x: between(-100000, 100000), y: between(-100000, 100000) }
                      : { x: at.x + between(-120, 120), y: at.y + between(-20, 20) };
      move(at);
      steps.push(text(at));
    }
    release(at, button);
    return `${button.name} drag of the knob held at ${text(grab)}, the pointer through ${steps.join(", ")}`;
  }

  // Tab from the last answer field to "Отображать график", and Space.
  function tickByKeyboard() {
    click(pointOn(places.Ed_pred));
    key({ key: "Tab", code: "Tab", keyCode: 9 });
    key({ key: " ", code: "Space", keyCode: 32 });
    return "Tab from Ed_pred, Space";
  }

  function type() {
    const field = any(["Ed_cen", "Ed_pok", "Ed_pred"]);
    const at = pointOn(places[field]);
    click(at);
    const keys = Array.from({ length: between(1, 6) }, anyKey);
    keys.forEach(key);
    return `keys into ${field} at ${text(at)}: ${keys.map(keyText).join(", ")}`;
  }

  function typeInto(field, text) {
    click(pointOn(places[field]));
    key({ key: "Home", code: "Home" });
    key({ key: "End", code: "End", shiftKey: true });
    for (const c of text)
      key({ key: c });
  }

  // The pupil answers from the ammeter as a pupil might, most often wrong, and often has the
  // answers checked at once.
  function answer() {
    const answers = [chance(50) ? "2,5" : "2.5", String(between(30, 105)), "100"];
    ["Ed_cen", "Ed_pok", "Ed_pred"].forEach((field, i) => typeInto(field, answers[i]));
    const check = chance(50);
    if (check)
      click(pointOn(places.Button6));
    return `answers ${answers.join(", ")}${check ? " and a click on Button6" : ""}`;
  }

  function switchPage() {
    const name = any(["title", "procedure", "experiment", "experiment"]);
    click(pointOn(places[pages[name]]));
    return `left click on ${name}`;
  }

  const kinds = [[30, anyClick, false], [8, doubleClick, false], [10, anyDrag, false],
                 [14, dragKnob, true], [4, tickByKeyboard, true], [22, type, true],
                 [3, answer, true], [5, switchPage, false]];
  function nextEvent() {
    const [, event, needsExperiment] = kinds[pick(kinds.map(([weight, kind]) => without.includes(kind.name) ? 0 : weight))];
    if (needsExperiment && page !== "experiment") {
      click(pointOn(places[pages.experiment]));
      return "left click on experiment, back to the experiment";
    }
    return event();
  }

  const ended = () => !document.getElementById("ended").hidden;
  const nextTask = () => new Promise((resolve) => { // no clamped timer: a message to itself
    const channel = new MessageChannel();
    channel.port1.onmessage = resolve;
    channel.port2.postMessage(0);
  });

  return {
    // Sends events until `last` has gone, the page's own tasks between them; stops early
    // should the lab end. What was sent last and what went wrong.
    async run(last) {
      const recent = [];
      while (index < last && !ended()) {
        ++index;
        recent.push(`${index}: ${nextEvent()}`);
        if (recent.length > 8)
          recent.shift();
        if (index % TasksEvery === 0)
          await nextTask();
      }
      return { index, recent, errors: errors.splice(0), ended: ended() };
    },
    // The pupil's own hand, for the checks: the buttons let go, menus closed, the pointer aside.
    tidy() {
      for (const button of buttons)
        if (held & button.bit)
          release(aside, button);
      key({ key: "Escape", code: "Escape", keyCode: 27 });
      key({ key: "Escape", code: "Escape", keyCode: 27 });
      move(aside);
    },
    click(x, y) {
      click({ x, y });
      move(aside);
    },
    dragKnob(from, to) {
      const at = { x: shape.hold.x + from, y: shape.hold.y }, end = { x: shape.hold.x + to, y: shape.hold.y };
      move(at);
      press(at, buttons[0]);
      move(end);
      release(end, buttons[0]);
      move(aside);
    },
    typeInto,
    saw(left) {
      knob = left;
      page = "experiment";
    },
    saved: () => ({ random: state, knob, page, index }),
  };
}

class Failure extends Error {}

// What the pupil sees, read off one frame.
class Sight {
  constructor(frame, pictures, background) {
    this.frame = frame;
    this.pictures = pictures;
    this.background = background;
  }

  shows(name, at) {
    return this.frame.showsAt(this.pictures[name], at);
  }

  // Of `values`, the one where the picture `name` stands at `placeOf(value)` best, if it is shown
  // there (Frame.shows), or null.
  find(name, values, placeOf) {
    let best = null, score = 0;
    for (const value of values) {
      const { x, y } = placeOf(value);
      const share = this.frame.match(this.pictures[name], x, y);
      if (share > score)
        [best, score] = [value, share];
    }
    return best !== null && this.shows(name, placeOf(best)) ? best : null;
  }

  get knob() {
    return this.find("scene/linej", range(Travel.from - 40, Travel.to + 40), knobPlace);
  }

  get needle() { // px right of its zero mark
    return this.find("scene/str", range(-20, 240), needlePlace);
  }

  get switchClosed() {
    const closed = this.shows("scene/vk1", sceneAt(30, 180)), open = this.shows("scene/vk0", sceneAt(30, 180));
    return closed === open ? null : closed;
  }

  get pages() {
    return [this.shows("title/photo", place("Image2")), this.shows("scene/shema", place("Image3")),
            this.shows("scene/akum", sceneAt(22, 312))].filter(Boolean).length;
  }

  get onExperiment() {
    return this.shows("scene/akum", sceneAt(22, 312)) && this.shows("scene/amp", sceneAt(224, 10));
  }

  // The rows of the graph's red, or null; and the first pixel that is neither red nor the
  // graph's own background.
  get plot() {
    let top = null, bottom = null, stray = null;
    const graph = place("Img_osn_graf");
    for (let y = graph.y; y < graph.y + graph.height; ++y)
      for (let x = graph.x; x < graph.x + graph.width; ++x) {
        if (this.frame.isColour({ x, y }, Red)) {
          top ??= y;
          bottom = y;
        } else if (!this.frame.isColour({ x, y }, this.background.pixel(x, y))) {
          stray ??= { x, y, colour: this.frame.pixel(x, y) };
        }
      }
    return { rows: top === null ? null : [top, bottom], stray };
  }

  get verdict() {
    const verdict = place("Lbl_prav");
    const green = this.frame.countColour(verdict, Green), red = this.frame.countColour(verdict, Red);
    return { green, red };
  }

  tickBox() {
    return this.frame.region(tickBox());
  }
}

const range = (from, to) => Array.from({ length: to - from + 1 }, (_, i) => from + i);

// The lab with the pupil in it, and the checks of what the pupil sees.
class Soak {
  constructor(lab, pictures) {
    this.lab = lab;
    this.pictures = pictures;
    this.needles = new Map(); // knob Left -> needle offset, with the switch closed
    this.memory = [];
    this.restarts = 0;
  }

  async inPage(expression) {
    return this.lab.page.evaluate(expression);
  }

  // The pupil's click on `point`, the pointer then aside.
  async click({ x, y }) {
    await this.inPage(`soak.click(${x}, ${y})`);
  }

  async startPupil(saved) {
    await this.inPage(`window.soak = (${pupil.toString()})(${JSON.stringify(saved)},
      ${JSON.stringify(targets())}, ${JSON.stringify(Avoided.map(place))},
      ${JSON.stringify(Object.fromEntries(Object.entries(Pages).map(([name, { button }]) => [name, button])))},
      ${JSON.stringify(shape())}, ${JSON.stringify(without)}); true`);
  }

  async sight() {
    return new Sight(await this.lab.frame(), this.pictures, this.background);
  }

  // The experiment page as the lab starts: the graph's clean background, the box unticked and
  // ticked, and the box left unticked.
  async learn() {
    await this.click(centre(Pages.experiment.button));
    let sight = await this.sight();
    this.background = sight.frame;
    this.unticked = sight.tickBox();
    await this.click(tickBoxPoint());
    this.ticked = (await this.sight()).tickBox();
    await this.click(tickBoxPoint());
    sight = await this.sight();
    if (this.unticked.equals(this.ticked) || !sight.tickBox().equals(this.unticked))
      throw new Failure("\"Отображать график\" looks the same ticked and unticked");
    await this.inPage(`soak.saw(${sight.knob})`);
  }

  // The needle for the knob at `left` with the switch closed: the same as before for the same
  // knob, and never less than for a knob further left.
  needleFits(left, offset) {
    if (offset === null || offset <= 0)
      return `the needle is ${offset === null ? "nowhere" : "at rest"} with the switch closed, the knob at ${left}`;
    if (this.needles.has(left) && this.needles.get(left) !== offset)
      return `the needle is at ${offset} px for the knob at ${left}, once ${this.needles.get(left)} px`;
    for (const [other, seen] of this.needles)
      if ((other < left && seen > offset) || (other > left && seen < offset))
        return `the needle is at ${offset} px for the knob at ${left}, and at ${seen} px for the knob at ${other}`;
    this.needles.set(left, offset);
    return null;
  }

  // What the pupil sees after the stream's events, the lab left as it was.
  async look() {
    const { x, y } = centre(Pages.experiment.button);
    await this.inPage(`soak.tidy(); soak.click(${x}, ${y})`);
    const sight = await this.sight();
    if (sight.pages !== 1 || !sight.onExperiment)
      return { sight, wrong: `${sight.pages} pages are shown, not the experiment page alone` };
    const left = sight.knob;
    if (left === null || left < Travel.from || left > Travel.to)
      return { sight, wrong: `the knob is ${left === null ? "nowhere to be seen" : "at " + left}` };
    const closed = sight.switchClosed;
    if (closed === null)
      return { sight, wrong: "the switch is neither open nor closed" };
    const needle = sight.needle;
    const wrong = closed ? this.needleFits(left, needle)
                         : needle !== 0 ? `the needle is at ${needle} with the switch open` : null;
    if (wrong)
      return { sight, wrong };
    const { stray } = sight.plot;
    if (stray)
      return { sight, wrong: `the graph is ${stray.colour} at (${stray.x}, ${stray.y})` };
    const { green, red } = sight.verdict;
    if (green > 0 && red > 0)
      return { sight, wrong: `the verdict is green and red (${green}, ${red} pixels)` };
    const box = sight.tickBox();
    if (!box.equals(this.ticked) && !box.equals(this.unticked))
      return { sight, wrong: "\"Отображать график\" is neither ticked nor unticked" };
    return { sight, left, closed, ticked: box.equals(this.ticked) };
  }

  // The pupil works the lab from what it shows: the switch closed, the plot wiped and ticked
  // anew, a step of the knob plotted between the needle's two readings, the reading checked.
  async work({ left, closed, ticked }) {
    if (!closed)
      await this.click(centre("Img_vkl"));
    const { x, y } = tickBoxPoint();
    const box = (times) => this.inPage(`for (let i = 0; i < ${times}; ++i) soak.click(${x}, ${y})`);
    await box(ticked ? 1 : 2); // a mouse untick wipes the plot
    let sight = await this.sight();
    if (sight.switchClosed !== true)
      return { sight, wrong: "a click does not close the switch" };
    const needle = sight.needle;
    if (!sight.tickBox().equals(this.unticked))
      return { sight, wrong: "\"Отображать график\" clicked is not unticked" };
    if (sight.plot.rows !== null || sight.plot.stray)
      return { sight, wrong: "unticked with the mouse, the plot is not wiped" };
    await box(1);
    const to = left <= 480 ? left + 40 : left - 40;
    await this.inPage(`soak.dragKnob(${left}, ${to})`);
    sight = await this.sight();
    const reached = sight.knob, after = sight.needle;
    if (reached !== to)
      return { sight, wrong: `dragged from ${left} to ${to}, the knob is at ${reached}` };
    const wrong = this.needleFits(left, needle) ?? this.needleFits(to, after);
    if (wrong)
      return { sight, wrong };
    const rows = sight.plot.rows;
    // The pen is two pixels wide: a row more, above or below.
    const origin = place("Img_osn_graf").y + GraphOriginY;
    const top = origin - Math.max(needle, after), bottom = origin - Math.min(needle, after);
    if (!rows || rows[0] > top || rows[0] < top - 1 || rows[1] < bottom || rows[1] > bottom + 1)
      return { sight, wrong: `the plot of a step from ${left} to ${to} spans rows ${rows}, the needle ${needle} and ${after} px` };
    const check = centre("Button6");
    await this.inPage(`soak.typeInto("Ed_cen", "2,5"); soak.typeInto("Ed_pok", "${after / 2}");
                       soak.typeInto("Ed_pred", "100"); soak.click(${check.x}, ${check.y}); soak.saw(${to})`);
    sight = await this.sight();
    const { green, red } = sight.verdict;
    if (green <= 20 || red > 0)
      return { sight, wrong: `the needle's reading ${after / 2} typed is not "Правильно" (${green} green, ${red} red pixels)` };
    return { sight };
  }

  // The program's memory and the page's heap after a collection, in bytes.
  async sampleMemory(after) {
    const wasm = await this.inPage(
      "Object.values(qt.asm).find((value) => value instanceof WebAssembly.Memory).buffer.byteLength");
    await this.lab.page.send("HeapProfiler.collectGarbage");
    const { usedSize } = await this.lab.page.send("Runtime.getHeapUsage");
    this.memory.push({ after, wasm, heap: usedSize });
  }

  async restart() {
    await this.inPage("document.querySelector('#ended a').click()");
    await this.lab.waitForStart();
    ++this.restarts;
  }
}

const MiB = 1024 * 1024;

async function main() {
  const browser = await Browser.launch();
  const started = Date.now();
  let soak, index = 0, recent = [];
  const fail = async (what, sight) => {
    const file = path.join(outDir, "soak-failure.png");
    sight?.frame.save(file);
    console.log(`not ok - after event ${index} of seed ${seed}: ${what}\nthe last events:\n  ${recent.join("\n  ")}\n` +
                `replay: ${without.length ? `SOAK_WITHOUT=${without} ` : ""}scripts/soak.sh web ${index} ${seed}${sight ? "\nthe frame: " + file : ""}`);
    await browser.close();
    process.exit(1);
  };
  try {
    const names = ["scene/linej", "scene/str", "scene/vk0", "scene/vk1", "scene/akum", "scene/amp",
                   "scene/shema", "title/photo"];
    const lab = await Lab.open(browser, `${baseUrl}/site/`);
    soak = new Soak(lab, Object.fromEntries(names.map((name) => [name, picture(name)])));
    await soak.startPupil({ random: seed, knob: 362, page: "title", index: 0 });
    await soak.learn();
    console.log(`soak in ${browser.version}: ${events} events of seed ${seed}, checked every ${checkEvery}` +
                (without.length ? `, without ${without.join(", ")}` : ""));
    while (index < events) {
      const until = Math.min(events, index + checkEvery);
      while (index < until) { // in runs short enough for one answer of the page
        const run = await soak.inPage(`soak.run(${Math.min(until, index + 2000)})`);
        ({ index } = run);
        recent = run.recent;
        if (run.errors.length)
          await fail([...run.errors, ...(await lab.errors())].join("\n"));
        if (run.ended) { // closed from the keyboard
          const saved = await soak.inPage("soak.saved()");
          await soak.restart();
          await soak.startPupil(saved);
          await soak.learn();
        }
      }
      const errors = await lab.errors();
      if (errors.length)
        await fail(errors.join("; "));
      const seen = await soak.look();
      if (seen.wrong)
        await fail(seen.wrong, seen.sight);
      const worked = await soak.work(seen);
      if (worked.wrong)
        await fail(worked.wrong, worked.sight);
      await soak.sampleMemory(index);
      const { wasm, heap } = soak.memory.at(-1);
      console.log(`${index} events, ${((Date.now() - started) / 1000).toFixed(0)} s: ` +
                  `WebAssembly memory ${(wasm / MiB).toFixed(1)} MiB, JS heap ${(heap / MiB).toFixed(1)} MiB`);
      if (index === events)
        worked.sight.frame.save(path.join(outDir, "soak-last.png"));
    }
    // Memory flat: what the first half took, the second half keeps to.
    const half = soak.memory.find((sample) => sample.after >= events / 2), last = soak.memory.at(-1);
    if (last.wasm > half.wasm)
      await fail(`the WebAssembly memory grew from ${half.wasm} to ${last.wasm} bytes over the second half`);
    if (last.heap - half.heap > MiB)
      await fail(`the JS heap grew from ${half.heap} to ${last.heap} bytes over the second half`);
    console.log(`ok - ${events} events of seed ${seed} ran clean in ${((Date.now() - started) / 1000).toFixed(0)} s` +
                `, ${soak.needles.size} knob positions read, ${soak.restarts} restarts after a close from the keyboard`);
  } catch (error) {
    await fail(error.message);
  }
  await browser.close();
}

if (require.main === module) {
  readPlaces(placesFile);
  main();
}
module.exports = { pupil, targets };
