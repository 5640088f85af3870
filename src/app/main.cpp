#include "lab_application.h"
#include "mainUnit.h"
#include "platform/display_server.h"

int main(int argc, char* argv[]) {
    chooseDisplayServer();
    LabApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.physlab.rheostat")); // the menu entry
    return app.run<TForm1>();
}
