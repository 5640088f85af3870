#include "calculator_window.h"

#include "platform/fixed_size.h"
#include "platform/window_placement.h"
#include "ui_calculator_window.h"

#include <QKeyEvent>
#include <QPushButton>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A key of the keypad: the text on its button, the calculation's key it presses, and its cell
// in the grid under the pending operation and the display.
struct KeypadKey {
    const char16_t* text;
    QChar key;
    int row;
    int column;
    int rowSpan = 1;
    int columnSpan = 1;
};

constexpr KeypadKey Keypad[] = {
    {u"Сброс", Calculation::Clear, 2, 0},
    {u"÷", u'÷', 2, 1},
    {u"×", u'×', 2, 2},
    {u"−", u'−', 2, 3},
    {u"7", u'7', 3, 0},
    {u"8", u'8', 3, 1},
    {u"9", u'9', 3, 2},
    {u"+", u'+', 3, 3},
    {u"4", u'4', 4, 0},
    {u"5", u'5', 4, 1},
    {u"6", u'6', 4, 2},
    {u"=", u'=', 4, 3, 3, 1},
    {u"1", u'1', 5, 0},
    {u"2", u'2', 5, 1},
    {u"3", u'3', 5, 2},
    {u"0", u'0', 6, 0, 1, 2},
    {u",", u',', 6, 2},
};

// What a screen reader says of a key whose sign it would read otherwise, or not at all.
QString spokenName(QChar key) {
    static const QHash<QChar, QString> names{{u'÷', u"разделить"_s}, {u'×', u"умножить"_s},
                                             {u'−', u"минус"_s},     {u'+', u"плюс"_s},
                                             {u'=', u"равно"_s},     {u',', u"запятая"_s}};
    return names.value(key);
}

QPushButton* keyButton(const KeypadKey& key, QWidget* window) {
    auto* button = new QPushButton(QString::fromUtf16(key.text), window);
    button->setAccessibleName(spokenName(key.key));
    button->setFont(QFont(u"Arial"_s, 12));
    button->setMinimumSize(56, 40);
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    button->setFocusPolicy(Qt::NoFocus); // the window takes the keys
    return button;
}

// The calculation's key for a key of the keyboard, null for none: Enter for "=", Escape and
// Delete for "Сброс", and the symbols on the buttons as a keyboard types them, with '.' for the
// comma and '-', '*', '/' for the operations.
QChar calculatorKey(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return u'=';
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return Calculation::Clear;
    case Qt::Key_Backspace:
        return Calculation::Backspace;
    default:
        break;
    }
    if (event.text().size() != 1)
        return {};
    static const QHash<QChar, QChar> typed{{u'.', u','}, {u'-', u'−'}, {u'*', u'×'}, {u'/', u'÷'}};
    const QChar key = typed.value(event.text().front(), event.text().front());
    return Calculation::isKey(key) ? key : QChar();
}

} // namespace

CalculatorWindow::CalculatorWindow(QWidget* owner)
    // A dialog's kind of window: a browser shows any other window over its whole screen.
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::CalculatorWindow>()) {
    ui->setupUi(this);
    for (const KeypadKey& key : Keypad) {
        QPushButton* button = keyButton(key, this);
        ui->keys->addWidget(button, key.row, key.column, key.rowSpan, key.columnSpan);
        connect(button, &QPushButton::clicked, this, [this, pressed = key.key] { press(pressed); });
        buttons.insert(key.key, button);
    }
}

CalculatorWindow::~CalculatorWindow() = default;

void CalculatorWindow::showFor(QWidget* owner) {
    auto* calculator = owner->findChild<CalculatorWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!calculator) {
        calculator = new CalculatorWindow(owner);
        calculator->move(centredTopLeft(owner->geometry(), calculator->sizeHint()));
        keepFixedSize(*calculator);
    }
    calculator->show();
    calculator->raise();
    calculator->activateWindow();
}

void CalculatorWindow::press(QChar key) {
    calculation.press(key);
    ui->pending->setText(calculation.pendingOperation());
    ui->display->setText(calculation.display());
}

// A key of the keyboard counts as soon as it goes down, so that keys typed however fast all
// count, in their order; its button stays down, for the pupil to see, until the key comes up.
void CalculatorWindow::keyPressEvent(QKeyEvent* event) {
    const QChar key = calculatorKey(*event);
    if (key.isNull())
        return QWidget::keyPressEvent(event);
    press(key);
    if (QPushButton* button = buttons.value(key)) {
        button->setDown(true);
        held.insert(event->key(), button);
    }
}

void CalculatorWindow::keyReleaseEvent(QKeyEvent* event) {
    QPushButton* button = event->isAutoRepeat() ? nullptr : held.take(event->key());
    if (button)
        button->setDown(false);
    else
        QWidget::keyReleaseEvent(event);
}

// A key let go while another window has the keyboard never comes up here: its button comes up
// when this window loses the keyboard.
void CalculatorWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        for (QPushButton* button : std::exchange(held, {}))
            button->setDown(false);
    QWidget::changeEvent(event);
}
