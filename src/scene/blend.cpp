#include "blend.h"

QImage BlendBitmaps(const QImage& first, const QImage& second, quint8 amount) {
    const int weightFirst = 255 - amount;
    const int weightSecond = amount;

    QImage result = first.convertToFormat(QImage::Format_RGB888);
    const QImage other = second.convertToFormat(QImage::Format_RGB888);
    const int bytes = 3 * other.width();
    for (int y = 0; y < result.height(); ++y) {
        uchar* p = result.scanLine(y);
        const uchar* q = other.constScanLine(y);
        // The mix, (p * weightFirst + q * weightSecond) / 255, is never a half: its nearest
        // byte is found in whole numbers.
        for (int i = 0; i < bytes; ++i)
            p[i] = static_cast<uchar>((p[i] * weightFirst + q[i] * weightSecond + 127) / 255);
    }
    return result;
}
