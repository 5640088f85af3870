#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QString>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

// A screen reader attached for the object's life, as the platform's bridge attaches one: Qt's
// accessibility turned active, and every event the program sends it kept, with what the object
// said at that moment.
class AssistiveTechnology {
public:
    struct Heard {
        QPointer<QObject> object;
        QAccessible::Event type;
        QString text; // the description, the value's text or the name, as the event concerns
    };

    AssistiveTechnology() {
        heard().clear();
        QAccessible::installUpdateHandler(keep);
        platform()->setActive(true);
    }
    ~AssistiveTechnology() {
        platform()->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
    AssistiveTechnology(const AssistiveTechnology&) = delete;
    AssistiveTechnology& operator=(const AssistiveTechnology&) = delete;

    static QList<Heard>& heard() {
        static QList<Heard> events;
        return events;
    }
    // What was told of that object by events of that type, in turn.
    static QStringList told(const QObject* object, QAccessible::Event type) {
        QStringList texts;
        for (const Heard& event : heard())
            if (event.object == object && event.type == type)
                texts << event.text;
        return texts;
    }

private:
    static QPlatformAccessibility* platform() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    static void keep(QAccessibleEvent* event) {
        QAccessibleInterface* accessible = event->accessibleInterface();
        QString text;
        if (accessible) {
            switch (event->type()) {
            case QAccessible::DescriptionChanged:
                text = accessible->text(QAccessible::Description);
                break;
            case QAccessible::ValueChanged:
                text = accessible->text(QAccessible::Value);
                break;
            default:
                text = accessible->text(QAccessible::Name);
            }
        }
        heard().append({event->object(), event->type(), text});
    }
};
