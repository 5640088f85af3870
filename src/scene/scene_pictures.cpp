#include "scene_pictures.h"

#include "picture_loader.h"

namespace {

QImage transparent(const char* name, int width, int height) {
    return loadPicture(QLatin1String("scene/") + QLatin1String(name), {width, height},
                       Transparency::Alpha);
}

QImage opaque(const char* name, int width, int height) {
    return loadPicture(QLatin1String("scene/") + QLatin1String(name), {width, height},
                       Transparency::Opaque);
}

// The lamp holds exactly the glow source's body, so that the full glow drawn over it matches it.
QImage withDiode(QImage lamp, const QImage& body, QColor ground) {
    for (int y = 0; y < body.height(); ++y)
        for (int x = 0; x < body.width(); ++x)
            if (body.pixelColor(x, y) != ground)
                lamp.setPixelColor(DiodeInLamp + QPoint(x, y), body.pixelColor(x, y));
    return lamp;
}

} // namespace

ScenePictures loadScenePictures() {
    const QColor magenta(255, 0, 255);
    ScenePictures pictures;
    pictures.Img_shema = transparent("shema", 293, 165);
    pictures.Img_akum = transparent("akum", 166, 146);
    pictures.Img_reo = transparent("reo", 329, 82);
    pictures.Img_vk0 = opaque("vk0", 103, 103);
    pictures.Img_vk1 = opaque("vk1", 103, 103);
    pictures.Img_l = loadOnKey(QStringLiteral("scene/l"), {39, 56}, magenta);
    pictures.Img_lamp = withDiode(transparent("lamp", 123, 138), pictures.Img_l, magenta);
    pictures.Img_lp = opaque("lp", 59, 71);
    pictures.Img_amp = opaque("amp", 248, 159);
    pictures.Img_str = transparent("str", 10, 42);
    pictures.Img_linej = transparent("linej", 28, 46);
    pictures.Img_graf = transparent("graf", 309, 260);
    return pictures;
}
