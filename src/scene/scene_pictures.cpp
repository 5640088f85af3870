#include "scene_pictures.h"

#include "device_pixels.h"
#include "picture_loader.h"

namespace {

// The lamp holds exactly the glow source's body, so that the full glow drawn over it matches it:
// the body goes on the device pixels that the glow covers on the scene. Both pictures are opaque
// where the body is, so its colours go over as they are.
QImage withDiode(QImage lamp, const QImage& body, QColor ground, qreal ratio) {
    const QPoint at =
        devicePoint(LampOnScene + DiodeInLamp, ratio) - devicePoint(LampOnScene, ratio);
    const QImage source = body.convertToFormat(QImage::Format_RGB32);
    lamp.convertTo(QImage::Format_ARGB32_Premultiplied);
    const QRgb skipped = ground.rgb();
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(lamp.scanLine(at.y() + y)) + at.x();
        for (int x = 0; x < source.width(); ++x)
            if (from[x] != skipped)
                to[x] = from[x];
    }
    return lamp;
}

} // namespace

ScenePictures loadScenePictures(qreal ratio) {
    const auto picture = [ratio](const char* name, int width, int height,
                                 Transparency transparency) {
        return loadPicture(QLatin1String("scene/") + QLatin1String(name), {width, height},
                           transparency, ratio);
    };
    const Transparency transparent = Transparency::Alpha;
    const Transparency opaque = Transparency::Opaque;
    const QColor magenta(255, 0, 255);
    ScenePictures pictures;
    pictures.ratio = ratio;
    pictures.Img_shema = picture("shema", 293, 165, transparent);
    pictures.Img_akum = picture("akum", 166, 146, transparent);
    pictures.Img_reo = picture("reo", 329, 82, transparent);
    pictures.Img_vk0 = picture("vk0", 103, 103, opaque);
    pictures.Img_vk1 = picture("vk1", 103, 103, opaque);
    pictures.Img_l = loadOnKey(QStringLiteral("scene/l"), {39, 56}, magenta, ratio);
    pictures.Img_lamp =
        withDiode(picture("lamp", 123, 138, transparent), pictures.Img_l, magenta, ratio);
    pictures.Img_lp = picture("lp", 59, 71, opaque);
    pictures.Img_amp = picture("amp", AmmeterSize.width(), AmmeterSize.height(), opaque);
    pictures.Img_str = picture("str", 10, 42, transparent);
    pictures.Img_linej = picture("linej", 28, 46, transparent);
    pictures.Img_graf = picture("graf", 309, 260, transparent);
    return pictures;
}
