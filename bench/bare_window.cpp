// A bare Qt window of the lab's size with nothing in it, for a drag driven from outside
// (scripts/bench.sh): the yardstick for what the platform spends to deliver a pointer movement.
// Prints its window's id.
#include "pointer_moves.h"

#include <QApplication>
#include <QTest>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(992, 669);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    MovementCounter counter;
    announce(window);
    return app.exec();
}
