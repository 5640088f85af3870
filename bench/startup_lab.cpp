// The program's own start-up, to its first shown frame; prints its peak resident memory.
#include "app/lab_application.h"
#include "first_frame.h"
#include "mainUnit.h"
#include "platform/font_list_loading.h"
#include "platform/window_placement.h"
#include "widgets/picture_box.h"

int main(int argc, char* argv[]) {
    FontListLoading fontList; // as the program starts
    LabApplication app(argc, argv);
    fontList.wait();
    TForm1 Form1;
    // With "sharp": to the first frame of the title photograph at the screen's resolution.
    auto* photo = Form1.findChild<PictureBox*>(QStringLiteral("Image2"));
    const bool sharp = argc > 1 && qstrcmp(argv[1], "sharp") == 0;
    QuitAfterFirstFrame quit(sharp ? static_cast<QWidget&>(*photo) : Form1, [&] {
        return !sharp || photo->drawnPicture().devicePixelRatio() == photo->devicePixelRatio();
    });
    showCentred(Form1);
    endAfterFirstFrame(app.exec());
}
