#include "title_pictures.h"

#include "picture_loader.h"

TitlePictures loadTitlePictures(qreal ratio) {
    return {
        loadPicture(QStringLiteral("title/lettering"), {387, 82}, Transparency::Alpha, ratio),
        loadPicture(QStringLiteral("title/photo"), {259, 192}, Transparency::Opaque, ratio),
    };
}

QImage loadWindowIcon() {
    return loadPicture(QStringLiteral("icon"), {48, 48}, Transparency::Alpha);
}
