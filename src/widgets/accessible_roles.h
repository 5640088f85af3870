#pragma once

class QLabel;

// The roles assistive technology is told where Qt's own do not serve a screen reader:
// - a plain frame holding controls, as the window's pages, is a pane: Qt tells a frame as a
//   window's frame, which a screen reader takes for a window of its own that is not the active
//   one, and the focus changes inside it go unspoken;
// - a label with the property `announced` is a notification: each text it is given by
//   announce() is spoken wherever the pupil is.
void installAccessibleRoles();

// Shows the label's present text to assistive technology as a notification that appears.
void announce(QLabel& label);
