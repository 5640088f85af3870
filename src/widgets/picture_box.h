#pragma once

#include "scene/canvas.h"

#include <QWidget>

// A picture control: shows the bitmap of its canvas at its top-left corner, unscaled in logical
// pixels (a bitmap held at the screen's resolution fills the screen's pixels one for one), with
// the bitmap's transparent pixels left out, and passes on the pointer's press, movement, release
// and click in its own coordinates.
class PictureBox : public QWidget {
    Q_OBJECT
    // A picture that acts as a switch tells assistive technology whether it is on.
    Q_PROPERTY(bool checkable READ isCheckable WRITE setCheckable)
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked)
public:
    explicit PictureBox(QWidget* parent = nullptr);

    bool isCheckable() const { return checkable; }
    void setCheckable(bool on) { checkable = on; }
    bool isChecked() const { return checked; }
    void setChecked(bool on);

    Canvas& canvas() { return surface; }
    // The canvas's bitmap, with whatever awaits on it drawn first.
    const QImage& drawnPicture() { return surface.drawnBitmap(); }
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
    bool checkable = false;
    bool checked = false;
};
