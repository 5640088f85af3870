#pragma once

#include <QImage>

// Fades `first` towards `second` by amount / 255 (0 leaves `first`, 255 gives `second`). Both
// pictures are left as they were; the result is a new 24-bit picture of the same size.
QImage BlendBitmaps(const QImage& first, const QImage& second, quint8 amount);
