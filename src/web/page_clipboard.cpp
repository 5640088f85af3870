#include "page_contract.h"
#include "platform/page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include <string>
#include <utility>

namespace {

// What waits for the browser's answer: the latest question only.
struct Waiting {
    QPointer<QObject> context;
    std::function<void()> then;
};
Waiting waiting;

void answered(const QString* text) {
    if (text && !text->isEmpty() && *text != QGuiApplication::clipboard()->text())
        QGuiApplication::clipboard()->setText(*text);
    const Waiting done = std::exchange(waiting, {});
    if (done.context && done.then)
        done.then();
}

} // namespace

void readSystemClipboard(QObject* context, std::function<void()> then) {
    const emscripten::val clipboard = emscripten::val::global("navigator")["clipboard"];
    if (clipboard.isUndefined() || clipboard["readText"].isUndefined()) {
        then();
        return;
    }
    waiting = {context, std::move(then)};
    clipboard.call<emscripten::val>("readText")
        .call<emscripten::val>("then", emscripten::val::module_property("labClipboardText"),
                               emscripten::val::module_property("labClipboardRefused"));
}

void page::clipboardText(emscripten::val text) {
    const QString read = QString::fromStdString(text.as<std::string>());
    answered(&read);
}

void page::clipboardRefused(emscripten::val) {
    answered(nullptr);
}
