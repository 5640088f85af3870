#include "canvas.h"

#include "device_pixels.h"

#include <QPainter>
#include <QtMath>

QImage blankSurface(QSize size, qreal ratio) {
    QImage surface(qCeil(size.width() * ratio), qCeil(size.height() * ratio), QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    return surface;
}

void Canvas::setBitmap(QImage bitmap) {
    image = std::move(bitmap);
    changed();
}

QRect Canvas::rect() const {
    return QRectF(QPointF(), image.deviceIndependentSize()).toAlignedRect();
}

void Canvas::fillRect(const QRect& rect) {
    QPainter(&image).fillRect(rect, brush);
    changed();
}

void Canvas::setPen(const QColor& color, int width) {
    pen.setColor(color);
    pen.setWidth(width);
}

void Canvas::lineTo(QPoint point) {
    QPainter painter(&image);
    // A hard-edged line runs through the middles of the logical pixels it passes, wherever the
    // device pixels' middles lie (at ratio 1 this is no shift at all).
    const qreal toMiddle = 0.5 - 0.5 / ratio();
    painter.translate(toMiddle, toMiddle);
    painter.setPen(pen);
    painter.drawLine(position, point);
    position = point;
    changed();
}

void Canvas::polyline(const QPolygon& path) {
    moveTo(path.first());
    for (qsizetype i = 1; i < path.size(); ++i)
        lineTo(path[i]);
}

void Canvas::draw(QPoint at, const QImage& picture) {
    // The bitmap's own pixels, addressed one for one, take the picture's pixels one for one.
    QImage pixels(image.bits(), image.width(), image.height(), image.bytesPerLine(),
                  image.format());
    QPainter(&pixels).drawImage(QRect(devicePoint(at, ratio()), picture.size()), picture);
    changed();
}

void Canvas::drawKeyed(QPoint at, const QImage& bitmap) {
    QImage keyed = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = keyed.pixel(0, keyed.height() - 1);
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    draw(at, keyed);
}

void Canvas::changed() {
    if (onChange)
        onChange();
}
