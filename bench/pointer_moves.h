#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <initializer_list>
#include <unistd.h>

// For a drag driven from outside (scripts/bench.sh): counts the pointer movements that reach the
// application's windows. Each line on the standard input asks for the count so far; the end of
// the input ends the application.
class MovementCounter : public QObject {
public:
    MovementCounter() : input(STDIN_FILENO, QSocketNotifier::Read) {
        qApp->installEventFilter(this);
        connect(&input, &QSocketNotifier::activated, this, &MovementCounter::answer);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::MouseMove && receiver->isWindowType())
            ++movements;
        return false;
    }

private:
    void answer() {
        char request[256];
        if (read(STDIN_FILENO, request, sizeof request) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        std::printf("%d\n", movements);
        std::fflush(stdout);
    }

    QSocketNotifier input;
    int movements = 0;
};

// Prints the window's id on the X server and the figures that follow it, on one line.
inline void announce(const QWidget& window, std::initializer_list<int> figures = {}) {
    std::printf("%llu", static_cast<unsigned long long>(window.winId()));
    for (const int figure : figures)
        std::printf(" %d", figure);
    std::printf("\n");
    std::fflush(stdout);
}

// Shows the window and, once it is on the screen, announces it and counts the movements that reach
// it until the input ends; returns the application's exit code.
inline int showAndCountMovements(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    MovementCounter counter;
    announce(window);
    return QCoreApplication::exec();
}
