#include "face_on_show_edit.h"

#include <QEvent>

#include <utility>

void FaceOnShowEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && !isVisible()) {
        faceAwaited = true;
        QWidget::changeEvent(event); // the widget's own part: its geometry and repaint
        return;
    }
    QLineEdit::changeEvent(event);
}

void FaceOnShowEdit::showEvent(QShowEvent* event) {
    takeFace();
    QLineEdit::showEvent(event);
}

void FaceOnShowEdit::paintEvent(QPaintEvent* event) {
    takeFace(); // a hidden field drawn all the same, as by render()
    QLineEdit::paintEvent(event);
}

void FaceOnShowEdit::takeFace() {
    if (!std::exchange(faceAwaited, false))
        return;
    QEvent fontChange(QEvent::FontChange);
    QLineEdit::changeEvent(&fontChange);
}
