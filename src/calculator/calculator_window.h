#pragma once

#include "calculation.h"

#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;

namespace Ui {
class CalculatorWindow;
}

// A small calculator of the program's own, for where no calculator program can be started (a
// browser, a desktop without one): digits, a decimal comma, + − × ÷, = and "Сброс", by mouse or
// keyboard. A window of its owner's, which closes with it.
class CalculatorWindow : public QWidget {
    Q_OBJECT
public:
    explicit CalculatorWindow(QWidget* owner);
    ~CalculatorWindow() override;

    // Shows the owner's calculator, made the first time, over the middle of the owner.
    static void showFor(QWidget* owner);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void connectKeys();
    void onClick(QPushButton* button, const std::function<void()>& key);
    QPushButton* buttonFor(const QKeyEvent& event) const;

    std::unique_ptr<Ui::CalculatorWindow> ui;
    Calculation calculation;
};
