#pragma once

#include <QColor>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QPolygon>

#include <functional>

// A blank bitmap that covers `size` logical pixels at `ratio` device pixels to each.
QImage blankSurface(QSize size, qreal ratio);

// Immediate-mode drawing on a bitmap, with a brush colour and a pen that keeps its position
// between calls. Lines are hard-edged: colour keys and exact geometry depend on it. Everything is
// given in logical pixels; a bitmap with a device pixel ratio holds that many device pixels to
// each, and the lines and fills cover the same logical pixels at every ratio.
class Canvas {
public:
    const QImage& bitmap() const { return image; }
    void setBitmap(QImage bitmap);
    QRect rect() const; // the whole bitmap, in logical pixels
    void setOnChange(std::function<void()> callback) { onChange = std::move(callback); }

    void setBrushColor(const QColor& color) { brush = color; }
    void fillRect(const QRect& rect);

    void setPen(const QColor& color, int width);
    QPoint penPosition() const { return position; }
    void moveTo(QPoint point) { position = point; }
    void lineTo(QPoint point);
    void polyline(const QPolygon& path); // a move to its first point, a line to each next one

    // Pictures come at the bitmap's ratio and are drawn pixel for pixel, from the device pixel
    // nearest to `at`.
    void draw(QPoint at, const QImage& picture);     // the picture's transparent pixels left out
    void drawKeyed(QPoint at, const QImage& bitmap); // its bottom-left pixel's colour left out

private:
    void changed();
    qreal ratio() const { return image.devicePixelRatio(); }

    QImage image;
    QColor brush = Qt::white;
    QPen pen{Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
    QPoint position;
    std::function<void()> onChange;
};
