// The lab's state as text and back: a pupil's session, kept as text and restored into a fresh
// window, looks and behaves exactly as the window she left, to the pixel, and goes on as it would
// have; a text that is damaged, of another format or holds what the window could never show is
// refused whole, and the window stays as fresh as it started.
#include "circuit/derivations.h"
#include "context_menu_paste.h"
#include "find_control.h"
#include "lab_state.h"
#include "mainUnit.h"
#include "widgets/picture_box.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

template <class Widget = QWidget> Widget* child(const TForm1& form, const QString& name) {
    return findControl<Widget>(form, name);
}

// One move of the pupil's: a bar button, the switch, the box by mouse or keyboard, a drag of the
// knob through the Lefts given, text typed into a field or pasted by its menu, the caret put in a
// field, a check, a clearing.
void play(TForm1& form, const QString& move) {
    const QStringList words = move.split(u' ');
    const QString& what = words.first();
    const QStringList buttons = {u"procedure"_s, u"experiment"_s, u"calculator"_s, u"title"_s,
                                 u"close"_s,     u"check"_s,      u"clear"_s};
    if (buttons.contains(what)) {
        const int number = int(buttons.indexOf(what)) + 1;
        QTest::mouseClick(child(form, u"Button%1"_s.arg(number)), Qt::LeftButton);
    } else if (what == u"switch") {
        QTest::mouseClick(child(form, u"Img_vkl"_s), Qt::LeftButton);
    } else if (what == u"box") {
        QTest::mouseClick(child(form, u"CBox1"_s), Qt::LeftButton, {}, {7, 8});
    } else if (what == u"boxkey") {
        child(form, u"CBox1"_s)->setFocus();
        QTest::keyClick(child(form, u"CBox1"_s), Qt::Key_Space);
    } else if (what == u"drag") {
        auto* knob = child<PictureBox>(form, u"Img_linej"_s);
        QTest::mousePress(knob, Qt::LeftButton, {}, {10, 20});
        for (const QString& left : words.mid(1))
            QTest::mouseMove(knob, {left.toInt() + 10 - knob->x(), 20});
        QTest::mouseRelease(knob, Qt::LeftButton, {}, {10, 20});
    } else if (what == u"type") {
        auto* field = child<QLineEdit>(form, words.at(1));
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, words.at(2));
    } else if (what == u"menupaste") { // past the key rule, through the field's own menu
        QVERIFY(pasteFromContextMenu(child<QLineEdit>(form, words.at(1)), words.at(2)));
    } else if (what == u"caret") {
        auto* field = child<QLineEdit>(form, words.at(1));
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_Home);
        for (int i = 0; i < words.at(2).toInt(); ++i)
            QTest::keyClick(field, Qt::Key_Right);
    } else {
        QFAIL(qPrintable(u"No such move: "_s + move));
    }
}

// The window as the pupil sees it, active, as it would be in front of her.
QImage look(TForm1& form) {
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        return {};
    return form.grab().toImage();
}

std::unique_ptr<TForm1> shownWindow() {
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    return form;
}

// Both windows the same to the pupil: every pixel, the texts, the knob, the needle, the verdict's
// colour, the circuit's values, the keyboard's place and the caret.
void compareWindows(TForm1& restored, TForm1& original) {
    const QImage before = look(original);
    QVERIFY(!before.isNull());
    QCOMPARE(look(restored), before);
    for (const QString& name : AnswerFields) {
        QCOMPARE(child<QLineEdit>(restored, name)->text(),
                 child<QLineEdit>(original, name)->text());
        QCOMPARE(child<QLineEdit>(restored, name)->cursorPosition(),
                 child<QLineEdit>(original, name)->cursorPosition());
    }
    auto* verdict = child<QLabel>(restored, u"Lbl_prav"_s);
    auto* originalVerdict = child<QLabel>(original, u"Lbl_prav"_s);
    QCOMPARE(verdict->text(), originalVerdict->text());
    if (!verdict->text().isEmpty())
        QCOMPARE(verdict->palette().color(QPalette::WindowText),
                 originalVerdict->palette().color(QPalette::WindowText));
    for (const QString& name : {u"Img_linej"_s, u"Img_str"_s})
        QCOMPARE(child(restored, name)->pos(), child(original, name)->pos());
    QCOMPARE(child<QCheckBox>(restored, u"CBox1"_s)->isChecked(),
             child<QCheckBox>(original, u"CBox1"_s)->isChecked());
    const CircuitState& circuit = restored.circuit();
    QCOMPARE(circuit.SwitchState, original.circuit().SwitchState);
    QCOMPARE(circuit.GraphStarted, original.circuit().GraphStarted);
    QCOMPARE(circuit.LampDim, original.circuit().LampDim);
    QCOMPARE(circuit.NeedleOffset, original.circuit().NeedleOffset);
    QCOMPARE(restored.focusWidget() ? restored.focusWidget()->objectName() : QString(),
             original.focusWidget() ? original.focusWidget()->objectName() : QString());
}

// A pupil's work, right up to a green verdict, made by hand: the base of the damaged texts.
LabState worked() {
    LabState state;
    state.page = 3;
    state.switchClosed = true;
    state.knobLeft = 460;
    state.plotTicked = true;
    state.plotStarted = true;
    state.pen = GraphPoint(460);
    state.plot = {QLine(GraphPoint(400), GraphPoint(430)), QLine(GraphPoint(430), GraphPoint(460))};
    state.answers = {u"2,5"_s, u"62"_s, u"100"_s};
    state.verdict = Verdicts[0];
    state.focus = u"Ed_pok"_s;
    state.caret = 1;
    return state;
}

QString workedWith(const std::function<void(LabState&)>& change) {
    LabState state = worked();
    change(state);
    return labStateText(state);
}

// The worked text with its payload edited by hand and signed again, as a forger would.
QString forged(const std::function<void(QJsonObject&)>& edit) {
    QJsonObject record = QJsonDocument::fromJson(labStateText(worked()).toUtf8()).object();
    QJsonObject payload = QJsonDocument::fromJson(record[u"state"_s].toString().toUtf8()).object();
    edit(payload);
    const QByteArray text = QJsonDocument(payload).toJson(QJsonDocument::Compact);
    record[u"state"_s] = QString::fromUtf8(text);
    record[u"sha256"_s] =
        QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
    return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

// The text with its first `from` replaced by `to`; unchanged, and so good, where it has none.
QString edited(QString text, const QString& from, const QString& to) {
    const qsizetype at = text.indexOf(from);
    return at < 0 ? text : text.replace(at, from.size(), to);
}

} // namespace

class TestLabState : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void restoredAsLeft_data();
    void restoredAsLeft();
    void anEarlierBuildsTextRestores();
    void refusedWhole_data();
    void refusedWhole();
};

void TestLabState::initTestCase() {
    QGuiApplication::styleHints()->setCursorFlashTime(0); // a caret that never blinks away
}

void TestLabState::restoredAsLeft_data() {
    QTest::addColumn<QStringList>("session");
    QTest::newRow("fresh") << QStringList{};
    QTest::newRow("the procedure page") << QStringList{u"procedure"_s};
    QTest::newRow("the knob moved, the switch open") << QStringList{u"experiment"_s, u"drag 420"_s};
    QTest::newRow("a plot drawn") << QStringList{u"experiment"_s, u"switch"_s, u"box"_s,
                                                 u"drag 380 400 440 480"_s};
    QTest::newRow("a plot, then the knob moved unticked by the keyboard") << QStringList{
        u"experiment"_s, u"switch"_s, u"box"_s, u"drag 400 440"_s, u"boxkey"_s, u"drag 500"_s};
    QTest::newRow("a plot wiped by an untick") << QStringList{
        u"experiment"_s, u"switch"_s, u"box"_s, u"drag 400 440"_s, u"box"_s, u"drag 340"_s};
    QTest::newRow("a keyboard tick: the plot from the pen's rest")
        << QStringList{u"experiment"_s, u"switch"_s, u"boxkey"_s, u"drag 450 470"_s};
    QTest::newRow("answers right, checked, the caret inside one")
        << QStringList{u"experiment"_s,       u"switch"_s,          u"box"_s,
                       u"drag 460"_s,         u"type Ed_cen 2.5"_s, u"type Ed_pok 62"_s,
                       u"type Ed_pred 100"_s, u"check"_s,           u"caret Ed_pok 1"_s};
    QTest::newRow("a wrong check, then the title page")
        << QStringList{u"experiment"_s, u"type Ed_cen 3,1"_s, u"check"_s, u"title"_s};
    QTest::newRow("answers pasted past the key rule") << QStringList{
        u"experiment"_s, u"menupaste Ed_cen 2.5"_s, u"menupaste Ed_pred сто"_s, u"check"_s};
    QTest::newRow("checked, then cleared") << QStringList{
        u"experiment"_s, u"type Ed_pred 100"_s, u"check"_s, u"clear"_s, u"type Ed_cen 2"_s};
}

// The session on one window, its state as text restored into a fresh one: the same to the pupil;
// then the same moves on both (a drag that extends any plot, a check) leave them the same again.
void TestLabState::restoredAsLeft() {
    QFETCH(QStringList, session);
    const auto original = shownWindow();
    QVERIFY(original);
    for (const QString& move : session)
        play(*original, move);

    const std::optional<LabState> state = labStateFromText(labStateText(original->labState()));
    QVERIFY(state);
    const auto restored = shownWindow();
    QVERIFY(restored);
    QVERIFY(restored->restore(*state));
    compareWindows(*restored, *original);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(restored->labState(), original->labState());

    for (const QString& move : {u"experiment"_s, u"drag 430 410 500"_s, u"check"_s}) {
        play(*original, move);
        play(*restored, move);
    }
    compareWindows(*restored, *original);
}

// A text this format's build wrote once, before this one: a site updated under the pupil keeps
// her work.
void TestLabState::anEarlierBuildsTextRestores() {
    const QString earlier =
        uR"({"format":"rheostat-lab-state/1","sha256":"698278a1eab04c9b6e7af6cf2cd8f08825f177e06e80179c587d99d839f032f7","state":"{\"answers\":[\"2,5\",\"62\",\"100\"],\"caret\":1,\"focus\":\"Ed_pok\",\"knob\":460,\"page\":3,\"pen\":[151,112],\"plot\":[[199,146,175,130],[175,130,151,112]],\"started\":true,\"switch\":true,\"ticked\":true,\"verdict\":\"Правильно\"}"})"_s;
    QVERIFY(labStateFromText(earlier) == worked());
}

void TestLabState::refusedWhole_data() {
    QTest::addColumn<QString>("text");
    const QString good = labStateText(worked());
    QTest::newRow("empty") << QString();
    QTest::newRow("garbage") << u"\x01\x7f{]]-- ☐ not a state at all"_s;
    QTest::newRow("JSON of another kind") << u"[1, 2, 3]"_s;
    QTest::newRow("truncated") << good.left(good.size() / 2);
    QTest::newRow("one character short") << good.chopped(1);
    QTest::newRow("a changed byte") << edited(good, u"460"_s, u"461"_s);
    QTest::newRow("a changed checksum") << edited(good, u"sha256\":\""_s, u"sha256\":\"0"_s);
    QTest::newRow("another format")
        << edited(good, u"rheostat-lab-state/1"_s, u"rheostat-lab-state/2"_s);
    QTest::newRow("no format") << edited(good, u"\"format\""_s, u"\"formal\""_s);
    QTest::newRow("the knob past its right end")
        << workedWith([](LabState& state) { state.knobLeft = SliderMax + 1; });
    QTest::newRow("the knob past its left end")
        << workedWith([](LabState& state) { state.knobLeft = SliderMin - 1; });
    QTest::newRow("a fourth page") << workedWith([](LabState& state) { state.page = 4; });
    QTest::newRow("a pen where the plot never goes") << workedWith([](LabState& state) {
        state.pen = {200, 100};
    });
    QTest::newRow("an impossible plot line") << workedWith(
        [](LabState& state) { state.plot.append(QLine(GraphPoint(460), QPoint(500, 500))); });
    QTest::newRow("a plot line a pixel off") << workedWith([](LabState& state) {
        state.plot.append(QLine(GraphPoint(460), GraphPoint(470) + QPoint(1, 0)));
    });
    QTest::newRow("an answer that is no text") << forged([](QJsonObject& payload) {
        payload[u"answers"_s] = QJsonArray{25, u"62"_s, u"100"_s};
    });
    QTest::newRow("a fourth answer") << forged([](QJsonObject& payload) {
        payload[u"answers"_s] = QJsonArray{u"2,5"_s, u"62"_s, u"100"_s, u"1"_s};
    });
    QTest::newRow("an unknown verdict")
        << workedWith([](LabState& state) { state.verdict = u"Отлично"_s; });
    QTest::newRow("focus on a picture") << workedWith([](LabState& state) {
        state.focus = u"Img_osn"_s;
        state.caret = 0;
    });
    QTest::newRow("focus on no control") << workedWith([](LabState& state) {
        state.focus = u"Ed_nowhere"_s;
        state.caret = 0;
    });
    QTest::newRow("a caret past the answer")
        << workedWith([](LabState& state) { state.caret = 3; });
    QTest::newRow("a knob as text")
        << forged([](QJsonObject& payload) { payload[u"knob"_s] = u"460"_s; });
    QTest::newRow("a knob between pixels")
        << forged([](QJsonObject& payload) { payload[u"knob"_s] = 460.5; });
    QTest::newRow("a field missing")
        << forged([](QJsonObject& payload) { payload.remove(u"verdict"_s); });
    QTest::newRow("a field of another format")
        << forged([](QJsonObject& payload) { payload[u"colour"_s] = u"green"_s; });
    QTest::newRow("a plot line of three ends") << forged([](QJsonObject& payload) {
        payload[u"plot"_s] = QJsonArray{QJsonArray{143, 156, 151, 112, 0}};
    });
}

// Each damaged text is refused, by its reading or by the window, and the window it would have
// been restored into stays exactly as fresh as a window that never met it. The text they are made
// from is good.
void TestLabState::refusedWhole() {
    QFETCH(QString, text);
    QVERIFY(labStateFromText(labStateText(worked())) == worked());
    QVERIFY(labStateFromText(forged([](QJsonObject&) {})) == worked());

    const auto target = shownWindow();
    const auto fresh = shownWindow();
    QVERIFY(target && fresh);
    const std::optional<LabState> state = labStateFromText(text);
    QVERIFY(!state || !target->restore(*state));
    compareWindows(*target, *fresh);
    QCOMPARE(target->labState(), fresh->labState());
}

QTEST_MAIN(TestLabState)
#include "tst_lab_state.moc"
