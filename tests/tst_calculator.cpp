// The program's own calculator, which "Калькулятор" opens where there is no calculator program
// to start: a browser, a desktop without one, a Windows whose calc.exe is missing.
#include "calculator/calculator_window.h"
#include "calculator/start_calculator.h"
#include "find_control.h"
#include "mainUnit.h"
#include "shows_whole_text.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The calculator's button with that text; "С" is "Сброс".
QPushButton* button(const CalculatorWindow& calculator, const QString& text) {
    for (QPushButton* key : calculator.findChildren<QPushButton*>())
        if (key->text() == (text == u"С"_s ? u"Сброс"_s : text))
            return key;
    QTest::qFail(qPrintable(u"The calculator has no button "_s + text), __FILE__, __LINE__);
    return new QPushButton(const_cast<CalculatorWindow*>(&calculator));
}

QPushButton* button(const CalculatorWindow& calculator, QChar key) {
    return button(calculator, QString(key));
}

void press(const CalculatorWindow& calculator, const QString& keys) {
    for (QChar key : keys)
        QTest::mouseClick(button(calculator, key), Qt::LeftButton);
}

QLabel* display(const CalculatorWindow& calculator) {
    return findControl<QLabel>(calculator, u"display"_s);
}

QLabel* pendingLine(const CalculatorWindow& calculator) {
    return findControl<QLabel>(calculator, u"pending"_s);
}

// Types on the keyboard: characters as typed, and the keys named ⏎ (Return), ⌤ (Enter), ⌫
// (Backspace), ⎋ (Escape) and ⌦ (Delete); on the numeric keypad, with its modifier.
void type(CalculatorWindow* calculator, const QString& keys,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    static const QHash<QChar, Qt::Key> named{{u'⏎', Qt::Key_Return},
                                             {u'⌤', Qt::Key_Enter},
                                             {u'⌫', Qt::Key_Backspace},
                                             {u'⎋', Qt::Key_Escape},
                                             {u'⌦', Qt::Key_Delete}};
    for (const QChar key : keys) {
        if (named.contains(key))
            QTest::keyClick(calculator, named.value(key), modifiers);
        else
            QTest::keyClick(calculator, key.toLatin1(), modifiers);
    }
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
    void computesWhatIsTyped_data();
    void computesWhatIsTyped();
    void keyHoldsItsButtonDown_data();
    void keyHoldsItsButtonDown();
    void keysTypedOverEachOther();
    void heldButtonComesUpWhenTheWindowLosesTheKeyboard();
    void pendingOperationAboveTheDisplay();
    void keypadInItsGrid();
    void showsEveryTextWhole_data();
    void showsEveryTextWhole();
    void keysNamedAsSpoken_data();
    void keysNamedAsSpoken();
    void displayTellsItsNumber();
    void secondPressShowsTheSameWindow();
    void closingTheLabEndsTheProgram();

private:
    CalculatorWindow* openCalculator();

    QTemporaryDir emptyBin;
    QByteArray path;
    std::unique_ptr<TForm1> form;
};

// No calculator program: none on PATH, as on a desktop without one; on Windows, a calc.exe that
// is not there, as where it is missing.
void TestCalculator::init() {
    QVERIFY(emptyBin.isValid());
#ifdef Q_OS_WIN
    setSystemCalculatorForTests(QDir::toNativeSeparators(emptyBin.filePath(u"calc.exe"_s)));
#else
    path = qgetenv("PATH");
    qputenv("PATH", emptyBin.path().toLocal8Bit());
#endif
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TestCalculator::cleanup() {
    form.reset();
#ifdef Q_OS_WIN
    setSystemCalculatorForTests({});
#else
    qputenv("PATH", path);
#endif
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
    QTest::newRow("every digit of a sum") << u"1234567890123+1="_s << u"1234567890124"_s;
    QTest::newRow("every digit of a product") << u"99999999999999×10="_s << u"999999999999990"_s;
    QTest::newRow("a third less what it shows") << u"1÷3\u22120,3333333333333="_s << u"0"_s;
}

void TestCalculator::computesWhatIsPressed() {
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    CalculatorWindow* calculator = openCalculator();
    QVERIFY(calculator);
    press(*calculator, keys);
    QCOMPARE(display(*calculator)->text(), shown);
}

void TestCalculator::computesWhatIsTyped_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a full stop for the comma, Return for =") << u"2.5*4⏎"_s << false << u"10"_s;
    QTest::newRow("a comma") << u"2,5*4="_s << false << u"10"_s;
    QTest::newRow("- and /") << u"9-12/3="_s << false << u"\u22121"_s;
    QTest::newRow("Escape clears") << u"2*3⏎⎋"_s << false << u"0"_s;
    QTest::newRow("Delete clears") << u"2*3⌦4="_s << false << u"4"_s;
    QTest::newRow("Backspace") << u"12.5⌫⌫3"_s << false << u"123"_s;
    QTest::newRow("= again") << u"2+3=="_s << false << u"8"_s;
    QTest::newRow("other keys do nothing") << u"2a+ b3="_s << false << u"5"_s;
    QTest::newRow("the numeric keypad") << u"1+2*3⌤"_s << true << u"9"_s;
    QTest::newRow("the keypad's point") << u"2.5-1⌤"_s << true << u"1,5"_s;
    QTest::newRow("the keypad's comma") << u"2,5/5⌤"_s << true << u"0,5"_s;
    // Keys one right after the other, with no time between them: each one counts, in its order.
    QTest::newRow("100 + 1") << u"100+1="_s << false << u"101"_s;
    QTest::newRow("121") << u"121"_s << false << u"121"_s;
    QTest::newRow("a digit many times") << u"7777777"_s << false << u"7777777"_s;
    QTest::newRow("11 + 11 + 11") << u"11+11+11="_s << false << u"33"_s;
}

// The keyboard as the pupil uses it.
void TestCalculator::computesWhatIsTyped() {
    QFETCH(QString, keys);
    QFETCH(bool, keypad);
    QFETCH(QString, shown);
    CalculatorWindow* calculator = openCalculator();
    QVERIFY(calculator);
    type(calculator, keys, keypad ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(display(*calculator)->text(), shown);
}

void TestCalculator::keyHoldsItsButtonDown_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("buttonText");
    QTest::newRow("7") << int(Qt::Key_7) << u"7"_s;
    QTest::newRow("full stop") << int(Qt::Key_Period) << u","_s;
    QTest::newRow("comma") << int(Qt::Key_Comma) << u","_s;
    QTest::newRow("plus") << int(Qt::Key_Plus) << u"+"_s;
    QTest::newRow("minus") << int(Qt::Key_Minus) << u"\u2212"_s;
    QTest::newRow("asterisk") << int(Qt::Key_Asterisk) << u"×"_s;
    QTest::newRow("slash") << int(Qt::Key_Slash) << u"÷"_s;
    QTest::newRow("equals") << int(Qt::Key_Equal) << u"="_s;
    QTest::newRow("Return") << int(Qt::Key_Return) << u"="_s;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << u"Сброс"_s;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << u"Сброс"_s;
}

// A key shows its button going down as it goes down, and up as it comes up.
void TestCalculator::keyHoldsItsButtonDown() {
    QFETCH(int, key);
    QFETCH(QString, buttonText);
    CalculatorWindow* calculator = openCalculator();
    QVERIFY(calculator);
    QPushButton* pressed = button(*calculator, buttonText);
    QTest::keyPress(calculator, Qt::Key(key));
    for (QPushButton* other : calculator->findChildren<QPushButton*>())
        QVERIFY2(other->isDown() == (other == pressed), qPrintable(other->text()));
    QTest::keyRelease(calculator, Qt::Key(key));
    for (QPushButton* other : calculator->findChildren<QPushButton*>())
        QVERIFY2(!other->isDown(), qPrintable(other->text()));
}

// The next key goes down before the last comes up, as in quick typing: both count at once.
void TestCalculator::keysTypedOverEachOther() {
    CalculatorWindow* calculator = openCalculator();
    QVERIFY(calculator);
    QTest::keyPress(calculator, Qt::Key_1);
    QTest::keyPress(calculator, Qt::Key_2);
    QCOMPARE(display(*calculator)->text(), u"12"_s);
    QTest::keyRelease(calculator, Qt::Key_1);
    QVERIFY(!button(*calculator, u'1')->isDown());
    QVERIFY(button(*calculator, u'2')->isDown());
    QTest::keyPress(calculator, Qt::Key_1);
    QTest::keyRelease(calculator, Qt::Key_2);
    QTest::keyRelease(calculator, Qt::Key_1);
    QCOMPARE(display(*calculator)->text(), u"121"_s);
    for (QPushButton* key : calculator->findChildren<QPushButton*>())
        QVERIFY2(!key->isDown(), qPrintable(key->text()));
}

// A key let go after the pupil went over to the lab does not leave its button down.
void TestCalculator::heldButtonComesUpWhenTheWindowLosesTheKeyboard() {
    CalculatorWindow* calculator = openCalculator();
    QVERIFY(calculator);
    calculator->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), calculator);
    QTest::keyPress(calculator, Qt::Key_7);
    QVERIFY(button(*calculator, u'7')->isDown());
    form->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), form.get());
    QVERIFY(!button(*calculator, u'7')->isDown());
}

// A small line above the display shows what "=" will compute; the window does not change size
// as it fills and empties.
void TestCalculator::pendingOperationAboveTheDisplay() {
    CalculatorWindow* calculator = openCalculator();
    QVERIFY(calculator);
    QVERIFY(QTest::qWaitForWindowExposed(calculator));
    const QSize size = calculator->size();
    QLabel* pending = pendingLine(*calculator);
    QVERIFY(pending->isVisible());
    QCOMPARE(pending->text(), QString());

    press(*calculator, u"5+"_s);
    QCOMPARE(pending->text(), u"5 +"_s);
    press(*calculator, u"3"_s);
    QCOMPARE(pending->text(), u"5 +"_s);
    QCOMPARE(display(*calculator)->text(), u"3"_s);
    QVERIFY(pending->geometry().bottom() < display(*calculator)->geometry().top());
    QCOMPARE(pending->geometry().right(), display(*calculator)->geometry().right());
    QVERIFY(pending->font().pointSizeF() < display(*calculator)->font().pointSizeF());
    QCOMPARE(calculator->size(), size);

    press(*calculator, u"="_s);
    QCOMPARE(pending->text(), QString());
    QCOMPARE(display(*calculator)->text(), u"8"_s);
    QCOMPARE(calculator->size(), size);
}

// The keys in the grid the pupil knows: four columns under the display, "=" three keys high at
// the right, "0" two keys wide at the bottom, every other key of one size.
void TestCalculator::keypadInItsGrid() {
    CalculatorWindow* calculator = openCalculator();
    QVERIFY(calculator);
    QVERIFY(QTest::qWaitForWindowExposed(calculator));
    QList<QPushButton*> keys = calculator->findChildren<QPushButton*>();
    std::sort(keys.begin(), keys.end(), [](const QPushButton* a, const QPushButton* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QStringList rows;
    int top = -1;
    for (const QPushButton* key : keys) {
        if (key->y() != top)
            rows << QString();
        top = key->y();
        rows.last() += (rows.last().isEmpty() ? u""_s : u" "_s) + key->text();
    }
    QCOMPARE(rows, QStringList(
                       {u"Сброс ÷ × \u2212"_s, u"7 8 9 +"_s, u"4 5 6 ="_s, u"1 2 3"_s, u"0 ,"_s}));

    const auto at = [&](const QString& text) { return button(*calculator, text)->geometry(); };
    for (const QString& key : {u"Сброс"_s, u"÷"_s, u"×"_s, u"\u2212"_s, u"8"_s, u"9"_s, u"+"_s,
                               u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u","_s})
        QCOMPARE(at(key).size(), at(u"7"_s).size());
    QCOMPARE(at(u"="_s).topLeft(), QPoint(at(u"+"_s).left(), at(u"6"_s).top()));
    QCOMPARE(at(u"="_s).bottomRight(), QPoint(at(u"+"_s).right(), at(u","_s).bottom()));
    QCOMPARE(at(u"0"_s).topLeft(), QPoint(at(u"1"_s).left(), at(u","_s).top()));
    QCOMPARE(at(u"0"_s).bottomRight(), QPoint(at(u"2"_s).right(), at(u","_s).bottom()));
    const QRect shown = display(*calculator)->geometry();
    QCOMPARE(QPair(shown.left(), shown.right()), QPair(at(u"7"_s).left(), at(u"+"_s).right()));
    QVERIFY(shown.bottom() < at(u"Сброс"_s).top());
    for (const QPushButton* key : keys) {
        QCOMPARE(key->font().family(), u"Arial"_s);
        QCOMPARE(key->font().pointSize(), 12);
        QCOMPARE(key->focusPolicy(), Qt::NoFocus);
    }
}

void TestCalculator::showsEveryTextWhole_data() {
    QTest::addColumn<QString>("keys");
    QTest::newRow("the longest number") << u"123456789012345"_s;
    QTest::newRow("the longest result") << u"7÷3="_s;
    QTest::newRow("large") << u"999999999999999×999999999999999="_s;
    QTest::newRow("division by zero") << u"1÷0="_s;
    QTest::newRow("overflow") << u"999999999999999×=×=×=×=×="_s;
    QTest::newRow("the exponent form") << u"0\u22121÷3÷100000="_s;
    QTest::newRow("the longest operation pending") << u"0\u2212999999999999999+"_s;
}

void TestCalculator::showsEveryTextWhole() {
    QFETCH(QString, keys);
    CalculatorWindow* calculator = openCalculator();
    QVERIFY(calculator);
    press(*calculator, keys);
    QVERIFY2(showsWholeText(*display(*calculator)), qPrintable(display(*calculator)->text()));
    QVERIFY2(showsWholeText(*pendingLine(*calculator)),
             qPrintable(pendingLine(*calculator)->text()));
    for (QPushButton* key : calculator->findChildren<QPushButton*>())
        QVERIFY2(key->sizeHint().width() <= key->width(), qPrintable(key->text()));
}

void TestCalculator::keysNamedAsSpoken_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::newRow("÷") << u"÷"_s << u"разделить"_s;
    QTest::newRow("×") << u"×"_s << u"умножить"_s;
    QTest::newRow("−") << u"−"_s << u"минус"_s;
    QTest::newRow("+") << u"+"_s << u"плюс"_s;
    QTest::newRow("=") << u"="_s << u"равно"_s;
    QTest::newRow(",") << u","_s << u"запятая"_s;
    QTest::newRow("Сброс") << u"С"_s << u"Сброс"_s;
    QTest::newRow("7") << u"7"_s << u"7"_s;
}

// What a screen reader says of each key: a word for a sign, the key's own text otherwise.
void TestCalculator::keysNamedAsSpoken() {
    QFETCH(QString, key);
    QFETCH(QString, name);
    CalculatorWindow* calculator = openCalculator();
    QVERIFY(calculator);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(button(*calculator, key));
    QVERIFY(spoken);
    QCOMPARE(spoken->text(QAccessible::Name), name);
}

// The display is named by the number it shows, which a screen reader reads as a label's name, and
// described as the display.
void TestCalculator::displayTellsItsNumber() {
    CalculatorWindow* calculator = openCalculator();
    QVERIFY(calculator);
    press(*calculator, u"12,5"_s);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(display(*calculator));
    QVERIFY(spoken);
    QCOMPARE(spoken->text(QAccessible::Name), u"12,5"_s);
    QCOMPARE(spoken->text(QAccessible::Description), u"Дисплей калькулятора"_s);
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
