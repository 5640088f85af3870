#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QLineEdit;

// The answer fields' own menu in a browser's page, whose clipboard Qt learns of only from the
// page's paste events: before the menu opens, the system clipboard's text is asked for where the
// browser grants it, so that "Вставить" pastes what was copied in another program. Where the
// browser refuses, the menu opens as it is.
class ClipboardMenu : public QObject {
public:
    using QObject::QObject;

    // The answer to the question asked for the field's menu: the clipboard's text, or none.
    static void answer(const QString* text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static inline QPointer<QLineEdit> asking; // the field whose menu waits for the answer
    static inline QPoint at;                  // where its menu was asked for
    static inline bool answered = false;      // the menu's event now goes through
};
