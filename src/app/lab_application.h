#pragma once

#include "platform/page.h"
#include "platform/window_placement.h"

#include <QApplication>
#include <QTranslator>

#include <exception>
#include <functional>
#include <memory>

// The application object. Qt's own texts are in Russian and in Arial from the start, and an
// exception that escapes an event handler is shown to the pupil in a message box, and the program
// goes on.
class LabApplication : public QApplication {
    Q_OBJECT
public:
    LabApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The error's text in a message box, over the active window if there is one.
    static void showError(const QString& text);

    // Shows a new `Window` centred, once `prepare` has had it, and runs the event loop. An error
    // that stops the window from being made (its pictures damaged, say) ends the program with its
    // text; the code is then 1. The window is held on the heap: in a browser exec() leaves at once,
    // unwinding the stack that called it, and the window lives on in the page.
    template <class Window> int run(const std::function<void(Window&)>& prepare = {}) {
        try {
            const auto window = std::make_unique<Window>();
            if (prepare)
                prepare(*window);
            showCentred(*window);
            return exec();
        } catch (const std::exception& error) {
            endWithError(QString::fromUtf8(error.what())); // UTF-8, as the sources that raise it
            return 1;
        }
    }

private:
    QTranslator qtTexts;
};
