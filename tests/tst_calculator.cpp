// The program's own calculator, which "Калькулятор" opens where there is no calculator program
// to start: a browser, or a desktop without one.
#include "calculator/calculator_window.h"
#include "find_control.h"
#include "mainUnit.h"
#include "shows_whole_text.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The calculator's button for a key as written on it; "С" is "Сброс".
QPushButton* button(const CalculatorWindow& calculator, QChar key) {
    static const QHash<QChar, QString> names{
        {u',', u"Comma"_s},  {u'+', u"Add"_s},    {u'\u2212', u"Subtract"_s}, {u'×', u"Multiply"_s},
        {u'÷', u"Divide"_s}, {u'=', u"Equals"_s}, {u'С', u"Clear"_s}};
    return findControl<QPushButton>(calculator,
                                    key.isDigit() ? u"Digit"_s + key : names.value(key));
}

void press(const CalculatorWindow& calculator, const QString& keys) {
    for (QChar key : keys)
        QTest::mouseClick(button(calculator, key), Qt::LeftButton);
}

QLabel* display(const CalculatorWindow& calculator) {
    return findControl<QLabel>(calculator, u"display"_s);
}

} // namespace

class TestCalculator : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensWhereNoCalculatorProgramExists();
    void computesWhatIsPressed_data();
    void computesWhatIsPressed();
    void computesWhatIsTyped();
    void showsEveryTextWhole_data();
    void showsEveryTextWhole();
    void secondPressShowsTheSameWindow();
    void closingTheLabEndsTheProgram();

private:
    CalculatorWindow* openCalculator();

    QTemporaryDir emptyBin;
    QByteArray path;
    std::unique_ptr<TForm1> form;
};

// No calculator program on PATH, as on a desktop without one.
void TestCalculator::init() {
    QVERIFY(emptyBin.isValid());
    path = qgetenv("PATH");
    qputenv("PATH", emptyBin.path().toLocal8Bit());
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TestCalculator::cleanup() {
    form.reset();
    qputenv("PATH", path);
}

CalculatorWindow* TestCalculator::openCalculator() {
    QTest::mouseClick(findControl<QPushButton>(*form, u"Button3"_s), Qt::LeftButton);
    return form->findChild<CalculatorWindow*>();
}

void TestCalculator::opensWhereNoCalculatorProgramExists() {
    CalculatorWindow* calculator = openCalculator();
    QVERIFY(calculator);
    QVERIFY(QTest::qWaitForWindowExposed(calculator));
    QVERIFY(calculator->isWindow());
    QCOMPARE(calculator->windowTitle(), u"Калькулятор"_s);
    QCOMPARE(display(*calculator)->text(), u"0"_s);
    QCOMPARE(button(*calculator, u'С')->text(), u"Сброс"_s);
    // Over the middle of the lab, which stays on its page.
    QVERIFY(calculator->geometry().contains(form->geometry().center()));
    QVERIFY(findControl(*form, u"P1"_s)->isVisible());
}

void TestCalculator::computesWhatIsPressed_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a decimal comma") << u"2,5×4="_s << u"10"_s;
    QTest::newRow("a fraction") << u"7÷2="_s << u"3,5"_s;
    QTest::newRow("below zero") << u"1\u22123="_s << u"\u22122"_s;
    QTest::newRow("each step at once") << u"2+3×4="_s << u"20"_s;
    QTest::newRow("tenths") << u"0,1+0,2="_s << u"0,3"_s;
    QTest::newRow("one comma") << u"1,,5×2="_s << u"3"_s;
    QTest::newRow("leading zeros") << u"007"_s << u"7"_s;
    QTest::newRow("comma first") << u",5+1="_s << u"1,5"_s;
    QTest::newRow("the number typed") << u"12+3"_s << u"3"_s;
    QTest::newRow("the sum so far") << u"12+3+"_s << u"15"_s;
    QTest::newRow("latest operation") << u"6+×2="_s << u"12"_s;
    QTest::newRow("cleared") << u"2×3=С"_s << u"0"_s;
    QTest::newRow("nothing after clear") << u"2×3С4="_s << u"4"_s;
    QTest::newRow("by zero") << u"9÷0="_s << u"Деление на ноль"_s;
    QTest::newRow("afresh after an error") << u"9÷0=5+1="_s << u"6"_s;
}

void TestCalculator::computesWhatIsPressed() {
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    CalculatorWindow* calculator = openCalculator();
    QVERIFY(calculator);
    press(*calculator, keys);
    QCOMPARE(display(*calculator)->text(), shown);
}

// The keyboard as the pupil uses it: a full stop for the comma, Enter for "=".
void TestCalculator::computesWhatIsTyped() {
    CalculatorWindow* calculator = openCalculator();
    QVERIFY(calculator);
    QTest::keyClicks(calculator, u"2.5*4"_s);
    QTest::keyClick(calculator, Qt::Key_Return);
    QTRY_COMPARE(display(*calculator)->text(), u"10"_s);
    QTest::keyClick(calculator, Qt::Key_Escape);
    QTRY_COMPARE(display(*calculator)->text(), u"0"_s);
    QTest::keyClicks(calculator, u"9-12/3="_s);
    QTRY_COMPARE(display(*calculator)->text(), u"\u22121"_s);
}

void TestCalculator::showsEveryTextWhole_data() {
    QTest::addColumn<QString>("keys");
    QTest::newRow("the longest number") << u"123456789012345"_s;
    QTest::newRow("the longest result") << u"7÷3="_s;
    QTest::newRow("large") << u"999999999999999×999999999999999="_s;
    QTest::newRow("division by zero") << u"1÷0="_s;
}

void TestCalculator::showsEveryTextWhole() {
    QFETCH(QString, keys);
    CalculatorWindow* calculator = openCalculator();
    QVERIFY(calculator);
    press(*calculator, keys);
    QVERIFY2(showsWholeText(*display(*calculator)), qPrintable(display(*calculator)->text()));
    for (QPushButton* key : calculator->findChildren<QPushButton*>())
        QVERIFY2(key->sizeHint().width() <= key->width(), qPrintable(key->text()));
}

void TestCalculator::secondPressShowsTheSameWindow() {
    CalculatorWindow* calculator = openCalculator();
    QVERIFY(calculator);
    press(*calculator, u"42"_s);
    calculator->close();
    QCOMPARE(openCalculator(), calculator);
    QVERIFY(calculator->isVisible());
    QCOMPARE(form->findChildren<CalculatorWindow*>().size(), 1);
    QCOMPARE(display(*calculator)->text(), u"42"_s);
}

// The calculator is the lab's: closing the lab ends the event loop with the calculator open.
void TestCalculator::closingTheLabEndsTheProgram() {
    QPointer<CalculatorWindow> calculator = openCalculator();
    QVERIFY(calculator);
    QVERIFY(QTest::qWaitForWindowExposed(calculator));
    QTimer::singleShot(0, form.get(), [this] {
        QTest::mouseClick(findControl<QPushButton>(*form, u"Button5"_s), Qt::LeftButton);
    });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); }); // still running
    QCOMPARE(QApplication::exec(), 0);
    form.reset();
    QVERIFY(!calculator);
}

QTEST_MAIN(TestCalculator)
#include "tst_calculator.moc"
