#include "fit_to_text.h"

#include <QFontInfo>
#include <QHash>
#include <QLabel>

#include <algorithm>

namespace {

constexpr int NarrowestStretch = 80; // per cent of the face's own width

// The size the label's text takes when laid out at most `room` wide, with the slant of the
// last letter of an italic face.
QSize textSize(const QLabel& label, int room) {
    const QFontMetrics metrics = label.fontMetrics();
    const int flags = label.wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
    const QString& text = label.text();
    const QRect laidOut = metrics.boundingRect(QRect(0, 0, room, QWIDGETSIZE_MAX), flags, text);
    const QString last = text.right(1);
    const int overhang =
        std::max(0, metrics.boundingRect(last).right() + 1 - metrics.horizontalAdvance(last));
    return laidOut.size() + QSize(overhang, 0);
}

int lines(const QLabel& label, int height) {
    return std::max(1, height / label.fontMetrics().lineSpacing());
}

bool fits(const QLabel& label, int room, const QSize& text) {
    return text.width() <= room && lines(label, text.height()) <= lines(label, label.height());
}

// Arial itself, or the face made to take exactly its room, letter for letter. Each family is
// looked up once, in its plain face: its other sizes and styles come from the same family.
bool hasArialsMetrics(const QFont& font) {
    static QHash<QString, bool> answers;
    const auto known = answers.constFind(font.family());
    if (known != answers.cend())
        return *known;
    const QString face = QFontInfo(QFont(font.family())).family();
    return answers[font.family()] =
               face == QLatin1String("Arial") || face == QLatin1String("Liberation Sans");
}

} // namespace

void fitToText(QLabel& label) {
    label.ensurePolished(); // a size given by the label's style sheet applies from here on
    const int room = std::max(label.width(), label.maximumWidth());
    QFont face = label.font(); // condensed no more than the current text needs
    face.setStretch(QFont::AnyStretch);
    label.setFont(face);
    if (hasArialsMetrics(face))
        return; // the form's boxes hold their texts in Arial
    QSize text = textSize(label, room);
    for (int stretch = 100; !fits(label, room, text) && stretch > NarrowestStretch;) {
        face.setStretch(stretch -= 2);
        label.setFont(face);
        text = textSize(label, room);
    }
    label.resize(label.size().expandedTo(text));
}
