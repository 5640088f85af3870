// Input as WebDriver's actions, which WebDriver BiDi's input.performActions and classic
// WebDriver's Perform Actions both take.
"use strict";

const specialKeys = { "\n": "\uE006", "\x1b": "\uE00C", "\b": "\uE003" };

function keyActions(text) {
  const actions = [...text].flatMap((key) => {
    const value = specialKeys[key] || key;
    return [{ type: "keyDown", value }, { type: "keyUp", value }];
  });
  return [{ type: "key", id: "keyboard", actions }];
}

// One pointer's gesture; `round` for a driver that takes whole pixels only.
function pointerActions(kind, steps, round = (value) => value) {
  const actions = steps.map(({ action, x, y }) => {
    if (action === "move")
      return { type: "pointerMove", x: round(x), y: round(y), origin: "viewport" };
    return { type: action === "down" ? "pointerDown" : "pointerUp", button: 0 };
  });
  // A touch starts where the finger goes down.
  if (kind === "touch" && steps[0].action === "down")
    actions.unshift({ type: "pointerMove", x: round(steps[0].x), y: round(steps[0].y), origin: "viewport" });
  return [{ type: "pointer", id: kind, parameters: { pointerType: kind }, actions }];
}

// Fingers together: a touch pointer each, put down at the first point of its path, moved
// through the others in step with the rest, and lifted.
function fingerActions(paths) {
  return paths.map((path, finger) => ({
    type: "pointer", id: `finger${finger + 1}`, parameters: { pointerType: "touch" },
    actions: [
      ...path.flatMap(({ x, y }, step) => [{ type: "pointerMove", x, y, origin: "viewport" },
                                           ...(step === 0 ? [{ type: "pointerDown", button: 0 }] : [])]),
      { type: "pointerUp", button: 0 },
    ],
  }));
}

module.exports = { keyActions, pointerActions, fingerActions };
