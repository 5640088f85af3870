#include "picture_box.h"

#include "picture_box_accessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <optional>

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

void PictureBox::setValueRange(double minimum, double maximum,
                               std::function<QString(double)> text) {
    lowest = minimum;
    highest = maximum;
    textOf = std::move(text);
}

void PictureBox::setValue(double value) {
    if (value == current)
        return;
    current = value;
    QAccessibleValueChangeEvent event(this, value);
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

void PictureBox::keyPressEvent(QKeyEvent* event) {
    if (isCheckable() && event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            emit clicked();
        return;
    }
    if (const std::optional<int> left = askedPlace(event->key()); slider && left) {
        emit placeAsked(*left);
        return;
    }
    QWidget::keyPressEvent(event);
}

// Right and Up to the right by a pixel, Left and Down to the left, Page Up and Page Down by ten;
// Home and End to the travel's ends. Any other key asks for none.
std::optional<int> PictureBox::askedPlace(int key) const {
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Up:
        return x() + 1;
    case Qt::Key_Left:
    case Qt::Key_Down:
        return x() - 1;
    case Qt::Key_PageUp:
        return x() + 10;
    case Qt::Key_PageDown:
        return x() - 10;
    case Qt::Key_Home:
        return int(lowest);
    case Qt::Key_End:
        return int(highest);
    default:
        return std::nullopt;
    }
}
