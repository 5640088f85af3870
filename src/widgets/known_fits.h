#pragma once

#include <QSize>

#include <optional>

class QLabel;

// The sizes that labels' texts were measured to take, kept in the user's cache from one start to
// the next: measuring the long texts in their faces takes longer than the rest of the window's
// making. An answer is for one text in one box and in its face as found then: the same family,
// style and size, the same font file (by its header's checksum and revision), the same advance
// of a letter, on the same platform and Qt. A face found changed in any of these is
// measured anew.

// The size the label's text, in the label's font, was measured to take at most `room` wide.
std::optional<QSize> knownTextSize(const QLabel& label, int room);

// Keeps the size measured for the label's text, in the label's font, at most `room` wide.
void rememberTextSize(const QLabel& label, int room, const QSize& text);

// The file that keeps them.
QString knownFitsFile();
