#pragma once

#include <QApplication>

// The application object. An exception that escapes an event handler is shown to the pupil in
// a message box, and the program goes on.
class LabApplication : public QApplication {
    Q_OBJECT
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};
