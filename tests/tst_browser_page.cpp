#include "find_control.h"
#include "mainUnit.h"
#include "web/focus_return.h"
#include "widgets/key_filter_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

// What the program does in a browser's page, where the page hands the answer fields the
// clipboard's shortcuts and nothing gives the focus back after a window closes: driven here on
// the real window, its fields told of the shortcuts and the focus returned as in a page.
class TestBrowserPage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void aPastePassesTheKeyRule_data();
    void aPastePassesTheKeyRule();
    void textArrivingOverASelection_data();
    void textArrivingOverASelection();
    void aCommitReplacingTextBeforeTheCaret();
    void copyCutAndSelectAllReachTheClipboard();
    void otherKeysTypeAsBefore();
    void theFocusComesBackAfterAWindowCloses();

private:
    QLineEdit* field(const QString& name) const { return findControl<QLineEdit>(*form, name); }
    static void shortcut(QWidget* to, Qt::Key key) {
        // As the page delivers it: the letter of the key, with Ctrl.
        QTest::sendKeyEvent(QTest::Click, to, key, QChar(char16_t(key)), Qt::ControlModifier);
    }

    std::unique_ptr<TForm1> form;
};

void TestBrowserPage::init() {
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseClick(findControl(*form, u"Button2"_s), Qt::LeftButton);
    for (auto* answer : form->findChildren<KeyFilterEdit*>())
        answer->setClipboardShortcuts(true);
    qApp->installEventFilter(new FocusReturn(form.get()));
}

void TestBrowserPage::cleanup() {
    form.reset();
}

void TestBrowserPage::aPastePassesTheKeyRule_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("after");
    QTest::newRow("a full stop") << ""
                                 << "2.5"
                                 << "2,5";
    QTest::newRow("spaces and letters") << ""
                                        << " 2,5 мА\n"
                                        << "2,5";
    QTest::newRow("a second comma") << "1,"
                                    << "2,5"
                                    << "1,25";
    QTest::newRow("a hundred thousand digits")
        << "" << QString(100000, u'7') << QString(100000, u'7');
    QTest::newRow("nothing that passes") << "7"
                                         << "abc"
                                         << "7";
}

void TestBrowserPage::aPastePassesTheKeyRule() {
    QFETCH(QString, before);
    QFETCH(QString, copied);
    QFETCH(QString, after);
    QTest::mouseClick(field(u"Ed_cen"_s), Qt::LeftButton);
    QTest::keyClicks(field(u"Ed_cen"_s), before);
    QGuiApplication::clipboard()->setText(copied);
    shortcut(field(u"Ed_cen"_s), Qt::Key_V);
    QCOMPARE(field(u"Ed_cen"_s)->text(), after);
}

// Text arriving whole over a selection, pasted or committed by an input method, goes in as if
// typed: the first character that passes takes the selection's place, and the next ones meet the
// key rule in the field that leaves. An input method may replace characters before the caret
// instead.
void TestBrowserPage::textArrivingOverASelection_data() {
    QTest::addColumn<bool>("pasted"); // else committed
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<int>("selectLength");
    QTest::addColumn<QString>("arriving");
    QTest::addColumn<QString>("after");
    struct Case {
        const char* name;
        const char16_t* before;
        int selectFrom, selectLength;
        const char16_t* arriving;
        const char16_t* after;
    };
    for (const Case& row : {
             Case{"all", u"0,5", 0, 3, u"0,25", u"0,25"},
             Case{"all, by a comma first", u"0,5", 0, 3, u",25", u"25"},
             Case{"the end, with the comma", u"12,5", 2, 2, u"0,7", u"120,7"},
             Case{"the start, without the comma", u"12,5", 0, 2, u"3,4", u"34,5"},
             Case{"the end, without the comma", u"1,25", 2, 2, u",7", u"1,7"},
             Case{"the middle, with the comma", u"1,25", 1, 2, u".3", u"135"},
             Case{"all, by nothing that passes", u"7", 0, 1, u"abc", u"7"},
         })
        for (const bool pasted : {true, false})
            QTest::addRow("%s: %s", pasted ? "pasted" : "committed", row.name)
                << pasted << QString::fromUtf16(row.before) << row.selectFrom << row.selectLength
                << QString::fromUtf16(row.arriving) << QString::fromUtf16(row.after);
}

void TestBrowserPage::textArrivingOverASelection() {
    QFETCH(bool, pasted);
    QFETCH(QString, before);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    QFETCH(QString, arriving);
    QFETCH(QString, after);
    QLineEdit* answer = field(u"Ed_pok"_s);
    QTest::mouseClick(answer, Qt::LeftButton);
    QTest::keyClicks(answer, before);
    answer->setSelection(selectFrom, selectLength);
    if (pasted) {
        QGuiApplication::clipboard()->setText(arriving);
        shortcut(answer, Qt::Key_V);
    } else {
        QInputMethodEvent committing;
        committing.setCommitString(arriving);
        QCoreApplication::sendEvent(answer, &committing);
    }
    QCOMPARE(answer->text(), after);
}

// An input method that replaces the characters before the caret with its commit, as a phone's
// keyboard corrects the word typed: the replaced comma no longer counts.
void TestBrowserPage::aCommitReplacingTextBeforeTheCaret() {
    QLineEdit* answer = field(u"Ed_cen"_s);
    QTest::mouseClick(answer, Qt::LeftButton);
    QTest::keyClicks(answer, u"0,5"_s);
    QInputMethodEvent correcting;
    correcting.setCommitString(u"0,25"_s, -3, 3);
    QCoreApplication::sendEvent(answer, &correcting);
    QCOMPARE(answer->text(), u"0,25"_s);
    QInputMethodEvent refused; // nothing passes, so nothing is replaced
    refused.setCommitString(u"x"_s, -4, 4);
    QCoreApplication::sendEvent(answer, &refused);
    QCOMPARE(answer->text(), u"0,25"_s);
}

void TestBrowserPage::copyCutAndSelectAllReachTheClipboard() {
    QLineEdit* answer = field(u"Ed_pok"_s);
    QTest::mouseClick(answer, Qt::LeftButton);
    QTest::keyClicks(answer, u"62"_s);
    QGuiApplication::clipboard()->setText(u"other"_s);
    shortcut(answer, Qt::Key_A);
    QCOMPARE(answer->selectedText(), u"62"_s);
    shortcut(answer, Qt::Key_C);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"62"_s);
    QCOMPARE(answer->text(), u"62"_s);
    QGuiApplication::clipboard()->setText(u"other"_s);
    shortcut(answer, Qt::Key_X);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"62"_s);
    QCOMPARE(answer->text(), QString());
}

// Keys that are no clipboard shortcut meet the key rule as ever.
void TestBrowserPage::otherKeysTypeAsBefore() {
    QTest::mouseClick(field(u"Ed_pred"_s), Qt::LeftButton);
    QTest::keyClicks(field(u"Ed_pred"_s), u"1x0.0"_s);
    QCOMPARE(field(u"Ed_pred"_s)->text(), u"10,0"_s);
}

// A window of the lab's, the calculator say, opened from "Калькулятор" and closed again: the
// keyboard goes on where it was.
void TestBrowserPage::theFocusComesBackAfterAWindowCloses() {
    auto* calculatorButton = findControl<QPushButton>(*form, u"Button3"_s);
    calculatorButton->setFocus();
    QWidget other(form.get(), Qt::Dialog);
    other.resize(200, 200);
    other.show();
    other.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &other);
    other.close();
    QTRY_COMPARE(QApplication::activeWindow(), form.get());
    QCOMPARE(QApplication::focusWidget(), calculatorButton);
}

QTEST_MAIN(TestBrowserPage)
#include "tst_browser_page.moc"
