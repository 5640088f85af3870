#include "title_pictures.h"

#include "picture_loader.h"

TitlePictures loadTitlePictures() {
    return {
        loadPicture(QStringLiteral("title/lettering"), {387, 82}, Transparency::Alpha),
        loadPicture(QStringLiteral("title/photo"), {259, 192}, Transparency::Opaque),
    };
}
