#include "lab_application.h"
#include "mainUnit.h"
#include "platform/display_server.h"
#include "platform/font_list_loading.h"

int main(int argc, char* argv[]) {
    chooseDisplayServer();
    FontListLoading fontList; // while the application connects to the display server
    LabApplication app(argc, argv);
    fontList.wait();
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.physlab.rheostat")); // the menu entry
    return app.run<TForm1>();
}
