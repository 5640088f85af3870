#include "browser_page.h"

#include <QApplication>

#ifdef Q_OS_WASM
#include "clipboard_keys.h"
#include "focus_return.h"
#include "page_clipboard.h"
#include "page_input.h"

#include <emscripten.h>
#include <emscripten/val.h>

void joinPage(QApplication& application) {
    // The end comes once Qt has finished the close that led to it, outside its event handling.
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, &application, [] {
        emscripten_async_call([](void*) { emscripten_force_exit(0); }, nullptr, 0);
    });
    application.installEventFilter(new ClipboardKeys(&application));
    application.installEventFilter(new ClipboardMenu(&application));
    application.installEventFilter(new FocusReturn(&application));
    takeInputFromPage();
}

void endWithError(const QString& text) {
    const emscripten::val showFailure = emscripten::val::module_property("labFailed");
    if (showFailure.isUndefined())
        qCritical("%s", qPrintable(text)); // a page of another kind has the console
    else
        showFailure(text.toStdString());
}

#else
#include <QMessageBox>

void joinPage(QApplication&) {
}

void endWithError(const QString& text) {
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), text);
}

#endif
