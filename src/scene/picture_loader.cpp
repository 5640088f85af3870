#include "picture_loader.h"

#include <QPainter>
#include <QResource>

#include <algorithm>
#include <cstring>

namespace {

// The pixels lie in the program ready to use; the picture reads them in place.
QImage load(const QString& name, QSize size) {
    const QResource resource(QStringLiteral(":/%1.pixels").arg(name));
    Q_ASSERT_X(resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression,
               "loadPicture", qPrintable(name));
    qint32 stored[2];
    std::memcpy(stored, resource.data(), sizeof stored);
    Q_ASSERT_X(QSize(stored[0], stored[1]) == size, "loadPicture", qPrintable(name));
    return QImage(resource.data() + sizeof stored, size.width(), size.height(), 4 * size.width(),
                  QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QImage loadPicture(const QString& name, QSize size, Transparency transparency) {
    QImage picture = load(name, size);
    if (transparency == Transparency::Alpha)
        return picture;
    QImage opaque(size, QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, picture);
    return opaque;
}

QImage loadOnKey(const QString& name, QSize size, QColor key) {
    const QImage soft = load(name, size).convertToFormat(QImage::Format_ARGB32);
    QImage hard(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb pixel = soft.pixel(x, y);
            hard.setPixelColor(x, y,
                               qAlpha(pixel) < 128
                                   ? key
                                   : QColor(qRed(pixel), std::max(qGreen(pixel), 1), qBlue(pixel)));
        }
    }
    return hard;
}
