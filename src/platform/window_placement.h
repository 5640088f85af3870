#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner that centres a window of the given size on the screen; a window larger
// than the screen starts at the screen's left or top edge rather than off it.
QPoint centredTopLeft(const QRect& screen, const QSize& window);

// Shows the window for the first time centred on its screen, frame included.
void showCentred(QWidget& window);
