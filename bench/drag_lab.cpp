// The program's window on the experiment page, the switch closed and the graph ticked, for a drag
// of the knob driven from outside (scripts/bench.sh). Prints its window's id, the point of the
// knob to press and the leftmost and rightmost x of that point along the knob's travel, in the
// window's own pixels on the screen.
#include "app/lab_application.h"
#include "circuit/derivations.h"
#include "mainUnit.h"
#include "platform/window_placement.h"
#include "pointer_moves.h"
#include "widgets/picture_box.h"

#include <QCheckBox>
#include <QTest>

int main(int argc, char* argv[]) {
    LabApplication app(argc, argv);
    TForm1 form;
    showCentred(form);
    auto* scene = form.findChild<PictureBox*>("Img_osn");
    if (!QTest::qWaitForWindowExposed(&form) || !QTest::qWaitFor([&] {
            return scene->drawnPicture().devicePixelRatio() == form.devicePixelRatio();
        }))
        return 1;
    QTest::mouseClick(form.findChild<QWidget*>("Button2"), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QWidget*>("Img_vkl"), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QCheckBox*>("CBox1"), Qt::LeftButton, {}, {7, 8});

    const auto* knob = form.findChild<QWidget*>("Img_linej");
    const QPoint grab(10, 20);
    const auto onScreen = [&](QPoint inTravel) { // a point of the travel's frame in device pixels
        return knob->parentWidget()->mapTo(&form, inTravel + grab) * form.devicePixelRatio();
    };
    const QPoint at = onScreen(knob->pos());
    const int leftmost = onScreen({SliderMin, knob->y()}).x();
    const int rightmost = onScreen({SliderMax, knob->y()}).x();
    MovementCounter counter;
    announce(form, {at.x(), at.y(), leftmost, rightmost});
    return app.exec();
}
