#include "mainUnit.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The label's text, laid out in the label, fits inside it.
bool showsWholeText(const QLabel& label) {
    if (label.wordWrap())
        return label.heightForWidth(label.width()) <= label.height();
    const QSize needed = label.sizeHint();
    return needed.width() <= label.width() && needed.height() <= label.height();
}

} // namespace

class TestReadingCheck : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void frameOnTheExperimentPage();
    void controls_data();
    void controls();
    void startsWithEmptyAnswersAndVerdict();

private:
    template <typename Widget = QWidget> Widget* child(const QString& name) const;
    QLabel* verdictLabel() const { return child<QLabel>(u"Lbl_prav"_s); }
    void click(const QString& button) const;

    std::unique_ptr<TForm1> form;
};

template <typename Widget> Widget* TestReadingCheck::child(const QString& name) const {
    auto* widget = form->findChild<Widget*>(name);
    Q_ASSERT_X(widget, "child", qPrintable(name));
    return widget;
}

void TestReadingCheck::click(const QString& button) const {
    QTest::mouseClick(child(button), Qt::LeftButton);
}

void TestReadingCheck::init() {
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    click(u"Button2"_s);
}

void TestReadingCheck::cleanup() {
    form.reset();
}

void TestReadingCheck::frameOnTheExperimentPage() {
    auto* frame = child<QGroupBox>(u"GroupBox4"_s);
    QCOMPARE(frame->parentWidget(), child(u"P3"_s));
    QCOMPARE(frame->geometry(), QRect(8, 504, 977, 105));
    QCOMPARE(frame->title(), QString());
    QVERIFY(frame->isVisible());
}

void TestReadingCheck::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size"); // none for a label, which fits its text
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("wraps");
    const QSize edit(49, 26);
    const QSize button(120, 26);
    QTest::newRow("Label13") << "Label13" << QPoint(6, 12) << QSize()
                             << "Цена деления амперметра:" << true;
    QTest::newRow("Ed_cen") << "Ed_cen" << QPoint(304, 7) << edit << "" << false;
    QTest::newRow("Label5") << "Label5" << QPoint(365, 12) << QSize() << "мА/дел" << false;
    QTest::newRow("Label2") << "Label2" << QPoint(6, 44) << QSize()
                            << "Текущее показание амперметра:" << true;
    QTest::newRow("Ed_pok") << "Ed_pok" << QPoint(304, 39) << edit << "" << false;
    QTest::newRow("Label22") << "Label22" << QPoint(365, 44) << QSize() << "мА" << false;
    QTest::newRow("Label4") << "Label4" << QPoint(6, 76) << QSize()
                            << "Предел измерения амперметра:" << true;
    QTest::newRow("Ed_pred") << "Ed_pred" << QPoint(304, 71) << edit << "" << false;
    QTest::newRow("Label6") << "Label6" << QPoint(365, 76) << QSize() << "мА" << false;
    QTest::newRow("Lbl_prav") << "Lbl_prav" << QPoint(445, 12) << QSize() << "" << false;
    QTest::newRow("Button6") << "Button6" << QPoint(568, 14) << button << "Проверить" << false;
    QTest::newRow("Button7") << "Button7" << QPoint(568, 46) << button << "Сброс" << false;
}

void TestReadingCheck::controls() {
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    QFETCH(QString, caption);
    QFETCH(bool, wraps);
    QWidget* frame = child(u"GroupBox4"_s);
    QWidget* control = child(name);
    QCOMPARE(control->parentWidget(), frame);
    QCOMPARE(control->pos(), position);
    QVERIFY(control->isVisible());

    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
        QVERIFY(showsWholeText(*label));
        QCOMPARE(label->wordWrap(), wraps);
        const QImage pixels = frame->grab().toImage(); // transparent: the frame shows through
        QCOMPARE(pixels.pixelColor(position), pixels.pixelColor(position - QPoint(1, 1)));
    } else {
        QCOMPARE(control->size(), size);
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QCOMPARE(button->text(), caption);
    }

    const QFontInfo font(control->font());
    QCOMPARE(font.pixelSize(), 16);
    QVERIFY2(font.family() == "Arial" || font.family() == "Liberation Sans",
             qPrintable(font.family()));
    QVERIFY(font.bold());
    QVERIFY(font.italic());
}

void TestReadingCheck::startsWithEmptyAnswersAndVerdict() {
    for (const QString& field : {u"Ed_cen"_s, u"Ed_pok"_s, u"Ed_pred"_s}) {
        QCOMPARE(child<QLineEdit>(field)->text(), QString());
        QVERIFY(!child<QLineEdit>(field)->isUndoAvailable());
    }
    QCOMPARE(verdictLabel()->text(), QString());
    QCOMPARE(verdictLabel()->palette().color(QPalette::WindowText),
             form->palette().color(QPalette::WindowText));
}

QTEST_MAIN(TestReadingCheck)
#include "tst_readingcheck.moc"
