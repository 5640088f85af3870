/*
 * Drives the lab window with mouse and keyboard and reads the plot's pixels back to see where the
 * red line went. Three things decide a plot: the check box, the switch and the pen's place, which
 * a mouse release on the ticked box moves to the knob's point. Knob moves draw only while the box
 * is ticked and the switch closed. Each slot builds its own window, so the knob starts at 362, the
 * box unticked and the plot empty.
 */
#include "circuit/derivations.h"
#include "lab_window.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>

namespace {

// True when a red pixel of the plot lies within one pixel of `p`.
bool redNear(const QImage& graph, QPoint p) {
    // Only pure red counts. The one-pixel margin absorbs the rounding of midpoints and of the
    // drawn line; `p` must lie at least one pixel inside the image.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (graph.pixel(p + QPoint(dx, dy)) == qRgb(255, 0, 0))
                return true;
    return false;
}

// Red here shows that a straight segment joins the two points, which red at its ends alone would
// not. QPoint's division rounds to whole pixels: (60, 250) and (103, 36) give (82, 143).
QPoint midpoint(QPoint a, QPoint b) {
    return (a + b) / 2;
}

// The graph as the pupil uses it: the check box by mouse or keyboard, the knob and the switch.
class GraphLab : public LabWindow {
public:
    QCheckBox* box() const { return child<QCheckBox>("CBox1"); }
    // Other buttons do not toggle the box, but their release still reaches it and acts on the
    // plot.
    void clickBox(Qt::MouseButton button = Qt::LeftButton) const {
        QTest::mouseClick(box(), button, {}, {7, 8});
    }
    // A key press brings no mouse release, so it toggles the box without setting a start point or
    // wiping the plot.
    void toggleBoxByKeyboard() const { QTest::keyClick(box(), Qt::Key_Space); }
};

} // namespace

class TestGraph : public QObject {
    Q_OBJECT
private slots:
    void layoutAndBackground();
    void mouseTickStartsAtTheKnob_data();
    void mouseTickStartsAtTheKnob();
    void aLeftClickAnywhereOnTheBoxToggles_data();
    void aLeftClickAnywhereOnTheBoxToggles();
    void segmentsEndAtEveryVisitedPoint();
    void nothingIsDrawn_data();
    void nothingIsDrawn();
    void keyboardTickSetsNoStartPoint();
    void keyboardUntickNeitherWipesNorResets();
    void releaseThatLeavesATickedBoxSetsTheStart_data();
    void releaseThatLeavesATickedBoxSetsTheStart();
    void releaseOnAnUntickedBoxWipes_data();
    void releaseOnAnUntickedBoxWipes();
    void plotSurvivesSwitchingAndPageChanges();
};

void TestGraph::layoutAndBackground() {
    GraphLab lab;
    auto* label = lab.child<QLabel>("Label8");
    QCOMPARE(label->geometry(), QRect(669, 12, 300, 61));
    QCOMPARE(label->text(), QStringLiteral("Зависимость силы тока от сопротивления:"));
    QVERIFY(label->wordWrap());
    QCOMPARE(lab.child("Img_osn_graf")->geometry(), QRect(670, 56, 309, 260));
    QCOMPARE(lab.box()->geometry(), QRect(672, 328, 241, 17));
    QCOMPARE(lab.box()->text(), QStringLiteral("Отображать график"));
    QVERIFY(!lab.box()->isChecked());
    for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(lab.box())}) {
        // QFontInfo tells the font really used, which may be a substitute for the one asked for.
        const QFontInfo font(widget->font());
        QCOMPARE(font.pixelSize(), 16);
        QVERIFY(font.bold() && font.italic());
        QVERIFY(font.family() == "Arial" || font.family() == "Liberation Sans");
    }

    const QImage graph = lab.graph();
    QCOMPARE(graph.size(), QSize(309, 260));
    QCOMPARE(graph.pixel(23, 100), qRgb(2, 2, 2));       // vertical axis
    // Row 236 is also where GraphPoint puts a current of zero.
    QCOMPARE(graph.pixel(200, 236), qRgb(2, 2, 2));      // horizontal axis
    QCOMPARE(graph.pixel(63, 100), qRgb(194, 194, 194)); // grid
    QCOMPARE(graph.pixel(100, 100), qRgb(255, 255, 255));
    QCOMPARE(graph.pixel(290, 20), qRgb(255, 255, 255));
}

void TestGraph::mouseTickStartsAtTheKnob_data() {
    QTest::addColumn<bool>("closedAtTick");
    QTest::newRow("switch open") << false;
    QTest::newRow("switch closed") << true;
}

// The start must be the same in both rows: the point for knob position 362, not one for the zero
// current of an open switch.
void TestGraph::mouseTickStartsAtTheKnob() {
    QFETCH(bool, closedAtTick);
    GraphLab lab;
    if (closedAtTick)
        lab.clickSwitch();
    lab.clickBox();
    QVERIFY(lab.box()->isChecked());
    if (!closedAtTick)
        lab.clickSwitch();
    lab.dragKnobTo(520);

    const QImage graph = lab.graph();
    QVERIFY(redNear(graph, GraphPoint(362)));
    // The midpoint is (166, 97), while the curve itself passes x 166 at y 124, for L = 441. The
    // check therefore needs the drag to arrive in one move, drawing one straight segment.
    QVERIFY(redNear(graph, midpoint(GraphPoint(362), GraphPoint(520))));
    QVERIFY(redNear(graph, {103, 36}));
    QVERIFY(!redNear(graph, {60, 250}));
}

void TestGraph::aLeftClickAnywhereOnTheBoxToggles_data() {
    QTest::addColumn<int>("x");
    // The box is 241 wide and 17 high, so 239 here and the 15 of the second click lie just inside
    // its edges.
    for (const int x : {2, 100, 220, 239})
        QTest::addRow("x %d", x) << x;
}

void TestGraph::aLeftClickAnywhereOnTheBoxToggles() {
    QFETCH(int, x);
    GraphLab lab;
    const QImage background = lab.graph();
    QTest::mouseClick(lab.box(), Qt::LeftButton, {}, {x, 8});
    QVERIFY(lab.box()->isChecked());
    lab.clickSwitch();
    lab.dragKnobTo(520); // the tick's release set the start point at the knob
    QVERIFY(redNear(lab.graph(), midpoint(GraphPoint(362), GraphPoint(520))));
    QVERIFY(!redNear(lab.graph(), {60, 250}));

    QTest::mouseClick(lab.box(), Qt::LeftButton, {}, {x, 15});
    QVERIFY(!lab.box()->isChecked());
    QCOMPARE(lab.graph(), background);
}

void TestGraph::segmentsEndAtEveryVisitedPoint() {
    GraphLab lab;
    lab.clickSwitch();
    lab.clickBox();
    const QList<int> visited = {400, 460, 500, 340, 320};
    // The knob is held 10 pixels from its left edge, hence the 10 added to every pointer position
    // below. It is not released between moves, so each move has to draw its own segment.
    lab.pressKnob(10);
    for (const int left : visited)
        lab.moveKnobPointerTo(left + 10);
    lab.releaseKnob();

    const QImage graph = lab.graph();
    QPoint last = GraphPoint(362);
    for (const int left : visited) {
        const QPoint point = GraphPoint(left);
        // Exact, without redNear's margin: a segment must end on the very pixel of the point.
        QCOMPARE(graph.pixel(point), qRgb(255, 0, 0));
        QVERIFY(redNear(graph, midpoint(last, point)));
        last = point;
    }
}

// Each row leaves out one of the two conditions for drawing.
void TestGraph::nothingIsDrawn_data() {
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("switch open, box ticked") << false << true;
    QTest::newRow("switch closed, box unticked") << true << false;
}

void TestGraph::nothingIsDrawn() {
    QFETCH(bool, closed);
    QFETCH(bool, ticked);
    GraphLab lab;
    const QImage background = lab.graph();
    if (ticked)
        lab.clickBox();
    if (closed)
        lab.clickSwitch();
    lab.dragKnobTo(500);
    lab.dragKnobTo(330);
    QCOMPARE(lab.graph(), background);
    // Shows that the knob did move, so the unchanged plot is not owed to a drag that failed.
    QCOMPARE(lab.knobLeft(), 330);
}

void TestGraph::keyboardTickSetsNoStartPoint() {
    GraphLab lab;
    lab.toggleBoxByKeyboard();
    QVERIFY(lab.box()->isChecked());
    lab.clickSwitch();
    lab.dragKnobTo(520);
    const QImage graph = lab.graph();
    QVERIFY(redNear(graph, {60, 250})); // the pen's start-up place
    QVERIFY(redNear(graph, midpoint({60, 250}, {103, 36})));
    QVERIFY(!redNear(graph, GraphPoint(362)));
}

void TestGraph::keyboardUntickNeitherWipesNorResets() {
    GraphLab lab;
    // Starting from 320 keeps the first segment apart from the later one between 520 and 362. At x
    // 166 the first passes about y 89 and the later y 97, so red found there belongs to the later
    // one.
    lab.dragKnobTo(320);
    lab.clickBox();
    lab.clickSwitch();
    lab.dragKnobTo(520);
    const QImage plot = lab.graph();

    lab.toggleBoxByKeyboard();
    QVERIFY(!lab.box()->isChecked());
    QCOMPARE(lab.graph(), plot);
    lab.dragKnobTo(420); // unticked: nothing is drawn, the pen stays at the last point
    QCOMPARE(lab.graph(), plot);

    lab.clickBox(); // the start was never reset, so no new start point is set
    lab.dragKnobTo(362);
    const QImage graph = lab.graph();
    QVERIFY(redNear(graph, midpoint(GraphPoint(520), GraphPoint(362))));
    QVERIFY(!redNear(graph, midpoint(GraphPoint(420), GraphPoint(362))));
}

void TestGraph::releaseThatLeavesATickedBoxSetsTheStart_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestGraph::releaseThatLeavesATickedBoxSetsTheStart() {
    QFETCH(Qt::MouseButton, button);
    GraphLab lab;
    lab.toggleBoxByKeyboard(); // ticked, but no start point yet
    // Moved off the initial 362 so that the start point proves to be the knob's place at the
    // release. With the switch still open this drag draws nothing.
    lab.dragKnobTo(320);
    lab.clickBox(button);
    QVERIFY(lab.box()->isChecked());
    lab.clickSwitch();
    lab.dragKnobTo(520);
    const QImage graph = lab.graph();
    QVERIFY(redNear(graph, midpoint(GraphPoint(320), GraphPoint(520))));
    QVERIFY(!redNear(graph, {60, 250}));
}

void TestGraph::releaseOnAnUntickedBoxWipes_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::newRow("right") << Qt::RightButton << QPoint(7, 8) << QPoint(7, 8);
    QTest::newRow("middle") << Qt::MiddleButton << QPoint(7, 8) << QPoint(7, 8);
    // A left release outside the box does not count as a click, so the box stays unticked, yet the
    // release must still wipe. Row 17 is the first one below the box.
    QTest::newRow("left, released outside") << Qt::LeftButton << QPoint(7, 8) << QPoint(7, 80);
    QTest::newRow("left on the right end, released outside")
        << Qt::LeftButton << QPoint(220, 8) << QPoint(220, 17);
    QTest::newRow("left click") << Qt::LeftButton << QPoint(7, 8) << QPoint(7, 8);
}

void TestGraph::releaseOnAnUntickedBoxWipes() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    GraphLab lab;
    const QImage background = lab.graph();
    lab.clickBox();
    lab.clickSwitch();
    lab.dragKnobTo(500);
    // Makes sure there is a plot to wipe, or the comparison with the background would prove
    // nothing.
    QVERIFY(lab.graph() != background);
    if (button == Qt::LeftButton && release.y() < 17) {
        lab.clickBox(); // a mouse untick
    } else {
        // The keyboard untick leaves the plot standing, so only the mouse release that follows can
        // wipe it.
        lab.toggleBoxByKeyboard();
        QTest::mousePress(lab.box(), button, {}, press);
        QTest::mouseRelease(lab.box(), button, {}, release);
    }
    QVERIFY(!lab.box()->isChecked());
    QCOMPARE(lab.graph(), background);

    lab.clickBox(); // wiped means restarted: the next tick sets a new start at the knob
    lab.dragKnobTo(320);
    QVERIFY(redNear(lab.graph(), midpoint(GraphPoint(500), GraphPoint(320))));
}

void TestGraph::plotSurvivesSwitchingAndPageChanges() {
    GraphLab lab;
    lab.clickBox();
    lab.clickSwitch();
    lab.dragKnobTo(480);
    const QImage plot = lab.graph();
    // Opened and closed again, so the switch ends as it was while the plot was drawn.
    lab.clickSwitch();
    lab.clickSwitch();
    for (const char* page : {"Button4", "Button1", "Button2"})
        QTest::mouseClick(lab.child(page), Qt::LeftButton);
    QCOMPARE(lab.graph(), plot);
    QVERIFY(lab.box()->isChecked());
}

QTEST_MAIN(TestGraph)
#include "tst_graph.moc"
