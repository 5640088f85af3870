#pragma once

#include <QApplication>
#include <QTranslator>

// The application object. Qt's own texts are in Russian from the start, and an exception that
// escapes an event handler is shown to the pupil in a message box, and the program goes on.
class LabApplication : public QApplication {
    Q_OBJECT
public:
    LabApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The error's text in a message box, over the active window if there is one.
    static void showError(const QString& text);

private:
    QTranslator qtTexts;
};
