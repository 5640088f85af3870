#include "touch_keypad.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace {

// The keys' look is the calculator's: Arial 12 on buttons of its size.
constexpr QSize KeySize{56, 40};
constexpr int Spacing = 4;
constexpr int Gap = 8; // between the keypad and the edit it types into

bool byFinger(const QMouseEvent& event) {
    return event.pointingDevice() &&
           event.pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
}

} // namespace

TouchKeypad::TouchKeypad(QWidget* area) : QFrame(area) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* keys = new QGridLayout(this);
    keys->setSpacing(Spacing);
    keys->setContentsMargins(Spacing, Spacing, Spacing, Spacing);
    const std::array<const char*, 9> digits{"7", "8", "9", "4", "5", "6", "1", "2", "3"};
    for (int i = 0; i < 9; ++i)
        addKey(QLatin1String(digits[i]), i / 3, i % 3, Qt::Key_0 + digits[i][0] - '0',
               QLatin1String(digits[i]));
    addKey(QStringLiteral(","), 3, 0, Qt::Key_Comma, QStringLiteral(","));
    addKey(QStringLiteral("0"), 3, 1, Qt::Key_0, QStringLiteral("0"));
    addKey(QStringLiteral("←"), 3, 2, Qt::Key_Backspace, QString());
    auto* close = new QPushButton(QStringLiteral("Готово"), this);
    close->setObjectName(QStringLiteral("keypadClose"));
    close->setFocusPolicy(Qt::NoFocus);
    close->setFont(QFont(QStringLiteral("Arial"), 12));
    close->setFixedHeight(KeySize.height());
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    keys->addWidget(close, 4, 0, 1, 3);
    setFixedSize(sizeHint());
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { followFocus(now); });
}

void TouchKeypad::addKey(const QString& caption, int row, int column, int key,
                         const QString& text) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QStringLiteral("key") + caption);
    button->setFocusPolicy(Qt::NoFocus); // the edit keeps the focus and its caret
    button->setFont(QFont(QStringLiteral("Arial"), 12));
    button->setFixedSize(KeySize);
    connect(button, &QPushButton::clicked, this, [this, key, text] { type(key, text); });
    static_cast<QGridLayout*>(layout())->addWidget(button, row, column);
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
