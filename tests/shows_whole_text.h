#pragma once

#include <QLabel>

// The label's text, laid out in the label, fits inside it; a wrapping label also fits its
// longest word.
inline bool showsWholeText(const QLabel& label) {
    if (label.wordWrap())
        return label.minimumSizeHint().width() <= label.width() &&
               label.heightForWidth(label.width()) <= label.height();
    const QSize needed = label.sizeHint();
    return needed.width() <= label.width() && needed.height() <= label.height();
}
