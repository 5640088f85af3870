#include "window_placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>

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
// when the window manager maps it: on a loaded desktop, or one whose window manager starts after
// the program, as on a slow computer at log-in, seconds after the show. Qt reports no change of
// the frame alone, so besides the window's moves and exposes it is looked at every few
// milliseconds, until some seconds after the window first showed on the screen.
class FrameCentring : public QObject {
public:
    explicit FrameCentring(QWidget& window) : QObject(&window), window(window) {
        window.windowHandle()->installEventFilter(this);
        startTimer(PollInterval);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose && window.windowHandle()->isExposed())
            giveUpInAWhile();
        if (event->type() == QEvent::Move || event->type() == QEvent::Expose)
            centreOnceFramed();
        return false;
    }
    void timerEvent(QTimerEvent*) override { centreOnceFramed(); }

private:
    static constexpr std::chrono::milliseconds PollInterval{5};
    static constexpr std::chrono::seconds GiveUpAfter{10};

    void giveUpInAWhile() {
        if (givingUp)
            return;
        givingUp = true;
        QTimer::singleShot(GiveUpAfter, this, &QObject::deleteLater);
    }

    // While the window manager builds the frame around the window, Qt may measure a frame that
    // is not yet the final one, smaller than the window itself.
    static bool framed(const QMargins& frame) {
        return !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 &&
               frame.bottom() >= 0;
    }

    void centreOnceFramed() {
        const QMargins frame = window.windowHandle()->frameMargins();
        if (centred || !framed(frame))
            return;
        centre(window, frame);
        centred = true;
        deleteLater();
    }

    QWidget& window;
    bool centred = false;
    bool givingUp = false; // the window has shown on the screen
};

} // namespace

// Windows knows the frame as soon as the native window exists; an X11 window manager frames a
// window only when it is mapped. On Wayland a program cannot place its windows at all: the
// compositor does, so the window is simply shown. In a browser the page centres a screen of the
// window's own size and carries the caption as its title: the window fills that screen, without
// a title bar of Qt's own.
void showCentred(QWidget& window) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("wasm")) {
        window.showFullScreen();
        return;
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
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
