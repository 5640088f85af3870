#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QRect>

class QLineEdit;

// A small keypad for answers typed without a keyboard: digits, the decimal comma, backspace and
// a key that closes it. A finger's tap on one of the edits it serves shows it beside that edit;
// its keys reach the edit as a keyboard's would, so the edit's own key rule applies to them. The
// mouse and the keyboard never show it, and a click of the mouse on an edit hides it. Its keys
// are as large as a fingertip needs at the scale the window is shown at (fingerKeySide()): where
// they make it too large to stand beside the edit, it stands in a row of two nearest to the
// edit, clear of everything it must not cover.
class TouchKeypad : public QFrame {
    Q_OBJECT
public:
    // The keypad stays within `area`, its parent.
    explicit TouchKeypad(QWidget* area);

    // The edits a tap opens the keypad for, and the controls and the parts of the area (in its
    // coordinates) it must never cover besides them.
    void serve(const QList<QLineEdit*>& edits, const QList<QWidget*>& keepClear,
               const QList<QRect>& keepClearAreas = {});

    // The edit its keys type into while it is shown.
    QLineEdit* edit() const { return target; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Shape { Block, Rows };

    void type(int key, const QString& text);
    void showBeside(QLineEdit* edit);
    void arrange(Shape shape);
    QRect placeBeside(const QRect& edit) const;
    QRect nearestPlace(const QRect& edit) const;
    bool coversNothing(const QRect& place, const QRect& edit) const;
    void followFocus(QWidget* now);

    QList<QLineEdit*> edits;
    QList<QWidget*> keepClear;
    QList<QRect> keepClearAreas;
    QPointer<QLineEdit> target;
};
