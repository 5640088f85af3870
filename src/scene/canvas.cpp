#include "canvas.h"

#include "device_pixels.h"

#include <QPainter>
#include <QtMath>

#include <utility>

namespace {

// The bitmap with every pixel of its bottom-left pixel's colour transparent.
QImage withoutKey(const QImage& bitmap) {
    QImage keyed = bitmap.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = keyed.pixel(0, keyed.height() - 1);
    const int width = keyed.width();
    uchar* const pixels = keyed.bits(); // detached once, not for every line
    for (int y = 0; y < keyed.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels + y * keyed.bytesPerLine());
        for (int x = 0; x < width; ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    return keyed;
}

} // namespace

QImage blankSurface(QSize size, qreal ratio) {
    QImage surface(qCeil(size.width() * ratio), qCeil(size.height() * ratio), QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    surface.fill(Qt::white);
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
    take({.kind = Step::Kind::Fill, .area = deviceArea(rect), .fill = rect, .color = brush.rgba()});
}

void Canvas::setPen(const QColor& color, int width) {
    pen.setColor(color);
    pen.setWidth(width);
}

void Canvas::lineTo(QPoint point) {
    const qreal reach = pen.width() + 1.0; // round ends included
    take({.kind = Step::Kind::Line,
          .area = deviceArea(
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
    take({.kind = Step::Kind::Picture,
          .area = QRect(devicePoint(at, ratio()), picture.size()),
          .picture = picture});
}

void Canvas::drawKeyed(QPoint at, const QImage& bitmap) {
    take({.kind = Step::Kind::KeyedPicture,
          .area = QRect(devicePoint(at, ratio()), bitmap.size()),
          .picture = bitmap});
}

QRect Canvas::deviceArea(const QRectF& logical) const {
    return QRectF(logical.topLeft() * ratio(), logical.size() * ratio()).toAlignedRect() &
           image.rect();
}

// Draws the step at once, or, in a composition, notes it for the composition's end.
void Canvas::take(Step step) {
    if (composing) {
        current.append(std::move(step));
        return;
    }
    QImage pixels = devicePixels();
    QPainter painter(&pixels);
    perform(painter, step);
    last.clear(); // the bitmap has moved on from the last composition
    changed(step.area);
}

// The bitmap's own pixels, addressed one for one: pictures take them one for one, and fills and
// lines are scaled to them as on the bitmap itself.
QImage Canvas::devicePixels() {
    return QImage(image.bits(), image.width(), image.height(), image.bytesPerLine(),
                  image.format());
}

// Draws the step with a painter on the device pixels, within the painter's clip.
void Canvas::perform(QPainter& painter, const Step& step) const {
    switch (step.kind) {
    case Step::Kind::Picture:
        painter.drawImage(step.area, step.picture);
        break;
    case Step::Kind::KeyedPicture:
        painter.drawImage(step.area, withoutKey(step.picture));
        break;
    case Step::Kind::Fill:
    case Step::Kind::Line:
        performInLogicalPixels(painter, step);
        break;
    }
}

// Fills and lines, scaled to the device pixels as on the bitmap itself.
void Canvas::performInLogicalPixels(QPainter& painter, const Step& step) const {
    painter.save();
    painter.scale(ratio(), ratio());
    if (step.kind == Step::Kind::Fill) {
        painter.fillRect(step.fill, QColor::fromRgba(step.color));
    } else {
        // A hard-edged line runs through the middles of the logical pixels it passes, wherever
        // the device pixels' middles lie (at ratio 1 this is no shift at all).
        const qreal toMiddle = 0.5 - 0.5 / ratio();
        painter.translate(toMiddle, toMiddle);
        QPen line = pen;
        line.setColor(QColor::fromRgba(step.color));
        line.setWidth(step.width);
        painter.setPen(line);
        painter.drawLine(step.line);
    }
    painter.restore();
}

// A pixel outside the areas of the differing steps met the same steps, in the same order, as in
// the last composition, from the same whole fill on: it is as it was, and only those areas are
// drawn again. A picture made anew with the same pixels as before needs no drawing, but its area
// is marked changed all the same, so that every composition that draws one reaches the screen.
void Canvas::composed() {
    composing = false;
    const bool sameStart = current.size() == last.size() && !current.isEmpty() &&
                           current.first().area.contains(image.rect());
    QRegion damaged = image.rect();
    QRegion madeAnew;
    if (sameStart) {
        damaged = QRegion();
        for (qsizetype i = 0; i < current.size(); ++i) {
            if (!(current[i] == last[i]))
                damaged += current[i].area.united(last[i].area);
            else if (current[i].picture.cacheKey() != last[i].picture.cacheKey())
                madeAnew += current[i].area;
        }
    }
    if (!damaged.isEmpty()) {
        QImage pixels = devicePixels();
        QPainter painter(&pixels);
        if (sameStart)
            painter.setClipRegion(damaged);
        for (const Step& step : std::as_const(current))
            if (damaged.intersects(step.area))
                perform(painter, step);
    }
    last = std::exchange(current, {});
    current.reserve(last.size()); // the next composition likely takes as many steps
    changed(damaged + madeAnew);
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
