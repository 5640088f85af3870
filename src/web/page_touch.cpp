#include "finger_reach.h"
#include "page_contract.h"

#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QPointingDevice>
#include <QScreen>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <emscripten/val.h>

#include <string>

namespace {

QPointingDevice* finger() {
    static QPointingDevice* const device = [] {
        auto* screen = new QPointingDevice(
            QStringLiteral("page"), 1, QInputDevice::DeviceType::TouchScreen,
            QPointingDevice::PointerType::Finger,
            QInputDevice::Capability::Position | QInputDevice::Capability::Area |
                QInputDevice::Capability::NormalizedPosition,
            10, 0);
        QWindowSystemInterface::registerInputDevice(screen);
        return screen;
    }();
    return device;
}

QEventPoint::State stateNamed(const std::string& name) {
    if (name == "pressed")
        return QEventPoint::State::Pressed;
    if (name == "moved")
        return QEventPoint::State::Updated;
    if (name == "released")
        return QEventPoint::State::Released;
    return QEventPoint::State::Stationary;
}

// The window a touch began in keeps every touch until the last finger is lifted.
QPointer<QWindow> touchedWindow;

// Each finger that came down near a control rather than on one is moved onto it by as much for
// as long as it touches: a drag begun beside the knob moves the knob by the finger's travel.
QHash<int, QPointF> reachedBy;

// Where each finger down was last handed on, on the screen.
QHash<int, QPointF> fingersAt;

// A fingertip's point at `at` on the screen, pressed unless it is lifted.
QWindowSystemInterface::TouchPoint touchAt(int id, QEventPoint::State state, QPointF at,
                                           QRect screen) {
    QWindowSystemInterface::TouchPoint touch;
    touch.id = id;
    touch.state = state;
    touch.area = QRectF(0, 0, 8, 8);
    touch.area.moveCenter(at);
    at -= screen.topLeft();
    touch.normalPosition = QPointF(at.x() / screen.width(), at.y() / screen.height());
    touch.pressure = state == QEventPoint::State::Released ? 0 : 1;
    return touch;
}

// Qt ends a cancelled touch with the mouse's release where the finger last was, which clicks what
// it was pressing. So the fingers are lifted instead, each straight up off the screen: the
// control pressed lets go outside itself and works nothing, and a knob keeps its place.
QList<QWindowSystemInterface::TouchPoint> liftedAway(QRect screen) {
    QList<QWindowSystemInterface::TouchPoint> touches;
    for (auto finger = fingersAt.cbegin(); finger != fingersAt.cend(); ++finger)
        touches.append(touchAt(finger.key(), QEventPoint::State::Released,
                               {finger->x(), qreal(screen.top() - screen.height())}, screen));
    return touches;
}

void forgetTouches() {
    touchedWindow.clear();
    reachedBy.clear();
    fingersAt.clear();
}

} // namespace

void page::touch(emscripten::val points, bool cancelled, double reach) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (cancelled) {
        if (touchedWindow && !fingersAt.isEmpty())
            QWindowSystemInterface::handleTouchEvent<QWindowSystemInterface::SynchronousDelivery>(
                touchedWindow, finger(), liftedAway(screen));
        forgetTouches();
        return;
    }
    QList<QWindowSystemInterface::TouchPoint> touches;
    bool lifted = true;
    for (int i = 0; i < points["length"].as<int>(); ++i) {
        const emscripten::val point = points[i];
        const int id = point["id"].as<int>();
        const QEventPoint::State state = stateNamed(point["state"].as<std::string>());
        QPointF at = screen.topLeft() + QPointF(point["x"].as<double>(), point["y"].as<double>());
        if (!touchedWindow)
            touchedWindow = QGuiApplication::topLevelAt(at.toPoint());
        if (state == QEventPoint::State::Pressed && touchedWindow)
            reachedBy[id] = withinReach(touchedWindow, at, reach) - at;
        at += reachedBy.value(id);
        if (state == QEventPoint::State::Released) {
            reachedBy.remove(id);
            fingersAt.remove(id);
        } else {
            fingersAt[id] = at;
        }
        touches.append(touchAt(id, state, at, screen));
        lifted = lifted && state == QEventPoint::State::Released;
    }
    if (!touchedWindow)
        return;
    QWindowSystemInterface::handleTouchEvent<QWindowSystemInterface::SynchronousDelivery>(
        touchedWindow, finger(), touches);
    if (lifted)
        forgetTouches();
}

bool page::onWindowFrame(double x, double y) {
    const QPoint at =
        QGuiApplication::primaryScreen()->geometry().topLeft() + QPointF(x, y).toPoint();
    const QWindow* window = QGuiApplication::topLevelAt(at);
    return window && !window->geometry().contains(at);
}
