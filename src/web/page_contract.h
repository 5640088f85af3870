#pragma once

// The contract between the lab's page (web/page.js, in the same order) and the program in a
// browser. The page calls the functions below on the program's instance, as `qt.labTouch(...)`;
// the program calls the page's functions listed at the end. Positions and sizes are in the lab
// window's logical pixels (992 × 669 across the window, whatever its scale on the page) unless
// said otherwise.

#include <emscripten/val.h>

#include <string>

namespace page {

// Steering Qt 6.4, the one seam: Qt takes its screen from the canvas's getBoundingClientRect()
// and its device pixel ratio from window.devicePixelRatio. The page answers both for the lab,
// and nothing else of Qt's: the box's corner where the lab stands on the page, its size the
// window's, and the ratio the page fitted the lab at (device pixels per logical pixel).

// labScreenChanged(): the page has fitted the lab anew (a new page size, browser zoom or device
// pixel ratio, or the end of a pinch that zoomed or moved the lab) and has given Qt the canvas's
// new size (qtResizeContainerElement). Every window is drawn anew at the new ratio, as after a
// move to another screen. While a pinch goes on, the page scales and moves what Qt last drew and
// tells Qt nothing: its screen, its ratio and its canvas stay as they were till the fingers lift.
void screenChanged();

// labQtView(): { left, top, width, height, ratio }: the screen as Qt sees it, its corner on the
// page in CSS pixels and its size in logical pixels, and the ratio Qt draws the lab window at.
// The page's tests hold it against the fit.
emscripten::val qtView();

// labTouch(points, cancelled, reach): one finger on the lab (two fingers are the page's pinch).
// `points` is an array of { id, state, x, y }: the touch's identifier; "pressed", "moved",
// "released" or "stationary"; the position. The window a touch began in takes every touch until
// the last finger is lifted. `cancelled`: the browser or the page took the touches over (a
// second finger began a pinch): `points` are not looked at, and every finger down is lifted off
// the screen, so that what it pressed works nothing. `reach`: how far from a
// control a finger may come down and still work it, a fingertip's half width in CSS pixels
// told in logical ones at the lab's scale (finger_reach.h).
void touch(emscripten::val points, bool cancelled, double reach);

// labOnFrame(x, y): whether a finger put down at (x, y) comes down on the frame Qt draws around a
// window in the page (its title bar with the ×, and its border) rather than in a window's client
// area. Qt 6.4 moves a window by its title bar and presses its × for the mouse only: the page
// hands such a finger to Qt as the mouse's left button, and labTouch() never sees it.
bool onWindowFrame(double x, double y);

// labClipboardText(text), labClipboardRefused(reason): the answers to the program's
// navigator.clipboard.readText(), asked before an answer field's menu opens: the text becomes the
// program's clipboard; a refusal leaves the clipboard as it was. Either way the menu then opens.
void clipboardText(emscripten::val text);
void clipboardRefused(emscripten::val reason);

// labSavedState(): the lab's state as text (lab_state.h), which the page keeps with its
// tab; empty when there is no lab window. labRestoreState(text): the lab brought to a state so
// kept, as the pupil left it; false, and the lab left as it is, for a text that is damaged, of
// another format or holds what the lab could never show.
std::string savedState();
bool restoreState(const std::string& text);

} // namespace page

namespace page {

// Set up as the program joins its page: a window that does not fill the screen moves with the
// screen's corner at each fit, as the lab does, and stays inside the screen.
void keepWindowsOverTheLab();

} // namespace page

// What the program calls on the page:
//  - Module.labFailed(text): the program could not start (its pictures damaged, say); the page
//    shows the text in place of the lab;
//  - Module.onExit(code), emscripten's: the last window has closed; the page says the work is
//    over, since a page cannot close its tab;
//  - navigator.clipboard.readText(), answered as above;
//  - Module.labShownScale(): the CSS pixels a logical pixel of the lab is shown at now, with the
//    zoom, so that keys for a finger are made large enough.
// What the page reads of Qt's own part of it, where Qt offers no interface:
//  - qtAccessibilityTurnedOn(screen), in web/page.js: Qt 6.8 builds the page a screen reader
//    reads once its own visually hidden "Enable Screen Reader" button is clicked, in the screen's
//    open shadow root; the page clicks it for the pupil who asks for the screen reader's mode. The
//    site's test screenReaderMode fails if Qt changes it.
