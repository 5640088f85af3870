// A bare Qt window of the lab's size with nothing in it, for a drag driven from outside
// (scripts/bench.sh): the yardstick for what the platform spends to deliver a pointer movement.
// With "repaint" it also fills a knob-sized area at the pointer on each movement, and so shows a
// changed area as well. Prints its window's id.
#include "pointer_moves.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

class BareWindow : public QWidget {
public:
    explicit BareWindow(bool repaint) : repaint(repaint) { setFixedSize(992, 669); }

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        if (repaint)
            update(QRect(event->position().toPoint() - QPoint(10, 20), QSize(28, 46)));
    }
    void paintEvent(QPaintEvent* event) override {
        QPainter(this).fillRect(event->rect(), palette().window());
    }

private:
    bool repaint;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    BareWindow window(argc > 1 && qstrcmp(argv[1], "repaint") == 0);
    return showAndCountMovements(window);
}
