#pragma once

#include "calculation.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QPushButton;

namespace Ui {
class CalculatorWindow;
}

// A small calculator of the program's own, for where no calculator program can be started (a
// browser, a desktop without one, a Windows whose calculator is missing or blocked): digits, a
// decimal comma, + − × ÷, = and "Сброс", by mouse or keyboard, with the operation waiting for
// its second number shown above the display. A window of its owner's, which closes with it.
class CalculatorWindow : public QWidget {
    Q_OBJECT
public:
    explicit CalculatorWindow(QWidget* owner);
    ~CalculatorWindow() override;

    // Shows the owner's calculator, made the first time, over the middle of the owner.
    static void showFor(QWidget* owner);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void press(QChar key);

    std::unique_ptr<Ui::CalculatorWindow> ui;
    Calculation calculation;
    QHash<QChar, QPushButton*> buttons; // the keypad's buttons by their key
    QHash<int, QPushButton*> held;      // the buttons held down by keys of the keyboard
};
