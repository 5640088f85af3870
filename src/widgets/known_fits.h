#pragma once

#include <QByteArray>
#include <QSize>

#include <optional>

class QLabel;

// The fits of labels to their texts measured before, kept in the user's cache from one start to
// the next: measuring the long texts in their faces takes longer than the rest of the window's
// making. A fit is for one text in one box, in its face as found then: the same family, style
// and size, the same font file (by its header's checksum and revision), the same metrics and
// advance of a letter, on the same platform and Qt; and for a text condensed to fit, in the
// condensed face as found then. A face found changed in any of these is measured anew.
class FitQuestion {
public:
    // The question of the label's text, in the label's font as it is now, at most `room` wide.
    FitQuestion(const QLabel& label, int room);

    // The size the text was measured to take. The label is then in the face it was measured in
    // (condensed, if it was), or left as it is when that is not known.
    std::optional<QSize> knownAnswer(QLabel& label) const;

    // Keeps the size measured for the text, in the label's font as it is now.
    void remember(const QLabel& label, const QSize& text) const;

private:
    QByteArray face; // as found now
    QByteArray key;
};

// The file that keeps the fits.
QString knownFitsFile();
