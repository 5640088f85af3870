// The window moved between two screens, of scale 1 and of scale 2 (tests/two_screens.json).
#include "app/lab_application.h"
#include "circuit/derivations.h"
#include "device_view.h"
#include "lab_window.h"
#include "message_box_reader.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

namespace {

// The picture at scale 2 brought back to scale 1, each pixel the mean of its 2 x 2 block.
QImage halved(const QImage& image) {
    QImage half(image.width() / 2, image.height() / 2, QImage::Format_RGB32);
    for (int y = 0; y < half.height(); ++y)
        for (int x = 0; x < half.width(); ++x) {
            int sum[3] = {};
            for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                const QRgb pixel = image.pixel(2 * x + d.x(), 2 * y + d.y());
                sum[0] += qRed(pixel);
                sum[1] += qGreen(pixel);
                sum[2] += qBlue(pixel);
            }
            half.setPixel(x, y, qRgb((sum[0] + 2) / 4, (sum[1] + 2) / 4, (sum[2] + 2) / 4));
        }
    return half;
}

// How far two pictures of one size lie apart: the mean difference of their colour channels,
// and the number of pixels with a channel more than 32 apart.
struct Difference {
    double mean = 0;
    int farPixels = 0;
};

Difference difference(const QImage& a, const QImage& b) {
    Difference difference;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int channels[] = {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))};
            difference.mean += channels[0] + channels[1] + channels[2];
            difference.farPixels += *std::max_element(channels, channels + 3) > 32;
        }
    difference.mean /= 3.0 * a.width() * a.height();
    return difference;
}

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

class MovingLab : public LabWindow {
public:
    void moveToScreen(const QString& name) {
        moveOnlyToScreen(name);
        waitForSharpPictures();
    }
    void moveOnlyToScreen(const QString& name) {
        QScreen* screen = screenNamed(name);
        form.move(screen->geometry().topLeft() + QPoint(20, 20));
        QTRY_COMPARE(form.screen(), screen);
    }
    void type(const char* field, const QString& text) const {
        QTest::keyClicks(child(field), text);
    }
};

} // namespace

class TestScreenChange : public QObject {
    Q_OBJECT
private slots:
    void twoScreens();
    void redrawnAtTheNewScaleKeepingEverything();
    void anErrorDrawingThePicturesIsShownAndTheNextMoveTriesAgain();
};

void TestScreenChange::twoScreens() {
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QVERIFY(screenNamed("standard") && screenNamed("double"));
    QCOMPARE(screenNamed("standard")->devicePixelRatio(), 1.0);
    QCOMPARE(screenNamed("double")->devicePixelRatio(), 2.0);
}

void TestScreenChange::redrawnAtTheNewScaleKeepingEverything() {
    MovingLab lab;
    lab.moveToScreen("standard");
    QCOMPARE(lab.form.devicePixelRatio(), 1.0);
    lab.clickSwitch();
    QTest::mouseClick(lab.child<QCheckBox>("CBox1"), Qt::LeftButton, {}, {7, 8});
    const QList<int> visited = {400, 460, 520, 340, 400};
    lab.pressKnob();
    for (const int left : visited)
        lab.moveKnobPointerTo(left + 10);
    lab.releaseKnob();
    lab.type("Ed_pok", QStringLiteral("45"));
    const QImage scene = lab.scene();
    const QImage graph = lab.graph();

    lab.moveToScreen("double");
    QCOMPARE(lab.form.devicePixelRatio(), 2.0);
    QCOMPARE(lab.scene().size(), QSize(1282, 946));
    QCOMPARE(lab.graph().size(), QSize(618, 520));
    QCOMPARE(lab.child<PictureBox>("Img_str")->drawnPicture().size(), QSize(20, 84));
    QCOMPARE(lab.knobLeft(), 400);
    QCOMPARE(lab.needleLeft(), 342);
    QCOMPARE(lab.child<QLineEdit>("Ed_pok")->text(), QStringLiteral("45"));

    // The same scene, finer: drawn anew from the artwork, so close to the first but not its copy;
    // only a few pixels of the lettering's smoothing differ much.
    const Difference apart = difference(halved(lab.scene()), scene);
    QVERIFY2(apart.mean > 0 && apart.mean < 0.5, qPrintable(QString::number(apart.mean)));
    QVERIFY2(apart.farPixels < 641 * 473 / 1000, qPrintable(QString::number(apart.farPixels)));

    // The whole plot drawn so far, hard red at each visited point, and the plot goes on.
    for (const int left : visited)
        QCOMPARE(lab.graph().pixel(deviceCentre(GraphPoint(left), 2)), qRgb(255, 0, 0));
    lab.dragKnobTo(320);
    QCOMPARE(lab.graph().pixel(deviceCentre(GraphPoint(320), 2)), qRgb(255, 0, 0));

    // Back on the first screen, exactly the scene and plot of scale 1, with the new line.
    lab.dragKnobTo(400);
    lab.moveToScreen("standard");
    QCOMPARE(lab.form.devicePixelRatio(), 1.0);
    QCOMPARE(lab.scene(), scene);
    QVERIFY(lab.graph() != graph);
    QCOMPARE(lab.graph().pixel(GraphPoint(320)), qRgb(255, 0, 0));
    int changed = 0;
    for (int y = 0; y < graph.height(); ++y)
        for (int x = 0; x < graph.width(); ++x)
            if (lab.graph().pixel(x, y) != graph.pixel(x, y)) {
                ++changed;
                QCOMPARE(lab.graph().pixel(x, y), qRgb(255, 0, 0)); // only the new line
            }
    QVERIFY(changed > 0);
}

// The artwork cannot be read for a while (taken out of the program's resources): the move to the
// finer screen shows the error in the usual message box, the window goes on with the pictures
// it has, and the next move draws them anew.
void TestScreenChange::anErrorDrawingThePicturesIsShownAndTheNextMoveTriesAgain() {
    MovingLab lab;
    lab.moveToScreen("standard");
    lab.clickSwitch();
    const QImage scene = lab.scene();
    {
        Q_CLEANUP_RESOURCE(artwork);
        const MessageBoxReader reader;
        lab.moveOnlyToScreen("double");
        QTRY_VERIFY(!reader.text.isEmpty());
        QVERIFY2(reader.text.contains(u"scene/"), qPrintable(reader.text));
        Q_INIT_RESOURCE(artwork);
    }
    QCOMPARE(lab.scene(), scene);
    QCOMPARE(lab.needleLeft(), 252 + 2 * CircuitCurrent(lab.knobLeft()));

    lab.moveToScreen("standard");
    lab.moveToScreen("double");
    QCOMPARE(lab.scene().size(), QSize(1282, 946));
    QCOMPARE(lab.child<PictureBox>("Img_str")->drawnPicture().size(), QSize(20, 84));
}

int main(int argc, char* argv[]) {
    LabApplication app(argc, argv); // shows an escaped error as the program does
    TestScreenChange test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_screen_change.moc"
