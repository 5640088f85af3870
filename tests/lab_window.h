#pragma once

#include "find_control.h"
#include "mainUnit.h"
#include "scene/scene_pictures.h"
#include "widgets/picture_box.h"

#include <QTest>

// The real window, shown on its experiment page, with the pupil's moves on it; on a screen of a
// scale other than 1, once its pictures at the screen's resolution have come.
class LabWindow {
public:
    LabWindow() {
        form.show();
        QTest::mouseClick(child("Button2"), Qt::LeftButton);
        waitForSharpPictures();
    }

    void waitForSharpPictures() const {
        QTRY_COMPARE(scene().devicePixelRatio(), form.devicePixelRatio());
    }

    template <class Widget = QWidget> Widget* child(const char* name) const {
        return findControl<Widget>(form, QLatin1String(name));
    }

    const CircuitState& circuit() const { return form.circuit(); }
    PictureBox* knob() const { return child<PictureBox>("Img_linej"); }
    int knobLeft() const { return knob()->x(); }
    int needleLeft() const { return child("Img_str")->x(); }
    QImage scene() const { return child<PictureBox>("Img_osn")->drawnPicture(); }
    QImage graph() const { return child<PictureBox>("Img_osn_graf")->drawnPicture(); }

    void clickSwitch(Qt::MouseButton button = Qt::LeftButton) const {
        QTest::mouseClick(child("Img_vkl"), button);
    }

    // Presses the knob `grab` pixels in from its left edge and moves the pointer so that the
    // knob's left edge would come to `left`; the button stays down.
    void pressKnob(int grab = 10, Qt::MouseButton button = Qt::LeftButton) const {
        QTest::mousePress(knob(), button, {}, {grab, 20});
    }
    void moveKnobPointerTo(int frameX, int y = 20) const {
        QTest::mouseMove(knob(), {frameX - knobLeft(), y});
    }
    void releaseKnob(QPoint at = {10, 20}, Qt::MouseButton button = Qt::LeftButton) const {
        QTest::mouseRelease(knob(), button, {}, at);
    }
    void dragKnobTo(int left) const {
        pressKnob(10);
        moveKnobPointerTo(left + 10);
        releaseKnob();
    }

    TForm1 form;
    const ScenePictures pictures = loadScenePictures();
};
