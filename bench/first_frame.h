#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>

// Quits the application once `window` has painted its first frame; given `ready`, its first
// frame once that holds. In a browser, says so on the console instead.
class QuitAfterFirstFrame : public QObject {
public:
    explicit QuitAfterFirstFrame(
        QWidget& window, std::function<bool()> ready = [] { return true; })
        : ready(std::move(ready)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Paint || painted || !ready())
            return false;
        painted = true;
#ifdef Q_OS_WASM
        // In a browser the event loop is the page's: the page's clock times this line.
        std::puts("first frame");
        std::fflush(stdout);
#else
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
#endif
        return false;
    }

private:
    std::function<bool()> ready;
    bool painted = false;
};

// Prints the process's peak resident memory in KiB, as the kernel counts it.
inline void printPeakMemory() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            std::printf("%d\n", line.mid(6).trimmed().split(' ').first().toInt());
}

// Prints the peak memory and ends the process at once: the start-up is timed, not the tear-down
// (which, at a scale other than 1, may wait for pictures still being drawn).
[[noreturn]] inline void endAfterFirstFrame(int code) {
    printPeakMemory();
    std::fflush(stdout);
    std::_Exit(code);
}
