// The program's own start-up, to its first shown frame; prints its peak resident memory.
#include "app/lab_application.h"
#include "first_frame.h"
#include "mainUnit.h"
#include "platform/window_placement.h"

int main(int argc, char* argv[]) {
    LabApplication app(argc, argv);
    TForm1 Form1;
    QuitAfterFirstFrame quit(Form1);
    showCentred(Form1);
    const int code = app.exec();
    printPeakMemory();
    return code;
}
