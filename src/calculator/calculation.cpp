#include "calculation.h"

#include "display_number.h"

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView Operations = u"+−×÷";

// The number a text of the display stands for, typed or shown.
double valueOf(QString text) {
    return text.replace(u',', u'.').replace(u'\u2212', u'-').toDouble();
}

double apply(QChar operation, double first, double second) {
    switch (operation.unicode()) {
    case u'+':
        return first + second;
    case u'−':
        return first - second;
    case u'×':
        return first * second;
    default:
        return first / second;
    }
}

} // namespace

bool Calculation::isKey(QChar key) {
    return (key >= u'0' && key <= u'9') || Operations.contains(key) || key == u',' || key == u'=' ||
           key == Clear || key == Backspace;
}

void Calculation::press(QChar key) {
    if (key >= u'0' && key <= u'9')
        digit(key.digitValue());
    else if (Operations.contains(key))
        operation(key);
    else if (key == u',')
        comma();
    else if (key == u'=')
        equals();
    else if (key == Backspace)
        backspace();
    else if (key == Clear)
        clear();
}

QString Calculation::pendingOperation() const {
    return pending.isNull() ? QString() : displayNumber(result) + u' ' + pending;
}

void Calculation::digit(int value) {
    if (failed)
        clear();
    if (entry == u"0"_s)
        entry.clear();
    type(QString::number(value));
}

void Calculation::comma() {
    if (failed)
        clear();
    if (!entry.contains(u','))
        type(entry.isEmpty() ? u"0,"_s : u","_s);
}

void Calculation::operation(QChar next) {
    if (failed)
        return;
    if (!entry.isEmpty()) {
        const double typed = valueOf(std::exchange(entry, QString()));
        if (pending.isNull())
            showResult(typed);
        else
            compute(pending, typed);
    }
    if (!failed)
        pending = next; // an operation pressed twice takes the latest
}

void Calculation::equals() {
    if (failed)
        return;
    if (!pending.isNull()) {
        repeatedOperand = typedOrShown();
        repeated = std::exchange(pending, QChar());
    } else if (!entry.isEmpty()) {
        result = valueOf(entry); // "=" again on a number typed anew: the same step from it
    }
    entry.clear();
    if (repeated.isNull())
        showResult(result);
    else
        compute(repeated, repeatedOperand);
}

// Takes back the last character typed; a result was not typed and stays.
void Calculation::backspace() {
    if (failed)
        clear();
    if (entry.isEmpty())
        return;
    entry.chop(1);
    if (entry.isEmpty())
        entry = u"0"_s;
    shown = entry;
}

void Calculation::clear() {
    *this = Calculation();
}

void Calculation::type(const QString& text) {
    if (entry.size() + text.size() > DisplayWidth)
        return;
    entry += text;
    shown = entry;
}

// The second number of an operation: the one being typed, else the one shown.
double Calculation::typedOrShown() const {
    return entry.isEmpty() ? result : valueOf(entry);
}

// Does the operation on the result and the second number, and shows what comes of it.
void Calculation::compute(QChar operation, double second) {
    if (operation == u'÷' && second == 0)
        return fail(u"Деление на ноль"_s);
    const double value = apply(operation, result, second);
    if (!std::isfinite(value))
        return fail(u"Переполнение"_s);
    showResult(value);
}

// The calculator goes on with the number it shows, as a pocket calculator does: the pupil's next
// step takes what the pupil reads, and the errors of binary fractions (0,1 + 0,2 is
// 0,30000000000000004 in binary) vanish with the digits the display has no room for.
void Calculation::showResult(double value) {
    shown = displayNumber(value);
    result = valueOf(shown);
}

// The calculator shows what went wrong and starts afresh with the next number.
void Calculation::fail(const QString& message) {
    *this = Calculation();
    failed = true;
    shown = message;
}
