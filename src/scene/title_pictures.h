#pragma once

#include <QImage>

// The built-in pictures of the title page, each at its own logical size, held at `ratio` device
// pixels to each logical pixel.
struct TitlePictures {
    QImage Image1; // the lettering of the work's title
    QImage Image2; // the photograph of a slide rheostat
};

TitlePictures loadTitlePictures(qreal ratio = 1);

// The window's icon, 48 x 48, opaque.
QImage loadWindowIcon();
