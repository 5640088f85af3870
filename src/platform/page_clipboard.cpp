#include "page_clipboard.h"

#include "widgets/key_filter_edit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace {

void clipboardText(emscripten::val text) {
    const QString read = QString::fromStdString(text.as<std::string>());
    ClipboardMenu::answer(&read);
}

void clipboardRefused(emscripten::val) {
    ClipboardMenu::answer(nullptr);
}

} // namespace

EMSCRIPTEN_BINDINGS(labClipboardMenu) {
    emscripten::function("labClipboardText", &clipboardText);
    emscripten::function("labClipboardRefused", &clipboardRefused);
}

bool ClipboardMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu) // every event passes here: the cheap test first
        return false;
    auto* field = qobject_cast<KeyFilterEdit*>(watched);
    if (!field)
        return false;
    if (answered) {
        answered = false;
        return false;
    }
    const emscripten::val clipboard = emscripten::val::global("navigator")["clipboard"];
    if (clipboard.isUndefined() || clipboard["readText"].isUndefined())
        return false;
    asking = field;
    at = static_cast<QContextMenuEvent*>(event)->pos();
    clipboard.call<emscripten::val>("readText")
        .call<emscripten::val>("then", emscripten::val::module_property("labClipboardText"),
                               emscripten::val::module_property("labClipboardRefused"));
    return true;
}

void ClipboardMenu::answer(const QString* text) {
    if (text && !text->isEmpty() && *text != QGuiApplication::clipboard()->text())
        QGuiApplication::clipboard()->setText(*text);
    if (!asking)
        return;
    answered = true;
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, asking->mapToGlobal(at));
    QCoreApplication::sendEvent(asking, &menu);
    asking.clear();
}
