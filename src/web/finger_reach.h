#pragma once

#include <QPointF>

class QWindow;

// A fingertip covers more than the mouse's point, and a small control is easily missed by it.
// A finger put down on none of the window's controls, but within `reach` logical pixels of one,
// meant the nearest one: the point of that control nearest to `at` (global), where the control
// is seen at that point, not covered by another window. Elsewhere `at` itself. A control is
// anything the pupil works: a button, an edit, a check box, whatever takes the focus on a click or
// shows a pointing hand.
QPointF withinReach(QWindow* window, QPointF at, qreal reach);
