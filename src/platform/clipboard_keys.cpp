#include "clipboard_keys.h"

#include "widgets/key_filter_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace {

// Each character as a key that types it, through the field's own handling of typed keys.
void typeInto(KeyFilterEdit& field, const QString& text) {
    for (QChar character : text) {
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(&field, &typed);
    }
}

} // namespace

bool ClipboardKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) // every event passes here: the cheap test first
        return false;
    auto* field = qobject_cast<KeyFilterEdit*>(watched);
    if (!field)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste))
        typeInto(*field, QGuiApplication::clipboard()->text());
    else if (key->matches(QKeySequence::Copy))
        field->copy();
    else if (key->matches(QKeySequence::Cut))
        field->cut();
    else if (key->matches(QKeySequence::SelectAll))
        field->selectAll();
    else
        return false;
    return true;
}
