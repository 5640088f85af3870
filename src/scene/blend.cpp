#include "blend.h"

QImage BlendBitmaps(const QImage& first, const QImage& second, quint8 amount) {
    const quint16 weightFirst = 255 - amount;
    const quint16 weightSecond = amount;

    QImage result = first.convertToFormat(QImage::Format_RGB888);
    const QImage other = second.convertToFormat(QImage::Format_RGB888);
    Q_ASSERT(other.size() == result.size());
    // Both are laid out alike, so their bytes are mixed in one run, the padding at the rows' ends
    // with them, which lets the compiler mix many bytes at a time.
    uchar* const p = result.bits(); // detached once
    const uchar* const q = other.constBits();
    const qsizetype bytes = result.sizeInBytes();
    for (qsizetype i = 0; i < bytes; ++i) {
        // The mix, (p * weightFirst + q * weightSecond) / 255, is never a half: its nearest
        // byte is found in 16-bit whole numbers (the sum stays below 65 536, and for such x,
        // x / 255 is (x + 1 + x / 256) / 256).
        const auto mix = static_cast<quint16>(p[i] * weightFirst + q[i] * weightSecond + 127);
        p[i] = static_cast<uchar>(static_cast<quint16>(mix + 1 + (mix >> 8)) >> 8);
    }
    return result;
}
