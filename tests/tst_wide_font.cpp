/*
 * Runs the lab's main window with Arial resolved to DejaVu Sans and measures its labels and one
 * check box. Before each test function, and before each row of a data-driven one, init() builds
 * and shows a new form, then clicks through its pages, so the tests start with texts already
 * fitted and the answers already checked once. The rows of the _data function feed
 * labelsShowTheirWholeText(), which may call answerRight() to change the verdict before it
 * measures. One test works on a label of its own and takes only the font from the form.
 */
#include "circuit/derivations.h"
#include "find_control.h"
#include "mainUnit.h"
#include "shows_whole_text.h"
#include "widgets/fit_to_text.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

// The pages with Arial answered by a wider face: every text still shows whole, and stays clear of
// the control to its right.
class TestWideFont : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void labelsShowTheirWholeText_data();
    void labelsShowTheirWholeText();
    void aLabelIsCondensedOnlyWhileItsTextNeedsIt();
    void theCheckBoxShowsItsWholeCaption();

private:
    void answerRight() const;

    // The default QWidget is enough for sending clicks and keys; callers name a type only when
    // they need its own members, such as text() or clear().
    template <typename Widget = QWidget> Widget* child(const QString& name) const {
        return findControl<Widget>(*form, name);
    }

    // Made by init() and destroyed by cleanup(), so typed answers and a changed verdict do not
    // carry over into the next row.
    std::unique_ptr<TForm1> form;
};

void TestWideFont::initTestCase() {
    // QFontInfo reports the face that was really matched, while QFont::family() would just give
    // back the requested "Arial". A failure here makes Qt Test skip the test functions, so nothing
    // passes on measurements of another face.
    const QString family = QFontInfo(QFont(u"Arial"_s)).family();
    QVERIFY2(family == u"DejaVu Sans"_s,
             qPrintable(
                 u"Arial is %1 here; the test needs FONTCONFIG_FILE=wide_font.conf"_s.arg(family)));
}

void TestWideFont::init() {
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Every page looked at, the title page first: a page's texts are fitted as it is first shown.
    QTest::mouseClick(child(u"Button1"_s), Qt::LeftButton);
    QTest::mouseClick(child(u"Button2"_s), Qt::LeftButton);
    // Two rows rest on this verdict: "Lbl_prav" reads it as it stands, and "Lbl_prav right after
    // wrong" needs the longer word to have been shown before the shorter one replaces it.
    QTest::mouseClick(child(u"Button6"_s), Qt::LeftButton); // empty answers: "Неправильно"
}

void TestWideFont::cleanup() {
    form.reset();
}

void TestWideFont::labelsShowTheirWholeText_data() {
    QTest::addColumn<QString>("name");
    // The expected text is part of each row so that a reworded label fails by its text, instead of
    // passing with a shorter one.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("clearOf");        // the left edge of what stands to the label's right
    QTest::addColumn<bool>("answeredRight"); // after "Неправильно", answered and checked again
    QTest::newRow("Label13") << "Label13"
                             << "Цена деления амперметра:" << 304 << false;
    QTest::newRow("Label5") << "Label5"
                            << "мА/дел" << 445 << false;
    QTest::newRow("Label2") << "Label2"
                            << "Текущее показание амперметра:" << 304 << false;
    QTest::newRow("Label22") << "Label22"
                             << "мА" << 445 << false;
    QTest::newRow("Label4") << "Label4"
                            << "Предел измерения амперметра:" << 304 << false;
    QTest::newRow("Label6") << "Label6"
                            << "мА" << 445 << false;
    QTest::newRow("Lbl_prav") << "Lbl_prav"
                              << "Неправильно" << 568 << false;
    QTest::newRow("Label8") << "Label8"
                            << "Зависимость силы тока от сопротивления:" << 969 << false;
    QTest::newRow("Label1") << "Label1"
                            << "Лабораторная работа" << 992 << false;
    QTest::newRow("Label3") << "Label3"
                            << "Ход работы:" << 969 << false;
    // The adjacent literals join into one string, and only the "\n" marks are line breaks in it.
    // The comparison is exact, so they must stand where the label has them.
    QTest::newRow("Label9")
        << "Label9"
        << "Цель работы: научиться пользоваться реостатом для изменения силы тока "
           "в цепи.\n"
           "Прибор, обозначенный на схеме буквой R, называется реостатом; с его "
           "помощью можно вручную устанавливать нужное сопротивление.\n"
           "В этой работе используется ползунковый реостат. Рассмотрим, как он "
           "устроен.\n"
           "На керамический цилиндр намотана проволока, покрытая тонким "
           "непроводящим слоем окалины, который изолирует витки друг от друга.\n"
           "Над обмоткой расположен металлический стержень, по которому "
           "перемещается ползунок; контакты ползунка касаются витков обмотки.\n"
           "При перемещении ползунка окалина под его контактами стирается, и ток "
           "из витков проволоки переходит в ползунок, а через него — к одной из "
           "клемм.\n"
           "Таким образом, передвигая ползунок вдоль витков, можно удлинять или "
           "укорачивать рабочую часть намотанной проволоки; от этого меняется "
           "сопротивление цепи, а вместе с ним и сила тока."
        << 969 << false;
    QTest::newRow("Label10") << "Label10"
                             << "Поставьте ползунок на максимальное сопротивление.\n"
                                "При этом сила тока на амперметре будет минимальна.\n"
                                "Начните уменьшать сопротивление, при этом сила тока начнет "
                                "увеличиваться.\n"
                                "Начните увеличивать сопротивление, при этом сила тока начнет "
                                "уменьшаться.\n"
                                "Можно сделать вывод, что зависимость силы тока от сопротивления "
                                "- убывающая."
                             << 528 << false;
    QTest::newRow("Lbl_prav right after wrong") << "Lbl_prav"
                                                << "Правильно" << 568 << true;
}

void TestWideFont::labelsShowTheirWholeText() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, clearOf);
    QFETCH(bool, answeredRight);
    // This must come before the label is read, since it replaces the verdict text and may change
    // its fit.
    if (answeredRight)
        answerRight();
    auto* label = child<QLabel>(name);
    QCOMPARE(QFontInfo(label->font()).family(), u"DejaVu Sans"_s);
    QCOMPARE(label->text(), text);
    QVERIFY2(showsWholeText(*label), qPrintable(u"%1 x %2 for %3 x %4"_s.arg(label->width())
                                                    .arg(label->height())
                                                    .arg(label->sizeHint().width())
                                                    .arg(label->sizeHint().height())));
    // QRect::right() is the last column inside the label, left + width - 1, so a label may end
    // flush with its neighbour: at left 200 and width 104 it gives 303, which is below 304, while
    // width 105 gives 304 and fails.
    QVERIFY(label->geometry().right() < clearOf);
    // The parent clips its children, so a label that reached past any edge would be cut on screen
    // even if its own size were large enough.
    QVERIFY(label->parentWidget()->rect().contains(label->geometry()));
}

// A label is condensed only while its text needs it: in a room that "Правильно" just fits, the
// verdict is condensed for "Неправильно" and, checked right again, looks as it does on its own.
void TestWideFont::aLabelIsCondensedOnlyWhileItsTextNeedsIt() {
    const QFont face = child<QLabel>(u"Lbl_prav"_s)->font();
    // Two pixels more than the short word's advance: if that were 80, the room would be 82.
    const int room = QFontMetrics(face).horizontalAdvance(u"Правильно"_s) + 2;
    QLabel label;
    label.setFont(face);
    // The maximum holds against later calls too: a resize() to anything wider is clamped to the
    // room.
    label.setMaximumWidth(room);
    label.resize(room, 18);
    // The same label is used for each text, so whatever an earlier fit left behind shows in the
    // next picture. grab() renders the label although it is never shown.
    const auto verdict = [&label](const QString& text) {
        label.setText(text);
        fitToText(label);
        return label.grab().toImage();
    };

    // The reference picture has to be taken before the longer word touches the label.
    const QImage alone = verdict(u"Правильно"_s);
    // Checks the premise: if the longer word fitted the room uncondensed, the comparisons below
    // would prove nothing.
    QVERIFY(QFontMetrics(face).horizontalAdvance(u"Неправильно"_s) > room);
    verdict(u"Неправильно"_s);
    QCOMPARE(label.width(), room);
    QVERIFY2(showsWholeText(label), "Неправильно, condensed");
    // The pictures are compared pixel by pixel, so glyphs left even slightly condensed would
    // differ.
    QCOMPARE(verdict(u"Правильно"_s), alone);
}

void TestWideFont::answerRight() const {
    // keyClicks() types into what a field already holds, so leftovers would become part of the new
    // answer.
    for (auto* field : {child<QLineEdit>(u"Ed_cen"_s), child<QLineEdit>(u"Ed_pok"_s),
                        child<QLineEdit>(u"Ed_pred"_s)})
        field->clear();
    QTest::keyClicks(child(u"Ed_cen"_s), u"2,5"_s);
    // The right reading depends on where Img_linej stands, so it is computed from that position
    // with CircuitCurrent() rather than written as a fixed number.
    QTest::keyClicks(child(u"Ed_pok"_s),
                     QString::number(CircuitCurrent(child(u"Img_linej"_s)->x())));
    QTest::keyClicks(child(u"Ed_pred"_s), u"100"_s);
    QTest::mouseClick(child(u"Button6"_s), Qt::LeftButton);
}

void TestWideFont::theCheckBoxShowsItsWholeCaption() {
    auto* box = child<QCheckBox>(u"CBox1"_s);
    QCOMPARE(QFontInfo(box->font()).family(), u"DejaVu Sans"_s);
    // The size hint counts the indicator and its spacing as well as the caption, so it can be
    // compared with the full width of the box.
    QVERIFY(box->sizeHint().width() <= box->width()); // its 17 px height is the line's own
}

QTEST_MAIN(TestWideFont)
#include "tst_wide_font.moc"
