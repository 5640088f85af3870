#include "release_check_box.h"

#include <QMouseEvent>

bool ReleaseCheckBox::hitButton(const QPoint& position) const {
    return rect().contains(position);
}

void ReleaseCheckBox::mousePressEvent(QMouseEvent* event) {
    QCheckBox::mousePressEvent(event);
    event->accept();
}

void ReleaseCheckBox::mouseReleaseEvent(QMouseEvent* event) {
    QCheckBox::mouseReleaseEvent(event);
    event->accept();
    emit mouseReleased(event->button(), event->modifiers(), event->position().toPoint());
}
