// A window whose one button throws from its handler, for the browser tests: the application
// object shows the error in a message box, and the program goes on.
#include "app/lab_application.h"

#include <QPushButton>

#include <stdexcept>

int main(int argc, char* argv[]) {
    LabApplication app(argc, argv);
    QPushButton button(QStringLiteral("Ошибка"));
    QObject::connect(&button, &QPushButton::clicked,
                     [] { throw std::runtime_error("Проверочная ошибка"); });
    button.showFullScreen();
    return app.exec();
}
