// Times the scene repaint (run again, and on a fresh surface), the glow blend and one delivered
// drag movement, beside a reference measured in the same run: filling and copying one scene-sized
// surface at the screen's resolution; and a long paste into an answer field, beside the same
// text inserted into a plain edit. At a scale other than 1 (QT_SCALE_FACTOR) each row names it.
#include "mainUnit.h"
#include "scene/blend.h"
#include "scene/canvas.h"
#include "widgets/key_filter_edit.h"
#include "widgets/picture_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QtMath>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Timing {
    double median;
    double low;  // 10th percentile
    double high; // 90th percentile
};

Timing measure(int runs, const std::function<void()>& work) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < runs / 10; ++i) // warm up caches and lazy initialisation
        work();
    std::vector<double> micros;
    micros.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    return {micros[runs / 2], micros[runs / 10], micros[runs * 9 / 10]};
}

// One row of the bench table: the figure, its spread, and the same-run reference beside it.
void print(const QString& name, Timing timing, Timing reference) {
    std::printf("%-36s %10.1f %8.1f %8.1f %10.1f %7.2fx\n", qPrintable(name), timing.median,
                timing.low, timing.high, reference.median, timing.median / reference.median);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 2000;

    const qreal scale = app.devicePixelRatio();
    QImage surface(qCeil(641 * scale), qCeil(473 * scale), QImage::Format_RGB32);
    const Timing reference = measure(runs, [&] {
        surface.fill(Qt::white);
        QImage copy = surface.copy();
        Q_UNUSED(copy);
    });

    TForm1 form;
    form.show();
    const bool sharp = QTest::qWaitFor([&] { // the pictures at the screen's resolution
        return form.findChild<PictureBox*>("Img_osn")->drawnPicture().devicePixelRatio() == scale;
    });
    if (!sharp)
        return 1;
    QTest::mouseClick(form.findChild<QWidget*>("Button2"), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QWidget*>("Img_vkl"), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QCheckBox*>("CBox1"), Qt::LeftButton, {}, {7, 8});

    const Timing repaint = measure(runs, [&] { form.paint_st(); });
    // The whole scene drawn on a fresh surface, as at start-up or on a new screen.
    auto* scene = form.findChild<PictureBox*>("Img_osn");
    const Timing wholeRepaint = measure(runs, [&] {
        scene->canvas().setBitmap(blankSurface(scene->size(), scale));
        form.paint_st();
    });
    const Timing blend = measure(runs * 10, [&] {
        QImage glow = BlendBitmaps(*form.circuit().LampBitmap, *form.circuit().BlackBitmap, 53);
        Q_UNUSED(glow);
    });

    // One delivered movement of the dragged knob: the handler, the repaint and the graph step,
    // then the window's own painting of what changed.
    auto* knob = form.findChild<PictureBox*>("Img_linej");
    QTest::mousePress(knob, Qt::LeftButton, {}, {10, 20});
    int step = 0;
    const Timing drag = measure(runs, [&] {
        const int left = 320 + (step++ * 7) % 201;
        QTest::mouseMove(knob, {left + 10 - knob->x(), 20});
    });
    const Timing dragShown = measure(runs, [&] {
        const int left = 320 + (step++ * 7) % 201;
        QTest::mouseMove(knob, {left + 10 - knob->x(), 20});
        QCoreApplication::processEvents();
    });
    QTest::mouseRelease(knob, Qt::LeftButton, {}, {10, 20});

    // A paste of 100 000 characters by Ctrl+V, as a browser's page delivers it, into an answer
    // field, through the key rule; beside it the same text inserted into a plain edit.
    const QString pasted = QString(50000, u'7') + u'x' + QString(49999, u'5');
    QGuiApplication::clipboard()->setText(pasted);
    auto* answer = form.findChild<KeyFilterEdit*>("Ed_pok");
    answer->setClipboardShortcuts(true);
    const Timing paste = measure(20, [&] {
        answer->clear();
        QTest::keyClick(answer, Qt::Key_V, Qt::ControlModifier);
    });
    QLineEdit plain;
    plain.setMaxLength(pasted.size());
    const Timing insert = measure(20, [&] {
        plain.clear();
        plain.insert(pasted);
    });

    const QString unit =
        scale == 1 ? QStringLiteral(" (us)") : QStringLiteral(" @%1 (us)").arg(scale);
    print("surface fill + copy" + unit, reference, reference);
    print("paint_st" + unit, repaint, reference);
    print("paint_st on a fresh surface" + unit, wholeRepaint, reference);
    print("BlendBitmaps" + unit, blend, reference);
    print("drag: handler" + unit, drag, reference);
    print("drag: handler + paint" + unit, dragShown, reference);
    print("paste of 100 000 characters" + unit, paste, insert);
    return 0;
}
