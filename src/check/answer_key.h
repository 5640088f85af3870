#pragma once

#include <QChar>
#include <QString>

// The key rule of the three answer fields: digits and backspace pass, a typed full stop becomes
// a comma, and a comma passes only while the field holds none, wherever it stands and whatever
// is selected. Every other character is refused: set to the null character.
void filterAnswerKey(const QString& fieldText, QChar& key);
