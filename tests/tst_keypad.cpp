#include "circuit/derivations.h"
#include "lab_window.h"
#include "widgets/touch_keypad.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointingDevice>
#include <QPushButton>

using namespace Qt::StringLiterals;

// The pupil's finger on the experiment page: a tap on an answer field brings the lab's own
// keypad beside it, and its keys type as a keyboard's would.
class TestKeypad : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void aTapShowsTheKeypadBesideTheField_data();
    void aTapShowsTheKeypadBesideTheField();
    void itsKeysObeyTheKeyRule();
    void theWholeAnswerByFinger();
    void theMouseShowsNoKeypadAndHidesIt();
    void itsCloseKeyHidesItAndTheFieldKeepsTheFocus();
    void anotherControlTappedHidesIt();

private:
    QLineEdit* field(const char* name) const { return lab->child<QLineEdit>(name); }
    TouchKeypad* keypad() const { return lab->form.findChild<TouchKeypad*>(); }
    QRect inWindow(const QWidget* widget) const {
        return {widget->mapTo(&lab->form, QPoint(0, 0)), widget->size()};
    }
    void tap(QWidget* widget) const;
    void tapKeys(const QString& captions) const;

    std::unique_ptr<LabWindow> lab;
    QPointingDevice* finger = QTest::createTouchDevice();
};

void TestKeypad::init() {
    lab = std::make_unique<LabWindow>();
    QVERIFY(QTest::qWaitForWindowExposed(&lab->form));
}

void TestKeypad::cleanup() {
    lab.reset();
}

// A finger down and up again in the middle of the widget.
void TestKeypad::tap(QWidget* widget) const {
    const QPoint at = widget->rect().center();
    QTest::touchEvent(&lab->form, finger).press(0, at, widget);
    QTest::touchEvent(&lab->form, finger).release(0, at, widget);
}

void TestKeypad::tapKeys(const QString& captions) const {
    for (QChar caption : captions) {
        auto* key = keypad()->findChild<QPushButton*>(u"key"_s + caption);
        QVERIFY2(key, qPrintable(u"no key "_s + caption));
        tap(key);
    }
}

void TestKeypad::aTapShowsTheKeypadBesideTheField_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"Ed_cen", "Ed_pok", "Ed_pred"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Beside the field, within the experiment page, covering neither the field, "Проверить" nor the
// verdict.
void TestKeypad::aTapShowsTheKeypadBesideTheField() {
    QFETCH(QString, name);
    QLineEdit* answer = field(name.toLatin1());
    tap(answer);
    QVERIFY(keypad()->isVisible());
    QCOMPARE(keypad()->edit(), answer);
    QVERIFY(answer->hasFocus());
    const QRect keys = inWindow(keypad());
    QVERIFY(inWindow(lab->child("P3")).contains(keys));
    QVERIFY(!keys.intersects(inWindow(answer)));
    QVERIFY(!keys.intersects(inWindow(lab->child("Button6"))));
    QVERIFY(!keys.intersects(inWindow(lab->child("Lbl_prav"))));
    QVERIFY(keys.top() <= inWindow(answer).bottom() && keys.bottom() >= inWindow(answer).top());
    QVERIFY(std::abs(keys.left() - inWindow(answer).right()) < 20 ||
            std::abs(inWindow(answer).left() - keys.right()) < 20); // right beside it, either side
}

// Keys reach the field as typed keys: a second comma is refused, and backspace edits.
void TestKeypad::itsKeysObeyTheKeyRule() {
    tap(field("Ed_cen"));
    tapKeys(u"2,5,"_s);
    QCOMPARE(field("Ed_cen")->text(), u"2,5"_s);
    tapKeys(u"←←"_s);
    QCOMPARE(field("Ed_cen")->text(), u"2"_s);
    tapKeys(u",50"_s);
    QCOMPARE(field("Ed_cen")->text(), u"2,50"_s);
}

// What the pupil does on a tablet: the three answers typed on the keypad, then "Проверить".
void TestKeypad::theWholeAnswerByFinger() {
    tap(field("Ed_cen"));
    tapKeys(u"2,5"_s);
    tap(field("Ed_pok"));
    QCOMPARE(keypad()->edit(), field("Ed_pok"));
    tapKeys(QString::number(CircuitCurrent(lab->knobLeft())));
    tap(field("Ed_pred"));
    tapKeys(u"100"_s);
    tap(lab->child("Button6"));
    QVERIFY(!keypad()->isVisible());
    auto* verdict = lab->child<QLabel>("Lbl_prav");
    QVERIFY(!verdict->text().isEmpty());
    QCOMPARE(verdict->palette().color(verdict->foregroundRole()), QColor(0, 128, 0));
}

void TestKeypad::theMouseShowsNoKeypadAndHidesIt() {
    QTest::mouseClick(field("Ed_pok"), Qt::LeftButton);
    QVERIFY(!keypad()->isVisible());
    QTest::keyClicks(field("Ed_pok"), u"12"_s);
    QCOMPARE(field("Ed_pok")->text(), u"12"_s);
    tap(field("Ed_pok"));
    QVERIFY(keypad()->isVisible());
    QTest::mouseClick(field("Ed_pok"), Qt::LeftButton);
    QVERIFY(!keypad()->isVisible());
}

void TestKeypad::itsCloseKeyHidesItAndTheFieldKeepsTheFocus() {
    tap(field("Ed_pred"));
    tapKeys(u"1"_s);
    tap(keypad()->findChild<QPushButton*>(u"keyГотово"_s));
    QVERIFY(!keypad()->isVisible());
    QVERIFY(field("Ed_pred")->hasFocus());
    QTest::keyClicks(field("Ed_pred"), u"00"_s);
    QCOMPARE(field("Ed_pred")->text(), u"100"_s);
}

void TestKeypad::anotherControlTappedHidesIt() {
    tap(field("Ed_cen"));
    QVERIFY(keypad()->isVisible());
    tap(lab->child("Button4")); // "Заставка"
    QVERIFY(!keypad()->isVisible());
    tap(lab->child("Button2")); // back to the experiment: the keypad stays closed
    QVERIFY(!keypad()->isVisible());
}

QTEST_MAIN(TestKeypad)
#include "tst_keypad.moc"
