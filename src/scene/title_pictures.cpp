#include "title_pictures.h"

#include "picture_loader.h"

TitlePictures loadTitlePictures() {
    return {
        renderPicture(QStringLiteral(":/title/lettering.svg"), {387, 82}, Transparency::Alpha),
        renderPicture(QStringLiteral(":/title/photo.svg"), {259, 192}, Transparency::Opaque),
    };
}
