#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>

class QLineEdit;

// A small keypad for answers typed without a keyboard: digits, the decimal comma, backspace and
// a key that closes it. A finger's tap on one of the edits it serves shows it beside that edit;
// its keys reach the edit as a keyboard's would, so the edit's own key rule applies to them. The
// mouse and the keyboard never show it, and a click of the mouse on an edit hides it.
class TouchKeypad : public QFrame {
    Q_OBJECT
public:
    // The keypad stays within `area`, its parent.
    explicit TouchKeypad(QWidget* area);

    // The edits a tap opens the keypad for, and the controls it must never cover besides them.
    void serve(const QList<QLineEdit*>& edits, const QList<QWidget*>& keepClear);

    // The edit its keys type into while it is shown.
    QLineEdit* edit() const { return target; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void type(int key, const QString& text);
    void showBeside(QLineEdit* edit);
    QRect placeBeside(const QRect& edit) const;
    void followFocus(QWidget* now);

    QList<QLineEdit*> edits;
    QList<QWidget*> keepClear;
    QPointer<QLineEdit> target;
};
