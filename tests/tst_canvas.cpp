// The canvas on its own, at the display scales of common screens: the surface it starts from,
// its lines, and its compositions, which redraw only what differs from the last one.
#include "scene/canvas.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <QtMath>

namespace {

// Fractions of a device pixel over the last whole one at every ratio but 1 and 2.
const QSize Logical(157, 113);

const QRgb White = qRgb(255, 255, 255);

void addRatios() {
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0})
        QTest::addRow("at %g", ratio) << ratio;
}

// The first pixel where the two bitmaps differ, or an empty text where none does.
QString firstDifference(const QImage& actual, const QImage& expected) {
    if (actual == expected)
        return {};
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("(%1, %2) is #%3, expected #%4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'));
    return {};
}

// One step of a composition, as the scene's repaint takes them.
struct Step {
    enum class Kind { Fill, Picture, KeyedPicture, Line } kind = Kind::Fill;
    QRect rect{};   // a fill's
    QPoint from{};  // a picture's place, or a line's start
    QPoint to{};    // a line's end
    QColor color{}; // a fill's or a line's
    int width = 0;  // a line's
    QImage picture{};

    void takeOn(Canvas& canvas) const {
        switch (kind) {
        case Kind::Fill:
            canvas.setBrushColor(color);
            canvas.fillRect(rect);
            break;
        case Kind::Picture:
            canvas.draw(from, picture);
            break;
        case Kind::KeyedPicture:
            canvas.drawKeyed(from, picture);
            break;
        case Kind::Line:
            canvas.setPen(color, width);
            canvas.moveTo(from);
            canvas.lineTo(to);
            break;
        }
    }
};

void compose(Canvas& canvas, const QList<Step>& steps) {
    const Canvas::Composition whole(canvas);
    for (const Step& step : steps)
        step.takeOn(canvas);
}

// Random steps on a bitmap of `Logical` size at `ratio`: fills, lines and pictures, some of them
// partly or wholly beyond the bitmap's edges, pictures with transparent and translucent pixels,
// keyed pictures with their key colour inside them too.
class RandomSteps {
public:
    RandomSteps(quint32 seed, qreal ratio) : random(seed), ratio(ratio) {}

    // A composition as the scene's repaint makes one: a fill of the whole bitmap, then steps
    // of every kind.
    QList<Step> composition(const QRect& whole) {
        QList<Step> steps{{.rect = whole, .color = colour()}};
        for (int count = bounded(4, 14); steps.size() < count;)
            steps << step();
        return steps;
    }

    // The same steps but one, which now draws otherwise, or draws a picture made anew with the
    // same pixels; returns the index of that step.
    qsizetype changeOne(QList<Step>& steps) {
        const qsizetype changed = bounded(0, int(steps.size()));
        Step& step = steps[changed];
        const bool picture =
            step.kind == Step::Kind::Picture || step.kind == Step::Kind::KeyedPicture;
        if (picture && bounded(0, 3) == 0)
            step.picture = step.picture.copy();
        else if (changed == 0)
            step.color = colour();
        else
            step = this->step();
        return changed;
    }

private:
    int bounded(int lowest, int highest) { return random.bounded(lowest, highest); }
    QColor colour() { return QColor::fromRgb(random.generate() | 0xff000000); }
    QPoint point(int beyond) {
        return {bounded(-beyond, Logical.width() + beyond),
                bounded(-beyond, Logical.height() + beyond)};
    }

    Step step() {
        switch (bounded(0, 4)) {
        case 0:
            return {.rect = QRect(point(20), QSize(bounded(0, 80), bounded(0, 60))),
                    .color = colour()};
        case 1:
            return {.kind = Step::Kind::Picture, .from = point(10), .picture = picture()};
        case 2:
            return {.kind = Step::Kind::KeyedPicture, .from = point(10), .picture = keyed()};
        default:
            return {.kind = Step::Kind::Line,
                    .from = point(10),
                    .to = point(10),
                    .color = colour(),
                    .width = bounded(0, 5)};
        }
    }

    QImage picture() {
        QImage image(bounded(1, 60), bounded(1, 45), QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        const QRgb colours[] = {0, qRgba(40, 90, 200, 128), colour().rgb(), colour().rgb()};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, colours[bounded(0, 4)]);
        return image;
    }

    QImage keyed() {
        QImage image(bounded(1, 60), bounded(1, 45), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        const QRgb colours[] = {qRgb(255, 0, 255), colour().rgb(), colour().rgb()};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, colours[bounded(0, 3)]);
        image.setPixel(0, image.height() - 1, colours[0]); // the key
        return image;
    }

    QRandomGenerator random;
    qreal ratio;
};

// A surface of `Logical` size whose every pixel is the marker colour.
QImage markedSurface(qreal ratio, QRgb marker) {
    QImage surface = blankSurface(Logical, ratio);
    surface.fill(marker);
    return surface;
}

// Every device pixel that changed lies within the logical area reported.
QString outsideReported(const QImage& before, const QImage& after, const QRegion& reported) {
    const qreal ratio = after.devicePixelRatio();
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y) &&
                !reported.contains(QPoint(qFloor(x / ratio), qFloor(y / ratio))))
                return QStringLiteral("(%1, %2) changed unreported").arg(x).arg(y);
    return {};
}

} // namespace

class TestCanvas : public QObject {
    Q_OBJECT
private slots:
    void blankSurfaceIsWhite_data() { addRatios(); }
    void blankSurfaceIsWhite();
    void linesOfEveryWidthAreDrawn_data();
    void linesOfEveryWidthAreDrawn();
    void redrawnInPartsIsDrawnWhole_data() { addRatios(); }
    void redrawnInPartsIsDrawnWhole();
    void aBlankLookedAtLateIsDrawnAsItWent_data();
    void aBlankLookedAtLateIsDrawnAsItWent();
    void aLineComingAgainElsewhereIsStrokedThere_data();
    void aLineComingAgainElsewhereIsStrokedThere();
};

// Every device pixel, also those of the fraction of a logical pixel over the last whole one.
void TestCanvas::blankSurfaceIsWhite() {
    QFETCH(qreal, ratio);
    const QImage surface = blankSurface(Logical, ratio);
    QCOMPARE(surface.size(),
             QSize(qCeil(Logical.width() * ratio), qCeil(Logical.height() * ratio)));
    QCOMPARE(surface.devicePixelRatio(), ratio);
    QImage white(surface.size(), surface.format());
    white.fill(White);
    const QString difference = firstDifference(surface, white);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    Canvas blank; // as a canvas's blank, looked at before anything is drawn on it
    blank.setBlank(Logical, ratio);
    QCOMPARE(blank.drawnBitmap().devicePixelRatio(), ratio);
    const QString blankDifference = firstDifference(blank.drawnBitmap(), white);
    QVERIFY2(blankDifference.isEmpty(), qPrintable(blankDifference));
}

void TestCanvas::linesOfEveryWidthAreDrawn_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("width");
    for (const qreal ratio : {1.0, 1.25, 2.0})
        for (const int width : {0, 1, 2, 3})
            QTest::addRow("%d wide at %g", width, ratio) << ratio << width;
}

// Across a level line, as many device pixels of its colour as its width covers; a pen of width 0
// draws the thinnest line the bitmap holds, one device pixel wide.
void TestCanvas::linesOfEveryWidthAreDrawn() {
    QFETCH(qreal, ratio);
    QFETCH(int, width);
    Canvas canvas;
    canvas.setBitmap(markedSurface(ratio, White));
    canvas.setPen(Qt::black, width);
    canvas.moveTo({10, 50});
    canvas.lineTo({140, 50});
    const qreal thickness = width == 0 ? 1 : width * ratio;
    for (const int x : {20, 75, 130}) {
        const int column = qFloor((x + 0.5) * ratio);
        int across = 0;
        for (int y = 0; y < canvas.drawnBitmap().height(); ++y)
            across += canvas.drawnBitmap().pixel(column, y) == qRgb(0, 0, 0);
        QVERIFY2(across >= qFloor(thickness) && across <= qCeil(thickness),
                 qPrintable(QStringLiteral("%1 pixels across at %2").arg(across).arg(x)));
    }
}

// A composition with one step changed from the last, which redraws only the areas of the
// changed step, leaves the same bitmap as a fresh canvas composing it whole. The two start from
// surfaces of different marker colours, so a pixel that neither composition drew differs too.
void TestCanvas::redrawnInPartsIsDrawnWhole() {
    QFETCH(qreal, ratio);
    RandomSteps random(quint32(qRound(ratio * 100)), ratio);
    for (int trial = 0; trial < 200; ++trial) {
        Canvas redrawn;
        redrawn.setBitmap(markedSurface(ratio, qRgb(255, 0, 255)));
        QList<Step> steps = random.composition(redrawn.rect());
        compose(redrawn, steps);
        const QImage before = redrawn.drawnBitmap().copy();
        const qsizetype changed = random.changeOne(steps);
        QRegion reported;
        redrawn.setOnChange([&reported](const QRegion& area) { reported += area; });
        compose(redrawn, steps);

        Canvas whole;
        whole.setBitmap(markedSurface(ratio, qRgb(0, 255, 0)));
        compose(whole, steps);

        const QString step = QStringLiteral("trial %1, step %2 of %3 changed: %4")
                                 .arg(trial)
                                 .arg(changed)
                                 .arg(steps.size());
        const QString difference = firstDifference(redrawn.drawnBitmap(), whole.drawnBitmap());
        QVERIFY2(difference.isEmpty(), qPrintable(step.arg(difference)));
        const QString unreported = outsideReported(before, redrawn.drawnBitmap(), reported);
        QVERIFY2(unreported.isEmpty(), qPrintable(step.arg(unreported)));
    }
}

void TestCanvas::aBlankLookedAtLateIsDrawnAsItWent_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<int>("lookedAt"); // the round after which the blank is first looked at
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0})
        for (const int lookedAt : {0, 3, 11})
            QTest::addRow("at %g, looked at after round %d", ratio, lookedAt) << ratio << lookedAt;
}

// A blank drawn on while nobody looks at it shows, once looked at, the very pixels of a blank
// surface drawn on step by step, and both report the same areas changed on the way: rounds of
// compositions, some of them alike but for a step, and of steps of their own between them.
void TestCanvas::aBlankLookedAtLateIsDrawnAsItWent() {
    QFETCH(qreal, ratio);
    QFETCH(int, lookedAt);
    RandomSteps random(quint32(lookedAt * 1000 + qRound(ratio * 100)), ratio);
    Canvas drawn;
    drawn.setBitmap(blankSurface(Logical, ratio));
    Canvas late;
    late.setBlank(Logical, ratio);
    QCOMPARE(late.rect(), drawn.rect());
    QRegion drawnReported, lateReported;
    drawn.setOnChange([&](const QRegion& area) { drawnReported += area; });
    late.setOnChange([&](const QRegion& area) { lateReported += area; });
    QList<Step> steps = random.composition(drawn.rect());
    for (int round = 1; round <= 12; ++round) {
        if (round % 4 == 0) {
            for (const Step& step : random.composition(drawn.rect()).mid(1))
                for (Canvas* canvas : {&drawn, &late})
                    step.takeOn(*canvas);
        } else {
            if (round % 3 == 0)
                random.changeOne(steps);
            compose(drawn, steps);
            compose(late, steps);
        }
        QCOMPARE(lateReported, drawnReported);
        if (round == lookedAt) {
            const QString difference = firstDifference(late.drawnBitmap(), drawn.drawnBitmap());
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }
    const QString difference = firstDifference(late.drawnBitmap(), drawn.drawnBitmap());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestCanvas::aLineComingAgainElsewhereIsStrokedThere_data() {
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 2.0, 3.0})
        QTest::addRow("at %g", ratio) << ratio;
}

// Lines of every width and of many runs, each drawn at many places, some of them past the
// bitmap's edges, on one canvas: every one covers the very pixels that stroking it there with a
// hard-edged round pen through the logical pixels' middles covers.
void TestCanvas::aLineComingAgainElsewhereIsStrokedThere() {
    QFETCH(qreal, ratio);
    QRandomGenerator random(7);
    Canvas canvas;
    canvas.setBitmap(markedSurface(ratio, White));
    QImage expected = canvas.drawnBitmap().copy();
    expected.setDevicePixelRatio(1); // its device pixels addressed one for one
    QPainter stroker(&expected);
    stroker.scale(ratio, ratio);
    stroker.translate(0.5 - 0.5 / ratio, 0.5 - 0.5 / ratio);
    for (int line = 0; line < 3000; ++line) {
        const QPoint run(random.bounded(-12, 13), random.bounded(-12, 13));
        const int width = random.bounded(0, 5);
        const QRgb colour = qRgb(random.bounded(256), random.bounded(256), random.bounded(256));
        for (int place = 0; place < 3; ++place) {
            const QPoint from(random.bounded(-10, Logical.width() + 10),
                              random.bounded(-10, Logical.height() + 10));
            canvas.setPen(QColor::fromRgb(colour), width);
            canvas.moveTo(from);
            canvas.lineTo(from + run);
            stroker.setPen(
                QPen(QColor::fromRgb(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            stroker.drawLine(from, from + run);
        }
    }
    stroker.end();
    const QString difference = firstDifference(canvas.drawnBitmap(), expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
