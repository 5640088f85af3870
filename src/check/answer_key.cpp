#include "answer_key.h"

void filterAnswerKey(const QString& fieldText, QChar& key) {
    if (key == u'\b')
        return;
    if (key == u',' || key == u'.') {
        key = fieldText.contains(u',') ? QChar() : QChar(u',');
        return;
    }
    if (key >= u'0' && key <= u'9')
        return;
    key = QChar();
}

// Of the field's text only its comma counts, so each character is judged against that alone:
// the whole text is never searched again, however long the arriving text. Until a character
// enters, the whole field counts, the selection too, as it does for a typed key.
QString filterAnswerText(const QString& fieldText, const QString& staying, const QString& text) {
    const QString withComma(u',');
    bool comma = fieldText.contains(u',');
    QString kept;
    kept.reserve(text.size());
    for (QChar key : text) {
        filterAnswerKey(comma ? withComma : QString(), key);
        if (key.isNull() || key == u'\b')
            continue;
        if (kept.isEmpty()) // the selection is gone
            comma = staying.contains(u',');
        comma = comma || key == u',';
        kept.append(key);
    }
    return kept;
}
