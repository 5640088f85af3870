// For the browser tests, a window of the program's application object whose one button throws
// from its handler: the application shows the error in a message box, and the program goes on.
// Opened with "?at-start", the window cannot be made at all, as the lab's with its pictures
// damaged: the program ends at the start with the error.
#include "app/lab_application.h"

#include <QPushButton>

#include <emscripten/val.h>

#include <stdexcept>
#include <string>

namespace {

class ThrowingButton : public QPushButton {
public:
    ThrowingButton() : QPushButton(QStringLiteral("Ошибка")) {
        connect(this, &QPushButton::clicked,
                [] { throw std::runtime_error("Проверочная ошибка"); });
    }
};

class DamagedWindow : public QWidget {
public:
    DamagedWindow() {
        throw std::runtime_error("Картинка scene/amp повреждена: в ней меньше байтов, чем точек");
    }
};

bool failsAtStart() {
    return emscripten::val::global("location")["search"].as<std::string>() == "?at-start";
}

} // namespace

int main(int argc, char* argv[]) {
    LabApplication app(argc, argv);
    return failsAtStart() ? app.run<DamagedWindow>() : app.run<ThrowingButton>();
}
