// Rasterises an SVG picture at the size it declares, antialiased, onto a transparent ground:
//   render_svg IN.svg OUT.png      a PNG file
//   render_svg IN.svg OUT.ico      a Windows icon of that one picture
//   render_svg IN.svg OUT.pixels   the width and height as two native 32-bit integers, then the
//                                  premultiplied ARGB pixels row by row, ready to use unpacked
//   render_svg IN.svg OUT WIDTH    any of those, scaled to WIDTH pixels wide (an icon's sizes)
#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool coversWholeRectangle(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 255)
                return false;
    return true;
}

// The file takes the bytes only once every one of them is written, and a write that fails (a
// full disk) is reported. Unbuffered, so that a short write shows in what write() returns: the
// flush inside QSaveFile::commit() would let it pass.
bool writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size())
        file.cancelWriting();
    return file.commit();
}

bool saveImage(QImage image, const QString& path) { // the format follows the file's suffix
    // A picture that covers its whole rectangle is stored without an alpha channel.
    if (coversWholeRectangle(image))
        image = image.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, QFileInfo(path).suffix().toLatin1().constData()) &&
           writeWhole(path, bytes);
}

bool savePixels(const QImage& image, const QString& path) {
    const qint32 size[] = {image.width(), image.height()};
    QByteArray bytes(reinterpret_cast<const char*>(size), sizeof size);
    for (int y = 0; y < image.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(image.constScanLine(y)), 4 * image.width());
    return writeWhole(path, bytes);
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv); // text in the pictures needs the font database
    const QStringList arguments = app.arguments();
    const int width = arguments.size() == 4 ? arguments[3].toInt() : 0;
    if (arguments.size() < 3 || arguments.size() > 4 || (arguments.size() == 4 && width <= 0)) {
        std::fprintf(stderr, "usage: render_svg IN.svg OUT.png|OUT.ico|OUT.pixels [WIDTH]\n");
        return 2;
    }
    QSvgRenderer renderer(arguments[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_svg: cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    const QSize declared = renderer.defaultSize();
    const QSize size =
        width > 0 ? QSize(width, qRound(double(declared.height()) * width / declared.width()))
                  : declared;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();

    const QString out = arguments[2];
    const bool saved =
        out.endsWith(QLatin1String(".pixels")) ? savePixels(image, out) : saveImage(image, out);
    if (!saved)
        std::fprintf(stderr, "render_svg: cannot write %s\n", qPrintable(out));
    return saved ? 0 : 1;
}
