#include "touch_keypad.h"

#include "platform/page.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The keys' look is the calculator's: Arial 12 on buttons of its size.
constexpr QSize KeySize{56, 40};
constexpr int Spacing = 4;
constexpr int Gap = 8; // between the keypad and the edit it types into
// The style draws a key's outline up to a device pixel inside its box, antialiased where the
// window is scaled: a key one logical pixel larger keeps its face at a fingertip's size.
constexpr int FaceInset = 1;

// A key's cell in a grid: row, column and the columns it spans.
struct Cell {
    int row;
    int column;
    int span = 1;
};

// A key: its caption, the key of a keyboard it stands for and the text that key types, and its
// cell in the block of three columns and in the two rows. The one that stands for no key closes
// the keypad.
struct Key {
    const char16_t* caption;
    int key;
    const char16_t* text;
    Cell block;
    Cell rows;
};

constexpr Key Keys[] = {
    {u"7", Qt::Key_7, u"7", {0, 0}, {0, 6}},   {u"8", Qt::Key_8, u"8", {0, 1}, {1, 0}},
    {u"9", Qt::Key_9, u"9", {0, 2}, {1, 1}},   {u"4", Qt::Key_4, u"4", {1, 0}, {0, 3}},
    {u"5", Qt::Key_5, u"5", {1, 1}, {0, 4}},   {u"6", Qt::Key_6, u"6", {1, 2}, {0, 5}},
    {u"1", Qt::Key_1, u"1", {2, 0}, {0, 0}},   {u"2", Qt::Key_2, u"2", {2, 1}, {0, 1}},
    {u"3", Qt::Key_3, u"3", {2, 2}, {0, 2}},   {u",", Qt::Key_Comma, u",", {3, 0}, {1, 3}},
    {u"0", Qt::Key_0, u"0", {3, 1}, {1, 2}},   {u"←", Qt::Key_Backspace, u"", {3, 2}, {1, 4}},
    {u"Готово", 0, u"", {4, 0, 3}, {1, 5, 2}},
};

QPushButton* keyButton(const Key& key, QWidget* keypad) {
    const QString caption = QString::fromUtf16(key.caption);
    auto* button = new QPushButton(caption, keypad);
    button->setObjectName(u"key"_s + caption);
    button->setFocusPolicy(Qt::NoFocus); // the edit keeps the focus and its caret
    // The keys' face from the start; its size follows the keys' when they are arranged.
    button->setFont(QFont(u"Arial"_s, 12));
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
        if (key.key == 0)
            connect(button, &QPushButton::clicked, this, &QWidget::hide);
        else
            connect(button, &QPushButton::clicked, this,
                    [this, key] { type(key.key, QString::fromUtf16(key.text)); });
    }
    hide(); // and arranged only when shown, which the mouse and the keyboard never do
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { followFocus(now); });
}

void TouchKeypad::serve(const QList<QLineEdit*>& servedEdits, const QList<QWidget*>& clear,
                        const QList<QRect>& clearAreas) {
    edits = servedEdits;
    keepClear = clear;
    keepClearAreas = clearAreas;
    for (QLineEdit* edit : edits)
        edit->installEventFilter(this);
}

// The window shown at another scale: the keys take the fingertip's new size.
bool TouchKeypad::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal && isVisible())
        QMetaObject::invokeMethod(
            this, [this] { target ? showBeside(target) : hide(); }, Qt::QueuedConnection);
    return QFrame::event(event);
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

// Beside the edit in a block, else nearest to it in a block or in two rows; at the worst beside
// it to the right, clear of the edit only.
void TouchKeypad::showBeside(QLineEdit* edit) {
    target = edit;
    const QRect editRect(edit->mapTo(parentWidget(), QPoint(0, 0)), edit->size());
    QRect place;
    for (Shape shape : {Shape::Block, Shape::Rows}) {
        arrange(shape);
        if ((place = placeBeside(editRect)).isValid() || (place = nearestPlace(editRect)).isValid())
            break;
    }
    if (!place.isValid()) {
        arrange(Shape::Block);
        place = QRect(QPoint(editRect.right() + 1 + Gap, editRect.top()), size());
    }
    setGeometry(place);
    show();
    raise();
}

// The keys in `shape`, each with a face as large as a fingertip needs and as KeySize at least,
// their captions in proportion.
void TouchKeypad::arrange(Shape shape) {
    const int side = fingerKeySide() + FaceInset;
    const QSize key(std::max(KeySize.width(), side), std::max(KeySize.height(), side));
    auto* grid = static_cast<QGridLayout*>(layout());
    for (const Key& each : Keys) {
        auto* button = findChild<QPushButton*>(u"key"_s + QString::fromUtf16(each.caption));
        const Cell cell = shape == Shape::Block ? each.block : each.rows;
        grid->removeWidget(button);
        grid->addWidget(button, cell.row, cell.column, 1, cell.span);
        button->setFixedSize(key.width() * cell.span + Spacing * (cell.span - 1), key.height());
        button->setFont(QFont(u"Arial"_s, 12 * key.height() / KeySize.height()));
    }
    grid->invalidate();
    setFixedSize(sizeHint());
}

// To the right of the edit, else to its left, centred on it as far as the area allows; or none.
QRect TouchKeypad::placeBeside(const QRect& edit) const {
    const QRect area = parentWidget()->rect();
    const int top =
        std::max(0, std::min(edit.center().y() - height() / 2, area.height() - height()));
    for (const QRect& place : {QRect(QPoint(edit.right() + 1 + Gap, top), size()),
                               QRect(QPoint(edit.left() - Gap - width(), top), size())})
        if (area.contains(place) && coversNothing(place, edit))
            return place;
    return {};
}

// The place within the area nearest to the edit that covers nothing; or none.
QRect TouchKeypad::nearestPlace(const QRect& edit) const {
    const QRect area = parentWidget()->rect();
    constexpr int Step = 4;
    QRect nearest;
    qint64 nearestDistance = std::numeric_limits<qint64>::max();
    for (int y = 0; y + height() <= area.height(); y += Step)
        for (int x = 0; x + width() <= area.width(); x += Step) {
            const QRect place(QPoint(x, y), size());
            const QPoint apart = place.center() - edit.center();
            const qint64 distance = qint64(apart.x()) * apart.x() + qint64(apart.y()) * apart.y();
            if (distance < nearestDistance && coversNothing(place, edit)) {
                nearest = place;
                nearestDistance = distance;
            }
        }
    return nearest;
}

bool TouchKeypad::coversNothing(const QRect& place, const QRect& edit) const {
    return !place.intersects(edit) &&
           std::none_of(keepClear.begin(), keepClear.end(),
                        [&](QWidget* control) {
                            return place.intersects(QRect(
                                control->mapTo(parentWidget(), QPoint(0, 0)), control->size()));
                        }) &&
           std::none_of(keepClearAreas.begin(), keepClearAreas.end(),
                        [&](const QRect& clear) { return place.intersects(clear); });
}

// Once the focus has gone on to anything but the edits it serves, the answers are done with.
void TouchKeypad::followFocus(QWidget* now) {
    if (now && !edits.contains(now))
        hide();
}
