// The built-in pictures as the program reads them: in place where the build laid them out, and
// never past their end when they are damaged.
#include "scene/picture_loader.h"

#include <QDirIterator>
#include <QResource>
#include <QTest>

#include <cstring>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// A 32-bit QImage over foreign memory needs its rows to start on a 4-byte boundary.
bool onWordBoundary(const void* data) {
    return reinterpret_cast<quintptr>(data) % alignof(quint32) == 0;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void readyPicturesAreReadWhereTheyLie_data();
    void readyPicturesAreReadWhereTheyLie();
    void misalignedPixelsAreCopied_data();
    void misalignedPixelsAreCopied();
    void aDamagedPictureIsAClearError_data();
    void aDamagedPictureIsAClearError();
};

void TestPictures::readyPicturesAreReadWhereTheyLie_data() {
    QTest::addColumn<QString>("name");
    for (const QString& folder : {u":/scene"_s, u":/title"_s})
        for (QDirIterator files(folder, {u"*.pixels"_s}, QDir::Files); files.hasNext();) {
            // Strips the leading ":/" and the seven characters of ".pixels", so
            // ":/scene/amp.pixels" becomes "scene/amp", the form of name that loadPicture takes.
            const QString name = files.next().mid(2).chopped(int(std::strlen(".pixels")));
            QTest::newRow(qPrintable(name)) << name;
        }
}

void TestPictures::readyPicturesAreReadWhereTheyLie() {
    QFETCH(QString, name);
    const QResource resource(u":/%1.pixels"_s.arg(name));
    // The resource starts with width and height as two 32-bit integers, so the pixels begin 8
    // bytes in. The header is copied out because the resource's address need not be aligned for
    // reading integers directly.
    qint32 size[2];
    std::memcpy(size, resource.data(), sizeof size);
    const uchar* pixels = resource.data() + sizeof size;
    QVERIFY2(onWordBoundary(pixels), "the rows do not start on a 4-byte boundary");
    const QImage picture = loadPicture(name, {size[0], size[1]}, Transparency::Alpha);
    QCOMPARE(picture.constBits(), pixels); // no copy
}

void TestPictures::misalignedPixelsAreCopied_data() {
    QTest::addColumn<int>("offset");
    for (int offset = 0; offset < 4; ++offset)
        QTest::newRow(qPrintable(u"%1 bytes past a word"_s.arg(offset))) << offset;
}

void TestPictures::misalignedPixelsAreCopied() {
    QFETCH(int, offset);
    const QRgb colours[] = {0xff102030, 0x80402010, 0x00000000, 0xffffffff};
    // The three spare bytes make room for the largest offset: 16 bytes of colours from offset 3
    // end at byte 19. Aligning the buffer makes offset 0 the one case of the four that needs no
    // copy. The buffer must outlive the picture, which may point into it.
    alignas(quint32) uchar buffer[sizeof colours + 3];
    uchar* pixels = buffer + offset;
    std::memcpy(pixels, colours, sizeof colours);

    const QImage picture = wrapPixels(pixels, {2, 2});
    QVERIFY(onWordBoundary(picture.constBits()));
    QCOMPARE(picture.constBits() == pixels, offset == 0); // in place only where aligned
    QCOMPARE(picture.format(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 2; ++y)
        QCOMPARE(std::memcmp(picture.constScanLine(y), colours + 2 * y, 2 * sizeof(QRgb)), 0);
}

// Each row must fail in loadPicture, at a ratio of 1 or of 2. In the scene/amp rows the picture
// itself exists, and the fault lies in the 100 x 100 asked for.
void TestPictures::aDamagedPictureIsAClearError_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("missing") << "damaged/absent" << QSize(2, 2) << 1.0;
    QTest::newRow("short") << "damaged/short" << QSize(2, 2) << 1.0;
    QTest::newRow("of another size") << "damaged/mislabelled" << QSize(2, 2) << 1.0;
    QTest::newRow("asked at another size") << "scene/amp" << QSize(100, 100) << 1.0;
    QTest::newRow("missing artwork") << "damaged/absent" << QSize(2, 2) << 2.0;
    QTest::newRow("artwork of another size") << "scene/amp" << QSize(100, 100) << 2.0;
}

void TestPictures::aDamagedPictureIsAClearError() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    try {
        loadPicture(name, size, Transparency::Alpha, ratio);
        // Reached when loadPicture returns normally. When it throws, the handler also wants the
        // picture's name in the message, so that the error tells which one is damaged.
        QFAIL("the damaged picture was read");
    } catch (const std::runtime_error& error) {
        const QString text = QString::fromUtf8(error.what());
        QVERIFY2(text.contains(name), qPrintable(text));
    }
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
