#pragma once

#include <QColor>

// The colour of an active window's title bar: the system's own on Windows; elsewhere, where a
// window manager draws the title bar in colours of its own, the palette's selection colour.
QColor activeTitleBarColour();
