/*
 * Holds the lab window's scene, pixel by pixel, against the pictures it is composed of, and the
 * controls lying over it against their expected places. A test that needs the window builds its
 * own LabWindow, brings it to a state with switch and knob, then reads either the scene surface or
 * a grab of GroupBox3, the frame that also shows the knob and the needle. Frame coordinates are
 * scene coordinates plus (8, 16), the place of Img_osn. Logical positions serve directly as pixel
 * positions, so the numbers hold at a device pixel ratio of 1.
 */
#include "lab_window.h"
#include "scene/blend.h"

#include <QGroupBox>

namespace {

const QColor Silver(192, 192, 192);
const QPoint LampAt(496, 42);
// Relative to LampAt this is (42, 29), the offset at which blendedGlowMatchesTheLampsOwnDiode
// finds the same diode inside the lamp's picture. The two points must move together.
const QPoint GlowAt(538, 71);

// The pixels of `part` drawn at `at` on the scene, over the rows given.
bool sceneShows(const QImage& scene, const QImage& part, QPoint at, int firstRow, int lastRow) {
    // Rows count from the top of `part`, both ends included, while columns run over its full
    // width. The comparison takes in alpha, so it suits opaque pictures. Callers leave out the
    // rows where wires overlap the picture.
    for (int y = firstRow; y <= lastRow; ++y)
        for (int x = 0; x < part.width(); ++x)
            if (scene.pixel(at + QPoint(x, y)) != part.pixel(x, y))
                return false;
    return true;
}

QString describe(QPoint p) {
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

// Blends a colour byte towards black, with 255 as full black: at amount 53 a byte of 200 becomes
// 200 * 202 / 255 = 158.4, so 158. Amount 0 leaves the byte as it is, and 0 stays 0 at any amount.
int darkened(int byte, int amount) {
    return qRound(byte * (255.0 - amount) / 255.0);
}

} // namespace

class TestScene : public QObject {
    Q_OBJECT
private slots:
    void frameAndControls();
    void circuitState_data();
    void circuitState();
    void openingAgainBringsBackTheStartUpScene();
    void neverAMagentaPixel();
    void whiteShowsThroughTransparentParts();
    void wiresAreSilverAlongTheirPaths();
    void blendedGlowMatchesTheLampsOwnDiode();
    void ammeterScaleMeetsTheNeedle();
    void knobShoeRidesTheWinding_data();
    void knobShoeRidesTheWinding();
};

void TestScene::frameAndControls() {
    LabWindow lab;
    QCOMPARE(lab.child("GroupBox3")->geometry(), QRect(8, 8, 657, 490));
    QCOMPARE(lab.child("GroupBox3")->parentWidget(), lab.child("P3"));
    QCOMPARE(lab.child("Img_osn")->geometry(), QRect(8, 16, 641, 473));
    QCOMPARE(lab.scene().size(), QSize(641, 473));
    QCOMPARE(lab.knob()->geometry(), QRect(362, 377, 28, 46));
    QCOMPARE(lab.child("Img_vkl")->geometry(), QRect(56, 208, 65, 60));
    QCOMPARE(lab.child("Img_str")->geometry(), QRect(252, 82, 10, 42));
    QCOMPARE(lab.knob()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(lab.child("Img_vkl")->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(lab.child("Img_str")->cursor().shape(), Qt::ArrowCursor);

    // Nothing of the switch's hit area is drawn: the frame shows the scene's switch there.
    const QImage frame = lab.child("GroupBox3")->grab().toImage();
    // Both points are in frame coordinates: the switch picture stands at (30, 180) in the scene,
    // hence (38, 196) here, and the probe falls on its pixel (48, 42). The grab includes child
    // widgets, so anything the hit area painted would show up.
    const QPoint insideHitArea(86, 238);
    const QPoint switchInFrame(38, 196);
    QCOMPARE(frame.pixel(insideHitArea), lab.pictures.Img_vk0.pixel(insideHitArea - switchInFrame));
}

void TestScene::circuitState_data() {
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("L");
    QTest::addColumn<int>("needleLeft");
    QTest::addColumn<int>("amount");
    QTest::newRow("start-up") << false << 362 << 252 << 100;
    // With the switch open the knob's place must not matter: needle and amount are those of the
    // start-up row.
    QTest::newRow("open at 520") << false << 520 << 252 << 100;
    QTest::newRow("closed at 520") << true << 520 << 452 << 0;
    QTest::newRow("closed at 362") << true << 362 << 330 << 53;
    QTest::newRow("closed at 320") << true << 320 << 318 << 67;
    QTest::newRow("closed at 460") << true << 460 << 376 << 20;
}

void TestScene::circuitState() {
    QFETCH(bool, closed);
    QFETCH(int, L);
    QFETCH(int, needleLeft);
    QFETCH(int, amount);
    LabWindow lab;
    if (closed)
        lab.clickSwitch();
    if (L != 362)
        lab.dragKnobTo(L);
    QCOMPARE(lab.knobLeft(), L);

    const QImage scene = lab.scene();
    const QImage& switchPicture = closed ? lab.pictures.Img_vk1 : lab.pictures.Img_vk0;
    // Rows 10 to 90 are scene rows 190 to 270, clear of the wire ends at 184 and 277.
    QVERIFY(sceneShows(scene, switchPicture, {30, 180}, 10, 90)); // the wires end above and below

    // The patch hides the diode's halo while the switch is open; the lit lamp shows it closed.
    const QPoint halo(34, 22);
    // The probe lands on scene pixel (530, 64), left of and above the glow's corner at (538, 71),
    // so the blended glow cannot affect it.
    QCOMPARE(scene.pixel(LampAt + halo),
             closed ? lab.pictures.Img_lamp.pixel(halo) : lab.pictures.Img_lp.pixel(2, 2));

    const QImage& body = lab.pictures.Img_l;
    const QColor magenta(255, 0, 255);
    for (int y = 0; y < body.height(); ++y) {
        for (int x = 0; x < body.width(); ++x) {
            const QColor lit = body.pixelColor(x, y);
            if (lit == magenta)
                continue;
            // The expected colour comes from the source picture and not from an earlier scene, so
            // a glow darkened twice over by repeated repaints would fail here.
            const QColor expected(darkened(lit.red(), amount), darkened(lit.green(), amount),
                                  darkened(lit.blue(), amount));
            QCOMPARE(scene.pixelColor(GlowAt + QPoint(x, y)), expected);
        }
    }

    // The needle's point stands on the scale position of the current, 2 pixels per mA.
    QCOMPARE(lab.needleLeft(), needleLeft);
    const QImage frame = lab.child("GroupBox3")->grab().toImage();
    const QPoint point(needleLeft + 4, 82);
    QVERIFY(qGray(frame.pixel(point)) < 60);
    // Taking off the scene's left in the frame (8), the ammeter's left in the scene (224) and the
    // zero tick's column in its picture (24) leaves the distance from zero. Closed at 362: 330 + 4
    // - 256 = 78 pixels, so 39 mA.
    QCOMPARE(point.x() - 8 - 224 - 24, 2 * lab.circuit().CurrentMA);
}

void TestScene::openingAgainBringsBackTheStartUpScene() {
    LabWindow lab;
    const QImage startUp = lab.scene();
    lab.clickSwitch();
    // Without this check the comparison after the second click would also pass if the clicks did
    // nothing.
    QVERIFY(lab.scene() != startUp);
    QCOMPARE(lab.needleLeft(), 330);
    lab.clickSwitch();
    QCOMPARE(lab.scene(), startUp);
    QCOMPARE(lab.needleLeft(), 252);

    lab.form.paint_st(); // the same inputs give the same surface
    QCOMPARE(lab.scene(), startUp);
}

void TestScene::neverAMagentaPixel() {
    LabWindow lab;
    for (bool closed : {false, true}) {
        if (closed)
            lab.clickSwitch();
        lab.pressKnob();
        // Steps of 15 from 320 would end at 515 and miss the right end. The one short step, from
        // 455 to 460, brings the later ones onto 475, 490, 505 and 520.
        for (int left = 320; left <= 520; left += left == 455 ? 5 : 15) {
            lab.moveKnobPointerTo(left + 10);
            const QImage scene = lab.scene();
            for (int y = 0; y < scene.height(); ++y)
                for (int x = 0; x < scene.width(); ++x)
                    if (scene.pixel(x, y) == qRgb(255, 0, 255))
                        QFAIL(qPrintable(QStringLiteral("magenta at (%1, %2), L %3, switch %4")
                                             .arg(x)
                                             .arg(y)
                                             .arg(left)
                                             .arg(closed)));
        }
        lab.releaseKnob();
    }
}

void TestScene::whiteShowsThroughTransparentParts() {
    LabWindow lab;
    const QImage scene = lab.scene();
    const QRgb white = qRgb(255, 255, 255);
    QCOMPARE(scene.pixel(LampAt + QPoint(1, 1)), white);    // outside the lamp's round window
    QCOMPARE(scene.pixel(LampAt + QPoint(60, 130)), white); // between the lamp's leads
    QCOMPARE(scene.pixel(QPoint(260, 370) + QPoint(150, 18)), white); // between rod and tube
    QCOMPARE(scene.pixel(QPoint(220, 190) + QPoint(80, 60)), white);  // inside the diagram
    QCOMPARE(scene.pixel(QPoint(22, 312) + QPoint(2, 2)), white);     // around the battery
    QCOMPARE(scene.pixel(QPoint(30, 180)), lab.pictures.Img_vk0.pixel(0, 0)); // opaque corner
    QVERIFY(sceneShows(scene, lab.pictures.Img_amp, {224, 10}, 0, 130));
}

void TestScene::wiresAreSilverAlongTheirPaths() {
    const QList<QPolygon> wires = {
        QPolygon({{35, 355}, {10, 355}, {10, 295}, {80, 295}, {80, 277}}),
        QPolygon({{80, 184}, {80, 175}, {291, 175}, {291, 149}}),
        QPolygon({{175, 355}, {220, 355}, {220, 382}, {262, 382}}),
        QPolygon({{589, 414}, {620, 414}, {620, 179}, {565, 179}}),
        QPolygon({{548, 179}, {407, 179}, {407, 149}}),
    };
    LabWindow lab;
    lab.clickSwitch();
    const QImage scene = lab.scene();
    for (const QPolygon& wire : wires) {
        for (qsizetype i = 1; i < wire.size(); ++i) {
            const QPoint from = wire[i - 1];
            const QPoint to = wire[i];
            // Each component is the sign of the difference, so a run from (35, 355) to (10, 355)
            // steps by (-1, 0) and visits 26 pixels, both ends included. Runs must be level or
            // upright: on a slanted one the walk could miss `to` and never end.
            const QPoint step((to.x() > from.x()) - (to.x() < from.x()),
                              (to.y() > from.y()) - (to.y() < from.y()));
            // Swapping the components turns the step by a right angle, which gives the neighbour
            // on each side of the centre line.
            const QPoint across(step.y(), step.x()); // the wire is 3 pixels wide
            for (QPoint p = from; p != to + step; p += step) {
                QVERIFY2(scene.pixelColor(p) == Silver, qPrintable(describe(p)));
                if (p == from || p == to)
                    continue; // the round ends' exact pixels are the rasterizer's
                QVERIFY2(scene.pixelColor(p - across) == Silver, qPrintable(describe(p - across)));
                QVERIFY2(scene.pixelColor(p + across) == Silver, qPrintable(describe(p + across)));
            }
        }
    }
}

void TestScene::blendedGlowMatchesTheLampsOwnDiode() {
    const ScenePictures pictures = loadScenePictures();
    const QImage& body = pictures.Img_l;
    QCOMPARE(body.size(), QSize(39, 56));
    QCOMPARE(body.depth(), 24);
    for (int x = 0; x < body.width(); ++x)
        QCOMPARE(body.pixelColor(x, 55), QColor(255, 0, 255));
    for (int y = 0; y < body.height(); ++y)
        for (int x = 0; x < body.width(); ++x)
            if (body.pixelColor(x, y) != QColor(255, 0, 255)) {
                // The key colour has no green, so a body pixel needs some to stay distinct from it
                // when darkened. Even a green of 1 survives the largest amount used here, 100: 155
                // / 255 = 0.6 rounds to 1.
                QVERIFY(qGreen(body.pixel(x, y)) > 0);
                QCOMPARE(pictures.Img_lamp.pixel(QPoint(42, 29) + QPoint(x, y)), body.pixel(x, y));
            }
}

void TestScene::ammeterScaleMeetsTheNeedle() {
    const ScenePictures pictures = loadScenePictures();
    const QImage& ammeter = pictures.Img_amp;
    for (int x = 24; x <= 224; x += 5) {
        // Ticks start at row 45 and stand 5 pixels apart, with a long one every 50 and a middle
        // one every 10. At x = 34 the length is 7: row 51 must be dark and row 53 white, while row
        // 52 between them is left unchecked.
        const int length = (x - 24) % 50 == 0 ? 10 : (x - 24) % 10 == 0 ? 7 : 5;
        QVERIFY2(qGray(ammeter.pixel(x, 45 + length - 1)) < 128, qPrintable(QString::number(x)));
        QCOMPARE(qGray(ammeter.pixel(x, 45 + length + 1)), 255);
        if (x < 224)
            QCOMPARE(qGray(ammeter.pixel(x + 2, 47)), 255); // white between the ticks
    }
    const QImage& needle = pictures.Img_str;
    QCOMPARE(needle.size(), QSize(10, 42));
    QCOMPARE(qAlpha(needle.pixel(3, 0)), 0);
    // The point begins at column 4 of the top row, which is the 4 that circuitState adds to the
    // needle's left edge.
    QCOMPARE(qAlpha(needle.pixel(4, 0)), 255);
    QCOMPARE(qAlpha(needle.pixel(6, 0)), 0);
    for (int x = 0; x < 10; ++x)
        QCOMPARE(qAlpha(needle.pixel(x, 41)), 255);
}

void TestScene::knobShoeRidesTheWinding_data() {
    QTest::addColumn<int>("L");
    QTest::newRow("left end") << 320;
    QTest::newRow("right end") << 520;
}

void TestScene::knobShoeRidesTheWinding() {
    QFETCH(int, L);
    LabWindow lab;
    lab.dragKnobTo(L);
    const QImage frame = lab.child("GroupBox3")->grab().toImage();
    const QImage& knob = lab.pictures.Img_linej;
    const QImage& rheostat = lab.pictures.Img_reo;
    const QPoint rheostatInFrame(268, 386);

    // The shoe's middle, column 17, rests on the winding.
    const QPoint shoe(L + 17, 377 + 44);
    // The shoe falls on rheostat column L + 17 - 268, so 69 at the left end and 269 at the right,
    // the last column allowed. Its row is 421 - 386 = 35.
    const QPoint underShoe = shoe - rheostatInFrame;
    QVERIFY2(underShoe.x() >= 67 && underShoe.x() <= 269,
             qPrintable(QString::number(underShoe.x())));
    QCOMPARE(qAlpha(rheostat.pixel(underShoe)), 255);
    QCOMPARE(qAlpha(knob.pixel(17, 44)), 255);
    QCOMPARE(frame.pixel(shoe), knob.pixel(17, 44));

    // The cross-piece's row 20 lies on the rod, which goes on at both sides of the knob.
    const int rodRow = 377 + 20 - rheostatInFrame.y();
    QVERIFY(rodRow >= 10 && rodRow <= 12);
    // The knob is 28 pixels wide and covers L to L + 27, so these columns are the third pixel
    // beyond it on either side.
    for (const int x : {L - 3, L + 30}) {
        const QPoint rod = QPoint(x, 377 + 20) - rheostatInFrame;
        QCOMPARE(qAlpha(rheostat.pixel(rod)), 255);
        QCOMPARE(frame.pixel(x, 377 + 20), rheostat.pixel(rod));
    }
}

// The test class is declared in this source file, so moc's output has to be included after it for
// its slots to be found.
QTEST_MAIN(TestScene)
#include "tst_scene.moc"
