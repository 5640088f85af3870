#pragma once

#include <QString>

// A pocket calculator's arithmetic: numbers typed digit by digit with a decimal comma, each
// operation done as soon as the next one or "=" is pressed, as on the calculators pupils know.
class Calculation {
public:
    enum class Operation { None, Add, Subtract, Multiply, Divide };

    void digit(int value);
    void comma();
    void operation(Operation next);
    void equals();
    void clear();

    // What the calculator shows: the number being typed, else the latest result.
    QString display() const { return shown; }

private:
    void applyPending();
    void showResult();

    double result = 0;
    Operation pending = Operation::None;
    QString entry; // the number being typed, as typed; empty when none
    QString shown = QStringLiteral("0");
    bool failed = false; // a division by zero: the next key starts afresh
};
