#include "picture_loader.h"

#include "device_pixels.h"

#include <QPainter>
#include <QResource>
#include <QSvgRenderer>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

using namespace Qt::StringLiterals;

// A picture the program cannot have as it was built: its resources are damaged.
[[noreturn]] void damaged(const QString& name, const QString& what) {
    throw std::runtime_error(u"Рисунок %1 повреждён: %2"_s.arg(name, what).toStdString());
}

// The pixels lie in the program ready to use: a native 32-bit width and height, then the rows.
QImage ready(const QString& name, QSize size) {
    const QResource resource(u":/%1.pixels"_s.arg(name));
    qint32 stored[2];
    const qint64 bytes = qint64(sizeof stored) + 4LL * size.width() * size.height();
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        damaged(name, u"нет его точек"_s);
    if (resource.size() != bytes)
        damaged(name, u"%1 байт вместо %2"_s.arg(resource.size()).arg(bytes));
    std::memcpy(stored, resource.data(), sizeof stored);
    if (QSize(stored[0], stored[1]) != size)
        damaged(name, u"%1 x %2 точек вместо %3 x %4"_s.arg(stored[0])
                          .arg(stored[1])
                          .arg(size.width())
                          .arg(size.height()));
    return wrapPixels(resource.data() + sizeof stored, size);
}

// The artwork drawn at `ratio` times its size, filling whole device pixels, on a transparent
// ground.
QImage render(const QString& name, QSize size, qreal ratio) {
    QSvgRenderer artwork(u":/%1.svg"_s.arg(name));
    if (!artwork.isValid())
        damaged(name, u"не читается его рисунок"_s);
    if (artwork.defaultSize() != size)
        damaged(name, u"рисунок другого размера"_s);
    QImage picture(deviceSize(size, ratio), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    artwork.render(&painter, picture.rect());
    painter.end();
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QImage load(const QString& name, QSize size, qreal ratio) {
    return ratio == 1 ? ready(name, size) : render(name, size, ratio);
}

} // namespace

QImage wrapPixels(const uchar* pixels, QSize size) {
    constexpr QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0)
        return QImage(pixels, size.width(), size.height(), 4 * size.width(), format);
    QImage picture(size, format);
    std::memcpy(picture.bits(), pixels, picture.sizeInBytes());
    return picture;
}

QImage loadPicture(const QString& name, QSize size, Transparency transparency, qreal ratio) {
    QImage picture = load(name, size, ratio);
    if (transparency == Transparency::Alpha)
        return picture;
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(opaque.rect(), picture); // pixel for pixel, whatever the ratio
    opaque.setDevicePixelRatio(ratio);
    return opaque;
}

QImage loadOnKey(const QString& name, QSize size, QColor key, qreal ratio) {
    const QImage soft = load(name, size, ratio).convertToFormat(QImage::Format_ARGB32);
    QImage hard(soft.size(), QImage::Format_RGB888);
    for (int y = 0; y < hard.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(soft.constScanLine(y));
        uchar* to = hard.scanLine(y);
        for (int x = 0; x < hard.width(); ++x, to += 3) {
            const QRgb pixel = from[x];
            const bool keyed = qAlpha(pixel) < 128;
            to[0] = keyed ? key.red() : qRed(pixel);
            to[1] = keyed ? key.green() : std::max(qGreen(pixel), 1);
            to[2] = keyed ? key.blue() : qBlue(pixel);
        }
    }
    hard.setDevicePixelRatio(ratio);
    return hard;
}
