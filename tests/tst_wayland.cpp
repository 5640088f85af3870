#include "calculator/calculator_window.h"
#include "mainUnit.h"
#include "platform/window_placement.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The compositor has answered all the program has sent once it has shown a window made after
// it: a compositor that refused any of it has ended the program before.
bool roundTrip() {
    QWindow probe;
    probe.resize(16, 16);
    probe.show();
    return QTest::qWaitForWindowExposed(&probe);
}

// The window states the compositor has given the window, in their order.
class GivenStates : public QObject {
public:
    explicit GivenStates(QWindow& window) : QObject(&window) { window.installEventFilter(this); }
    QList<Qt::WindowStates> states;

protected:
    bool eventFilter(QObject* window, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && event->spontaneous())
            states << static_cast<QWindow*>(window)->windowStates();
        return false;
    }
};

// Asks the compositor to enlarge the window, as the title bar's maximise button asks, and waits
// until it has answered and the window is back in its normal state: at once where the
// compositor refuses, as sway refuses to maximise, after the enlarged state where it agrees.
bool enlarge(QWindow& window, Qt::WindowState enlarged) {
    GivenStates given(window);
    window.setWindowStates(enlarged);
    return QTest::qWaitFor(
        [&] { return !given.states.isEmpty() && given.states.last() == Qt::WindowNoState; });
}

// The window as sway holds it: whether it draws a title bar for it, from sway's own tree.
QJsonObject swayNode(const QString& title) {
    QProcess sway;
    sway.start(u"swaymsg"_s, {u"-t"_s, u"get_tree"_s, u"--raw"_s});
    sway.waitForFinished();
    QList<QJsonObject> nodes{QJsonDocument::fromJson(sway.readAllStandardOutput()).object()};
    while (!nodes.isEmpty()) {
        const QJsonObject node = nodes.takeLast();
        if (node.value(u"name"_s).toString() == title)
            return node;
        for (const char* children : {"nodes", "floating_nodes"})
            for (const QJsonValue child : node.value(QLatin1String(children)).toArray())
                nodes << child.toObject();
    }
    return {};
}

} // namespace

// The window as a pupil meets it as a native Wayland client.
class TestWayland : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheTitlePageAtItsSize();
    void staysAsItWasWhenEnlarged_data();
    void staysAsItWasWhenEnlarged();
    void theCalculatorOpensAndStaysAsItWas();
    void theCompositorDrawsTheTitleBarWhereItOffersTo();

private:
    std::unique_ptr<TForm1> form;
};

void TestWayland::initTestCase() {
    QVERIFY2(QGuiApplication::platformName() == u"wayland"_s,
             "needs a Wayland compositor: run it through tests/on_wayland.sh");
}

void TestWayland::init() {
    form = std::make_unique<TForm1>();
    showCentred(*form);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TestWayland::cleanup() {
    form.reset();
}

void TestWayland::showsTheTitlePageAtItsSize() {
    const qreal scale = qEnvironmentVariable("WAYLAND_TEST_SCALE").toDouble();
    QVERIFY(scale > 0);
    QCOMPARE(form->size(), QSize(992, 669));
    QCOMPARE(form->windowHandle()->devicePixelRatio(), scale);
    QCOMPARE(form->size() * form->windowHandle()->devicePixelRatio(), QSize(992, 669) * scale);
    QVERIFY(form->findChild<QWidget*>(u"P1"_s)->isVisible());
    QVERIFY(!form->findChild<QWidget*>(u"P2"_s)->isVisible());
    QVERIFY(!form->findChild<QWidget*>(u"P3"_s)->isVisible());
    QVERIFY(roundTrip());
}

void TestWayland::staysAsItWasWhenEnlarged_data() {
    QTest::addColumn<Qt::WindowState>("enlarged");
    QTest::newRow("maximised") << Qt::WindowMaximized;
    QTest::newRow("full screen") << Qt::WindowFullScreen;
}

// Asked through the platform, as the title bar's maximise button asks.
void TestWayland::staysAsItWasWhenEnlarged() {
    QFETCH(Qt::WindowState, enlarged);
    QWindow* window = form->windowHandle();
    QVERIFY(enlarge(*window, enlarged));
    QVERIFY(roundTrip());
    QCOMPARE(window->windowStates(), Qt::WindowNoState);
    QTRY_COMPARE(form->maximumSize(), QSize(992, 669));
    QCOMPARE(form->minimumSize(), QSize(992, 669));
    QCOMPARE(form->size(), QSize(992, 669));
    QTest::mouseClick(form->findChild<QPushButton*>(u"Button2"_s), Qt::LeftButton);
    QVERIFY(form->findChild<QWidget*>(u"P3"_s)->isVisible());
    QVERIFY(roundTrip());
}

void TestWayland::theCalculatorOpensAndStaysAsItWas() {
    const QByteArray path = qgetenv("PATH");
    const auto restorePath = qScopeGuard([&path] { qputenv("PATH", path); });
    qputenv("PATH", ""); // no calculator program: the program's own answers
    QTest::mouseClick(form->findChild<QPushButton*>(u"Button3"_s), Qt::LeftButton);
    auto* calculator = form->findChild<CalculatorWindow*>();
    QVERIFY(calculator);
    QVERIFY(QTest::qWaitForWindowExposed(calculator));
    const QSize size = calculator->size();
    QVERIFY(enlarge(*calculator->windowHandle(), Qt::WindowMaximized));
    QVERIFY(roundTrip());
    QTRY_COMPARE(calculator->maximumSize(), size);
    QCOMPARE(calculator->size(), size);
}

// Where the compositor offers to draw the title bar, Qt draws none, and sway draws its own.
void TestWayland::theCompositorDrawsTheTitleBarWhereItOffersTo() {
    if (qEnvironmentVariableIsEmpty("SWAYSOCK"))
        QSKIP("only sway says what it draws around a window");
    QCOMPARE(form->windowHandle()->frameMargins(), QMargins());
    QJsonObject node;
    QTRY_COMPARE((node = swayNode(form->windowTitle())).value(u"border"_s).toString(), u"normal"_s);
    QVERIFY(node.value(u"deco_rect"_s).toObject().value(u"height"_s).toInt() > 0);
    const QJsonObject client = node.value(u"window_rect"_s).toObject();
    QCOMPARE(QSize(client.value(u"width"_s).toInt(), client.value(u"height"_s).toInt()),
             QSize(992, 669));
}

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
