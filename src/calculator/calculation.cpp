#include "calculation.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int LongestEntry = 15; // digits and comma, as many as the display holds
constexpr int SignificantDigits = 12;

double valueOf(const QString& entry) {
    return QString(entry).replace(u',', u'.').toDouble();
}

// A comma for the decimal point and the typographic minus, as Russian texts write numbers.
QString written(double value) {
    if (value == 0)
        value = 0; // no "−0"
    return QString::number(value, 'g', SignificantDigits)
        .replace(u'.', u',')
        .replace(u'-', u'\u2212');
}

} // namespace

void Calculation::digit(int value) {
    if (failed)
        clear();
    if (entry.size() >= LongestEntry)
        return;
    if (entry == u"0"_s)
        entry.clear();
    entry += QChar(u'0' + value);
    shown = entry;
}

void Calculation::comma() {
    if (failed)
        clear();
    if (entry.contains(u',') || entry.size() >= LongestEntry)
        return;
    entry += entry.isEmpty() ? u"0,"_s : u","_s;
    shown = entry;
}

void Calculation::operation(Operation next) {
    if (failed)
        return;
    applyPending();
    pending = next;
}

void Calculation::equals() {
    if (failed)
        return;
    applyPending();
    pending = Operation::None;
}

void Calculation::clear() {
    *this = Calculation();
}

// The operation waiting for its second number, done with the number typed since.
void Calculation::applyPending() {
    if (entry.isEmpty())
        return; // an operation pressed twice takes the latest
    const double operand = valueOf(entry);
    entry.clear();
    switch (pending) {
    case Operation::None:
        result = operand;
        break;
    case Operation::Add:
        result += operand;
        break;
    case Operation::Subtract:
        result -= operand;
        break;
    case Operation::Multiply:
        result *= operand;
        break;
    case Operation::Divide:
        if (operand == 0) {
            failed = true;
            shown = u"Деление на ноль"_s;
            return;
        }
        result /= operand;
        break;
    }
    showResult();
}

void Calculation::showResult() {
    if (!std::isfinite(result)) {
        failed = true;
        shown = u"Переполнение"_s;
        return;
    }
    shown = written(result);
}
