/*
 * Checks what a lab window tells a screen reader, and how the keyboard works the window. An
 * AssistiveTechnology object stands for the reader for as long as it lives; a test that needs one
 * from the start makes it before the LabWindow. Names, roles, states, values and descriptions are
 * read back through Qt's accessible interfaces. The events sent out gather in a shared list,
 * heard(), from which told() picks those of one widget and one type, so some tests clear the list
 * just before the act they measure. Others do the same act in two windows, by key and by mouse,
 * and compare the results.
 */
#include "assistive_technology.h"
#include "lab_window.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <optional>

namespace {

// Moves the focus on by Tab, as the pupil does, and names where it went.
QString tabOn() {
    // The key goes to whatever holds the focus, so the window must be active and one of its
    // widgets focused first. The callers wait for the active window and set the focus themselves.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget()->objectName();
}

// Gives null both for a widget without an accessible interface and for one whose interface has no
// numeric value, so callers that check it with QVERIFY cover the two cases at once.
QAccessibleValueInterface* valueOf(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->valueInterface() : nullptr;
}

// The value as spoken, not as a number: with the knob at 430 this gives "9,0 Ом", while valueOf()
// on the same widget gives 430.
QString valueText(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Value);
}

// The lab as the pupil leaves it before moving the knob: the switch closed or open, and the plot
// box ticked or not.
void prepare(const LabWindow& lab, bool closed, bool ticked) {
    // A click toggles the switch, so this holds for a fresh window, whose switch is open; a second
    // call with closed set would open it again.
    if (closed)
        lab.clickSwitch();
    if (ticked)
        QTest::mouseClick(lab.child("CBox1"), Qt::LeftButton, {}, {7, 8});
}

} // namespace

// Qt Test runs the private slots as tests and feeds each one the rows of the slot with its name
// and "_data", where there is one. Each test builds its own LabWindow, so knob, switch and plot
// start afresh; the list of heard events is static and is not tied to a window.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void everyControlHasARussianName_data();
    void everyControlHasARussianName();
    void theSwitchSaysWhetherItIsOn();
    void everyPictureHasAName_data();
    void everyPictureHasAName();
    void theTabCycle_data();
    void theTabCycle();
    void withoutAssistiveTechnologyNoKeyMovesTheKnob();
    void theKnobIsASliderTellingTheResistance_data();
    void theKnobIsASliderTellingTheResistance();
    void aKeyMovesTheKnobAsADragDoes_data();
    void aKeyMovesTheKnobAsADragDoes();
    void aScreenReaderSetsTheKnob();
    void spaceTurnsTheSwitch();
    void eachMoveIsToldOnce_data();
    void eachMoveIsToldOnce();
    void theKnobAndTheSwitchDescribeTheScene();
    void theAmmeterTellsWhereTheNeedleStands_data();
    void theAmmeterTellsWhereTheNeedleStands();
    void thePlotIsDescribedAsItGrows();
    void theVerdictIsAnnounced_data();
    void theVerdictIsAnnounced();
    void thePagesArePanes();
    void anAnswerFieldTellsItsFocusFirst();
};

void TestAccessibility::everyControlHasARussianName_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // Qt Test reads a plain literal as UTF-8 and stores it as a QString, which is why it fits the
    // QString column. The first string is the widget's object name, the second the name a reader
    // speaks.
    QTest::newRow("knob") << "Img_linej"
                          << "Ползунок реостата";
    QTest::newRow("switch") << "Img_vkl"
                            << "Выключатель цепи";
    QTest::newRow("check box") << "CBox1"
                               << "Отображать график";
    QTest::newRow("division") << "Ed_cen"
                              << "Цена деления амперметра, мА/дел";
    QTest::newRow("reading") << "Ed_pok"
                             << "Текущее показание амперметра, мА";
    QTest::newRow("range") << "Ed_pred"
                           << "Предел измерения амперметра, мА";
    QTest::newRow("check") << "Button6"
                           << "Проверить";
    QTest::newRow("reset") << "Button7"
                           << "Сброс";
    QTest::newRow("procedure") << "Button1"
                               << "Ход работы";
    QTest::newRow("experiment") << "Button2"
                                << "Эксперимент";
    QTest::newRow("calculator") << "Button3"
                                << "Калькулятор";
    QTest::newRow("title") << "Button4"
                           << "Заставка";
    QTest::newRow("close") << "Button5"
                           << "Закрыть";
}

void TestAccessibility::everyControlHasARussianName() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    LabWindow lab;
    // No AssistiveTechnology is made here, so the names have to be there even before a screen
    // reader attaches.
    const QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(lab.child(qPrintable(control)));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void TestAccessibility::theSwitchSaysWhetherItIsOn() {
    LabWindow lab;
    // The same interface is asked again after each click, so its state has to follow the switch
    // live and not be fixed at the time of the query.
    QAccessibleInterface* switchControl =
        QAccessible::queryAccessibleInterface(lab.child("Img_vkl"));
    QVERIFY(switchControl);
    QCOMPARE(switchControl->role(), QAccessible::CheckBox);
    QVERIFY(switchControl->state().checkable);
    QVERIFY(!switchControl->state().checked);
    const QImage scene = lab.scene();

    lab.clickSwitch();
    QVERIFY(switchControl->state().checked);
    // The right button must leave the switch alone: it was closed by the left click before and has
    // to be closed still.
    lab.clickSwitch(Qt::RightButton);
    QVERIFY(switchControl->state().checked);
    lab.clickSwitch();
    QVERIFY(!switchControl->state().checked);
    QCOMPARE(lab.scene(), scene); // nothing of it shows

    // The knob stands in as the contrast: a picture that is no switch keeps the plain graphic role
    // while no reader is there. With a reader it becomes a slider, as
    // theKnobIsASliderTellingTheResistance() checks.
    const QAccessibleInterface* knob = QAccessible::queryAccessibleInterface(lab.knob());
    QVERIFY(knob);
    QCOMPARE(knob->role(), QAccessible::Graphic);
    QVERIFY(!knob->state().checkable);
}

void TestAccessibility::everyPictureHasAName_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("name");
    QTest::newRow("title lettering") << "Image1"
                                     << "Регулирование силы тока реостатом";
    QTest::newRow("photograph") << "Image2"
                                << "Фотография ползункового реостата";
    QTest::newRow("circuit diagram") << "Image3"
                                     << "Схема электрической цепи";
}

// Each picture of the title and procedure pages says what it shows.
void TestAccessibility::everyPictureHasAName() {
    QFETCH(QString, picture);
    QFETCH(QString, name);
    LabWindow lab;
    const QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(lab.child(qPrintable(picture)));
    QCOMPARE(accessible->role(), QAccessible::Graphic);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    // The wording of the description is left free; it just may not be missing.
    QVERIFY(!accessible->text(QAccessible::Description).isEmpty());
}

void TestAccessibility::theTabCycle_data() {
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::addColumn<QStringList>("cycle");
    // The order after "Button5", where the test puts the focus. The list ends at "Button1", so
    // seven Tabs are checked, or nine with the switch and the knob in front, and what follows is
    // not.
    const QStringList page = {"Button6", "Button7", "Ed_cen", "Ed_pok",
                              "Ed_pred", "CBox1",   "Button1"};
    const QStringList assisted = QStringList{"Img_vkl", "Img_linej"} + page;
    // The four rows pair the reader's presence when the window is made with its presence when Tab
    // is pressed. The expected cycle depends on the second alone, so the window has to adapt both
    // to a reader that comes and to one that goes.
    QTest::newRow("no screen reader") << false << false << page;
    QTest::newRow("a screen reader from the start") << true << true << assisted;
    QTest::newRow("a screen reader attached later") << false << true << assisted;
    QTest::newRow("a screen reader gone") << true << false << page;
}

// From "Закрыть" on the experiment page: the switch and the knob come first, and only while a
// screen reader is there.
void TestAccessibility::theTabCycle() {
    QFETCH(bool, before);
    QFETCH(bool, after);
    QFETCH(QStringList, cycle);
    // The optional lets the reader's life begin or end in mid-test: emplace() attaches it and
    // reset() takes it away. Declared before the window, a reader still there at the end outlives
    // the window.
    std::optional<AssistiveTechnology> reader;
    if (before)
        reader.emplace();
    LabWindow lab;
    QVERIFY(QTest::qWaitForWindowActive(&lab.form));
    if (after != before) {
        if (after)
            reader.emplace();
        else
            reader.reset();
    }
    // Set after the reader has come or gone, so that the first Tab already meets the new order.
    lab.child("Button5")->setFocus();
    QStringList forward;
    for (qsizetype i = 0; i < cycle.size(); ++i)
        forward << tabOn();
    QCOMPARE(forward, cycle);
}

// With no screen reader the knob takes no keys: the arrows move the focus or nothing.
void TestAccessibility::withoutAssistiveTechnologyNoKeyMovesTheKnob() {
    LabWindow lab;
    QVERIFY(QTest::qWaitForWindowActive(&lab.form));
    // With the circuit closed, a knob moved by mistake would shift the needle too and show in the
    // scene twice over.
    lab.clickSwitch();
    const QImage scene = lab.scene();
    QCOMPARE(lab.knob()->focusPolicy(), Qt::NoFocus);
    lab.child("Button6")->setFocus();
    // The focused widget is looked up anew for each key, since an arrow may have moved the focus
    // to another one.
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp})
        QTest::keyClick(QApplication::focusWidget(), key);
    QCOMPARE(lab.knobLeft(), 362);
    QCOMPARE(lab.scene(), scene);
}

void TestAccessibility::theKnobIsASliderTellingTheResistance_data() {
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("text");
    // Each pixel to the right takes off 0.1 ohm, from 20.0 at 320 down to 0.0 at 520. The start
    // gives (520 - 362) / 10 = 15.8, and 441 gives 7.9. The text has a decimal comma.
    QTest::newRow("start") << 362 << "15,8 Ом";
    QTest::newRow("left stop") << 320 << "20,0 Ом";
    QTest::newRow("right stop") << 520 << "0,0 Ом";
    QTest::newRow("between") << 441 << "7,9 Ом";
}

void TestAccessibility::theKnobIsASliderTellingTheResistance() {
    QFETCH(int, left);
    QFETCH(QString, text);
    AssistiveTechnology reader;
    LabWindow lab;
    // The start row skips the drag, so it checks what an untouched window tells.
    if (left != lab.knobLeft())
        lab.dragKnobTo(left);
    const QAccessibleInterface* knob = QAccessible::queryAccessibleInterface(lab.knob());
    QCOMPARE(knob->role(), QAccessible::Slider);
    QCOMPARE(knob->text(QAccessible::Name), QStringLiteral("Ползунок реостата"));
    QVERIFY(knob->state().focusable);
    QAccessibleValueInterface* value = valueOf(lab.knob());
    QVERIFY(value);
    // The numeric value is the knob's left edge in pixels and the text is the resistance, so the
    // two run opposite ways: the largest value, 520, reads "0,0 Ом".
    QCOMPARE(value->currentValue().toInt(), left);
    QCOMPARE(value->minimumValue().toInt(), 320);
    QCOMPARE(value->maximumValue().toInt(), 520);
    QCOMPARE(knob->text(QAccessible::Value), text);
}

void TestAccessibility::aKeyMovesTheKnobAsADragDoes_data() {
    // An arrow moves the knob one pixel and a page key ten, from the start at 362: two Page Ups
    // give 372 and 382. Right and Up raise the position and so lower the resistance. Each key
    // needs its own entry in places, as the drag goes through them one by one.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<int>>("places"); // where each key leaves the knob
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("right") << QList<int>{Qt::Key_Right, Qt::Key_Right} << QList<int>{363, 364}
                           << true << true;
    QTest::newRow("up") << QList<int>{Qt::Key_Up, Qt::Key_Up} << QList<int>{363, 364} << true
                        << true;
    QTest::newRow("left") << QList<int>{Qt::Key_Left, Qt::Key_Left, Qt::Key_Left}
                          << QList<int>{361, 360, 359} << true << true;
    QTest::newRow("down") << QList<int>{Qt::Key_Down} << QList<int>{361} << true << true;
    QTest::newRow("page up") << QList<int>{Qt::Key_PageUp, Qt::Key_PageUp} << QList<int>{372, 382}
                             << true << true;
    QTest::newRow("page down") << QList<int>{Qt::Key_PageDown} << QList<int>{352} << true << true;
    QTest::newRow("home") << QList<int>{Qt::Key_Home} << QList<int>{320} << true << true;
    // A key at the stop leaves the knob there: End goes to 520, and Right after it stays at 520.
    QTest::newRow("end, then beyond")
        << QList<int>{Qt::Key_End, Qt::Key_Right} << QList<int>{520, 520} << true << true;
    // The last two rows each lack one condition for plotting, a closed switch or a ticked box. The
    // knob must still move, but the plot must stay as it was.
    QTest::newRow("switch open") << QList<int>{Qt::Key_PageUp} << QList<int>{372} << false << true;
    QTest::newRow("box unticked") << QList<int>{Qt::Key_PageDown, Qt::Key_Left}
                                  << QList<int>{352, 351} << true << false;
}

// The keys on one window, a drag through the same places on another: the scene, the needle,
// the lamp and the plot come out the same.
void TestAccessibility::aKeyMovesTheKnobAsADragDoes() {
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, places);
    QFETCH(bool, closed);
    QFETCH(bool, ticked);
    AssistiveTechnology reader;
    LabWindow byKeys;
    LabWindow byDrag;
    prepare(byKeys, closed, ticked);
    prepare(byDrag, closed, ticked);
    // Taken after prepare() and before the first key, so that the last check can tell whether the
    // keys themselves drew anything.
    const QImage graph = byKeys.graph();

    // The key is sent straight to the knob's widget, so this test needs neither the focus nor an
    // active window.
    for (int key : keys)
        QTest::keyClick(byKeys.knob(), Qt::Key(key));
    // The knob is gripped 10 pixels from its left edge, hence the 10 added to each place: the
    // pointer at 373 puts the knob at 363. The button stays down through all the places and is
    // released once.
    byDrag.pressKnob(10);
    for (int place : places)
        byDrag.moveKnobPointerTo(place + 10);
    byDrag.releaseKnob();

    QCOMPARE(byKeys.knobLeft(), places.last());
    QCOMPARE(byKeys.knobLeft(), byDrag.knobLeft());
    QCOMPARE(byKeys.scene(), byDrag.scene());
    QCOMPARE(byKeys.needleLeft(), byDrag.needleLeft());
    QCOMPARE(byKeys.circuit().LampDim, byDrag.circuit().LampDim);
    QCOMPARE(byKeys.graph(), byDrag.graph());
    // Both sides are truth values: the plot must have changed when the switch is closed and the
    // box ticked, and must be unchanged otherwise.
    QCOMPARE(byKeys.graph() != graph, closed && ticked);
}

void TestAccessibility::aScreenReaderSetsTheKnob() {
    AssistiveTechnology reader;
    LabWindow bySetting;
    LabWindow byDrag;
    prepare(bySetting, true, true);
    prepare(byDrag, true, true);
    // The reader sets a position in pixels, not a resistance: 430 comes out as (520 - 430) / 10 =
    // 9.0 ohm.
    valueOf(bySetting.knob())->setCurrentValue(430);
    byDrag.dragKnobTo(430);
    QCOMPARE(bySetting.knobLeft(), 430);
    QCOMPARE(bySetting.scene(), byDrag.scene());
    QCOMPARE(bySetting.graph(), byDrag.graph());
    QCOMPARE(valueText(bySetting.knob()), QStringLiteral("9,0 Ом"));
}

// Tab to the switch, Space: the circuit closes as by a click, and the switch says it is on.
void TestAccessibility::spaceTurnsTheSwitch() {
    AssistiveTechnology reader;
    LabWindow byKey;
    QVERIFY(QTest::qWaitForWindowActive(&byKey.form));
    byKey.child("Button5")->setFocus();
    QCOMPARE(tabOn(), QStringLiteral("Img_vkl"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Made after Tab and Space have been sent, so that no second window can take the focus from
    // the first in the meantime.
    const LabWindow byClick;
    byClick.clickSwitch();
    QCOMPARE(byKey.circuit().SwitchState, 1);
    QCOMPARE(byKey.scene(), byClick.scene());
    QCOMPARE(byKey.needleLeft(), byClick.needleLeft());
    QVERIFY(QAccessible::queryAccessibleInterface(byKey.child("Img_vkl"))->state().checked);
    // Counted before the second Space, which changes the state again: one press, one event.
    QCOMPARE(AssistiveTechnology::told(byKey.child("Img_vkl"), QAccessible::StateChanged).size(),
             1);

    QTest::keyClick(byKey.child("Img_vkl"), Qt::Key_Space);
    QCOMPARE(byKey.circuit().SwitchState, 0);
}

void TestAccessibility::eachMoveIsToldOnce_data() {
    QTest::addColumn<QString>("move");
    QTest::addColumn<QStringList>("told");
    // The parts come in a fixed order: resistance, needle, lamp. Here the knob goes to 372, so
    // 14.8 ohm, and the needle shows 40 mA at 2.5 mA a division, which makes 16 divisions.
    QTest::newRow("a key, the needle and the lamp alike")
        << "page up" << QStringList{"14,8 Ом, стрелка на 16 делений, лампа ярче"};
    // What has not changed is left out. At 363 and 364 the needle stays where it was, so neither
    // text names it, and the lamp is named for the first key alone.
    QTest::newRow("keys, the needle still")
        << "right twice" << QStringList{"15,7 Ом, лампа ярче", "15,6 Ом"};
    // Two presses, one text: the second Home finds the knob at 320 already and has nothing to
    // tell. The two literals join into a single string, so the list has one entry.
    QTest::newRow("a key at the stop") << "home twice"
                                       << QStringList{"20,0 Ом, стрелка на 13,2 деления, "
                                                      "лампа тусклее"};
    QTest::newRow("a drag of many pixels")
        << "drag" << QStringList{"9,0 Ом, стрелка на 21,2 деления, лампа ярче"};
    // The knob has not moved, so the text gives no resistance.
    QTest::newRow("the switch opened")
        << "switch" << QStringList{"стрелка на нуле, лампа не горит"};
}

// A key, the end of a drag, a click on the switch: what the pupil would see change is told once,
// as a notification, wherever she is.
void TestAccessibility::eachMoveIsToldOnce() {
    QFETCH(QString, move);
    QFETCH(QStringList, told);
    AssistiveTechnology reader;
    LabWindow lab;
    lab.clickSwitch();
    // Closing the switch has told a text of its own, which must not count among those of the move.
    AssistiveTechnology::heard().clear();
    if (move == "page up") {
        QTest::keyClick(lab.knob(), Qt::Key_PageUp);
    } else if (move == "right twice") {
        QTest::keyClick(lab.knob(), Qt::Key_Right);
        QTest::keyClick(lab.knob(), Qt::Key_Right);
    } else if (move == "home twice") {
        QTest::keyClick(lab.knob(), Qt::Key_Home);
        QTest::keyClick(lab.knob(), Qt::Key_Home);
    } else if (move == "drag") {
        lab.pressKnob(10);
        // 68 moves of one pixel each. Nothing may be told while the button is down, so the check
        // stands before the release, which then brings the single text.
        for (int left = 363; left <= 430; ++left)
            lab.moveKnobPointerTo(left + 10);
        QVERIFY(
            AssistiveTechnology::told(lab.child("Lbl_notice"), QAccessible::ObjectShow).isEmpty());
        lab.releaseKnob();
    } else {
        lab.clickSwitch();
    }
    // Comparing whole lists checks the wording, the order and the number of texts together, so a
    // text told twice fails too.
    QCOMPARE(AssistiveTechnology::told(lab.child("Lbl_notice"), QAccessible::ObjectShow), told);
}

// What a screen reader reads on arriving at the knob or the switch: the scene as it stands, at
// the start, after a move and in a window brought back to that state.
void TestAccessibility::theKnobAndTheSwitchDescribeTheScene() {
    AssistiveTechnology reader;
    LabWindow lab;
    const auto described = [](const LabWindow& window) {
        QStringList texts;
        for (const char* control : {"Img_linej", "Img_vkl"})
            texts << QAccessible::queryAccessibleInterface(window.child(control))
                         ->text(QAccessible::Description);
        return texts;
    };
    const QString atStart = QStringLiteral("15,8 Ом, стрелка на нуле, лампа не горит");
    // Both controls give the same text, hence a list of two equal strings.
    QCOMPARE(described(lab), QStringList(2, atStart));

    lab.clickSwitch();
    // End puts the knob at 520, where the resistance is 0.0 ohm and the needle stands at full
    // scale, 40 divisions.
    QTest::keyClick(lab.knob(), Qt::Key_End);
    const QString atEnd = QStringLiteral("0,0 Ом, стрелка на 40 делений, лампа горит");
    QCOMPARE(described(lab), QStringList(2, atEnd));

    // No key or click reaches this window, so its description has to come from the restored state
    // itself.
    LabWindow restored;
    QVERIFY(restored.form.restore(lab.form.labState()));
    QCOMPARE(described(restored), QStringList(2, atEnd));
}

void TestAccessibility::theAmmeterTellsWhereTheNeedleStands_data() {
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("text");
    // With the switch open the needle rests at zero wherever the knob is.
    QTest::newRow("switch open") << false << 460 << "стрелка на нуле";
    // A division is 2.5 mA, so 62 mA is 24.8 divisions and 39 mA is 15.6.
    QTest::newRow("62 mA") << true << 460 << "стрелка на 24,8 деления";
    QTest::newRow("39 mA") << true << 362 << "стрелка на 15,6 деления";
    // The ending of the Russian word follows the number: 20 and 40 take "делений", 22 takes
    // "деления", and so does a fraction such as 24,8.
    QTest::newRow("50 mA") << true << 420 << "стрелка на 20 делений";
    QTest::newRow("55 mA") << true << 438 << "стрелка на 22 деления";
    QTest::newRow("full scale") << true << 520 << "стрелка на 40 делений";
}

// Where the needle stands, in divisions of the scale the description tells, and no reading.
void TestAccessibility::theAmmeterTellsWhereTheNeedleStands() {
    QFETCH(bool, closed);
    QFETCH(int, left);
    QFETCH(QString, text);
    AssistiveTechnology reader;
    LabWindow lab;
    prepare(lab, closed, false);
    lab.dragKnobTo(left);
    PictureBox* needle = lab.child<PictureBox>("Img_str");
    const QAccessibleInterface* ammeter = QAccessible::queryAccessibleInterface(needle);
    QCOMPARE(ammeter->text(QAccessible::Value), text);
    QVERIFY(ammeter->text(QAccessible::Description).contains(QStringLiteral("40 делений")));
    // The number counts divisions, and the needle's left edge is at 252 when it shows zero. At 39
    // mA that makes 15.6 * 5 = 78 pixels, so a left edge of 330.
    QAccessibleValueInterface* value = valueOf(needle);
    QVERIFY(value);
    // The needle's point over the mark of the division it is told at: 5 pixels a division.
    QCOMPARE(value->currentValue().toDouble() * 5, double(lab.needleLeft() - 252));
    QCOMPARE(value->maximumValue().toInt(), 40);
}

void TestAccessibility::thePlotIsDescribedAsItGrows() {
    AssistiveTechnology reader;
    LabWindow lab;
    prepare(lab, true, true);
    QWidget* graph = lab.child("Img_osn_graf");
    // Asks for the description afresh at each call, as it has to follow the plot.
    const auto description = [&] {
        return QAccessible::queryAccessibleInterface(graph)->text(QAccessible::Description);
    };
    QCOMPARE(description(), QStringLiteral("На графике ничего не построено"));
    // One drag from 362 to 400 draws one segment. The plot's resistance is 10 ohm above the
    // knob's: (520 - 400) / 10 = 12.0 becomes 22.0, and 15.8 becomes 25.8. The text starts from
    // the lower resistance, although the drag began at the higher one.
    lab.dragKnobTo(400);
    QCOMPARE(description(), QStringLiteral("На графике 1 отрезок, от 22,0 Ом и 45 мА до 25,8 Ом "
                                           "и 39 мА: с ростом сопротивления сила тока падает"));
    // A jump by one key adds one segment, here to 20.0 + 10 = 30.0 ohm, and the range told now
    // spans both segments.
    QTest::keyClick(lab.knob(), Qt::Key_Home);
    QCOMPARE(description(), QStringLiteral("На графике 2 отрезка, от 22,0 Ом и 45 мА до 30,0 Ом "
                                           "и 33 мА: с ростом сопротивления сила тока падает"));
    // Unticking the box empties the plot, so the description falls back to the first text.
    QTest::mouseClick(lab.child("CBox1"), Qt::LeftButton, {}, {7, 8});
    QCOMPARE(description(), QStringLiteral("На графике ничего не построено"));
    // The last change told has to carry the text that now stands, or a reader would keep an
    // outdated one.
    QCOMPARE(AssistiveTechnology::told(graph, QAccessible::DescriptionChanged).last(),
             description());
}

void TestAccessibility::theVerdictIsAnnounced_data() {
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("verdict");
    // 39 mA belongs to the knob's start position, where this test leaves it. The other two answers
    // are the same in both rows, so the reading alone decides the verdict.
    QTest::newRow("right") << "39"
                           << "Правильно";
    QTest::newRow("wrong") << "40"
                           << "Неправильно";
}

// "Проверить" shows the verdict, and tells it as a notification, which a screen reader speaks
// wherever the pupil is.
void TestAccessibility::theVerdictIsAnnounced() {
    QFETCH(QString, reading);
    QFETCH(QString, verdict);
    AssistiveTechnology reader;
    LabWindow lab;
    // The answers agree with the scale: 100 mA over 40 divisions is 2.5 mA a division.
    QTest::keyClicks(lab.child("Ed_cen"), "2,5");
    QTest::keyClicks(lab.child("Ed_pok"), reading);
    QTest::keyClicks(lab.child("Ed_pred"), "100");
    QWidget* notice = lab.child("Lbl_notice");
    // Cleared after the typing, so that what is heard next comes from the click on the button.
    AssistiveTechnology::heard().clear();
    QTest::mouseClick(lab.child("Button6"), Qt::LeftButton);
    QCOMPARE(AssistiveTechnology::told(notice, QAccessible::ObjectShow), QStringList{verdict});
    QCOMPARE(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::Notification);
    QCOMPARE(QAccessible::queryAccessibleInterface(lab.child("Lbl_prav"))->text(QAccessible::Name),
             verdict);
}

// A page is a pane that holds controls, not a window's frame, which a screen reader would take
// for a window of its own.
void TestAccessibility::thePagesArePanes() {
    LabWindow lab;
    for (const char* page : {"P1", "P2", "P3"})
        QCOMPARE(QAccessible::queryAccessibleInterface(lab.child(page))->role(), QAccessible::Pane);
}

// Reached by Tab, a field tells its focus before the selection of its text that the Tab made.
void TestAccessibility::anAnswerFieldTellsItsFocusFirst() {
    AssistiveTechnology reader;
    LabWindow lab;
    QVERIFY(QTest::qWaitForWindowActive(&lab.form));
    // "Button7" comes right before "Ed_cen" in the Tab order, so a single Tab reaches the field.
    lab.child("Button7")->setFocus();
    AssistiveTechnology::heard().clear();
    QCOMPARE(tabOn(), QStringLiteral("Ed_cen"));
    QList<QAccessible::Event> told;
    // Events of other widgets and the field's own ObjectShow are left out, as they say nothing
    // about the order of focus and selection.
    for (const AssistiveTechnology::Heard& event : AssistiveTechnology::heard())
        if (event.object == lab.child("Ed_cen") && event.type != QAccessible::ObjectShow)
            told << event.type;
    // Without a selection event the order would prove nothing. This check also makes sure the list
    // is not empty before first() reads it.
    QVERIFY(told.contains(QAccessible::TextSelectionChanged));
    QCOMPARE(told.first(), QAccessible::Focus);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
