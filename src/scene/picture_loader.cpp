#include "picture_loader.h"

#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

void registerAssets() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(assets); // the artwork is linked in from a static library
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

QImage renderAntialiased(const QString& resource, QSize size) {
    registerAssets();
    QSvgRenderer renderer(resource);
    Q_ASSERT_X(renderer.isValid(), "renderPicture", qPrintable(resource));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

QImage renderPicture(const QString& resource, QSize size, Transparency transparency) {
    QImage image = renderAntialiased(resource, size);
    if (transparency == Transparency::Alpha)
        return image;
    QImage opaque(size, QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, image);
    return opaque;
}

QImage renderOnKey(const QString& resource, QSize size, QColor key) {
    const QImage soft = renderAntialiased(resource, size).convertToFormat(QImage::Format_ARGB32);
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
