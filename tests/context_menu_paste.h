#pragma once

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <memory>

// Pastes `text` into the field as the pupil would, through the field's own context menu. Qt names
// the menu's actions only from Qt 6.5 on, so the paste is found by its text, in whichever
// language the application shows Qt's texts. False where the menu has no paste.
[[nodiscard]] inline bool pasteFromContextMenu(QLineEdit* field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    const QList<QAction*> actions = menu->actions();
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    const auto paste = std::find_if(actions.begin(), actions.end(), [&](const QAction* action) {
        return action->text().startsWith(pasteText);
    });
    if (paste == actions.end())
        return false;
    (*paste)->trigger();
    return true;
}
