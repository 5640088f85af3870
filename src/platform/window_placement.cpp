#include "window_placement.h"

#include "fixed_size.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#endif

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

#if QT_CONFIG(xcb)
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const auto cookie = xcb_intern_atom(connection, false, std::strlen(name), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Whether the window manager running now lists the atom among the hints it supports.
bool windowManagerSupports(xcb_connection_t* connection, xcb_atom_t hint) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto cookie = xcb_get_property(
        connection, false, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto* hints = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    return std::find(hints, hints + reply->value_len, hint) != hints + reply->value_len;
}
#endif

// Centres the window again once the window manager has framed it, which on X11 happens only
// when the window manager maps it: on a loaded desktop, or one whose window manager starts after
// the program, as on a slow computer at log-in, seconds after the show. A window manager that
// knows _NET_FRAME_EXTENTS says the frame's widths there once the frame is built; until then the
// frame Qt finds around the window may be half-built (the frame's size around a window not yet
// moved into it), so only that property's change counts. Other window managers are believed at
// the window's first move or expose that shows a frame. Nothing is done while nothing happens.
class FrameCentring : public QObject, public QAbstractNativeEventFilter {
public:
    explicit FrameCentring(QWidget& window) : QObject(&window), window(window) {
        window.windowHandle()->installEventFilter(this);
#if QT_CONFIG(xcb)
        if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            frameExtents = atom(x11->connection(), "_NET_FRAME_EXTENTS");
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
#endif
    }

protected:
    // The window manager is asked once the event has been handled: the first frame, which an
    // expose paints at once, does not wait for its answer.
    bool eventFilter(QObject*, QEvent* event) override {
        if ((event->type() == QEvent::Move || event->type() == QEvent::Expose) && !asking) {
            asking = true;
            QMetaObject::invokeMethod(this, &FrameCentring::centreUnlessExtentsWillTell,
                                      Qt::QueuedConnection);
        }
        return false;
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#if QT_CONFIG(xcb)
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        // Qt reads the new widths once it has seen the change itself, after this filter.
        if (change->atom == frameExtents && change->window == window.winId() &&
            change->state == XCB_PROPERTY_NEW_VALUE)
            QMetaObject::invokeMethod(this, &FrameCentring::centreOnceFramed, Qt::QueuedConnection);
#else
        Q_UNUSED(type);
        Q_UNUSED(message);
#endif
        return false;
    }

private:
    bool frameExtentsSupported() const {
#if QT_CONFIG(xcb)
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        return x11 && windowManagerSupports(x11->connection(), frameExtents);
#else
        return false;
#endif
    }

    // While the window manager builds the frame around the window, Qt may measure a frame that
    // is not yet the final one, smaller than the window itself.
    static bool framed(const QMargins& frame) {
        return !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 &&
               frame.bottom() >= 0;
    }

    void centreUnlessExtentsWillTell() {
        asking = false;
        if (!frameExtentsSupported())
            centreOnceFramed();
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
    bool asking = false;
#if QT_CONFIG(xcb)
    xcb_atom_t frameExtents = XCB_ATOM_NONE;
#endif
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
        keepFixedSize(window);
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
