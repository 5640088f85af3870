// Where the window's controls are, in its logical pixels, as its form puts them: the table the
// build makes of the form (cmake/control_places.cmake), each control's rectangle with its
// parents' offsets added, and the control it lies in. A test's entry point reads the table
// (readPlaces) from the path it is given, before anything asks for a place.
"use strict";
const fs = require("node:fs");

let controls = null;

function readPlaces(file) {
  controls = JSON.parse(fs.readFileSync(file, "utf8"));
}

function control(name) {
  if (!controls)
    throw new Error("the controls' places are not read yet");
  if (!controls[name])
    throw new Error(`the form has no control ${name}`);
  return controls[name];
}

// The control's rectangle in the window.
function place(name) {
  const { x, y, width, height } = control(name);
  return { x, y, width, height };
}

// The middle of the control, where a pupil points at it (rounded up and to the left).
function centre(name) {
  const { x, y, width, height } = place(name);
  return { x: x + Math.floor(width / 2), y: y + Math.floor(height / 2) };
}

// The window itself: its client area.
const windowPlace = () => place(Object.keys(controls).find((name) => controls[name].parent === null));

// The control on the window itself that holds `name` (a page, or the control itself where it is
// on the window), or null for the window.
function onWindow(name) {
  const { parent } = control(name);
  if (parent === null)
    return null;
  return control(parent).parent === null ? name : onWindow(parent);
}

// A point of the scene's or the graph's surface, in the window.
const within = (name, x, y) => ({ x: place(name).x + x, y: place(name).y + y });
const sceneAt = (x, y) => within("Img_osn", x, y);
const graphAt = (x, y) => within("Img_osn_graf", x, y);

// The knob's rectangle with its Left, which counts in the frame that holds it, at `left`; where
// the pointer holds it there, 10 px in and 20 px down; and its Left at start.
function knobPlace(left) {
  const frame = place(control("Img_linej").parent);
  return { ...place("Img_linej"), x: frame.x + left };
}
const knobHold = (left) => ({ x: knobPlace(left).x + 10, y: knobPlace(left).y + 20 });
const knobStart = () => place("Img_linej").x - place(control("Img_linej").parent).x;

// Where the needle's picture stands `offset` px right of its zero mark.
const needlePlace = (offset) => ({ x: place("Img_str").x + offset, y: place("Img_str").y });

// A point inside the tick box of "Отображать график".
const tickBoxPoint = () => within("CBox1", 7, 8);

module.exports = {
  readPlaces, place, centre, windowPlace, onWindow, sceneAt, graphAt, knobPlace, knobHold, knobStart,
  needlePlace, tickBoxPoint,
};
