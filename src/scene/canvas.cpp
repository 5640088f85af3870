#include "canvas.h"

#include <QPainter>

void Canvas::setBitmap(QImage bitmap) {
    image = std::move(bitmap);
    changed();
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
    QPainter(&image).drawImage(at, picture);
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
