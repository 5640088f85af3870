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
