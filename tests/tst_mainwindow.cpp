/*
 * Drives a real TForm1 and checks its fixed size, its three pages, the row of buttons below them,
 * keyboard focus, the calculator button, the icon and the placing of the window. Each test gets a
 * new form, finds controls by object name through child, acts on them with simulated clicks and
 * keys, and reads the result back from visiblePages, from widget properties or from grabbed
 * pixels. The form is not yet shown when a test starts, so a test that depends on visibility calls
 * show first, and one that reads the focus widget also waits for the window to become active.
 */
#include "calculator/calculator_window.h"
#include "find_control.h"
#include "mainUnit.h"
#include "platform/window_placement.h"

#include <QFile>
#include <QFontInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

QWidget* child(const TForm1& form, const char* name) {
    return findControl(form, QLatin1String(name));
}

// Joins the names of the pages shown, so one comparison proves both that the wanted page is up and
// that the others are hidden: two pages at once would give "P1P3". The result is empty until the
// form itself is shown, because isVisible is false inside a hidden window.
QString visiblePages(const TForm1& form) {
    QString pages;
    for (const char* name : {"P1", "P2", "P3"})
        if (child(form, name)->isVisible())
            pages += QLatin1String(name);
    return pages;
}

// The point is in pixels of the grabbed image, which match the widget's own coordinates at a
// device pixel ratio of 1.
QColor pixelAt(QWidget* widget, QPoint point) {
    return widget->grab().toImage().pixelColor(point);
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void captionSizeAndBorder();
    void opensOnTheTitlePage();
    void whiteBackgroundAndPageBevels();
    void bottomBar_data();
    void bottomBar();
    void pageButtons_data();
    void pageButtons();
    void focusStartsOnTheProcedureButton();
    void tabCycle_data();
    void tabCycle();
    void spaceAndEnterPressTheFocusedButton();
    void calculatorStartsOncePerPress();
    void centring_data();
    void centring();
    void centredOnAScreenNarrowerThanTheWindow();
    void iconIsOpaque48();

private:
    // Filled by init and emptied by cleanup around every test row, so a test may use it without a
    // null check.
    std::unique_ptr<TForm1> form;
};

// QtTest calls this before each test function and again before each row of a data-driven one, so
// no row sees the page, focus or size left by another.
void TestMainWindow::init() {
    form = std::make_unique<TForm1>();
}

void TestMainWindow::cleanup() {
    form.reset();
}

void TestMainWindow::captionSizeAndBorder() {
    QCOMPARE(form->objectName(), QStringLiteral("Form1"));
    const QString caption = form->windowTitle();
    QVERIFY2(caption.startsWith(QStringLiteral("  Регулирование силы тока реостатом  (")),
             qPrintable(caption));
    QVERIFY(caption.endsWith(QLatin1Char(')')));
    // The opening checked above takes 38 characters and the closing bracket one more, so a size
    // over 40 means that at least two characters stand between the brackets.
    QVERIFY(caption.size() > 40);

    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    QCOMPARE(form->size(), QSize(992, 669));
    QCOMPARE(form->minimumSize(), QSize(992, 669));
    QCOMPARE(form->maximumSize(), QSize(992, 669));

    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(form->windowOpacity(), 1.0);
}

void TestMainWindow::opensOnTheTitlePage() {
    form->show();
    QCOMPARE(visiblePages(*form), QStringLiteral("P1"));
    // The hidden pages are measured too: all three must fill the same area, which leaves 669 - 617
    // = 52 rows for the buttons.
    for (const char* name : {"P1", "P2", "P3"})
        QCOMPARE(child(*form, name)->geometry(), QRect(0, 0, 992, 617));
}

void TestMainWindow::whiteBackgroundAndPageBevels() {
    form->show();
    const QImage window = form->grab().toImage();
    // The first three points lie on the title page, two of them in its corners, so that page must
    // show no bevel there. The other four lie in the bar, above and below the buttons, which take
    // rows 632 to 656.
    for (const QPoint point : {QPoint(0, 0), QPoint(500, 300), QPoint(991, 616), QPoint(0, 620),
                               QPoint(500, 625), QPoint(991, 668), QPoint(300, 662)})
        QCOMPARE(window.pixelColor(point), QColor(Qt::white));

    QTest::mouseClick(child(*form, "Button2"), Qt::LeftButton);
    QWidget* p3 = child(*form, "P3");
    // The two bevel colours are sampled in the middle of the top and bottom edges and not fixed in
    // the test; the left edge must then match the top one and the right edge the bottom one.
    const QColor light = pixelAt(p3, {400, 0});
    const QColor shadow = pixelAt(p3, {400, 616});
    QCOMPARE(pixelAt(p3, {0, 300}), light);
    QCOMPARE(pixelAt(p3, {991, 300}), shadow);
    QVERIFY2(light.lightness() > shadow.lightness(),
             "raised: light top-left, shadowed bottom-right");
    QVERIFY(shadow != QColor(Qt::white));
    QCOMPARE(pixelAt(p3, {1, 1}), QColor(Qt::white)); // the bevel is one pixel wide
    QCOMPARE(pixelAt(p3, {990, 615}), QColor(Qt::white));
}

void TestMainWindow::bottomBar_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Button4") << "Button4" << QRect(5, 632, 120, 25) << "Заставка";
    QTest::newRow("Button1") << "Button1" << QRect(141, 632, 120, 25) << "Ход работы";
    QTest::newRow("Button2") << "Button2" << QRect(277, 632, 120, 25) << "Эксперимент";
    QTest::newRow("Button3") << "Button3" << QRect(413, 632, 120, 25) << "Калькулятор";
    QTest::newRow("Button5") << "Button5" << QRect(840, 632, 120, 25) << "Закрыть";
}

void TestMainWindow::bottomBar() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    form->show();
    auto* button = form->findChild<QPushButton*>(name);
    QVERIFY(button);
    QCOMPARE(button->geometry(), geometry);
    QCOMPARE(button->text(), caption); // no accelerator marks
    QVERIFY(button->isVisible());
    QVERIFY(!button->isDefault());

    // QFontInfo tells which font was really found, not which was asked for, so a substitute on a
    // machine without Arial is accepted by name.
    const QFontInfo font(button->font());
    QCOMPARE(font.pixelSize(), 16);
    QVERIFY2(font.family() == "Arial" || font.family() == "Liberation Sans",
             qPrintable(font.family()));
    QVERIFY(!font.bold() && !font.italic());
}

// Pairs every page button with every one, nine rows in all, so pressing the button of the page
// already shown is covered as well: it must leave that page up.
void TestMainWindow::pageButtons_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shown");
    const QList<QPair<QString, QString>> pages = {
        {"Button4", "P1"}, {"Button1", "P2"}, {"Button2", "P3"}};
    for (const auto& [fromButton, fromPage] : pages)
        for (const auto& [button, page] : pages)
            QTest::addRow("%s then %s", qPrintable(fromPage), qPrintable(button))
                << fromButton << button << page;
}

void TestMainWindow::pageButtons() {
    QFETCH(QString, from);
    QFETCH(QString, button);
    QFETCH(QString, shown);
    form->show();
    QTest::mouseClick(child(*form, qPrintable(from)), Qt::LeftButton);
    QTest::mouseClick(child(*form, qPrintable(button)), Qt::LeftButton);
    QCOMPARE(visiblePages(*form), shown);
}

void TestMainWindow::focusStartsOnTheProcedureButton() {
    form->show();
    // QApplication::focusWidget is null until one of the program's windows is active.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QCOMPARE(QApplication::focusWidget(), child(*form, "Button1"));
}

// The first column holds the button that opens the page, not the page's name. Controls on a hidden
// page take no part in tabbing, so the first two pages cycle through the five buttons alone and
// the experiment page through eleven controls.
void TestMainWindow::tabCycle_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("cycle");
    const QStringList bar = {"Button1", "Button2", "Button3", "Button4", "Button5"};
    QTest::newRow("title page") << "Button4" << bar;
    QTest::newRow("procedure page") << "Button1" << bar;
    QTest::newRow("experiment page")
        << "Button2"
        << bar + QStringList{"Button6", "Button7", "Ed_cen", "Ed_pok", "Ed_pred", "CBox1"};
}

void TestMainWindow::tabCycle() {
    QFETCH(QString, page);
    QFETCH(QStringList, cycle);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QTest::mouseClick(child(*form, qPrintable(page)), Qt::LeftButton);
    child(*form, "Button1")->setFocus();

    // Each name is noted before Tab is pressed, so after as many presses as there are controls the
    // focus must have come round to the first again.
    QStringList forward;
    for (int i = 0; i < cycle.size(); ++i) {
        forward << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(forward, cycle);
    QCOMPARE(QApplication::focusWidget()->objectName(), cycle.first());

    // Here the key comes before the note. From Button1 the first press goes to the last control,
    // and each name is put in front of the earlier ones, so the finished list reads in forward
    // order and ends its walk on Button1.
    QStringList backward;
    for (int i = 0; i < cycle.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        backward.prepend(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(backward, cycle);
}

// The two keys open different pages, P3 and then P2, so neither press can pass on the strength of
// the page already shown.
void TestMainWindow::spaceAndEnterPressTheFocusedButton() {
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QWidget* experiment = child(*form, "Button2");
    experiment->setFocus();
    QTest::keyClick(experiment, Qt::Key_Space);
    QCOMPARE(visiblePages(*form), QStringLiteral("P3"));

    QWidget* procedure = child(*form, "Button1");
    procedure->setFocus();
    QTest::keyClick(procedure, Qt::Key_Return);
    QCOMPARE(visiblePages(*form), QStringLiteral("P2"));
}

void TestMainWindow::calculatorStartsOncePerPress() {
#ifdef Q_OS_WIN
    QSKIP("fakes a calculator on PATH; Windows starts the one in the system folder (tst_windows)");
#endif
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QString log = bin.filePath("starts.log");
    QFile fake(bin.filePath("gnome-calculator"));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    // The script appends a line for each start and prints its arguments in the brackets, so the
    // log shows both how often it ran and that it was given none.
    fake.write(QStringLiteral("#!/bin/sh\necho \"started with [$*]\" >> '%1'\n").arg(log).toUtf8());
    // Closing flushes the script to disk, and Linux refuses to run a file that is still open for
    // writing.
    fake.close();
    fake.setPermissions(fake.permissions() | QFile::ExeOwner);

    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    form->show();
    QWidget* calculator = child(*form, "Button3");
    QTest::mouseClick(calculator, Qt::LeftButton);
    QTest::mouseClick(calculator, Qt::LeftButton);
    // The old PATH returns before the first check that could leave the function early, so a
    // failure does not pass the fake on to later tests.
    qputenv("PATH", path);

    const auto starts = [&] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // The scripts run in processes of their own, so the log is polled; until the first has
    // written, starts gives an empty string.
    QTRY_COMPARE(starts(), QStringLiteral("started with []\nstarted with []\n"));
    QCOMPARE(visiblePages(*form), QStringLiteral("P1"));
    QVERIFY(!form->findChild<CalculatorWindow*>()); // the program's own is for where none exists
}

// The space left over is halved and added to the screen's corner: 1920 - 1000 leaves 460 on the
// left, and on the second screen 1920 + 140 gives 2060. Odd leftovers round down, 3 to 1, and a
// window larger than the screen starts at its edge rather than at a negative offset.
void TestMainWindow::centring_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << QPoint(460, 190);
    QTest::newRow("1280x800") << QRect(0, 0, 1280, 800) << QPoint(140, 50);
    QTest::newRow("odd leftovers") << QRect(0, 0, 1001, 703) << QPoint(0, 1);
    QTest::newRow("narrower") << QRect(0, 0, 800, 900) << QPoint(0, 100);
    QTest::newRow("lower") << QRect(0, 0, 1200, 600) << QPoint(100, 0);
    QTest::newRow("smaller") << QRect(0, 0, 640, 480) << QPoint(0, 0);
    QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << QPoint(2060, 162);
}

void TestMainWindow::centring() {
    QFETCH(QRect, screen);
    QFETCH(QPoint, topLeft);
    QCOMPARE(centredTopLeft(screen, QSize(1000, 700)), topLeft); // a 1000 x 700 window
}

void TestMainWindow::centredOnAScreenNarrowerThanTheWindow() {
    const QRect screen = form->screen()->geometry(); // the offscreen screen is 800 x 800
    if (screen.width() >= 992 || screen.height() < 669)
        QSKIP("needs a screen narrower than the window and at least as high");
    showCentred(*form); // the offscreen platform, like Windows, knows the frame before the show
    const QRect frame = form->frameGeometry();
    // A frame higher than the 669 rows of the contents shows that the platform adds a title bar,
    // so the next check can tell centring by the frame from centring by the contents.
    QVERIFY(frame.height() > 669);
    QCOMPARE(frame.topLeft(), QPoint(0, (screen.height() - frame.height()) / 2));
}

void TestMainWindow::iconIsOpaque48() {
    // QIcon returns a smaller pixmap rather than enlarge one, so getting the full 48 x 48 shows
    // that the icon has a picture at least that large.
    const QImage icon = form->windowIcon().pixmap(48, 48).toImage();
    QCOMPARE(icon.size(), QSize(48, 48));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            QCOMPARE(qAlpha(icon.pixel(x, y)), 255);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
