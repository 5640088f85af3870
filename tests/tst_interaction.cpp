#include "lab_window.h"

#include <QMouseEvent>

namespace {

// Counts the times a control is painted anew.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// A movement that no button drives, as when the pointer merely passes over the knob.
void hover(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

} // namespace

class TestInteraction : public QObject {
    Q_OBJECT
private slots:
    void grabPointStaysUnderThePointer();
    void knobStopsAtBothEndsAndFollowsBack_data();
    void knobStopsAtBothEndsAndFollowsBack();
    void verticalMovementStillRepaints();
    void passingOverTheKnobChangesNothing();
    void releaseOutsideTheWindowEndsTheDrag();
    void anyButtonDrags_data();
    void anyButtonDrags();
    void switchClickTogglesAndRepaints();
    void doubleClickTogglesOnce();
    void pressLeavingTheSwitch_data();
    void pressLeavingTheSwitch();
    void otherButtonsDoNotSwitch_data();
    void otherButtonsDoNotSwitch();
    void stateSurvivesPageChanges();
};

void TestInteraction::grabPointStaysUnderThePointer() {
    LabWindow lab;
    lab.pressKnob(10);
    lab.moveKnobPointerTo(400);
    QCOMPARE(lab.knobLeft(), 390);
    QCOMPARE(lab.knob()->y(), 377);
    lab.moveKnobPointerTo(431, 80);
    QCOMPARE(lab.knobLeft(), 421);
    QCOMPARE(lab.knob()->y(), 377);
    lab.releaseKnob();
}

void TestInteraction::knobStopsAtBothEndsAndFollowsBack_data() {
    QTest::addColumn<int>("beyond");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("stillBeyond");
    QTest::addColumn<int>("back");
    // The grab point is 10 pixels in: the knob follows once the pointer is back at end + 10.
    QTest::newRow("left") << -700 << 320 << 329 << 345;
    QTest::newRow("right") << 2500 << 520 << 531 << 500;
}

void TestInteraction::knobStopsAtBothEndsAndFollowsBack() {
    QFETCH(int, beyond);
    QFETCH(int, end);
    QFETCH(int, stillBeyond);
    QFETCH(int, back);
    LabWindow lab;
    lab.clickSwitch();
    lab.pressKnob(10);
    lab.moveKnobPointerTo(beyond);
    QCOMPARE(lab.knobLeft(), end);
    QCOMPARE(lab.needleLeft(), 252 + (end == 320 ? 66 : 200));
    lab.moveKnobPointerTo(stillBeyond);
    QCOMPARE(lab.knobLeft(), end);
    lab.moveKnobPointerTo(back);
    QCOMPARE(lab.knobLeft(), back - 10);
    lab.releaseKnob();
}

void TestInteraction::verticalMovementStillRepaints() {
    LabWindow lab;
    PaintCounter surface(lab.child("Img_osn"));
    lab.pressKnob(10);
    QCoreApplication::processEvents();
    surface.paints = 0;
    lab.moveKnobPointerTo(372, 200);
    QCoreApplication::processEvents();
    QCOMPARE(lab.knobLeft(), 362);
    QVERIFY(surface.paints > 0);
    lab.releaseKnob();
}

void TestInteraction::passingOverTheKnobChangesNothing() {
    LabWindow lab;
    const QImage before = lab.scene();
    PaintCounter surface(lab.child("Img_osn"));
    QCoreApplication::processEvents();
    surface.paints = 0;
    hover(lab.knob(), {20, 20});
    hover(lab.knob(), {2, 30});
    QCoreApplication::processEvents();
    QCOMPARE(lab.knobLeft(), 362);
    QCOMPARE(surface.paints, 0);
    QCOMPARE(lab.scene(), before);
}

void TestInteraction::releaseOutsideTheWindowEndsTheDrag() {
    LabWindow lab;
    lab.pressKnob(10);
    lab.moveKnobPointerTo(2000, -900); // far outside the window, the knob still follows
    QCOMPARE(lab.knobLeft(), 520);
    lab.releaseKnob({2000 - 520, -900});
    hover(lab.knob(), {1, 20});
    hover(lab.knob(), {27, 20});
    QCOMPARE(lab.knobLeft(), 520);
}

void TestInteraction::anyButtonDrags_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestInteraction::anyButtonDrags() {
    QFETCH(Qt::MouseButton, button);
    LabWindow lab;
    lab.pressKnob(5, button);
    lab.moveKnobPointerTo(455);
    QCOMPARE(lab.knobLeft(), 450);
    lab.releaseKnob({-300, 20}, button);
    hover(lab.knob(), {20, 20});
    QCOMPARE(lab.knobLeft(), 450);
}

void TestInteraction::switchClickTogglesAndRepaints() {
    LabWindow lab;
    QCOMPARE(lab.circuit().SwitchState, 0);
    lab.clickSwitch();
    QCOMPARE(lab.circuit().SwitchState, 1);
    QCOMPARE(lab.circuit().LampDim, 53);
    QCOMPARE(lab.needleLeft(), 252 + 78);
    QCOMPARE(lab.scene().pixel(30 + 51, 180 + 50), lab.pictures.Img_vk1.pixel(51, 50));
    lab.clickSwitch();
    QCOMPARE(lab.circuit().SwitchState, 0);
    QCOMPARE(lab.circuit().LampDim, 100);
    QCOMPARE(lab.needleLeft(), 252);
    QCOMPARE(lab.scene().pixel(30 + 51, 180 + 50), lab.pictures.Img_vk0.pixel(51, 50));
}

void TestInteraction::doubleClickTogglesOnce() {
    LabWindow lab;
    QWidget* hitArea = lab.child("Img_vkl");
    QTest::mouseClick(hitArea, Qt::LeftButton);
    QTest::mouseDClick(hitArea, Qt::LeftButton);
    QTest::mouseRelease(hitArea, Qt::LeftButton);
    QCOMPARE(lab.circuit().SwitchState, 1);
    QCOMPARE(lab.needleLeft(), 330);
}

void TestInteraction::pressLeavingTheSwitch_data() {
    QTest::addColumn<bool>("comesBack");
    QTest::addColumn<int>("switchState");
    QTest::newRow("released elsewhere") << false << 0;
    QTest::newRow("leaves and comes back") << true << 1;
}

void TestInteraction::pressLeavingTheSwitch() {
    QFETCH(bool, comesBack);
    QFETCH(int, switchState);
    LabWindow lab;
    QWidget* hitArea = lab.child("Img_vkl");
    QTest::mousePress(hitArea, Qt::LeftButton, {}, {30, 30});
    QTest::mouseMove(hitArea, {200, -40});
    const QPoint release = comesBack ? QPoint(40, 20) : QPoint(200, -40);
    QTest::mouseMove(hitArea, release);
    QTest::mouseRelease(hitArea, Qt::LeftButton, {}, release);
    QCOMPARE(lab.circuit().SwitchState, switchState);
}

void TestInteraction::otherButtonsDoNotSwitch_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestInteraction::otherButtonsDoNotSwitch() {
    QFETCH(Qt::MouseButton, button);
    LabWindow lab;
    const QImage before = lab.scene();
    lab.clickSwitch(button);
    QCOMPARE(lab.circuit().SwitchState, 0);
    QCOMPARE(lab.scene(), before);
}

void TestInteraction::stateSurvivesPageChanges() {
    LabWindow lab;
    lab.clickSwitch();
    lab.dragKnobTo(470);
    const QImage scene = lab.scene();
    for (const char* page : {"Button4", "Button1", "Button2"})
        QTest::mouseClick(lab.child(page), Qt::LeftButton);
    QCOMPARE(lab.knobLeft(), 470);
    QCOMPARE(lab.needleLeft(), 252 + 2 * 67);
    QCOMPARE(lab.circuit().SwitchState, 1);
    QCOMPARE(lab.scene(), scene);
}

QTEST_MAIN(TestInteraction)
#include "tst_interaction.moc"
