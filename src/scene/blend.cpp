#include "blend.h"

#include <cmath>

QImage BlendBitmaps(const QImage& first, const QImage& second, quint8 amount) {
    const double wFirst = (255 - amount) / 255.0;
    const double wSecond = amount / 255.0;

    QImage result = first.convertToFormat(QImage::Format_RGB888);
    const QImage other = second.convertToFormat(QImage::Format_RGB888);
    const int bytes = 3 * other.width();
    for (int y = 0; y < result.height(); ++y) {
        uchar* p = result.scanLine(y);
        const uchar* q = other.constScanLine(y);
        // The exact mix is never a half, so any rounding to nearest gives the same byte.
        for (int i = 0; i < bytes; ++i)
            p[i] = static_cast<uchar>(std::lround(p[i] * wFirst + q[i] * wSecond));
    }
    return result;
}
