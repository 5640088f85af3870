#include "key_filter_edit.h"

#include "platform/page.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

namespace {

// Delete carries the DEL character, yet it edits rather than types.
bool typesCharacters(const QKeyEvent& event) {
    return !event.text().isEmpty() && event.key() != Qt::Key_Delete;
}

} // namespace

KeyFilterEdit::KeyFilterEdit(QWidget* parent)
    : QLineEdit(parent), clipboardShortcuts(pageDeliversClipboardAsKeys()) {
    // No on-screen keyboard or input method is asked for; one that commits text all the same
    // meets the rule in inputMethodEvent().
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false); // a drop falls through to the page, which takes none
}

// Taking the focus by Tab selects the text, and Qt tells assistive technology of the caret that
// moved before it tells of the focus: a screen reader then takes the edit for one it is already
// in and says nothing of it. The focus is told first.
void KeyFilterEdit::focusInEvent(QFocusEvent* event) {
    QAccessibleEvent focus(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
    QLineEdit::focusInEvent(event);
}

void KeyFilterEdit::keyPressEvent(QKeyEvent* event) {
    if (clipboardShortcuts && clipboardShortcut(*event))
        return;
    if (typesCharacters(*event))
        typeCharacters(*event);
    else
        QLineEdit::keyPressEvent(event);
}

bool KeyFilterEdit::clipboardShortcut(const QKeyEvent& event) {
    if (event.matches(QKeySequence::Paste))
        insertArriving(QGuiApplication::clipboard()->text());
    else if (event.matches(QKeySequence::Copy))
        copy();
    else if (event.matches(QKeySequence::Cut))
        cut();
    else if (event.matches(QKeySequence::SelectAll))
        selectAll();
    else
        return false;
    return true;
}

// A refused character never reaches QLineEdit, so neither do the clipboard and undo shortcuts
// that share its key: Ctrl+C carries "c" or the control character 3, both refused. Each
// character of the event goes in before the next one meets the rule.
void KeyFilterEdit::typeCharacters(const QKeyEvent& event) {
    for (QChar key : event.text()) {
        emit keyPressed(key);
        if (key.isNull())
            continue;
        QKeyEvent typed(event.type(), event.key(), event.modifiers(), QString(key),
                        event.isAutoRepeat());
        QLineEdit::keyPressEvent(&typed);
    }
}

// One edit, however long the text, so that a long paste costs one layout of the text, not one
// for each of its characters.
void KeyFilterEdit::insertArriving(QString text) {
    emit textArriving(text, textStaying());
    if (!text.isEmpty())
        insert(text);
}

// The edit's text once what arriving text takes the place of is gone: the selection, then the
// `replaced` characters an input method names from `from` characters past the caret.
QString KeyFilterEdit::textStaying(int from, int replaced) const {
    QString staying = text();
    int caret = cursorPosition();
    if (hasSelectedText()) {
        caret = selectionStart();
        staying.remove(caret, selectionLength());
    }
    staying.remove(std::clamp(caret + from, 0, int(staying.size())), replaced);
    return staying;
}

// The commit meets the rule; the text being composed is not shown, since it may never pass. A
// commit that keeps nothing types nothing, so it replaces nothing either; one that was empty
// from the start deletes what it replaces, as the input method asks.
void KeyFilterEdit::inputMethodEvent(QInputMethodEvent* event) {
    QString commit = event->commitString();
    const int from = event->replacementStart();
    int replaced = event->replacementLength();
    emit textArriving(commit, textStaying(from, replaced));
    if (commit.isEmpty() && !event->commitString().isEmpty())
        replaced = 0;
    QInputMethodEvent kept;
    kept.setCommitString(commit, from, replaced);
    QLineEdit::inputMethodEvent(&kept);
    event->accept();
}

// Where the system's clipboard must be asked for (a browser's page), the menu opens once it has
// answered, so that "Вставить" pastes what was copied in another program.
void KeyFilterEdit::contextMenuEvent(QContextMenuEvent* event) {
    const QPoint at = event->pos();
    const QContextMenuEvent::Reason reason = event->reason();
    readSystemClipboard(this, [field = QPointer<KeyFilterEdit>(this), at, reason] {
        if (!field)
            return;
        QContextMenuEvent menu(reason, at, field->mapToGlobal(at));
        field->QLineEdit::contextMenuEvent(&menu);
    });
}

// QLineEdit pastes the X11 selection on a middle-button release; the press only moves the caret.
void KeyFilterEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton)
        return;
    QLineEdit::mouseReleaseEvent(event);
}
