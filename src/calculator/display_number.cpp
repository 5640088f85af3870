#include "display_number.h"

#include <QLocale>

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Qt's number text without the zeros that end its decimals.
QString withoutTrailingZeros(QString text) {
    if (!text.contains(u'.'))
        return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// Plain decimals, as many as fit the display; empty when the whole part alone does not fit.
QString fittedDecimals(double value, const QString& full) {
    const qsizetype point = full.indexOf(u'.');
    if (point < 0)
        return {};
    for (qsizetype decimals = DisplayWidth - point - 1; decimals >= 0; --decimals) {
        const QString text = withoutTrailingZeros(QString::number(value, 'f', int(decimals)));
        if (text.size() <= DisplayWidth)
            return text;
    }
    return {};
}

// Qt's "1.50e+20" and "3.3e-06" written "1.5e+20" and "3.3e-6".
QString readableExponent(const QString& text) {
    const qsizetype e = text.indexOf(u'e');
    const int exponent = text.sliced(e + 1).toInt();
    return withoutTrailingZeros(text.first(e)) + (exponent < 0 ? u"e-"_s : u"e+"_s) +
           QString::number(std::abs(exponent));
}

// The exponent form, with as many digits as fit the display.
QString fittedExponent(double value) {
    QString text = readableExponent(QString::number(value, 'e', QLocale::FloatingPointShortest));
    for (int decimals = DisplayWidth - 2; text.size() > DisplayWidth; --decimals)
        text = readableExponent(QString::number(value, 'e', decimals));
    return text;
}

qsizetype significantDigits(const QString& text) {
    qsizetype digits = 0;
    for (const QChar c : text.first(text.contains(u'e') ? text.indexOf(u'e') : text.size()))
        if (c.isDigit() && (digits > 0 || c != u'0'))
            ++digits;
    return digits;
}

// The form that shows more of the number's digits; plain decimals when both show as many.
QString fitted(double value, const QString& full) {
    const QString decimals = fittedDecimals(value, full);
    const QString exponent = fittedExponent(value);
    return significantDigits(decimals) >= significantDigits(exponent) ? decimals : exponent;
}

} // namespace

QString displayNumber(double value) {
    if (value == 0)
        value = 0; // no "−0"
    const QString full = QString::number(value, 'f', QLocale::FloatingPointShortest);
    const QString text = full.size() <= DisplayWidth ? full : fitted(value, full);
    return QString(text).replace(u'.', u',').replace(u'-', u'\u2212');
}
