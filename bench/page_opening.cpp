// The procedure page opened by its button for the first time and again, each to the frame that
// shows it: prints both times, in microseconds, of a start of the program.
#include "app/lab_application.h"
#include "mainUnit.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPushButton>

#include <cstdio>

namespace {

// The time from a click on `button` to the end of the first paint of `page` after it.
qint64 openingTime(QPushButton& button, QWidget& page) {
    struct PaintSeen : QObject {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
    } seen;
    QElapsedTimer clock;
    clock.start();
    page.installEventFilter(&seen);
    button.click();
    while (!seen.painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return clock.nsecsElapsed() / 1000;
}

} // namespace

int main(int argc, char* argv[]) {
    LabApplication app(argc, argv);
    TForm1 Form1;
    Form1.show();
    auto* title = Form1.findChild<QPushButton*>(QStringLiteral("Button4"));
    auto* procedure = Form1.findChild<QPushButton*>(QStringLiteral("Button1"));
    QWidget* titlePage = Form1.findChild<QWidget*>(QStringLiteral("P1"));
    QWidget* procedurePage = Form1.findChild<QWidget*>(QStringLiteral("P2"));
    if (!title || !procedure || !titlePage || !procedurePage)
        return 1;
    openingTime(*title, *titlePage); // the window's first frame
    const qint64 first = openingTime(*procedure, *procedurePage);
    openingTime(*title, *titlePage);
    const qint64 later = openingTime(*procedure, *procedurePage);
    std::printf("%lld %lld\n", static_cast<long long>(first), static_cast<long long>(later));
}
