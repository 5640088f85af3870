#include "lab_application.h"
#include "lab_state.h"
#include "mainUnit.h"
#include "platform/display_server.h"
#include "platform/font_list_loading.h"
#include "platform/page.h"

#include <QPointer>

namespace {

// In a browser's page the pupil's work stays with the tab, and comes back when the same tab loads
// the lab again.
void keepWork(TForm1& window) {
    keepWorkWithTab(
        [lab = QPointer(&window)] { return lab ? labStateText(lab->labState()) : QString(); },
        [lab = QPointer(&window)](const QString& text) {
            const std::optional<LabState> state = labStateFromText(text);
            return lab && state && lab->restore(*state);
        });
}

} // namespace

int main(int argc, char* argv[]) {
    chooseDisplayServer();
    FontListLoading fontList; // while the application connects to the display server
    LabApplication app(argc, argv);
    fontList.wait();
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.physlab.rheostat")); // the menu entry
    return app.run<TForm1>(keepWork);
}
