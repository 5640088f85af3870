#include "fit_to_text.h"

#include <QLabel>

#include <algorithm>

namespace {

constexpr int NarrowestStretch = 80; // per cent of the face's own width

// The size the label's text takes when laid out at most `room` wide, with the slant of the
// last letter of an italic face.
QSize textSize(const QLabel& label, int room) {
    const QFontMetrics metrics = label.fontMetrics();
    const int flags = label.wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
    const QRect laidOut =
        metrics.boundingRect(QRect(0, 0, room, QWIDGETSIZE_MAX), flags, label.text());
    const int overhang = std::max(0, metrics.boundingRect(label.text()).right() + 1 -
                                         metrics.horizontalAdvance(label.text()));
    return laidOut.size() + QSize(overhang, 0);
}

int lines(const QLabel& label, int height) {
    return std::max(1, height / label.fontMetrics().lineSpacing());
}

bool fits(const QLabel& label, int room, const QSize& text) {
    return text.width() <= room && lines(label, text.height()) <= lines(label, label.height());
}

} // namespace

void fitToText(QLabel& label) {
    label.ensurePolished(); // a size given by the label's style sheet applies from here on
    const int room = std::max(label.width(), label.maximumWidth());
    QFont face = label.font(); // condensed no more than the current text needs
    face.setStretch(QFont::AnyStretch);
    label.setFont(face);
    QSize text = textSize(label, room);
    for (int stretch = 100; !fits(label, room, text) && stretch > NarrowestStretch;) {
        face.setStretch(stretch -= 2);
        label.setFont(face);
        text = textSize(label, room);
    }
    label.resize(label.size().expandedTo(text));
}
