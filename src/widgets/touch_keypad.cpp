#include "touch_keypad.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The keys' look is the calculator's: Arial 12 on buttons of its size.
constexpr QSize KeySize{56, 40};
constexpr int Spacing = 4;
constexpr int Gap = 8; // between the keypad and the edit it types into

// A key: its caption, the key of a keyboard it stands for and the text that key types, and its
// cell in the grid. The one that stands for no key closes the keypad.
struct Key {
    const char16_t* caption;
    int key;
    const char16_t* text;
    int row;
    int column;
    int columnSpan = 1;
};

constexpr Key Keys[] = {
    {u"7", Qt::Key_7, u"7", 0, 0}, {u"8", Qt::Key_8, u"8", 0, 1},
    {u"9", Qt::Key_9, u"9", 0, 2}, {u"4", Qt::Key_4, u"4", 1, 0},
    {u"5", Qt::Key_5, u"5", 1, 1}, {u"6", Qt::Key_6, u"6", 1, 2},
    {u"1", Qt::Key_1, u"1", 2, 0}, {u"2", Qt::Key_2, u"2", 2, 1},
    {u"3", Qt::Key_3, u"3", 2, 2}, {u",", Qt::Key_Comma, u",", 3, 0},
    {u"0", Qt::Key_0, u"0", 3, 1}, {u"←", Qt::Key_Backspace, u"", 3, 2},
    {u"Готово", 0, u"", 4, 0, 3},
};

QPushButton* keyButton(const Key& key, QWidget* keypad) {
    const QString caption = QString::fromUtf16(key.caption);
    auto* button = new QPushButton(caption, keypad);
    button->setObjectName(u"key"_s + caption);
    button->setFocusPolicy(Qt::NoFocus); // the edit keeps the focus and its caret
    button->setFont(QFont(u"Arial"_s, 12));
    button->setFixedSize(KeySize.width() * key.columnSpan + Spacing * (key.columnSpan - 1),
                         KeySize.height());
    return button;
}

bool byFinger(const QMouseEvent& event) {
    return event.pointingDevice() &&
           event.pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
}

} // namespace

TouchKeypad::TouchKeypad(QWidget* area) : QFrame(area) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(Spacing);
    grid->setContentsMargins(Spacing, Spacing, Spacing, Spacing);
    for (const Key& key : Keys) {
        QPushButton* button = keyButton(key, this);
        grid->addWidget(button, key.row, key.column, 1, key.columnSpan);
        if (key.key == 0)
            connect(button, &QPushButton::clicked, this, &QWidget::hide);
        else
            connect(button, &QPushButton::clicked, this,
                    [this, key] { type(key.key, QString::fromUtf16(key.text)); });
    }
    setFixedSize(sizeHint());
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { followFocus(now); });
}

void TouchKeypad::serve(const QList<QLineEdit*>& servedEdits, const QList<QWidget*>& clear) {
    edits = servedEdits;
    keepClear = clear;
    for (QLineEdit* edit : edits)
        edit->installEventFilter(this);
}

bool TouchKeypad::eventFilter(QObject* watched, QEvent* event) {
    // A second tap in quick succession comes as a double click alone.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto* edit = static_cast<QLineEdit*>(watched);
        if (byFinger(*static_cast<QMouseEvent*>(event)))
            showBeside(edit);
        else
            hide();
    }
    return false;
}

// A key of the keypad goes to the edit as the same key of a keyboard would.
void TouchKeypad::type(int key, const QString& text) {
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &release);
}

void TouchKeypad::showBeside(QLineEdit* edit) {
    target = edit;
    const QRect editRect(edit->mapTo(parentWidget(), QPoint(0, 0)), edit->size());
    setGeometry(placeBeside(editRect));
    show();
    raise();
}

// To the right of the edit, else to its left, centred on it as far as the area allows, and
// clear of the edit and of every control it must not cover.
QRect TouchKeypad::placeBeside(const QRect& edit) const {
    const QRect area = parentWidget()->rect();
    const int top =
        std::max(0, std::min(edit.center().y() - height() / 2, area.height() - height()));
    const std::array<QRect, 2> places{
        QRect(QPoint(edit.right() + 1 + Gap, top), size()),
        QRect(QPoint(edit.left() - Gap - width(), top), size()),
    };
    for (const QRect& place : places) {
        const bool covers = place.intersects(edit) ||
                            std::any_of(keepClear.begin(), keepClear.end(), [&](QWidget* control) {
                                return place.intersects(QRect(
                                    control->mapTo(parentWidget(), QPoint(0, 0)), control->size()));
                            });
        if (area.contains(place) && !covers)
            return place;
    }
    return places.front();
}

// Once the focus has gone on to anything but the edits it serves, the answers are done with.
void TouchKeypad::followFocus(QWidget* now) {
    if (now && !edits.contains(now))
        hide();
}
