// The window at the scale of its screen, one scale a run: here set by QT_SCALE_FACTOR (CTest runs
// this at 1, 1.25 and 2), under Wine by Windows' own display setting, at 100, 125, 150 and 200 %,
// with RHEOSTAT_TEST_SCALE naming the scale expected. The surfaces and pictures at the screen's
// own resolution, everything placed as at scale 1.
#include "circuit/derivations.h"
#include "device_view.h"
#include "lab_window.h"
#include "scene/canvas.h"

#include <QBackingStore>
#include <QCheckBox>
#include <QtMath>

#include <algorithm>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

const QRgb Red = qRgb(255, 0, 0);
const QRgb Silver = qRgb(192, 192, 192);

int darkened(int byte, int amount) {
    return qRound(byte * (255.0 - amount) / 255.0);
}

} // namespace

class TestScale : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void clientAreaInDevicePixels();
    void surfacesAtTheScreensResolution();
    void picturesShownPixelForPixel_data();
    void picturesShownPixelForPixel();
    void opaquePicturesStandOnWholeDevicePixels();
    void longTicksAreHardEdged_data();
    void longTicksAreHardEdged();
    void needlePointStandsOnTheMark_data();
    void needlePointStandsOnTheMark();
    void glowIsBlendedAndKeyedAtDeviceResolution_data();
    void glowIsBlendedAndKeyedAtDeviceResolution();
    void wiresCoverTheirLogicalPixels();
    void plotIsRedOnTheBackgroundAtGraphPoints();
    void screenShowsEveryRepaintWhole();
    void sceneRedrawnInPartsIsTheSceneDrawnWhole_data();
    void sceneRedrawnInPartsIsTheSceneDrawnWhole();

private:
    qreal ratio = 1;
};

void TestScale::initTestCase() {
    ratio = qEnvironmentVariable("RHEOSTAT_TEST_SCALE",
                                 qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")))
                .toDouble();
    LabWindow lab;
    QCOMPARE(lab.form.devicePixelRatio(), ratio);
}

// The window's inside as the system reports it: 992 x 669 logical pixels, in device pixels.
void TestScale::clientAreaInDevicePixels() {
    LabWindow lab;
    QVERIFY(QTest::qWaitForWindowExposed(&lab.form));
#ifdef Q_OS_WIN
    RECT client{};
    QVERIFY(GetClientRect(reinterpret_cast<HWND>(lab.form.winId()), &client));
    const QSize area(client.right - client.left, client.bottom - client.top);
#else
    const QPaintDevice* surface = lab.form.backingStore()->paintDevice(); // in device pixels
    const QSize area(surface->width(), surface->height());
#endif
    QCOMPARE(area, QSize(qRound(992 * ratio), qRound(669 * ratio)));
}

void TestScale::surfacesAtTheScreensResolution() {
    LabWindow lab;
    QCOMPARE(lab.form.size(), QSize(992, 669));
    QCOMPARE(lab.child("Img_osn")->geometry(), QRect(8, 16, 641, 473));
    QCOMPARE(lab.child("Img_osn_graf")->geometry(), QRect(670, 56, 309, 260));
    QCOMPARE(lab.scene().size(), QSize(qCeil(641 * ratio), qCeil(473 * ratio)));
    QCOMPARE(lab.graph().size(), QSize(qCeil(309 * ratio), qCeil(260 * ratio)));
    for (PictureBox* picture : lab.form.findChildren<PictureBox*>())
        if (!picture->drawnPicture().isNull())
            QCOMPARE(picture->drawnPicture().devicePixelRatio(), ratio);
    QCOMPARE(lab.child<PictureBox>("Img_str")->drawnPicture().size(),
             QSize(qRound(10 * ratio), qRound(42 * ratio)));
    QCOMPARE(lab.child<PictureBox>("Img_linej")->drawnPicture().size(),
             QSize(qRound(28 * ratio), qRound(46 * ratio)));

    // The knob's travel and drag stay in logical pixels.
    lab.dragKnobTo(600);
    QCOMPARE(lab.knobLeft(), 520);
    lab.dragKnobTo(100);
    QCOMPARE(lab.knobLeft(), 320);
}

void TestScale::picturesShownPixelForPixel_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("the scene") << "Img_osn";
    QTest::newRow("the graph") << "Img_osn_graf";
    QTest::newRow("the photograph") << "Image2";
}

// What the control shows is its picture's own device pixels, neither stretched nor resampled.
void TestScale::picturesShownPixelForPixel() {
    QFETCH(QString, name);
    LabWindow lab;
    auto* control = lab.child<PictureBox>(qPrintable(name));
    const QImage picture = control->drawnPicture().convertToFormat(QImage::Format_RGB32);
    const QImage shown = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(shown.width() >= qFloor(control->width() * ratio));
    for (int y = 0; y < qMin(shown.height(), picture.height()); ++y)
        for (int x = 0; x < qMin(shown.width(), picture.width()); ++x)
            if (shown.pixel(x, y) != picture.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
}

// The switch and the ammeter are drawn whole, pixel for pixel, from the device pixel nearest to
// their place.
void TestScale::opaquePicturesStandOnWholeDevicePixels() {
    LabWindow lab;
    const ScenePictures pictures = loadScenePictures(ratio);
    const QImage scene = lab.scene();
    const QList<std::pair<QPoint, const QImage*>> placed = {{{30, 180}, &pictures.Img_vk0},
                                                            {{224, 10}, &pictures.Img_amp}};
    for (const auto& [at, picture] : placed) {
        const QPoint origin = devicePixel(at, ratio);
        for (int y = qCeil(10 * ratio); y < qFloor(90 * ratio); ++y) // the wires end beyond
            for (int x = 0; x < picture->width(); ++x)
                QCOMPARE(scene.pixel(origin + QPoint(x, y)), picture->pixel(x, y));
    }
}

void TestScale::longTicksAreHardEdged_data() {
    QTest::addColumn<int>("x");
    for (const int x : {24, 74, 124, 174, 224})
        QTest::addRow("tick at %d", x) << x;
}

// A long tick, 1 logical pixel wide, as drawn at the screen's resolution: every device pixel
// wholly inside it has the scale's dark colour, and the device pixels wholly outside beside it
// are white. The pixels of scale 1 stretched would blur both.
void TestScale::longTicksAreHardEdged() {
    QFETCH(int, x);
    LabWindow lab;
    const QImage scene = lab.scene();
    const QPoint ammeter(224, 10);
    const int row = qFloor((ammeter.y() + 50 + 0.5) * ratio);
    const qreal left = qRound(ammeter.x() * ratio) + x * ratio; // the tick's edges, in device
    const qreal right = left + ratio;                           // pixels of the scene
    QVERIFY(qGray(scene.pixel(deviceCentre({ammeter.x() + x, 0}, ratio).x(), row)) < 128);
    for (int inside = qCeil(left); inside + 1 <= right; ++inside)
        QCOMPARE(scene.pixel(inside, row), qRgb(12, 12, 12));
    QCOMPARE(scene.pixel(qFloor(left) - 1, row), qRgb(255, 255, 255));
    QCOMPARE(scene.pixel(qCeil(right), row), qRgb(255, 255, 255));
}

void TestScale::needlePointStandsOnTheMark_data() {
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("L");
    QTest::addColumn<int>("needleLeft");
    QTest::newRow("open, on 0") << false << 362 << 252;
    QTest::newRow("closed at 420, on 50") << true << 420 << 352;
    QTest::newRow("closed at 520, on 100") << true << 520 << 452;
}

void TestScale::needlePointStandsOnTheMark() {
    QFETCH(bool, closed);
    QFETCH(int, L);
    QFETCH(int, needleLeft);
    LabWindow lab;
    if (closed)
        lab.clickSwitch();
    lab.dragKnobTo(L);
    QCOMPARE(lab.needleLeft(), needleLeft);

    // In the frame as shown: the needle's point, column 4 of its top row, and below it the
    // long tick of the mark, in the same column of device pixels.
    const QImage frame = lab.child("GroupBox3")->grab().toImage();
    const QPoint point = deviceCentre({needleLeft + 4, 82}, ratio);
    const QPoint tick = deviceCentre({needleLeft + 4, 16 + 10 + 52}, ratio);
    QCOMPARE(point.x(), tick.x());
    QVERIFY(qGray(frame.pixel(point)) < 64);
    QVERIFY(qGray(frame.pixel(tick)) < 64);
    QVERIFY(qGray(frame.pixel(tick + QPoint(qCeil(3 * ratio), 0))) > 192); // white beside it
}

void TestScale::glowIsBlendedAndKeyedAtDeviceResolution_data() {
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("L");
    QTest::addColumn<int>("amount");
    QTest::newRow("open") << false << 362 << 100;
    QTest::newRow("closed at 320") << true << 320 << 67;
    QTest::newRow("closed at 460") << true << 460 << 20;
    QTest::newRow("closed at 520") << true << 520 << 0;
}

// Every body pixel of the glow source at this resolution shows darkened by the amount, and no
// pixel of the scene has a colour of the keyed background.
void TestScale::glowIsBlendedAndKeyedAtDeviceResolution() {
    QFETCH(bool, closed);
    QFETCH(int, L);
    QFETCH(int, amount);
    LabWindow lab;
    if (closed)
        lab.clickSwitch();
    lab.dragKnobTo(L);
    const QImage scene = lab.scene();

    const QImage body = loadScenePictures(ratio).Img_l;
    const QColor magenta(255, 0, 255);
    QCOMPARE(body.pixelColor(0, body.height() - 1), magenta);
    const QPoint glow = devicePixel({538, 71}, ratio);
    int bodyPixels = 0;
    for (int y = 0; y < body.height(); ++y) {
        for (int x = 0; x < body.width(); ++x) {
            const QColor lit = body.pixelColor(x, y);
            if (lit == magenta)
                continue;
            ++bodyPixels;
            QVERIFY(lit.green() > 0);
            const QColor expected(darkened(lit.red(), amount), darkened(lit.green(), amount),
                                  darkened(lit.blue(), amount));
            QCOMPARE(scene.pixelColor(glow + QPoint(x, y)), expected);
        }
    }
    QVERIFY(bodyPixels > 1000 * ratio * ratio);

    for (int y = 0; y < scene.height(); ++y)
        for (int x = 0; x < scene.width(); ++x) {
            const QRgb pixel = scene.pixel(x, y);
            if (qGreen(pixel) == 0 && qRed(pixel) == qBlue(pixel) && qRed(pixel) >= 155)
                QFAIL(qPrintable(QStringLiteral("a keyed colour at (%1, %2)").arg(x).arg(y)));
        }
}

// At a whole scale the wire covers exactly the device pixels whose middles lie in its logical
// pixels, 3 wide; between device pixels its edges may stray by one device pixel.
void TestScale::wiresCoverTheirLogicalPixels() {
    const QList<std::pair<QPoint, QPoint>> runs = {
        {{12, 295}, {78, 295}},   // wire 1, across
        {{10, 297}, {10, 353}},   // wire 1, down
        {{82, 175}, {289, 175}},  // wire 2, across
        {{620, 181}, {620, 412}}, // wire 4, down
        {{409, 179}, {546, 179}}, // wire 5, across
    };
    const int slack = ratio == qRound(ratio) ? 0 : 1;
    LabWindow lab;
    const QImage scene = lab.scene();
    for (const auto& [from, to] : runs) {
        const QRect wire = QRect(from, to).adjusted(-1, -1, 1, 1);
        const QRect pixels = deviceRect(wire, ratio).adjusted(slack, slack, -slack, -slack);
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                QVERIFY2(scene.pixel(x, y) == Silver,
                         qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        const int beyond = 1 + 2 * slack;
        const QPoint middle = pixels.center();
        const QList<QPoint> beside = from.y() == to.y()
                                         ? QList<QPoint>{{middle.x(), pixels.top() - beyond},
                                                         {middle.x(), pixels.bottom() + beyond}}
                                         : QList<QPoint>{{pixels.left() - beyond, middle.y()},
                                                         {pixels.right() + beyond, middle.y()}};
        for (const QPoint p : beside)
            QVERIFY(scene.pixel(p) != Silver);
    }
}

// The plot is hard-edged: its pixels are red or the background's own, and each visited point
// is red in the middle of the logical pixel that GraphPoint names.
void TestScale::plotIsRedOnTheBackgroundAtGraphPoints() {
    LabWindow lab;
    const QImage background = lab.graph();
    lab.clickSwitch();
    QTest::mouseClick(lab.child<QCheckBox>("CBox1"), Qt::LeftButton, {}, {7, 8});
    const QList<int> visited = {400, 460, 520, 340, 320};
    lab.pressKnob();
    for (const int left : visited)
        lab.moveKnobPointerTo(left + 10);
    lab.releaseKnob();

    const QImage graph = lab.graph();
    for (const int left : visited)
        QCOMPARE(graph.pixel(deviceCentre(GraphPoint(left), ratio)), Red);
    int red = 0;
    for (int y = 0; y < graph.height(); ++y)
        for (int x = 0; x < graph.width(); ++x) {
            const QRgb pixel = graph.pixel(x, y);
            if (pixel == Red)
                ++red;
            else
                QCOMPARE(pixel, background.pixel(x, y));
        }
    QVERIFY(red > 2 * 300 * ratio); // lines 2 pixels wide, some 300 pixels long in all
}

// What reaches the screen after the pupil's moves is the whole latest scene and plot, as a
// fresh painting of the window shows them.
void TestScale::screenShowsEveryRepaintWhole() {
    LabWindow lab;
    QVERIFY(QTest::qWaitForWindowExposed(&lab.form));
    // the window's own pixels as they went to the screen
    const auto shown = [&lab] {
        QCoreApplication::processEvents();
        QPaintDevice* device = lab.form.backingStore()->paintDevice();
        return device->devType() == QInternal::Image
                   ? static_cast<QImage*>(device)->convertToFormat(QImage::Format_RGB32)
                   : QImage();
    };
    const auto painted = [&lab] {
        return lab.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    lab.clickSwitch();
    QTest::mouseClick(lab.child<QCheckBox>("CBox1"), Qt::LeftButton, {}, {7, 8});
    lab.pressKnob();
    for (const int left : {370, 371, 372, 380, 430, 520, 519, 320}) {
        lab.moveKnobPointerTo(left + 10);
        QCOMPARE(shown(), painted());
    }
    lab.releaseKnob();
    lab.clickSwitch();
    QCOMPARE(shown(), painted());
    lab.dragKnobTo(400);
    QCOMPARE(shown(), painted());
}

void TestScale::sceneRedrawnInPartsIsTheSceneDrawnWhole_data() {
    QTest::addColumn<bool>("switchClosed");
    QTest::newRow("switch open") << false;
    QTest::newRow("switch closed") << true;
}

// Knob steps of many lengths, to each end of the travel, then pixel by pixel, and the switch: at
// every third move the scene as the window redrew it is compared with the same scene drawn whole
// on a blank surface, which the next moves redraw in parts again.
void TestScale::sceneRedrawnInPartsIsTheSceneDrawnWhole() {
    QFETCH(bool, switchClosed);
    LabWindow lab;
    auto* scene = lab.child<PictureBox>("Img_osn");
    const auto drawnWhole = [&] {
        scene->canvas().setBitmap(blankSurface(scene->size(), ratio));
        lab.form.paint_st();
        return lab.scene();
    };
    QList<int> lefts;
    int left = lab.knobLeft();
    for (int step = 1; left < SliderMax; ++step)
        lefts << (left = std::min(left + step, SliderMax));
    for (int step = 1; left > SliderMin; ++step)
        lefts << (left = std::max(left - step, SliderMin));
    for (int i = 0; i < 30; ++i)
        lefts << ++left;

    if (switchClosed)
        lab.clickSwitch();
    lab.pressKnob();
    for (qsizetype i = 0; i < lefts.size(); ++i) {
        lab.moveKnobPointerTo(lefts[i] + 10);
        QCOMPARE(lab.knobLeft(), lefts[i]);
        if (i % 3 == 2) {
            const QImage redrawn = lab.scene();
            QCOMPARE(redrawn, drawnWhole());
        }
    }
    lab.releaseKnob();
    lab.clickSwitch();
    const QImage redrawn = lab.scene();
    QCOMPARE(redrawn, drawnWhole());
}

QTEST_MAIN(TestScale)
#include "tst_scale.moc"
