#include "blend.h"

QImage BlendBitmaps(const QImage& first, const QImage& second, quint8 amount) {
    const int weightFirst = 255 - amount;
    const int weightSecond = amount;

    QImage result = first.convertToFormat(QImage::Format_RGB888);
    const QImage other = second.convertToFormat(QImage::Format_RGB888);
    const int bytes = 3 * other.width();
    uchar* const pixels = result.bits(); // detached once, not for every line
    for (int y = 0; y < result.height(); ++y) {
        uchar* p = pixels + y * result.bytesPerLine();
        const uchar* q = other.constScanLine(y);
        // The mix, (p * weightFirst + q * weightSecond) / 255, is never a half: its nearest
        // byte is found in 16-bit whole numbers (the sum stays below 65 536, and for such x,
        // x / 255 is (x + 1 + x / 256) / 256).
        for (int i = 0; i < bytes; ++i) {
            const auto mix = static_cast<quint16>(p[i] * weightFirst + q[i] * weightSecond + 127);
            p[i] = static_cast<uchar>((mix + 1 + (mix >> 8)) >> 8);
        }
    }
    return result;
}
