#include "picture_box.h"

#include "picture_box_accessible.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    static const bool accessible = [] {
        QAccessible::installFactory(PictureBoxAccessible::factory);
        return true;
    }();
    Q_UNUSED(accessible);
    surface.setOnChange([this](const QRegion& changed) {
        // A surface that covers the control saves painting what lies beneath it.
        setAttribute(Qt::WA_OpaquePaintEvent,
                     surface.isOpaque() && surface.rect().contains(rect()));
        update(changed);
    });
}

void PictureBox::setChecked(bool on) {
    if (checked == on)
        return;
    checked = on;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, surface.drawnBitmap());
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        leftPressedHere = true;
    emit mousePressed(event->button(), event->modifiers(), event->position().toPoint());
}

// The second press of a double-click is a press for the drag, but it starts no click.
void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    emit mousePressed(event->button(), event->modifiers(), event->position().toPoint());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->buttons(), event->modifiers(), event->position().toPoint());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    emit mouseReleased(event->button(), event->modifiers(), position);
    if (event->button() != Qt::LeftButton)
        return;
    const bool click = leftPressedHere && rect().contains(position);
    leftPressedHere = false;
    if (click)
        emit clicked();
}
