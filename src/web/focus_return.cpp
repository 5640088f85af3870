#include "focus_return.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

bool FocusReturn::eventFilter(QObject* watched, QEvent* event) {
    auto* window = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::Hide || !window || !window->isWindow() ||
        !window->parentWidget() || window->windowType() == Qt::Popup ||
        window->windowType() == Qt::ToolTip)
        return false;
    // The hidden window gives the focus up once the hide is done.
    QTimer::singleShot(0, this, [owner = QPointer<QWidget>(window->parentWidget()->window())] {
        if (owner && owner->isVisible() && !QGuiApplication::focusWindow())
            owner->activateWindow();
    });
    return false;
}
