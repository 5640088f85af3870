#include "picture_loader.h"

#include <QPainter>

#include <algorithm>

namespace {

QImage load(const QString& name, QSize size) {
    QImage picture(QStringLiteral(":/%1.png").arg(name));
    Q_ASSERT_X(picture.size() == size, "loadPicture", qPrintable(name));
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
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
