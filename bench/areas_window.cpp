// A bare window of the lab's size that repaints, on each movement of a knob drag driven from
// outside (scripts/bench.sh), the areas that the program's window shows anew for it: the knob's
// old and new place, the needle's when it moves, the lamp's glow, and the plot's new segment. It
// fills them and does nothing else: the yardstick for what showing exactly those changes costs a Qt
// window. Their places and sizes are read off the program's own window, built but never shown; the
// switch is closed and the plot ticked, as in bench/drag_lab. Prints its window's id.
#include "app/lab_application.h"
#include "circuit/derivations.h"
#include "mainUnit.h"
#include "pointer_moves.h"
#include "scene/scene_pictures.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Where the program's window shows what changes with the knob, in the window's coordinates.
struct ChangingAreas {
    explicit ChangingAreas(const TForm1& form) {
        const auto* knob = form.findChild<QWidget*>(QStringLiteral("Img_linej"));
        const auto* needle = form.findChild<QWidget*>(QStringLiteral("Img_str"));
        const auto* scene = form.findChild<QWidget*>(QStringLiteral("Img_osn"));
        const auto* graph = form.findChild<QWidget*>(QStringLiteral("Img_osn_graf"));
        knobLeft = knob->x();
        knobAt = knob->geometry().translated(knob->parentWidget()->mapTo(&form, QPoint()));
        needleAt = needle->geometry().translated(needle->parentWidget()->mapTo(&form, QPoint()));
        needleAt.moveLeft(needleAt.left() - needle->x());
        glow = QRect(scene->mapTo(&form, LampOnScene + DiodeInLamp),
                     form.circuit().LampBitmap->deviceIndependentSize().toSize());
        graphAt = graph->mapTo(&form, QPoint());
    }

    QRect knob(int left) const { return knobAt.translated(left - knobLeft, 0); }
    QRect needle(int left) const {
        return needleAt.translated(NeedleLeft + 2 * CircuitCurrent(left), 0);
    }
    // The plot's line from one knob position to the next, its 2 pixels' width and round ends
    // included.
    QRect segment(int from, int to) const {
        constexpr int Reach = 3;
        return QRect(GraphPoint(from), GraphPoint(to))
            .normalized()
            .adjusted(-Reach, -Reach, Reach, Reach)
            .translated(graphAt);
    }

    static constexpr int NeedleLeft = 252; // with no current
    int knobLeft = 0;
    QRect knobAt;
    QRect needleAt; // at Left 0
    QRect glow;
    QPoint graphAt;
};

class AreasWindow : public QWidget {
public:
    explicit AreasWindow(const ChangingAreas& areas) : areas(areas), left(areas.knobLeft) {
        setFixedSize(992, 669);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        pressX = event->position().toPoint().x();
        pressLeft = left;
    }
    // As the program's window does on each movement of the drag: the scene's glow and the plot's
    // step from the pen are drawn anew whether or not the knob moves.
    void mouseMoveEvent(QMouseEvent* event) override {
        const int next =
            std::clamp(pressLeft + event->position().toPoint().x() - pressX, SliderMin, SliderMax);
        QRegion changed = QRegion(areas.glow) + areas.segment(left, next);
        if (next != left)
            changed += QRegion(areas.knob(left)) + areas.knob(next);
        if (CircuitCurrent(next) != CircuitCurrent(left))
            changed += QRegion(areas.needle(left)) + areas.needle(next);
        left = next;
        update(changed);
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter(this).fillRect(event->rect(), palette().window());
    }

private:
    const ChangingAreas areas;
    int left;
    int pressX = 0;
    int pressLeft = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    LabApplication app(argc, argv);
    const ChangingAreas areas{TForm1()};
    AreasWindow window(areas);
    return showAndCountMovements(window);
}
