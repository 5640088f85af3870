#include "picture_loader.h"

#include "device_pixels.h"

#include <QPainter>
#include <QResource>
#ifdef RHEOSTAT_DRAWS_SVG
#include <QSvgRenderer>
#endif

#include <algorithm>
#include <cstring>

namespace {

// The pixels lie in the program ready to use; the picture reads them in place.
QImage ready(const QString& name, QSize size) {
    const QResource resource(QStringLiteral(":/%1.pixels").arg(name));
    Q_ASSERT_X(resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression,
               "loadPicture", qPrintable(name));
    qint32 stored[2];
    std::memcpy(stored, resource.data(), sizeof stored);
    Q_ASSERT_X(QSize(stored[0], stored[1]) == size, "loadPicture", qPrintable(name));
    return QImage(resource.data() + sizeof stored, size.width(), size.height(), 4 * size.width(),
                  QImage::Format_ARGB32_Premultiplied);
}

#ifdef RHEOSTAT_DRAWS_SVG
// The artwork drawn at `ratio` times its size, filling whole device pixels, on a transparent
// ground.
QImage render(const QString& name, QSize size, qreal ratio) {
    QSvgRenderer artwork(QStringLiteral(":/%1.svg").arg(name));
    Q_ASSERT_X(artwork.isValid() && artwork.defaultSize() == size, "loadPicture", qPrintable(name));
    QImage picture(deviceSize(size, ratio), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    artwork.render(&painter, picture.rect());
    painter.end();
    picture.setDevicePixelRatio(ratio);
    return picture;
}

#else
// Without Qt SVG the build's own pixels, stretched to the screen's resolution.
QImage render(const QString& name, QSize size, qreal ratio) {
    QImage picture =
        ready(name, size)
            .scaled(deviceSize(size, ratio), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(ratio);
    return picture;
}
#endif

QImage load(const QString& name, QSize size, qreal ratio) {
    return ratio == 1 ? ready(name, size) : render(name, size, ratio);
}

} // namespace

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
        for (int x = 0; x < hard.width(); ++x) {
            const QRgb pixel = soft.pixel(x, y);
            hard.setPixelColor(x, y,
                               qAlpha(pixel) < 128
                                   ? key
                                   : QColor(qRed(pixel), std::max(qGreen(pixel), 1), qBlue(pixel)));
        }
    }
    hard.setDevicePixelRatio(ratio);
    return hard;
}
