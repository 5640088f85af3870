#include "lab_application.h"
#include "mainUnit.h"

int main(int argc, char* argv[]) {
    LabApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.physlab.rheostat")); // the menu entry
    return app.run<TForm1>();
}
