#include "mainUnit.h"
#include "platform/window_placement.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <signal.h>

using namespace Qt::StringLiterals;

namespace {

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The numbers after `label` in `text`.
QList<int> numbersAfter(const QString& text, const QString& label) {
    const QRegularExpression line(QRegularExpression::escape(label) + u"([-0-9, ]+)"_s);
    QList<int> numbers;
    for (const QString& number : line.match(text).captured(1).split(u',', Qt::SkipEmptyParts))
        numbers << number.trimmed().toInt();
    return numbers;
}

// The window's frame as the X server and the window manager report it: the client area's place
// on the screen, and the frame's widths left, right, top and bottom of it.
QRect frameOnScreen(const QWidget& window) {
    const QString id = QString::number(window.winId());
    const QString client = run(u"xwininfo"_s, {u"-id"_s, id});
    const QList<int> left = numbersAfter(client, u"Absolute upper-left X:"_s);
    const QList<int> top = numbersAfter(client, u"Absolute upper-left Y:"_s);
    const QList<int> frame = numbersAfter(run(u"xprop"_s, {u"-id"_s, id, u"_NET_FRAME_EXTENTS"_s}),
                                          u"_NET_FRAME_EXTENTS(CARDINAL) ="_s);
    if (left.size() != 1 || top.size() != 1 || frame.size() != 4)
        return {};
    return QRect(QPoint(left[0], top[0]), window.size())
        .marginsAdded({frame[0], frame[2], frame[1], frame[3]});
}

bool near(QPoint a, QPoint b) {
    return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1;
}

} // namespace

// The window as a pupil meets it on an X11 desktop with a window manager.
class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void centredWithItsFrame_data();
    void centredWithItsFrame();
    void aMiddleClickPastesNothing_data();
    void aMiddleClickPastesNothing();

private:
    std::unique_ptr<TForm1> form;
};

void TestDesktop::initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == u"xcb"_s,
             "needs an X server with a window manager: run it through tests/on_desktop.sh");
}

void TestDesktop::init() {
    form = std::make_unique<TForm1>();
}

void TestDesktop::cleanup() {
    form.reset();
}

void TestDesktop::centredWithItsFrame_data() {
    QTest::addColumn<int>("busyFor"); // milliseconds the window manager leaves the window unframed
    QTest::newRow("window manager at hand") << 0;
    QTest::newRow("window manager busy at the show") << 2000;
}

// Also where a loaded window manager frames the window only seconds after it was shown, as on a
// slow computer at log-in: here openbox stopped meanwhile.
void TestDesktop::centredWithItsFrame() {
    QFETCH(int, busyFor);
    if (busyFor > 0) {
        const pid_t windowManager = qEnvironmentVariableIntValue("WINDOW_MANAGER_PID");
        QVERIFY2(windowManager > 0, "run it through tests/on_desktop.sh");
        QVERIFY(::kill(windowManager, SIGSTOP) == 0);
        const auto resume = qScopeGuard([windowManager] { ::kill(windowManager, SIGCONT); });
        showCentred(*form);
        QTest::qWait(busyFor);
    } else {
        showCentred(*form);
    }
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QRect screen = form->screen()->geometry();
    QRect frame;
    QTRY_VERIFY((frame = frameOnScreen(*form)).size() != form->size());
    const QPoint centred((screen.width() - frame.width()) / 2,
                         (screen.height() - frame.height()) / 2);
    const QPoint expected(std::max(0, centred.x()), std::max(0, centred.y()));
    QTRY_VERIFY2(near((frame = frameOnScreen(*form)).topLeft(), expected),
                 qPrintable(u"frame %1x%2 at (%3, %4) on a %5x%6 screen, expected at (%7, %8)"_s
                                .arg(frame.width())
                                .arg(frame.height())
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(screen.width())
                                .arg(screen.height())
                                .arg(expected.x())
                                .arg(expected.y())));
}

void TestDesktop::aMiddleClickPastesNothing_data() {
    QTest::addColumn<QString>("field");
    for (const char* field : {"Ed_cen", "Ed_pok", "Ed_pred"})
        QTest::newRow(field) << field;
}

// A middle click pastes X11's primary selection, here "abc 9", into a plain edit.
void TestDesktop::aMiddleClickPastesNothing() {
    QFETCH(QString, field);
    showCentred(*form);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTest::mouseClick(form->findChild<QWidget*>(u"Button2"_s), Qt::LeftButton);
    auto* edit = form->findChild<QLineEdit*>(field);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, u"2,5"_s);
    QClipboard* clipboard = QGuiApplication::clipboard();
    QVERIFY(clipboard->supportsSelection());
    clipboard->setText(u"abc 9"_s, QClipboard::Selection);
    QTRY_COMPARE(clipboard->text(QClipboard::Selection), u"abc 9"_s);

    QTest::mouseClick(edit, Qt::MiddleButton);
    QCOMPARE(edit->text(), u"2,5"_s);
}

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
