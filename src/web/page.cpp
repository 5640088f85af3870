#include "platform/page.h"

#include "focus_return.h"
#include "page_contract.h"

#include <QApplication>

#include <emscripten.h>
#include <emscripten/bind.h>

// In the order of the contract.
EMSCRIPTEN_BINDINGS(labPage) {
    emscripten::function("labScreenChanged", &page::screenChanged);
    emscripten::function("labQtView", &page::qtView);
    emscripten::function("labTouch", &page::touch);
    emscripten::function("labOnFrame", &page::onWindowFrame);
    emscripten::function("labClipboardText", &page::clipboardText);
    emscripten::function("labClipboardRefused", &page::clipboardRefused);
    emscripten::function("labSavedState", &page::savedState);
    emscripten::function("labRestoreState", &page::restoreState);
}

void joinPage(QApplication& application) {
    // In a page exec() returns at once, leaving its event loop behind on a stack long reused:
    // Qt's own quit on the last window's close would end that loop, and crash. The program ends
    // itself instead, once Qt has finished the close that led to it, outside its event handling.
    application.setQuitOnLastWindowClosed(false);
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, &application, [] {
        emscripten_async_call([](void*) { emscripten_force_exit(0); }, nullptr, 0);
    });
    application.installEventFilter(new FocusReturn(&application));
    page::keepWindowsOverTheLab();
}

void endWithError(const QString& text) {
    const emscripten::val showFailure = emscripten::val::module_property("labFailed");
    if (showFailure.isUndefined())
        qCritical("%s", qPrintable(text)); // a page of another kind has the console
    else
        showFailure(text.toStdString());
}

bool pageDeliversClipboardAsKeys() {
    return true;
}
