#include "window_placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QPoint centredTopLeft(const QRect& screen, const QSize& window) {
    const int left = std::max(0, (screen.width() - window.width()) / 2);
    const int top = std::max(0, (screen.height() - window.height()) / 2);
    return screen.topLeft() + QPoint(left, top);
}

namespace {

// Places the client area so that the window with this frame around it is centred.
void centre(QWidget& window, const QMargins& frame) {
    const QPoint frameTopLeft =
        centredTopLeft(window.screen()->geometry(), window.size().grownBy(frame));
    window.setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), window.size()));
}

// Centres the window again once the window manager has framed it, which on X11 happens only
// when the window is mapped: at the latest on its first expose, before anything is painted.
class FrameCentring : public QObject {
public:
    explicit FrameCentring(QWidget& window) : QObject(&window), window(window) {
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Move && event->type() != QEvent::Expose)
            return false;
        const QMargins frame = window.windowHandle()->frameMargins();
        if (!frame.isNull())
            centre(window, frame);
        if (!frame.isNull() || event->type() == QEvent::Expose)
            deleteLater(); // a window still unframed when shown has no frame to centre
        return false;
    }

private:
    QWidget& window;
};

} // namespace

// Windows knows the frame as soon as the native window exists; an X11 window manager frames a
// window only when it is mapped. On Wayland a program cannot place its windows at all: the
// compositor does, so the window is simply shown.
void showCentred(QWidget& window) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        window.show();
        return;
    }
    window.winId(); // the native window, whose frame Windows knows from now on
    const QMargins frame = window.windowHandle()->frameMargins();
    centre(window, frame);
    window.show();
    if (frame.isNull())
        new FrameCentring(window);
}
