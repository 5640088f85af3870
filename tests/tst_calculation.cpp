// The calculator's arithmetic as a table: the keys pressed, and what the calculator then shows.
// Keys are written as on the buttons, with "С" for "Сброс" and "⌫" for Backspace.
#include "calculator/calculation.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

Calculation pressed(const QString& keys) {
    Calculation calculation;
    for (const QChar key : keys) {
        if (!Calculation::isKey(key))
            qFatal("not a calculator key: %s", qPrintable(QString(key)));
        calculation.press(key);
    }
    return calculation;
}

} // namespace

class TestCalculation : public QObject {
    Q_OBJECT
private slots:
    void shows_data();
    void shows();
    void pendingOperation_data();
    void pendingOperation();
};

void TestCalculation::shows_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");

    // Binary fractions: each result is kept as the display shows it.
    QTest::newRow("0,1 + 0,2 − 0,3") << u"0,1+0,2−0,3="_s << u"0"_s;
    QTest::newRow("0,7 − 0,6 − 0,1") << u"0,7−0,6−0,1="_s << u"0"_s;
    QTest::newRow("1,1 × 3 − 3,3") << u"1,1×3−3,3="_s << u"0"_s;
    QTest::newRow("0,1 + 0,2") << u"0,1+0,2="_s << u"0,3"_s;
    QTest::newRow("a third, times 3, as on a pocket calculator")
        << u"1÷3×3="_s << u"0,9999999999999"_s;
    QTest::newRow("a third") << u"1÷3="_s << u"0,3333333333333"_s;
    QTest::newRow("two thirds") << u"2÷3="_s << u"0,6666666666667"_s;
    QTest::newRow("a current: 4,5 V over 140 Ω") << u"4,5÷140="_s << u"0,0321428571429"_s;

    // In full where the display holds the number; else the digits it holds.
    QTest::newRow("15 digits") << u"123456789012345="_s << u"123456789012345"_s;
    QTest::newRow("a hundred-thousandth") << u"1÷100000="_s << u"0,00001"_s;
    QTest::newRow("a ten-millionth") << u"1÷10000000="_s << u"0,0000001"_s;
    QTest::newRow("15 digits of a product") << u"99999999×9999999="_s << u"999999890000001"_s;
    QTest::newRow("13 digits of a sum") << u"1234567890123+1="_s << u"1234567890124"_s;
    QTest::newRow("15 digits plus nothing") << u"123456789012345+0="_s << u"123456789012345"_s;
    QTest::newRow("14 digits times 10") << u"99999999999999×10="_s << u"999999999999990"_s;
    QTest::newRow("14 digits below zero") << u"0−99999999999999="_s << u"\u221299999999999999"_s;
    QTest::newRow("decimals the display holds") << u"1,5÷700="_s << u"0,0021428571429"_s;
    QTest::newRow("and below zero") << u"0−1,5÷700="_s << u"\u22120,002142857143"_s;
    QTest::newRow("a typed number as typed") << u"0,50"_s << u"0,50"_s;
    QTest::newRow("a typed number as a result") << u"0,50="_s << u"0,5"_s;

    // The number shown is the number the next operation takes.
    QTest::newRow("a third less what it shows") << u"1÷3−0,3333333333333="_s << u"0"_s;
    QTest::newRow("two thirds less what they show") << u"2÷3−0,6666666666667="_s << u"0"_s;
    QTest::newRow("a ten-millionth of a third, times ten million")
        << u"1÷3÷10000000×10000000="_s << u"0,33333333333"_s;

    // The exponent form, only for a number the display cannot hold.
    QTest::newRow("10 to the 15th") << u"100000000×10000000="_s << u"1e+15"_s;
    QTest::newRow("10 to the 30th") << u"999999999999999×999999999999999="_s << u"1e+30"_s;
    QTest::newRow("large, with its digits") << u"123456789×987654321="_s << u"1,219326311e+17"_s;
    QTest::newRow("small, with its digits") << u"1÷3÷100000="_s << u"3,3333333333e\u22126"_s;
    QTest::newRow("small, below zero") << u"0−1÷3÷100000="_s << u"\u22123,333333333e\u22126"_s;
    QTest::newRow("10 to the −17th") << u"1÷100000÷100000÷10000000="_s << u"1e\u221217"_s;
    QTest::newRow("an exponent of three digits") << u"999999999999999×=×=×=×=÷10="_s << u"1e+239"_s;

    // "=" again repeats the last operation; an operation and "=" take the number shown.
    QTest::newRow("= =") << u"2+3=="_s << u"8"_s;
    QTest::newRow("= = =") << u"10−3==="_s << u"1"_s;
    QTest::newRow("× = =") << u"2×3=="_s << u"18"_s;
    QTest::newRow("5 + =") << u"5+="_s << u"10"_s;
    QTest::newRow("5 × = =") << u"5×=="_s << u"125"_s;
    QTest::newRow("a new number, =") << u"2+3=7="_s << u"10"_s;
    QTest::newRow("a result, another operation") << u"2+3=×4="_s << u"20"_s;
    QTest::newRow("a result, an operation, =") << u"2+3=×="_s << u"25"_s;
    QTest::newRow("a number and = alone") << u"7="_s << u"7"_s;
    QTest::newRow("= with nothing typed") << u"="_s << u"0"_s;

    // Left to right, each operation as soon as the next one or "=" is pressed.
    QTest::newRow("2 + 3 × 4") << u"2+3×4="_s << u"20"_s;
    QTest::newRow("the number typed") << u"12+3"_s << u"3"_s;
    QTest::newRow("the result so far") << u"12+3+"_s << u"15"_s;
    QTest::newRow("the latest operation") << u"6+×2="_s << u"12"_s;
    QTest::newRow("below zero") << u"1−3="_s << u"\u22122"_s;
    QTest::newRow("no minus zero") << u"0−1×0="_s << u"0"_s;

    // Typing: a decimal comma, one of it, 15 characters.
    QTest::newRow("a decimal comma") << u"2,5×4="_s << u"10"_s;
    QTest::newRow("one comma") << u"1,,5"_s << u"1,5"_s;
    QTest::newRow("comma first") << u",5"_s << u"0,5"_s;
    QTest::newRow("leading zeros") << u"007"_s << u"7"_s;
    QTest::newRow("zeros after the comma") << u"0,00"_s << u"0,00"_s;
    QTest::newRow("15 characters") << u"1234567890123456"_s << u"123456789012345"_s;
    QTest::newRow("15 with a comma") << u"1234567,890123456"_s << u"1234567,8901234"_s;

    // Backspace takes back the last character typed, and only that.
    QTest::newRow("⌫") << u"12,5⌫⌫3"_s << u"123"_s;
    QTest::newRow("⌫ to nothing") << u"7⌫"_s << u"0"_s;
    QTest::newRow("⌫ to nothing, then a digit") << u"7⌫5"_s << u"5"_s;
    QTest::newRow("⌫ of the comma first typed") << u",⌫"_s << u"0"_s;
    QTest::newRow("⌫ in the second number") << u"12+34⌫="_s << u"15"_s;
    QTest::newRow("⌫ after a result") << u"2+3=⌫"_s << u"5"_s;
    QTest::newRow("⌫ after an operation") << u"12+⌫"_s << u"12"_s;

    // "Сброс", and the two errors, after which the next number starts afresh.
    QTest::newRow("cleared") << u"2×3=С"_s << u"0"_s;
    QTest::newRow("nothing pending after С") << u"2×3С4="_s << u"4"_s;
    QTest::newRow("by zero") << u"9÷0="_s << u"Деление на ноль"_s;
    QTest::newRow("by zero, then an operation") << u"9÷0+"_s << u"Деление на ноль"_s;
    QTest::newRow("0 ÷ 0") << u"0÷0="_s << u"Деление на ноль"_s;
    QTest::newRow("operations after an error") << u"9÷0=+×="_s << u"Деление на ноль"_s;
    QTest::newRow("afresh after an error") << u"9÷0=5+1="_s << u"6"_s;
    QTest::newRow("⌫ after an error") << u"9÷0=⌫"_s << u"0"_s;
    QTest::newRow("overflow") << u"999999999999999×=×=×=×=×="_s << u"Переполнение"_s;
    QTest::newRow("afresh after overflow") << u"999999999999999×=×=×=×=×=2="_s << u"2"_s;
}

void TestCalculation::shows() {
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QCOMPARE(pressed(keys).display(), shown);
}

void TestCalculation::pendingOperation_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("pending");
    QTest::newRow("none at first") << u""_s << u""_s;
    QTest::newRow("a number typed") << u"5"_s << u""_s;
    QTest::newRow("5 +") << u"5+"_s << u"5 +"_s;
    QTest::newRow("while the second is typed") << u"5+3"_s << u"5 +"_s;
    QTest::newRow("done left to right") << u"2+3×"_s << u"5 ×"_s;
    QTest::newRow("the latest operation") << u"6+−"_s << u"6 \u2212"_s;
    QTest::newRow("a fraction") << u"1÷3÷"_s << u"0,3333333333333 ÷"_s;
    QTest::newRow("below zero") << u"0−5+"_s << u"\u22125 +"_s;
    QTest::newRow("after =") << u"2+3="_s << u""_s;
    QTest::newRow("after = =") << u"2+3=="_s << u""_s;
    QTest::newRow("a result taken on") << u"2+3=×"_s << u"5 ×"_s;
    QTest::newRow("after С") << u"5+С"_s << u""_s;
    QTest::newRow("after an error") << u"9÷0="_s << u""_s;
}

void TestCalculation::pendingOperation() {
    QFETCH(QString, keys);
    QFETCH(QString, pending);
    QCOMPARE(pressed(keys).pendingOperation(), pending);
}

QTEST_MAIN(TestCalculation)
#include "tst_calculation.moc"
