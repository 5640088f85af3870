#pragma once

#include <QChar>
#include <QString>

// The key rule of the three answer fields: digits and backspace pass, a typed full stop becomes
// a comma, and a comma passes only while the field holds none, wherever it stands and whatever
// is selected. Every other character is refused: set to the null character.
void filterAnswerKey(const QString& fieldText, QChar& key);

// What of `text`, arriving whole at the caret (a paste, an input method's commit), may enter a
// field that holds `fieldText`: each character meets the key rule as if typed after those kept
// before it, the first one kept taking the place of what the text replaces (the selection),
// which leaves `staying` of the field. A backspace edits rather than types, so text that arrives
// whole keeps none.
QString filterAnswerText(const QString& fieldText, const QString& staying, const QString& text);
