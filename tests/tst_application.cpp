/*
 * Checks how the program deals with errors, its Russian edit menu and its end. Errors are thrown
 * from an event handler and from a window's constructor, and a MessageBoxReader made beforehand
 * keeps the text and buttons of the box that reports them. The tests need a LabApplication as the
 * application object, so main() at the end builds one before running them.
 */
#include "app/lab_application.h"
#include "mainUnit.h"
#include "message_box_reader.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

using Failure = std::function<void()>;
// Lets Qt Test keep a callable in a data column and hand it back through QFETCH.
Q_DECLARE_METATYPE(Failure)

namespace {

// An object whose handler fails on its first event.
class FailingHandler : public QObject {
public:
    explicit FailingHandler(Failure fail) : fail(std::move(fail)) {}
    // Counts the User events, the failing one included.
    int events = 0;

protected:
    bool event(QEvent* event) override {
        // Other events keep QObject's handling and are not counted.
        if (event->type() != QEvent::User)
            return QObject::event(event);
        // Counted before the throw, so the count is 1 already when fail() leaves the function, and
        // the second event passes.
        if (++events == 1)
            fail();
        return true;
    }

private:
    Failure fail;
};

// A menu's action as the pupil reads it, without its shortcut.
QString caption(const QAction* action) {
    // Qt puts a shortcut after a tab in the text, so the part before the first tab is the caption;
    // without a tab it is the whole text. The "&" of the access key stays in.
    return action->text().section(u'\t', 0, 0);
}

QStringList captions(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            texts << caption(action);
    return texts;
}

// A window whose pictures are damaged: making it fails.
class DamagedWindow : public QWidget {
public:
    // Throwing from the constructor means no window object ever comes to be; the QWidget part
    // already built is destroyed on the way out.
    DamagedWindow() { throw std::runtime_error("Картинка scene/amp повреждена"); }
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void anEscapedErrorIsShownAndTheProgramGoesOn_data();
    void anEscapedErrorIsShownAndTheProgramGoesOn();
    void theEditMenuIsRussian();
    void closingEndsTheEventLoopWithCodeZero_data();
    void closingEndsTheEventLoopWithCodeZero();
    void aWindowThatCannotBeMadeEndsTheProgramWithItsError();
};

void TestApplication::anEscapedErrorIsShownAndTheProgramGoesOn_data() {
    QTest::addColumn<Failure>("fail");
    QTest::addColumn<QString>("text");
    QTest::newRow("standard exception")
        << Failure([] { throw std::runtime_error("Деление на ноль"); }) << "Деление на ноль";
    // An int carries no message, so a fixed text has to stand in for it.
    QTest::newRow("anything else") << Failure([] { throw 42; }) << "Неизвестная ошибка";
}

void TestApplication::anEscapedErrorIsShownAndTheProgramGoesOn() {
    QFETCH(Failure, fail);
    QFETCH(QString, text);
    FailingHandler handler(fail);
    MessageBoxReader reader;
    QEvent first(QEvent::User);
    // The exception must be caught inside sendEvent(): were it to come out here, the checks below
    // would not run.
    QCoreApplication::sendEvent(&handler, &first);
    QCOMPARE(reader.text, text);
    QCOMPARE(reader.buttons, QStringList{"OK"}); // Qt's Russian catalogue keeps the Latin "OK"

    QEvent next(QEvent::User); // the next event is handled as usual
    QVERIFY(QCoreApplication::sendEvent(&handler, &next));
    QCOMPARE(handler.events, 2);
    QVERIFY(!QApplication::activeModalWidget());
}

// The right button opens the field's own menu, in Russian, and its paste still works.
void TestApplication::theEditMenuIsRussian() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Opens the experiment page, which holds the answer field.
    QTest::mouseClick(form.findChild<QPushButton*>("Button2"), Qt::LeftButton);
    auto* field = form.findChild<QLineEdit*>("Ed_pok");
    // The letters and the space show that the menu's paste puts the text in whole.
    QGuiApplication::clipboard()->setText("abc 9");
    const QPoint at = field->rect().center();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QCoreApplication::sendEvent(field, &rightClick);

    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(captions(*menu), QStringList({"&Отменить действие", "&Повторить действие", "&Вырезать",
                                           "&Копировать", "В&ставить", "Удалить", "Выделить всё"}));

    // Found by caption and not by place, so separators do not matter.
    for (QAction* action : menu->actions())
        if (caption(action) == QStringLiteral("В&ставить"))
            action->trigger();
    QCOMPARE(field->text(), QStringLiteral("abc 9"));
    // Triggering an action from code does not close the popup, so it is closed by hand.
    menu->close();
}

void TestApplication::closingEndsTheEventLoopWithCodeZero_data() {
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Закрыть") << true;
    QTest::newRow("title bar") << false;
}

void TestApplication::closingEndsTheEventLoopWithCodeZero() {
    QFETCH(bool, byButton);
    auto form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // The closing waits in the queue until exec() runs the loop; done at once, it would come
    // before there is a loop to end.
    QTimer::singleShot(0, form.get(), [&] {
        if (byButton)
            QTest::mouseClick(form->findChild<QPushButton*>("Button5"), Qt::LeftButton);
        else
            form->close();
    });
    QCOMPARE(QApplication::exec(), 0);
    // The form is still read after the loop, so closing may hide it but not delete it; the
    // unique_ptr does that.
    QVERIFY(!form->isVisible());
}

// The program's start: no window, a box with the error, and the code 1.
void TestApplication::aWindowThatCannotBeMadeEndsTheProgramWithItsError() {
    MessageBoxReader reader;
    // The cast holds because main() makes the application a LabApplication.
    QCOMPARE(static_cast<LabApplication*>(qApp)->run<DamagedWindow>(), 1);
    QCOMPARE(reader.text, QStringLiteral("Картинка scene/amp повреждена"));
    QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
            std::none_of(QApplication::topLevelWidgets().begin(),
                         QApplication::topLevelWidgets().end(),
                         [](const QWidget* window) { return window->isVisible(); }));
}

// QTEST_MAIN would create a plain QApplication, without the handling of errors tested here. The
// code returned is the number of failed tests.
int main(int argc, char* argv[]) {
    LabApplication app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
