#pragma once

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <memory>

// Pastes `text` into the field as the pupil would, through the field's own context menu. Qt's
// menu is untranslated here, and names its actions only from Qt 6.5 on.
inline void pasteFromContextMenu(QLineEdit* field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    const QList<QAction*> actions = menu->actions();
    const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
        return action->text().startsWith(QLatin1String("&Paste"));
    });
    Q_ASSERT(paste != actions.end());
    (*paste)->trigger();
}
