#pragma once

#include <QImage>

// The built-in pictures of the title page, each at its own size.
struct TitlePictures {
    QImage Image1; // the lettering of the work's title
    QImage Image2; // the photograph of a slide rheostat
};

TitlePictures loadTitlePictures();
