#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// Makes the built-in artwork reachable under ":/"; safe to call more than once.
void registerAssets();

// How a picture is drawn: with its transparent parts left out, or as a whole rectangle.
enum class Transparency { Alpha, Opaque };

// Renders a built-in SVG picture at exactly `size`.
QImage renderPicture(const QString& resource, QSize size, Transparency transparency);

// Renders a built-in SVG picture as a hard-edged 24-bit bitmap on `key`: a pixel at least half
// covered takes the picture's own colour, any other pixel the key. The picture's pixels keep a
// green above zero, so a key with green 0 (magenta) tells them apart from the ground.
QImage renderOnKey(const QString& resource, QSize size, QColor key);
