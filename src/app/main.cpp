#include "lab_application.h"
#include "mainUnit.h"
#include "platform/window_placement.h"

int main(int argc, char* argv[]) {
    LabApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.physlab.rheostat")); // the menu entry
    TForm1 Form1;
    showCentred(Form1);
    return app.exec();
}
