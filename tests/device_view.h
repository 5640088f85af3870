#pragma once

#include <QPoint>
#include <QRect>
#include <QtMath>

// Where logical pixels lie on a bitmap of `ratio` device pixels to each logical pixel.

// The device pixel where a picture placed at `logical` begins: the nearest one.
inline QPoint devicePixel(QPoint logical, qreal ratio) {
    return {qRound(logical.x() * ratio), qRound(logical.y() * ratio)};
}

// The device pixel under the middle of the logical pixel.
inline QPoint deviceCentre(QPoint logical, qreal ratio) {
    return {qFloor((logical.x() + 0.5) * ratio), qFloor((logical.y() + 0.5) * ratio)};
}

// The device pixels whose middles lie in the logical rectangle.
inline QRect deviceRect(QRect logical, qreal ratio) {
    const auto first = [ratio](int from) { return qCeil(from * ratio - 0.5); };
    return QRect(QPoint(first(logical.left()), first(logical.top())),
                 QPoint(first(logical.right() + 1) - 1, first(logical.bottom() + 1) - 1));
}
