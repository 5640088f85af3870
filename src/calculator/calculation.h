#pragma once

#include <QString>

// A pocket calculator's arithmetic, key by key: numbers typed digit by digit with a decimal
// comma; each operation done as soon as the next one or "=" is pressed, left to right, on
// the numbers as the display shows them, so that 0,1 + 0,2 − 0,3 is 0; "=" again repeats the
// last operation, and an operation followed by "=" takes the number shown as its second one.
class Calculation {
public:
    // The keys, each named by the symbol on its button: the digits, ',', '+', '−', '×', '÷' and
    // '=', and these two.
    static constexpr QChar Clear = u'С'; // "Сброс"
    static constexpr QChar Backspace = u'⌫';

    // Whether the key is one of those above.
    static bool isKey(QChar key);

    void press(QChar key);

    // What the calculator shows: the number being typed, else the latest result.
    QString display() const { return shown; }
    // The operation waiting for its second number, with its first: "5 +"; empty when none.
    QString pendingOperation() const;

private:
    void digit(int value);
    void comma();
    void operation(QChar next);
    void equals();
    void backspace();
    void clear();

    void type(const QString& text);
    double typedOrShown() const;
    void compute(QChar operation, double second);
    void showResult(double value);
    void fail(const QString& message);

    double result = 0; // the number shown when nothing is being typed
    QChar pending;     // the operation waiting for its second number; null when none
    QChar repeated;    // the operation that "=" repeats, and its second number
    double repeatedOperand = 0;
    QString entry; // the number being typed, as typed; empty when none
    QString shown = QStringLiteral("0");
    bool failed = false; // a division by zero or an overflow: the next number starts afresh
};
