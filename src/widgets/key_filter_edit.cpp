#include "key_filter_edit.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Delete carries the DEL character, yet it edits rather than types.
bool typesCharacters(const QKeyEvent& event) {
    return !event.text().isEmpty() && event.key() != Qt::Key_Delete;
}

} // namespace

KeyFilterEdit::KeyFilterEdit(QWidget* parent) : QLineEdit(parent) {
    // An input method would commit its text without a key event, past the filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false); // a drop falls through to the page, which takes none
}

// A refused character never reaches QLineEdit, so neither do the clipboard and undo shortcuts
// that share its key: Ctrl+C carries "c" or the control character 3, both refused. Each
// character of the event goes in before the next one meets the filter.
void KeyFilterEdit::keyPressEvent(QKeyEvent* event) {
    if (!typesCharacters(*event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    for (QChar key : event->text()) {
        emit keyPressed(key);
        if (key.isNull())
            continue;
        QKeyEvent typed(event->type(), event->key(), event->modifiers(), QString(key),
                        event->isAutoRepeat());
        QLineEdit::keyPressEvent(&typed);
    }
}

// QLineEdit pastes the X11 selection on a middle-button release; the press only moves the caret.
void KeyFilterEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton)
        return;
    QLineEdit::mouseReleaseEvent(event);
}
