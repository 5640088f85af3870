#pragma once

#include "scene/canvas.h"

#include <QWidget>

#include <functional>
#include <optional>

// A picture control: shows the bitmap of its canvas at its top-left corner, unscaled in logical
// pixels (a bitmap held at the screen's resolution fills the screen's pixels one for one), with
// the bitmap's transparent pixels left out, and passes on the pointer's press, movement, release
// and click in its own coordinates.
class PictureBox : public QWidget {
    Q_OBJECT
    // A picture that acts as a switch tells assistive technology whether it is on.
    Q_PROPERTY(bool checkable READ isCheckable WRITE setCheckable)
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked)
    // A picture that slides along a travel, its place being its left edge: the arrow keys, Page
    // Up and Page Down, Home and End, and assistive technology setting its value ask for a place.
    Q_PROPERTY(bool slider READ isSlider WRITE setSlider)
public:
    explicit PictureBox(QWidget* parent = nullptr);

    bool isCheckable() const { return checkable; }
    void setCheckable(bool on) { checkable = on; }
    bool isChecked() const { return checked; }
    void setChecked(bool on);

    bool isSlider() const { return slider; }
    void setSlider(bool on) { slider = on; }

    // What assistive technology reads off the picture: a value within a range, and its text,
    // made from the value by `text` when it is read ("15,8 Ом"). A slider's value is its place.
    void setValueRange(double minimum, double maximum, std::function<QString(double)> text);
    double minimumValue() const { return lowest; }
    double maximumValue() const { return highest; }
    bool hasValue() const { return lowest < highest; }
    void setValue(double value);
    double value() const { return current; }
    QString valueText() const { return textOf ? textOf(current) : QString(); }

    Canvas& canvas() { return surface; }
    // The canvas's bitmap, with whatever awaits on it drawn first.
    const QImage& drawnPicture() { return surface.drawnBitmap(); }
    void setPicture(QImage picture) { surface.setBitmap(std::move(picture)); }

signals:
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, QPoint position);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
    // A left press here and the release of that button over the control; or Space, while the
    // control takes the keyboard.
    void clicked();
    // A slider asked for the place `left`, which may lie beyond its travel.
    void placeAsked(int left);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<int> askedPlace(int key) const;

    Canvas surface;
    bool leftPressedHere = false;
    bool checkable = false;
    bool checked = false;
    bool slider = false;
    double lowest = 0;
    double highest = 0;
    double current = 0;
    std::function<QString(double)> textOf;
};
