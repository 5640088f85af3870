#include "canvas.h"

#include "device_pixels.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

#include <utility>

namespace {

// How far past a line's ends and sides its pixels may lie, in logical pixels: its round ends
// included.
int lineReach(int width) {
    return width + 1;
}

// The bitmap with every pixel of its bottom-left pixel's colour transparent. An opaque bitmap
// comes in the format that the painter draws without converting it again, where its colours are
// the same numbers.
QImage withoutKey(const QImage& bitmap) {
    QImage keyed = bitmap.convertToFormat(
        bitmap.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_ARGB32_Premultiplied);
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

// A surface of the size at the ratio, its pixels not yet drawn.
QImage undrawnSurface(QSize size, qreal ratio) {
    QImage surface(qCeil(size.width() * ratio), qCeil(size.height() * ratio), QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    return surface;
}

} // namespace

QImage blankSurface(QSize size, qreal ratio) {
    QImage surface = undrawnSurface(size, ratio);
    surface.fill(Qt::white);
    return surface;
}

const QImage& Canvas::drawnBitmap() {
    drawAwaited();
    return image;
}

void Canvas::setBitmap(QImage bitmap) {
    start(std::move(bitmap), false);
}

void Canvas::setBlank(QSize size, qreal ratio) {
    start(undrawnSurface(size, ratio), true);
}

void Canvas::start(QImage bitmap, bool blank) {
    image = std::move(bitmap);
    blankAwaited = blank;
    awaited.clear();
    pixels = QImage();
    stamps.clear(); // they hold the lines at the old bitmap's ratio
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
    const qreal reach = lineReach(pen.width());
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
    if (blankAwaited) {
        await({step});
    } else {
        QPainter painter(&devicePixels());
        perform(painter, step);
    }
    last.clear(); // the bitmap has moved on from the last composition
    changed(step.area);
}

// Notes steps taken on a blank not yet looked at. An opaque fill of the whole bitmap covers every
// pixel the steps before it drew, so that only the steps from the last such fill on are kept.
void Canvas::await(const QList<Step>& steps) {
    for (const Step& step : steps) {
        if (step.kind == Step::Kind::Fill && qAlpha(step.color) == 255 &&
            step.area.contains(image.rect()))
            awaited.clear();
        awaited.append(step);
    }
}

// The blank, once looked at: white, then every step taken on it, in turn.
void Canvas::drawAwaited() {
    if (!std::exchange(blankAwaited, false))
        return;
    image.fill(Qt::white);
    QPainter painter(&devicePixels());
    for (const Step& step : std::as_const(awaited))
        perform(painter, step);
    awaited.clear();
}

// The bitmap's own pixels, addressed one for one: pictures take them one for one, and fills and
// lines are scaled to them as on the bitmap itself. The same view serves every drawing while the
// bitmap keeps its pixels where they are, so that the painter's engine for it is made once.
QImage& Canvas::devicePixels() {
    uchar* const bits = image.bits(); // the bitmap's own copy, if it was shared
    if (pixels.constBits() != bits)
        pixels = QImage(bits, image.width(), image.height(), image.bytesPerLine(), image.format());
    return pixels;
}

// Draws the step with a painter on the device pixels, within the painter's clip.
void Canvas::perform(QPainter& painter, const Step& step) {
    switch (step.kind) {
    case Step::Kind::Picture:
        painter.drawImage(step.area, step.picture);
        break;
    case Step::Kind::KeyedPicture:
        painter.drawImage(step.area, withoutKey(step.picture));
        break;
    case Step::Kind::Fill:
        performInLogicalPixels(painter, step);
        break;
    case Step::Kind::Line:
        performLine(painter, step);
        break;
    }
}

// At a whole ratio a line moved by whole logical pixels covers the same device pixels moved by
// whole device pixels, and an opaque hard-edged line leaves its colour on them whatever lies
// beneath. Such a line is stroked once for its run and pen, on a transparent stamp, and then the
// stamp is laid wherever the line comes again, which is many times quicker than stroking it. A
// line that reaches past the bitmap's edges is stroked in place: cut off there, it may cover the
// edge's pixels otherwise.
void Canvas::performLine(QPainter& painter, const Step& step) {
    const qreal scale = ratio();
    const QPoint run = step.line.p2() - step.line.p1();
    const int reach = lineReach(step.width);
    const QPoint start(reach + std::max(0, -run.x()), reach + std::max(0, -run.y()));
    const QSize size(std::abs(run.x()) + 2 * reach + 1, std::abs(run.y()) + 2 * reach + 1);
    const QRect place((step.line.p1() - start) * scale, size * scale);
    if (scale != std::floor(scale) || qAlpha(step.color) != 255 || !image.rect().contains(place)) {
        performInLogicalPixels(painter, step);
        return;
    }
    const auto key = std::tuple(run.x(), run.y(), step.width, step.color);
    auto stamp = stamps.find(key);
    if (stamp == stamps.end()) {
        if (stamps.size() >= MaxStamps)
            stamps.clear();
        QImage stroked(place.size(), QImage::Format_ARGB32_Premultiplied);
        stroked.fill(Qt::transparent);
        Step there = step;
        there.line = QLine(start, start + run);
        QPainter stroker(&stroked);
        performInLogicalPixels(stroker, there);
        stroker.end();
        stamp = stamps.emplace(key, std::move(stroked)).first;
    }
    painter.drawImage(place.topLeft(), stamp->second);
}

// Fills and lines, scaled to the device pixels as on the bitmap itself.
void Canvas::performInLogicalPixels(QPainter& painter, const Step& step) {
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
    if (blankAwaited) {
        await(current);
    } else if (!damaged.isEmpty()) {
        QPainter painter(&devicePixels());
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
