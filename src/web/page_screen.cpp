/*
 * Keeps Qt's windows in step with the web page that shows them. A new geometry of the primary
 * screen moves the windows by as much as its corner moved, while screenChanged() sends every
 * widget the news of a new resolution. In the other direction, qtView() hands out the screen's
 * place, size and pixel ratio.
 */
#include "page_contract.h"
#include "platform/page.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// Qt 6.4 tells a window of a new resolution only when it moves to another screen.
void sendScreenChange(QWidget* widget) {
    QEvent change(QEvent::ScreenChangeInternal);
    QCoreApplication::sendEvent(widget, &change);
    for (QObject* child : widget->children())
        if (auto* childWidget = qobject_cast<QWidget*>(child))
            sendScreenChange(childWidget);
}

// A window that does not fill the screen moves with the screen's corner, and stays inside the
// screen where the lab has shrunk.
void keepOverTheLab(QWidget& window, QPoint moved, const QRect& screen) {
    if (window.isFullScreen() || window.isMaximized() || !window.isVisible())
        return;
    const QRect frame = window.frameGeometry().translated(moved);
    // The inner max keeps the clamp's bounds in order when the frame is wider than the screen. On
    // a screen 800 wide from 0, a frame of 300 may start at 0 to 500, and one of 1000 starts at 0.
    const int left = std::clamp(frame.left(), screen.left(),
                                std::max(screen.left(), screen.right() + 1 - frame.width()));
    const int top = std::clamp(frame.top(), screen.top(),
                               std::max(screen.top(), screen.bottom() + 1 - frame.height()));
    window.move(left, top);
}

} // namespace

void page::keepWindowsOverTheLab() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // The lambda keeps the last corner between signals, so each move is counted from the previous
    // geometry, not the first.
    QObject::connect(screen, &QScreen::geometryChanged, screen,
                     [corner = screen->geometry().topLeft()](const QRect& now) mutable {
                         const QPoint moved = now.topLeft() - corner;
                         corner = now.topLeft();
                         for (QWidget* window : QApplication::topLevelWidgets())
                             keepOverTheLab(*window, moved, now);
                     });
}

void page::screenChanged() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        sendScreenChange(window);
        window->update();
    }
}

emscripten::val page::qtView() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QWindow* lab = QGuiApplication::topLevelWindows().value(0);
    emscripten::val view = emscripten::val::object();
    view.set("left", screen->geometry().left());
    view.set("top", screen->geometry().top());
    view.set("width", screen->geometry().width());
    view.set("height", screen->geometry().height());
    // Before any window exists, the screen's own ratio stands in.
    view.set("ratio", lab ? lab->devicePixelRatio() : screen->devicePixelRatio());
    return view;
}

int fingerKeySide() {
    const emscripten::val shownScale = emscripten::val::module_property("labShownScale");
    const double scale = shownScale.isUndefined() ? 1 : shownScale().as<double>();
    // Rounded up, so that the key as shown is no smaller than FingerKeySide; a scale of 0.5
    // doubles the side.
    return int(std::ceil(FingerKeySide / scale));
}
