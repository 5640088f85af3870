#include "fixed_size.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>

namespace {

constexpr Qt::WindowStates Enlarged = Qt::WindowMaximized | Qt::WindowFullScreen;
constexpr std::chrono::seconds AnswerTime{1};

// A Wayland compositor that maximises a window tells it the size to take, and ends the program
// whose next frame has another size. Qt keeps a fixed-size window at its size, so the size is
// let go as soon as the window asks to be maximised, the compositor's size taken for a moment,
// and the window asked back to its normal state; the size is fixed again once the compositor
// has given that state back. A compositor may first answer something else (the activation the
// click on the button brought), and may refuse to maximise at all: after the window's own request
// the size stays free until the enlarged state has come, or a while has passed without it.
class FixedSizeKeeper : public QObject {
public:
    explicit FixedSizeKeeper(QWidget& window) : QObject(&window), window(window) {
        window.installEventFilter(this);
        window.windowHandle()->installEventFilter(this);
        answerTime.setSingleShot(true);
        answerTime.setInterval(AnswerTime);
        connect(&answerTime, &QTimer::timeout, this, &FixedSizeKeeper::fix);
        connect(window.windowHandle(), &QWindow::windowStateChanged, this,
                [this](Qt::WindowState state) {
                    if (state & Enlarged && !loose) {
                        letGo();
                        answerTime.start();
                    }
                });
    }

protected:
    // The compositor's own word on the state comes as a spontaneous event. Weston forgets a
    // request for the normal state that comes before the window has shown a frame at the size it
    // was given, so that request waits for the window's next painting, which shows such a frame.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window && event->type() == QEvent::Paint && returning) {
            returning = false;
            QMetaObject::invokeMethod(this, &FixedSizeKeeper::askForNormalState,
                                      Qt::QueuedConnection);
        } else if (watched != &window && event->type() == QEvent::WindowStateChange &&
                   event->spontaneous()) {
            if (window.windowHandle()->windowStates() & Enlarged) {
                letGo();
                answerTime.stop();
                returning = true;
                window.update();
            } else {
                // After the new size, which Qt hands on after the state, so that it is undone.
                QMetaObject::invokeMethod(this, &FixedSizeKeeper::fix, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    void askForNormalState() {
        QWindow* handle = window.windowHandle();
        handle->setWindowStates(handle->windowStates() & ~Enlarged);
    }

    void letGo() {
        if (loose)
            return;
        loose = true;
        minimum = window.minimumSize();
        maximum = window.maximumSize();
        if (QLayout* layout = window.layout()) {
            constraint = layout->sizeConstraint();
            layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        }
        window.setMinimumSize(0, 0);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }

    void fix() {
        if (!loose || answerTime.isActive() || window.windowHandle()->windowStates() & Enlarged)
            return;
        loose = false;
        if (QLayout* layout = window.layout())
            layout->setSizeConstraint(constraint);
        window.setMinimumSize(minimum);
        window.setMaximumSize(maximum);
    }

    QWidget& window;
    bool loose = false;     // the window's size let go
    bool returning = false; // the normal state to be asked for after the next painting
    QSize minimum;
    QSize maximum;
    QLayout::SizeConstraint constraint = QLayout::SetDefaultConstraint;
    QTimer answerTime; // runs while the compositor has not answered the window's own request
};

} // namespace

void keepFixedSize(QWidget& window) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    window.winId(); // the native window, whose states are watched
    new FixedSizeKeeper(window);
}
