#include "window_placement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

QPoint centredTopLeft(const QRect& screen, const QSize& window) {
    const int left = std::max(0, (screen.width() - window.width()) / 2);
    const int top = std::max(0, (screen.height() - window.height()) / 2);
    return screen.topLeft() + QPoint(left, top);
}

void showCentred(QWidget& window) {
    window.move(centredTopLeft(window.screen()->geometry(), window.frameGeometry().size()));
    window.show();
}
