/*
 * Supplies Qt's accessibility layer with roles for plain frames and announced labels, through a
 * factory that Qt asks for each widget's interface. Qt caches the interface, so the factory and
 * the label's property must be in place before it is first asked for.
 */
#include "accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace {

class NotificationAccessible : public QAccessibleWidget {
public:
    explicit NotificationAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* accessibleOf(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QFrame"))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    if (className == QLatin1String("QLabel") && object->property("announced").toBool())
        return new NotificationAccessible(static_cast<QLabel*>(widget));
    // Null lets Qt's own factory answer for the same class name before the base class is tried, so
    // an unannounced label does not become a pane as a QFrame.
    return nullptr;
}

} // namespace

void installAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleOf);
        return true;
    }();
    Q_UNUSED(installed);
}

void announce(QLabel& label) {
    QAccessibleEvent shown(&label, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
