#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// The built-in pictures, named by their place in the artwork, e.g. "scene/amp". Each comes at
// exactly the logical size its control expects, held at `ratio` device pixels to each logical
// pixel: at ratio 1 the pixels rasterised at build time, at any other ratio the artwork drawn
// anew at that resolution. A picture that does not come as it was built (damaged resources)
// throws std::runtime_error with its name.

// How a picture is drawn: with its transparent parts left out, or as a whole rectangle.
enum class Transparency { Alpha, Opaque };

QImage loadPicture(const QString& name, QSize size, Transparency transparency, qreal ratio = 1);

// Premultiplied ARGB pixels, row after row, as a picture of `size`. QImage reads whole 32-bit
// words, so the picture reads the pixels where they lie only if they start on a 4-byte boundary,
// and copies them otherwise.
QImage wrapPixels(const uchar* pixels, QSize size);

// A hard-edged 24-bit bitmap of the picture on `key`: a pixel at least half covered takes the
// picture's own colour, any other pixel the key. The picture's pixels keep a green above zero,
// so a key with green 0 (magenta) tells them apart from the ground.
QImage loadOnKey(const QString& name, QSize size, QColor key, qreal ratio = 1);
