#include "display_server.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// GNOME draws no title bar around a native Wayland window: Qt would draw its own, plain and with
// a maximise button it cannot hide. Through XWayland the window has GNOME's own title bar and is
// centred as on X11; at a whole scale such as 200 % GNOME gives X11 programs the screen's own
// pixels and the scale, which Qt follows, so it stays sharp. KDE Plasma and the wlroots
// compositors draw the title bar of a native Wayland window themselves, sharp at any scale: there
// Qt's own choice stands. So does a platform the user names.
void chooseDisplayServer() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ||
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    if (qgetenv("XDG_CURRENT_DESKTOP").split(':').contains("GNOME"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}
