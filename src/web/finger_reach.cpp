#include "finger_reach.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

bool isControl(const QWidget& widget) {
    return widget.isVisible() && widget.isEnabled() &&
           (qobject_cast<const QAbstractButton*>(&widget) ||
            (widget.focusPolicy() & Qt::ClickFocus) ||
            (widget.testAttribute(Qt::WA_SetCursor) &&
             widget.cursor().shape() == Qt::PointingHandCursor));
}

// The control seen at `point` of `window`, or null: none where another window covers it.
const QWidget* controlAt(const QWidget& window, QPoint point) {
    if (QGuiApplication::topLevelAt(window.mapToGlobal(point)) != window.windowHandle())
        return nullptr;
    for (const QWidget* widget = window.childAt(point); widget && widget != &window;
         widget = widget->parentWidget())
        if (isControl(*widget))
            return widget;
    return nullptr;
}

QWidget* widgetOf(const QWindow* window) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.begin(), windows.end(), [window](QWidget* widget) {
        return widget->windowHandle() == window;
    });
    return found == windows.end() ? nullptr : *found;
}

} // namespace

QPointF withinReach(QWindow* window, QPointF at, qreal reach) {
    const QWidget* top = widgetOf(window);
    if (!top)
        return at;
    const QPoint finger = top->mapFromGlobal(at).toPoint();
    if (controlAt(*top, finger))
        return at;
    QPoint nearest = finger;
    qreal nearestDistance = reach;
    for (const QWidget* control : top->findChildren<QWidget*>()) {
        if (!isControl(*control))
            continue;
        const QRect box(control->mapTo(top, QPoint(0, 0)), control->size());
        const QPoint point(std::clamp(finger.x(), box.left(), box.right()),
                           std::clamp(finger.y(), box.top(), box.bottom()));
        const qreal distance = std::hypot(point.x() - finger.x(), point.y() - finger.y());
        if (distance <= nearestDistance && controlAt(*top, point) == control) {
            nearest = point;
            nearestDistance = distance;
        }
    }
    return at + (nearest - finger);
}
