/*
 * Checks BlendBitmaps(), which fades one picture towards another by an amount from 0 to 255. The
 * tests use a small picture with known levels and the lamp and black bitmaps of a real form. They
 * cover the rounding, both ends of the range, the sources staying unchanged, and the background
 * colour staying distinct after a fade.
 */
#include "mainUnit.h"
#include "scene/blend.h"

#include <QTest>

namespace {

const QRgb Magenta = qRgb(255, 0, 255);

// A small picture holding the bytes that tell: each row one grey level, magenta at the bottom.
QImage fixture() {
    QImage image(4, 5, QImage::Format_RGB888);
    const int levels[] = {255, 200, 128, 1, 0};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, qRgb(levels[y], levels[y], levels[y]));
    for (int x = 0; x < 4; ++x)
        image.setPixel(x, 4, Magenta);
    return image;
}

// A 32-bit picture, while fixture() has 24 bits, so the blend has to cope with two formats in one
// call.
QImage black(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

} // namespace

class TestBlend : public QObject {
    Q_OBJECT
private slots:
    void fadesEveryByte_data();
    void fadesEveryByte();
    void amountZeroIsAnExactCopy();
    void fullAmountGivesTheSecondPicture();
    void leavesItsSourcesAsTheyWere();
    void theGroundStaysTheOnlyKeyColour();
};

void TestBlend::fadesEveryByte_data() {
    QTest::addColumn<int>("amount");
    QTest::addColumn<QList<int>>("levels"); // 255, 200, 128, 1, 0 faded
    QTest::addColumn<QRgb>("ground");
    // Against black, a level becomes level * (255 - amount) / 255, rounded to the nearest: 200 at
    // amount 100 gives 200 * 155 / 255 = 121.6, so 122. Level 1 stays 1, where cutting off the
    // fraction would give 0.
    QTest::newRow("switch open") << 100 << QList<int>{155, 122, 78, 1, 0} << qRgb(155, 0, 155);
    QTest::newRow("left end") << 67 << QList<int>{188, 147, 94, 1, 0} << qRgb(188, 0, 188);
    QTest::newRow("start position") << 53 << QList<int>{202, 158, 101, 1, 0} << qRgb(202, 0, 202);
}

void TestBlend::fadesEveryByte() {
    QFETCH(int, amount);
    QFETCH(QList<int>, levels);
    QFETCH(QRgb, ground);
    const QImage source = fixture();
    const QImage faded = BlendBitmaps(source, black(source.size()), static_cast<quint8>(amount));
    QCOMPARE(faded.size(), source.size());
    // The result keeps the 24 bits of the first picture, not the 32 of the second.
    QCOMPARE(faded.depth(), 24);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            QCOMPARE(faded.pixel(x, y), qRgb(levels[y], levels[y], levels[y]));
    for (int x = 0; x < 4; ++x)
        QCOMPARE(faded.pixel(x, 4), ground);
}

void TestBlend::amountZeroIsAnExactCopy() {
    const TForm1 form;
    const QImage& lamp = *form.circuit().LampBitmap;
    // QImage compares size and format as well as pixels, so the copy has to match in all three.
    QCOMPARE(BlendBitmaps(lamp, *form.circuit().BlackBitmap, 0), lamp);
}

void TestBlend::fullAmountGivesTheSecondPicture() {
    const TForm1 form;
    const QImage faded = BlendBitmaps(*form.circuit().LampBitmap, *form.circuit().BlackBitmap, 255);
    for (int y = 0; y < faded.height(); ++y)
        for (int x = 0; x < faded.width(); ++x)
            QCOMPARE(faded.pixel(x, y), qRgb(0, 0, 0));
}

void TestBlend::leavesItsSourcesAsTheyWere() {
    const QImage source = fixture();
    // QImage shares its bytes between plain copies; copy() makes separate ones, so a write into
    // the source would show up in the comparison.
    const QImage first = source.copy();
    const QImage second = black(source.size());
    const QImage secondBefore = second.copy();
    BlendBitmaps(first, second, 100);
    QCOMPARE(first, source);
    QCOMPARE(second, secondBefore);

    const TForm1 form;
    const QImage lampBefore = form.circuit().LampBitmap->copy();
    BlendBitmaps(*form.circuit().LampBitmap, *form.circuit().BlackBitmap, 67);
    QCOMPARE(*form.circuit().LampBitmap, lampBefore);
}

// The scene leaves out the glow's bottom-left colour: no pixel of the body may share it.
void TestBlend::theGroundStaysTheOnlyKeyColour() {
    const TForm1 form;
    const QImage& lamp = *form.circuit().LampBitmap;
    QCOMPARE(lamp.pixel(0, lamp.height() - 1), Magenta);
    // 100 is the fade for the open switch, and 0 to 67 runs up to the fade at the knob's left end.
    QList<int> amounts = {100};
    for (int amount = 0; amount <= 67; ++amount)
        amounts << amount;
    for (const int amount : amounts) {
        const QImage faded = BlendBitmaps(lamp, *form.circuit().BlackBitmap, amount);
        const QRgb key = faded.pixel(0, faded.height() - 1);
        QCOMPARE(key, qRgb(255 - amount, 0, 255 - amount));
        // Checked both ways: magenta pixels take the key colour and no others do. A strong fade
        // could merge them: at amount 155 the levels 255 and 254 both round to 100.
        for (int y = 0; y < faded.height(); ++y)
            for (int x = 0; x < faded.width(); ++x)
                QCOMPARE(faded.pixel(x, y) == key, lamp.pixel(x, y) == Magenta);
    }
}

QTEST_MAIN(TestBlend)
#include "tst_blend.moc"
