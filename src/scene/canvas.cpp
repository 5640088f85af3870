#include "canvas.h"

#include "device_pixels.h"

#include <QPainter>
#include <QtMath>

#include <utility>

QImage blankSurface(QSize size, qreal ratio) {
    QImage surface(qCeil(size.width() * ratio), qCeil(size.height() * ratio), QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    return surface;
}

void Canvas::setBitmap(QImage bitmap) {
    image = std::move(bitmap);
    last.clear();
    changed(image.rect());
}

QRect Canvas::rect() const {
    return QRectF(QPointF(), image.deviceIndependentSize()).toAlignedRect();
}

void Canvas::fillRect(const QRect& rect) {
    QPainter(&image).fillRect(rect, brush);
    took({.area = deviceArea(rect), .color = brush.rgba()});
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
    const qreal reach = pen.width() + 1.0; // round ends included
    took({.area = deviceArea(
              QRectF(position, point).normalized().adjusted(-reach, -reach, reach, reach)),
          .color = pen.color().rgba(),
          .line = {position, point},
          .width = pen.width()});
    position = point;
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
    const QRect area(devicePoint(at, ratio()), picture.size());
    QPainter(&pixels).drawImage(area, picture);
    took({.area = area, .picture = picture.cacheKey()});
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

QRect Canvas::deviceArea(const QRectF& logical) const {
    return QRectF(logical.topLeft() * ratio(), logical.size() * ratio()).toAlignedRect() &
           image.rect();
}

void Canvas::took(const Step& step) {
    if (composing) {
        current.append(step);
        return;
    }
    last.clear(); // the bitmap has moved on from the last composition
    changed(step.area);
}

// A pixel outside the areas of the differing steps met the same steps, in the same order, as in
// the last composition, from the same whole fill on: it is as it was.
void Canvas::composed() {
    composing = false;
    QRegion damaged;
    if (current.size() == last.size() && !current.isEmpty() &&
        current.first().area.contains(image.rect())) {
        for (qsizetype i = 0; i < current.size(); ++i)
            if (!(current[i] == last[i]))
                damaged += current[i].area.united(last[i].area);
    } else {
        damaged = image.rect();
    }
    last = std::exchange(current, {});
    changed(damaged);
}

void Canvas::changed(const QRegion& area) {
    if (area.isEmpty() || !onChange)
        return;
    QRegion logical;
    for (const QRect& part : area)
        logical += QRectF(QPointF(part.topLeft()) / ratio(), QSizeF(part.size()) / ratio())
                       .toAlignedRect();
    onChange(logical);
}
