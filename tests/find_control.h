#pragma once

#include <QTest>
#include <QWidget>

// The window's control of that name and kind. A control that is not there (renamed in the form,
// say) fails the running test with its name, in every build type; the test then goes on with a
// hidden stand-in of that kind on the window, so that it fails rather than crashes.
template <class Widget = QWidget> Widget* findControl(const QWidget& window, const QString& name) {
    if (auto* widget = window.findChild<Widget*>(name))
        return widget;
    QTest::qFail(qPrintable(QStringLiteral("The window has no %1 named %2")
                                .arg(QLatin1String(Widget::staticMetaObject.className()), name)),
                 __FILE__, __LINE__);
    return new Widget(const_cast<QWidget*>(&window)); // the window owns it, as its controls
}
