// A minimal Qt window of the same size with the five buttons of the program's bar: the yardstick
// for start-up and memory. With "open" it stays open, as the program does, for a watcher from
// outside to time its first frame (bench/first_shown.cpp).
#include "first_frame.h"

#include <QApplication>
#include <QPushButton>

#include <utility>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(992, 669);
    const std::pair<const char16_t*, int> bar[] = {{u"Заставка", 5},
                                                   {u"Ход работы", 141},
                                                   {u"Эксперимент", 277},
                                                   {u"Калькулятор", 413},
                                                   {u"Закрыть", 840}};
    for (const auto& [caption, left] : bar)
        (new QPushButton(QString::fromUtf16(caption), &window))->setGeometry(left, 632, 120, 25);
    if (argc > 1 && qstrcmp(argv[1], "open") == 0) {
        window.show();
        return app.exec();
    }
    QuitAfterFirstFrame quit(window);
    window.show();
    endAfterFirstFrame(app.exec());
}
