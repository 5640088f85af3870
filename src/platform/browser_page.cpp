#include "browser_page.h"

#include <QGuiApplication>

#ifdef Q_OS_WASM
#include <emscripten.h>

// The end comes once Qt has finished the close that led to it, outside its event handling.
void endWithLastWindow(QGuiApplication& application) {
    QObject::connect(&application, &QGuiApplication::lastWindowClosed, &application, [] {
        emscripten_async_call([](void*) { emscripten_force_exit(0); }, nullptr, 0);
    });
}

#else

void endWithLastWindow(QGuiApplication&) {
}

#endif
