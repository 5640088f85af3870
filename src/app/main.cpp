#include "lab_application.h"
#include "mainUnit.h"
#include "platform/window_placement.h"

#include <exception>

int main(int argc, char* argv[]) {
    LabApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.physlab.rheostat")); // the menu entry
    try {
        TForm1 Form1;
        showCentred(Form1);
        return app.exec();
    } catch (const std::exception& error) { // no window to show: its pictures are damaged, say
        LabApplication::showError(QString::fromUtf8(error.what()));
        return 1;
    }
}
