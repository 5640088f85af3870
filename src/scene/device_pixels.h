#pragma once

#include <QPoint>
#include <QSize>
#include <QtMath>

// Where logical pixels land on a bitmap held at `ratio` device pixels to each logical pixel.
// Pictures stand on whole device pixels, so that their colour keys and hard edges stay exact.
inline QPoint devicePoint(QPoint logical, qreal ratio) {
    return {qRound(logical.x() * ratio), qRound(logical.y() * ratio)};
}

// A picture of `logical` size, held in device pixels.
inline QSize deviceSize(QSize logical, qreal ratio) {
    return {qRound(logical.width() * ratio), qRound(logical.height() * ratio)};
}
