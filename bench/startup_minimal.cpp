// A minimal Qt window of the same size with one button: the yardstick for start-up and memory.
#include "first_frame.h"

#include <QApplication>
#include <QPushButton>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(992, 669);
    QPushButton button(QStringLiteral("Закрыть"), &window);
    button.setGeometry(840, 632, 120, 25);
    QuitAfterFirstFrame quit(window);
    window.show();
    endAfterFirstFrame(app.exec());
}
