/*
 * Tests the answer fields on the experiment page and the verdict given on them. Each test starts
 * on that page with a new form: placeKnob sets the reading to be expected, answer types the scale
 * division, the reading and the range, a click on Button6 puts the verdict in Lbl_prav, and a
 * click on Button7 clears it all. Text also reaches the fields from an input method, a drop and
 * the context menu, since each takes another way into a line edit than key events. The knob has to
 * be placed before the check, which judges by where it stands at that moment.
 */
#include "context_menu_paste.h"
#include "find_control.h"
#include "mainUnit.h"
#include "shows_whole_text.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Both colours are compared exactly, with the label's palette and with the pixels drawn.
const QColor Green{0, 128, 0};
const QColor Red{255, 0, 0};

// A key as the window system sends it, with the text it carries: Ctrl+C carries the control
// character 3 and Delete carries DEL, where QTest would send "c" and nothing.
class PlatformKey : public QTestEvent {
public:
    PlatformKey(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers)
        : key(key), text(text), modifiers(modifiers) {}

    void simulate(QWidget* widget) override {
        // A click is a press followed by a release, both carrying the same text.
        QTest::sendKeyEvent(QTest::Click, widget, key, text, modifiers);
    }
    // A QTestEventList copies itself by cloning its events, and the lists here are copied into the
    // table and out of it again. The clone has to be a PlatformKey, or the text it carries would
    // be lost on the way.
    QTestEvent* clone() const override { return new PlatformKey(*this); }

private:
    Qt::Key key;
    QString text;
    Qt::KeyboardModifiers modifiers;
};

// Spells out the key sequences of the data tables.
class Keys {
public:
    Keys& type(const QString& text) {
        events.addKeyClicks(text);
        return *this;
    }
    // QTest works out the text for the key itself; a key that must carry a particular text goes
    // through send.
    Keys& press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        events.addKeyClick(key, modifiers);
        return *this;
    }
    Keys& send(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The list takes ownership of the event and deletes it.
        events.append(new PlatformKey(key, text, modifiers));
        return *this;
    }
    // Lets a chain of calls stand directly where a row of the table wants a QTestEventList.
    operator QTestEventList() const { return events; }

private:
    QTestEventList events;
};

// Drags `text` from another program over the middle of `target` and drops it there if the
// window takes the drag, delivered to the window as the window system delivers it.
void dropText(QWidget* target, const QString& text) {
    QMimeData data;
    data.setText(text);
    // The events go to the QWindow and not to the field, so the point has to be in the window's
    // coordinates. Qt then finds the widget under it, as in a real drag.
    const QPoint at = target->mapTo(target->window(), target->rect().center());
    QWindow* window = target->window()->windowHandle();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &enter);
    // A drag refused on entering is never followed by a drop, so sending one anyway would test
    // something that cannot happen.
    if (!enter.isAccepted())
        return;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &drop);
}

// Looks for one pixel of exactly this colour. The smoothed edges of letters blend with the
// background and do not count, so a stroke must cover at least one pixel fully.
bool drawnIn(QWidget* widget, const QColor& colour) {
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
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
    void answersShowInTheFramesFace_data();
    void answersShowInTheFramesFace();
    void typing_data();
    void typing();
    void anInputMethodsTextMeetsTheKeyRule_data();
    void anInputMethodsTextMeetsTheKeyRule();
    void aDropBringsNothingIn_data();
    void aDropBringsNothingIn();
    void verdict_data();
    void verdict();
    void theCheckStoresTheCurrentWithTheSwitchOpen();
    void resetAfterAVerdictAndTheNextCheckColoursAgain();
    void aVerdictSurvivesEditing_data();
    void aVerdictSurvivesEditing();
    void theSwitchDoesNotChangeTheExpectedReading_data();
    void theSwitchDoesNotChangeTheExpectedReading();
    void aVerdictSurvivesTheKnobAndTheSwitch();

private:
    template <typename Widget = QWidget> Widget* child(const QString& name) const;
    QLabel* verdictLabel() const { return child<QLabel>(u"Lbl_prav"_s); }
    void click(const QString& button) const;
    void type(const QString& field, const QString& text) const;
    void answer(const QString& division, const QString& reading, const QString& range) const;
    void placeKnob(int L) const;

    // Made anew by init for each row and destroyed by cleanup; the helpers above dereference it
    // without a check.
    std::unique_ptr<TForm1> form;
};

template <typename Widget> Widget* TestReadingCheck::child(const QString& name) const {
    return findControl<Widget>(*form, name);
}

void TestReadingCheck::click(const QString& button) const {
    QTest::mouseClick(child(button), Qt::LeftButton);
}

// The click gives the field the focus and also sets the caret where it lands, so the outcome is
// predictable for an empty field; with text already there, the new characters may go in the
// middle.
void TestReadingCheck::type(const QString& field, const QString& text) const {
    click(field);
    QTest::keyClicks(child(field), text);
}

// Expects the three fields to be empty, as in a new form or after a click on Button7, because it
// adds to what they hold and does not replace it.
void TestReadingCheck::answer(const QString& division, const QString& reading,
                              const QString& range) const {
    type(u"Ed_cen"_s, division);
    type(u"Ed_pok"_s, reading);
    type(u"Ed_pred"_s, range);
}

// Drags the knob by a point 10 pixels in from its left edge until that edge is at L.
void TestReadingCheck::placeKnob(int L) const {
    QWidget* knob = child(u"Img_linej"_s);
    QTest::mousePress(knob, Qt::LeftButton, {}, {10, 20});
    // The position is relative to the knob where it stands before the move: from 362 to 460 the
    // pointer goes to 460 + 10 - 362 = 108, which is 98 pixels right of the press. Once the knob
    // has followed, the pointer is over its point 10 again, hence the release there.
    QTest::mouseMove(knob, {L + 10 - knob->x(), 20});
    QTest::mouseRelease(knob, Qt::LeftButton, {}, {10, 20});
    // A failed comparison leaves this helper alone: the test is marked as failed, but its caller
    // carries on.
    QCOMPARE(knob->x(), L);
}

void TestReadingCheck::init() {
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Opens the experiment page; the fields and the knob are hidden until then and could not be
    // clicked as a user would.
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

// The three question rows are 32 pixels apart, with the fields at 7, 39 and 71 and their labels
// five pixels lower at 12, 44 and 76. An empty caption for a field is a filler, as captions are
// compared for labels and buttons.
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
        // Compares the label's top left pixel with the one diagonally outside it, for Label13 (6,
        // 12) with (5, 11). A label that painted a background of its own would make them differ.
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
        // With nothing to undo, no earlier text can be brought back into a field that looks empty.
        QVERIFY(!child<QLineEdit>(field)->isUndoAvailable());
    }
    QCOMPARE(verdictLabel()->text(), QString());
    // Before the first check the label has the form's ordinary text colour. That differs from the
    // state after a reset, which keeps the colour of the last verdict.
    QCOMPARE(verdictLabel()->palette().color(QPalette::WindowText),
             form->palette().color(QPalette::WindowText));
}

void TestReadingCheck::answersShowInTheFramesFace_data() {
    QTest::addColumn<QString>("field");
    for (const char* field : {"Ed_cen", "Ed_pok", "Ed_pred"})
        QTest::newRow(field) << QString::fromLatin1(field);
}

// The field's face is loaded only once its page is first shown; the typed text shows in it all
// the same, as in a plain edit of the same font and text.
void TestReadingCheck::answersShowInTheFramesFace() {
    QFETCH(QString, field);
    type(field, u"2,5"_s);
    auto* typed = child<QLineEdit>(field);
    // Without the focus the field draws neither caret nor focus frame, which the plain edit would
    // not show.
    typed->clearFocus();
    // The same parent gives the plain edit the same inherited style and palette, so a difference
    // in the pictures must come from the field itself. It is destroyed at the end of the test,
    // before the parent that would otherwise delete it.
    QLineEdit plain(typed->text(), typed->parentWidget());
    plain.setGeometry(typed->geometry());
    plain.setFont(typed->font());
    // A child added to a parent that is already visible stays hidden until it is shown itself.
    plain.show();
    QCOMPARE(typed->grab().toImage(), plain.grab().toImage());
}

void TestReadingCheck::typing_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("text");

    // Digits pass, a full stop turns into a comma, and a comma is refused while the text holds
    // one, even if that one is selected: in "2,5" with ",5" selected, a full stop leaves "2,5".
    // Other characters and the Ctrl shortcuts do nothing; after Ctrl+A a 7 gives "257", where a
    // selection would have left "7". The rows carrying control characters repeat the shortcuts
    // with the text a window system sends, and Delete must work with its DEL as well.
    const QList<std::tuple<const char*, QTestEventList, QString>> rows = {
        {"digits", Keys().type("0123456789"), "0123456789"},
        {"no length limit", Keys().type(QString(60, u'9')), QString(60, u'9')},
        {"comma", Keys().type("2,5"), "2,5"},
        {"full stop becomes a comma", Keys().type("2.5"), "2,5"},
        {"second comma", Keys().type("2,5,7"), "2,57"},
        {"full stop after a comma", Keys().type("2,5.7"), "2,57"},
        {"comma before the first", Keys().type("2,5").press(Qt::Key_Home).type(","), "2,5"},
        {"comma over a selected comma",
         Keys()
             .type("2,5")
             .press(Qt::Key_Left)
             .press(Qt::Key_Left)
             .press(Qt::Key_End, Qt::ShiftModifier)
             .type("."),
         "2,5"},
        {"comma over the whole text selected",
         Keys().type("2,5").press(Qt::Key_Home, Qt::ShiftModifier).type(","), "2,5"},
        {"comma again once the first is gone",
         Keys().type("2,5").press(Qt::Key_Backspace).press(Qt::Key_Backspace).type(".7"), "2,7"},
        {"two commas in one key event", Keys().send(Qt::Key_Comma, u",,"_s), ","},
        {"letters", Keys().type("a2Zb5x"), "25"},
        {"signs", Keys().type("-2+5-"), "25"},
        {"spaces", Keys().type(" 2 5 "), "25"},
        {"Return and Escape",
         Keys().type("2").press(Qt::Key_Return).press(Qt::Key_Escape).type("5"), "25"},
        {"Ctrl+A", Keys().type("25").press(Qt::Key_A, Qt::ControlModifier).type("7"), "257"},
        {"Ctrl+C",
         Keys()
             .type("25")
             .press(Qt::Key_Home, Qt::ShiftModifier)
             .press(Qt::Key_C, Qt::ControlModifier),
         "25"},
        {"Ctrl+X",
         Keys()
             .type("25")
             .press(Qt::Key_Home, Qt::ShiftModifier)
             .press(Qt::Key_X, Qt::ControlModifier),
         "25"},
        {"Ctrl+V", Keys().type("25").press(Qt::Key_V, Qt::ControlModifier), "25"},
        {"Ctrl+Z", Keys().type("25").press(Qt::Key_Z, Qt::ControlModifier), "25"},
        {"Ctrl+A carrying 1",
         Keys().type("25").send(Qt::Key_A, u"\x01"_s, Qt::ControlModifier).type("7"), "257"},
        {"Ctrl+C carrying 3",
         Keys()
             .type("25")
             .press(Qt::Key_Home, Qt::ShiftModifier)
             .send(Qt::Key_C, u"\x03"_s, Qt::ControlModifier),
         "25"},
        {"Ctrl+X carrying 24",
         Keys()
             .type("25")
             .press(Qt::Key_Home, Qt::ShiftModifier)
             .send(Qt::Key_X, u"\x18"_s, Qt::ControlModifier),
         "25"},
        {"Ctrl+V carrying 22", Keys().type("25").send(Qt::Key_V, u"\x16"_s, Qt::ControlModifier),
         "25"},
        {"Ctrl+Z carrying 26", Keys().type("25").send(Qt::Key_Z, u"\x1a"_s, Qt::ControlModifier),
         "25"},
        {"backspace", Keys().type("257").press(Qt::Key_Backspace), "25"},
        {"backspace over a selection",
         Keys().type("257").press(Qt::Key_Left, Qt::ShiftModifier).press(Qt::Key_Backspace), "25"},
        {"arrow, then a comma", Keys().type("25").press(Qt::Key_Left).type(","), "2,5"},
        {"Home and End",
         Keys().type("12").press(Qt::Key_Home).type("3").press(Qt::Key_End).type("4"), "3124"},
        {"Delete",
         Keys().type("125").press(Qt::Key_Home).press(Qt::Key_Right).press(Qt::Key_Delete), "15"},
        {"Delete carrying DEL",
         Keys()
             .type("125")
             .press(Qt::Key_Home)
             .press(Qt::Key_Right)
             .send(Qt::Key_Delete, u"\x7f"_s),
         "15"},
        {"Delete the comma, type another",
         Keys()
             .type("2,5")
             .press(Qt::Key_Home)
             .press(Qt::Key_Right)
             .press(Qt::Key_Delete)
             .type("."),
         "2,5"},
        {"a selection replaced by a digit",
         Keys().type("125").press(Qt::Key_Home, Qt::ShiftModifier).type("7"), "7"},
    };
    // Every row runs for each of the three fields, under a name such as "Ed_cen: digits", so a
    // rule missing from one field shows up by name.
    for (const char* field : {"Ed_cen", "Ed_pok", "Ed_pred"})
        for (const auto& [name, keys, text] : rows)
            QTest::addRow("%s: %s", field, name) << field << keys << text;
}

void TestReadingCheck::typing() {
    QFETCH(QString, field);
    QFETCH(QTestEventList, keys);
    QFETCH(QString, text);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A known text on the clipboard exposes the shortcuts: a paste would turn "25" into "2577",
    // and a copy or cut would replace the 77 checked at the end.
    clipboard->setText(u"77"_s);

    click(field);
    // The keys go to the field itself; the click before gives it the focus and, as it is empty,
    // sets the caret at its start.
    keys.simulate(child(field));
    QCOMPARE(child<QLineEdit>(field)->text(), text);
    QCOMPARE(clipboard->text(), u"77"_s);
}

// An input method or an on-screen keyboard composes its text (the pre-edit) and then commits it,
// with no key events.
void TestReadingCheck::anInputMethodsTextMeetsTheKeyRule_data() {
    // Each row types the first text by keys, composes the second and commits the third. A commit
    // brings several characters at once and each must meet the rule in turn: "1,2,3" loses its
    // second comma and becomes "1,23", and a comma committed into "1,5" is dropped because one is
    // there already.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed"); // before, by keys
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("text");
    QTest::newRow("letters among the digits") << "Ed_cen"
                                              << ""
                                              << ""
                                              << "5kx"
                                              << "5";
    QTest::newRow("a decimal comma") << "Ed_cen"
                                     << ""
                                     << ""
                                     << "2,5"
                                     << "2,5";
    QTest::newRow("a full stop") << "Ed_pok"
                                 << ""
                                 << ""
                                 << "2.5"
                                 << "2,5";
    QTest::newRow("a second comma in one commit") << "Ed_pok"
                                                  << ""
                                                  << ""
                                                  << "1,2,3"
                                                  << "1,23";
    QTest::newRow("a comma where one is") << "Ed_pred"
                                          << "1,5"
                                          << ""
                                          << ","
                                          << "1,5";
    // The k is composed after the typed 2 and must not appear; the commit then brings a 5 instead,
    // which gives "25".
    QTest::newRow("a pre-edit then its commit") << "Ed_cen"
                                                << "2"
                                                << "k"
                                                << "5"
                                                << "25";
}

void TestReadingCheck::anInputMethodsTextMeetsTheKeyRule() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, preedit);
    QFETCH(QString, commit);
    QFETCH(QString, text);
    QApplication::setCursorFlashTime(0); // a steady caret, for the pictures to compare
    type(field, typed);
    // Taken after the typing and before the composing, so the text, the caret and the focus frame
    // are the same in both pictures and a visible pre-edit would be the one difference.
    const QImage before = child(field)->grab().toImage();

    QInputMethodEvent composing(preedit, {});
    QCoreApplication::sendEvent(child(field), &composing);
    QCOMPARE(child(field)->grab().toImage(), before); // nothing shown that may never pass
    // This event has an empty pre-edit, which ends the composition, and it carries the commit
    // string in the same step.
    QInputMethodEvent committing;
    committing.setCommitString(commit);
    QCoreApplication::sendEvent(child(field), &committing);
    QCOMPARE(child<QLineEdit>(field)->text(), text);
}

void TestReadingCheck::aDropBringsNothingIn_data() {
    QTest::addColumn<QString>("field");
    for (const char* field : {"Ed_cen", "Ed_pok", "Ed_pred"})
        QTest::newRow(field) << field;
}

void TestReadingCheck::aDropBringsNothingIn() {
    QFETCH(QString, field);
    type(field, u"2,5"_s);
    // The dropped text contains a 9, which would pass if typed, so a drop that was merely filtered
    // by the key rule would still be noticed.
    dropText(child(field), u"abc 9"_s);
    QCOMPARE(child<QLineEdit>(field)->text(), u"2,5"_s);
}

void TestReadingCheck::verdict_data() {
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("division");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("range");
    QTest::addColumn<bool>("pasted"); // from the context menu rather than typed
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QColor>("colour");

    // The switch stays open: the reading expected is the closed circuit's current all the same.
    const QString right = u"Правильно"_s;
    const QString wrong = u"Неправильно"_s;
    // Position 362 is where the knob stands in a new form, and the reading expected there is 39.
    QTest::newRow("start position, 39") << 362 << "2,5"
                                        << "39"
                                        << "100" << false << right << Green;
    // Counts as right because the field has already turned the full stop into a comma by the time
    // of the check.
    QTest::newRow("typed 2.5") << 362 << "2.5"
                               << "39"
                               << "100" << false << right << Green;
    QTest::newRow("right stop, 100") << 520 << "2,5"
                                     << "100"
                                     << "100" << false << right << Green;
    QTest::newRow("left stop, 33") << 320 << "2,5"
                                   << "33"
                                   << "100" << false << right << Green;
    // At 460 the current lies exactly halfway between 62 and 63. The check takes 62, so the pair
    // of rows fails if the rounding is changed to send halves up.
    QTest::newRow("exact half, 62") << 460 << "2,5"
                                    << "62"
                                    << "100" << false << right << Green;
    QTest::newRow("exact half, 63") << 460 << "2,5"
                                    << "63"
                                    << "100" << false << wrong << Red;
    // With the switch open the needle stands at zero, yet 0 is a wrong answer.
    QTest::newRow("open switch, 0") << 362 << "2,5"
                                    << "0"
                                    << "100" << false << wrong << Red;
    // Answers are compared as text and not as numbers. This row and the next, like 039, 39,0 and
    // 100,0 further down, equal the right value and are wrong all the same.
    QTest::newRow("division 2,50") << 362 << "2,50"
                                   << "39"
                                   << "100" << false << wrong << Red;
    QTest::newRow("division 02,5") << 362 << "02,5"
                                   << "39"
                                   << "100" << false << wrong << Red;
    QTest::newRow("division ,5") << 362 << ",5"
                                 << "39"
                                 << "100" << false << wrong << Red;
    QTest::newRow("reading 039") << 362 << "2,5"
                                 << "039"
                                 << "100" << false << wrong << Red;
    QTest::newRow("reading 39,0") << 362 << "2,5"
                                  << "39,0"
                                  << "100" << false << wrong << Red;
    QTest::newRow("reading 38") << 362 << "2,5"
                                << "38"
                                << "100" << false << wrong << Red;
    QTest::newRow("range 100,0") << 362 << "2,5"
                                 << "39"
                                 << "100,0" << false << wrong << Red;
    QTest::newRow("range empty") << 362 << "2,5"
                                 << "39"
                                 << "" << false << wrong << Red;
    // Empty fields are judged like any other answer: the verdict is a plain wrong, with no
    // separate message.
    QTest::newRow("empty fields") << 362 << ""
                                  << ""
                                  << "" << false << wrong << Red;
    QTest::newRow("pasted") << 362 << "2,5"
                            << "39"
                            << "100" << true << right << Green;
    // A paste from the context menu does not pass through the key rule, so the leading space stays
    // in the field and spoils the comparison. Typed by keys, the same text would have lost its
    // space and been right.
    QTest::newRow("pasted \" 2,5\"") << 362 << " 2,5"
                                     << "39"
                                     << "100" << true << wrong << Red;
}

void TestReadingCheck::verdict() {
    QFETCH(int, slider);
    QFETCH(QString, division);
    QFETCH(QString, reading);
    QFETCH(QString, range);
    QFETCH(bool, pasted);
    QFETCH(QString, verdict);
    QFETCH(QColor, colour);

    // The knob comes first because its place decides which reading the check will accept.
    placeKnob(slider);
    if (pasted) {
        QVERIFY(pasteFromContextMenu(child<QLineEdit>(u"Ed_cen"_s), division));
        QVERIFY(pasteFromContextMenu(child<QLineEdit>(u"Ed_pok"_s), reading));
        QVERIFY(pasteFromContextMenu(child<QLineEdit>(u"Ed_pred"_s), range));
        // Shows that the paste arrived unchanged. If the space in " 2,5" were dropped on the way,
        // the row would no longer test what its name says.
        QCOMPARE(child<QLineEdit>(u"Ed_cen"_s)->text(), division);
    } else {
        answer(division, reading, range);
    }
    click(u"Button6"_s);

    QLabel* label = verdictLabel();
    QCOMPARE(label->text(), verdict);
    QCOMPARE(label->palette().color(QPalette::WindowText), colour);
    // The palette alone does not prove what is on the screen, so the colour is looked for in the
    // drawn text too.
    QVERIFY(drawnIn(label, colour));
    QVERIFY(showsWholeText(*label));
}

// Moving the knob with the switch open leaves the stored current at 0. The check then works out
// the current of the closed circuit and stores it, 62 at position 460, while the needle must stay
// at rest because no current is flowing.
void TestReadingCheck::theCheckStoresTheCurrentWithTheSwitchOpen() {
    placeKnob(460);
    QCOMPARE(form->circuit().CurrentMA, 0);
    click(u"Button6"_s);
    QCOMPARE(form->circuit().CurrentMA, 62);
    QCOMPARE(form->circuit().NeedleOffset, 0);
}

void TestReadingCheck::resetAfterAVerdictAndTheNextCheckColoursAgain() {
    answer(u"2,5"_s, u"39"_s, u"100"_s);
    click(u"Button6"_s);
    QCOMPARE(verdictLabel()->text(), u"Правильно"_s);

    click(u"Button7"_s);
    for (const QString& field : {u"Ed_cen"_s, u"Ed_pok"_s, u"Ed_pred"_s}) {
        QCOMPARE(child<QLineEdit>(field)->text(), QString());
        // The reset also clears the undo history, so the cleared answers cannot be brought back.
        QVERIFY(!child<QLineEdit>(field)->isUndoAvailable());
    }
    QCOMPARE(verdictLabel()->text(), QString());
    // The reset empties the verdict but leaves its colour, which does not show while the text is
    // empty. The next check therefore has to set the colour itself each time, as the following
    // steps prove by going from green to red and back.
    QCOMPARE(verdictLabel()->palette().color(QPalette::WindowText), Green);

    // The fields are still empty from the reset, which makes this check a wrong one.
    click(u"Button6"_s);
    QCOMPARE(verdictLabel()->text(), u"Неправильно"_s);
    QCOMPARE(verdictLabel()->palette().color(QPalette::WindowText), Red);

    click(u"Button7"_s);
    // Typing the full answers works here because the second reset has emptied the fields.
    answer(u"2,5"_s, u"39"_s, u"100"_s);
    click(u"Button6"_s);
    QCOMPARE(verdictLabel()->text(), u"Правильно"_s);
    QCOMPARE(verdictLabel()->palette().color(QPalette::WindowText), Green);
}

void TestReadingCheck::aVerdictSurvivesEditing_data() {
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("lastDigit"); // typed over the reading's last digit after the check
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("right, then spoilt") << "39"
                                        << "8"
                                        << "Правильно" << Green;
    QTest::newRow("wrong, then put right") << "38"
                                           << "9"
                                           << "Неправильно" << Red;
}

// The verdict belongs to the moment of the check. Changing 39 to 38 afterwards must leave it right
// and green, and changing 38 to 39 must leave it wrong and red, until Button6 is clicked again.
void TestReadingCheck::aVerdictSurvivesEditing() {
    QFETCH(QString, reading);
    QFETCH(QString, lastDigit);
    QFETCH(QString, verdict);
    QFETCH(QColor, colour);
    answer(u"2,5"_s, reading, u"100"_s);
    click(u"Button6"_s);

    auto* field = child<QLineEdit>(u"Ed_pok"_s);
    click(u"Ed_pok"_s);
    // The click may set the caret anywhere in the two digits; End makes sure that Backspace
    // removes the last one.
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, lastDigit);
    QCOMPARE(field->text(), reading.chopped(1) + lastDigit);
    QCOMPARE(verdictLabel()->text(), verdict);
    QCOMPARE(verdictLabel()->palette().color(QPalette::WindowText), colour);
}

// Both states of the switch accept 62 at position 460. The row with 0 rules out a check that reads
// the needle, and the row with 63 shows that closing the switch does not change how the half is
// rounded.
void TestReadingCheck::theSwitchDoesNotChangeTheExpectedReading_data() {
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("open, the circuit's current") << false << "62"
                                                 << "Правильно";
    QTest::newRow("open, the needle's zero") << false << "0"
                                             << "Неправильно";
    QTest::newRow("closed, the circuit's current") << true << "62"
                                                   << "Правильно";
    QTest::newRow("closed, rounded up") << true << "63"
                                        << "Неправильно";
}

void TestReadingCheck::theSwitchDoesNotChangeTheExpectedReading() {
    QFETCH(bool, closed);
    QFETCH(QString, reading);
    QFETCH(QString, verdict);
    // A new form starts with the switch open, so a single click closes it.
    if (closed)
        click(u"Img_vkl"_s);
    placeKnob(460);
    answer(u"2,5"_s, reading, u"100"_s);
    click(u"Button6"_s);
    QCOMPARE(verdictLabel()->text(), verdict);
}

// Nothing but a check or a reset may change the verdict. The knob goes to 520 and 330 with the
// switch clicked after each move, so it is moved once with the switch open and once with it
// closed.
void TestReadingCheck::aVerdictSurvivesTheKnobAndTheSwitch() {
    answer(u"2,5"_s, u"39"_s, u"100"_s);
    click(u"Button6"_s);
    placeKnob(520);
    click(u"Img_vkl"_s);
    placeKnob(330);
    click(u"Img_vkl"_s);
    QCOMPARE(verdictLabel()->text(), u"Правильно"_s);
    QCOMPARE(verdictLabel()->palette().color(QPalette::WindowText), Green);
    QCOMPARE(child<QLineEdit>(u"Ed_pok"_s)->text(), u"39"_s);

    click(u"Button6"_s); // the next check reads the knob where it is now
    // The 39 was right at the starting position 362, but the knob now stands at 330, where the
    // current is another, so the same answers are wrong.
    QCOMPARE(verdictLabel()->text(), u"Неправильно"_s);
}

QTEST_MAIN(TestReadingCheck)
#include "tst_readingcheck.moc"
