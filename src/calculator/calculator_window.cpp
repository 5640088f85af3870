#include "calculator_window.h"

#include "platform/window_placement.h"
#include "ui_calculator_window.h"

#include <QKeyEvent>

#include <array>

CalculatorWindow::CalculatorWindow(QWidget* owner)
    // A dialog's kind of window: a browser shows any other window over its whole screen.
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::CalculatorWindow>()) {
    ui->setupUi(this);
    connectKeys();
}

CalculatorWindow::~CalculatorWindow() = default;

void CalculatorWindow::showFor(QWidget* owner) {
    auto* calculator = owner->findChild<CalculatorWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!calculator) {
        calculator = new CalculatorWindow(owner);
        calculator->move(centredTopLeft(owner->geometry(), calculator->sizeHint()));
    }
    calculator->show();
    calculator->raise();
    calculator->activateWindow();
}

void CalculatorWindow::connectKeys() {
    const std::array digits{ui->Digit0, ui->Digit1, ui->Digit2, ui->Digit3, ui->Digit4,
                            ui->Digit5, ui->Digit6, ui->Digit7, ui->Digit8, ui->Digit9};
    for (int value = 0; value < 10; ++value)
        onClick(digits[value], [this, value] { calculation.digit(value); });
    using Op = Calculation::Operation;
    onClick(ui->Add, [this] { calculation.operation(Op::Add); });
    onClick(ui->Subtract, [this] { calculation.operation(Op::Subtract); });
    onClick(ui->Multiply, [this] { calculation.operation(Op::Multiply); });
    onClick(ui->Divide, [this] { calculation.operation(Op::Divide); });
    onClick(ui->Comma, [this] { calculation.comma(); });
    onClick(ui->Equals, [this] { calculation.equals(); });
    onClick(ui->Clear, [this] { calculation.clear(); });
}

void CalculatorWindow::onClick(QPushButton* button, const std::function<void()>& key) {
    connect(button, &QPushButton::clicked, this, [this, key] {
        key();
        ui->display->setText(calculation.display());
    });
}

// The button of the key typed, or none.
QPushButton* CalculatorWindow::buttonFor(const QKeyEvent& event) const {
    const QString text = event.text();
    if (text.size() == 1 && text[0].isDigit())
        return findChild<QPushButton*>(QStringLiteral("Digit") + text);
    if (text == QLatin1String(",") || text == QLatin1String("."))
        return ui->Comma;
    if (text == QLatin1String("+"))
        return ui->Add;
    if (text == QLatin1String("-"))
        return ui->Subtract;
    if (text == QLatin1String("*"))
        return ui->Multiply;
    if (text == QLatin1String("/"))
        return ui->Divide;
    if (text == QLatin1String("=") || event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return ui->Equals;
    if (event.key() == Qt::Key_Escape || event.key() == Qt::Key_Delete)
        return ui->Clear;
    return nullptr;
}

// The keyboard presses the button of its key, which the pupil sees go down.
void CalculatorWindow::keyPressEvent(QKeyEvent* event) {
    if (QPushButton* button = buttonFor(*event))
        button->animateClick();
    else
        QWidget::keyPressEvent(event);
}
