#pragma once

#include "scene/canvas.h"

#include <QWidget>

// A picture control: shows the bitmap of its canvas unscaled at its top-left corner, with the
// bitmap's transparent pixels left out, and passes on the pointer's press, movement, release
// and click in its own coordinates.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    Canvas& canvas() { return surface; }
    const QImage& picture() const { return surface.bitmap(); }
    void setPicture(QImage picture) { surface.setBitmap(std::move(picture)); }

signals:
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    // A left press here and the release of that button over the control.
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Canvas surface;
    bool leftPressedHere = false;
};
