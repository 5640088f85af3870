// Random pupils: a seeded stream of mouse and keyboard events on the real window, with what the
// pupil sees checked after every one; and the peak memory of a long drag of the knob.
//
// SOAK_EVENTS and SOAK_SEED set the stream, SOAK_DRAGS the number of drag movements. A failure
// names its seed and event; the same seed with that event as the count replays it.

#include "circuit/derivations.h"
#include "context_menu_paste.h"
#include "lab_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <vector>

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <malloc.h>
#endif

using namespace Qt::StringLiterals;

namespace {

const quint64 DefaultSeed = 20240607;
const QRgb Magenta = qRgb(255, 0, 255);
const QRgb Red = qRgb(255, 0, 0);
const QRect GlowArea(538, 71, 39, 56); // the lamp's glow on the scene surface
const int ThoroughEvery = 256;         // events between checks of the whole scene

quint64 fromEnvironment(const char* name, quint64 fallback) {
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

#ifdef Q_OS_WIN
// Windows cannot lower a process's peak working set, which still holds what the start-up used,
// and the memory committed to the process grows in whole steps of the heap (a MiB under Wine):
// the drag is measured by the bytes that the C runtime's heap, which Qt's allocations and the
// program's come from, holds in use at the moment, in KiB, or -1.
const char* const DragMemory = "heap in use";
qint64 dragMemoryKiB() {
    _HEAPINFO block{};
    qint64 used = 0;
    int status = _HEAPOK;
    while ((status = _heapwalk(&block)) == _HEAPOK)
        if (block._useflag == _USEDENTRY)
            used += qint64(block._size);
    return status == _HEAPEND && used > 0 ? used / 1024 : -1;
}
#else
// Lowers the peak resident memory to the present, so that what an earlier test used does not
// count.
bool resetPeakResident() {
    QFile clear(u"/proc/self/clear_refs"_s);
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// The drag is measured by the peak resident memory since resetPeakResident(), in KiB, or -1.
const char* const DragMemory = "peak resident memory";
qint64 dragMemoryKiB() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}
#endif

QString buttonName(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return u"left"_s;
    case Qt::RightButton:
        return u"right"_s;
    case Qt::MiddleButton:
        return u"middle"_s;
    case Qt::BackButton:
        return u"back"_s;
    default:
        return u"forward"_s;
    }
}

QString modifierText(Qt::KeyboardModifiers modifiers) {
    if (modifiers == Qt::NoModifier)
        return {};
    return u" with "_s + QKeySequence(QKeyCombination(modifiers, Qt::Key(0))).toString().chopped(1);
}

QString pointText(QPoint p) {
    return u"(%1, %2)"_s.arg(p.x()).arg(p.y());
}

// Printable ASCII as it is, every other character by its code.
QString keyText(const QString& text) {
    QString shown;
    for (QChar c : text)
        shown += c.isPrint() && c.unicode() < 0x7f
                     ? QString(c)
                     : u"\\u%1"_s.arg(int(c.unicode()), 4, 16, QChar(u'0'));
    return shown;
}

bool digitsWithOneCommaAtMost(const QString& text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || c == u','; }) &&
           text.count(u',') <= 1;
}

// An event as the window system delivers it: spontaneous, to the widget under the pointer or
// with the focus, and on to its parents while none accepts it. QTest's own helpers would warn
// about every event that the window ignores, as it ignores a right click on a button.
void deliver(QWidget* widget, QEvent& event) {
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(widget, &event);
}

// What the pupil points at and how often, as the browser's soak takes it too
// (tests/soak_targets.json).
QJsonObject soakTargets() {
    QFile file(u":/soak_targets.json"_s);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The soak's targets are not built in");
    return QJsonDocument::fromJson(file.readAll()).object();
}

QtMessageHandler loud = nullptr;

// Random text makes the font fallback warn about every font that lacks a script's tables.
void quietFontFallback(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.trimmed().startsWith(u"OpenType support missing"_s))
        loud(type, context, message);
}

// The real window driven by a seeded stream of the pupil's events.
class Soak : public LabWindow {
public:
    explicit Soak(quint64 seed);

    QString nextEvent();              // sends one event and says what it was
    QString broken(bool whole) const; // the first thing the pupil would see wrong, or nothing
    void reopen();                    // shows the window again after "Закрыть"

private:
    using Event = QString (Soak::*)();
    struct Kind {
        int weight;
        Event event;
        bool needsExperimentPage;
    };
    struct Target {
        QWidget* widget;
        int weight;
    };
    struct Key {
        Qt::Key key;
        QString text;
        Qt::KeyboardModifiers modifiers;
    };

    QString click();
    QString doubleClick();
    QString drag();
    QString dragKnob();
    QString tickByKeyboard();
    QString type();
    QString answer();
    QString paste();
    QString switchPage();

    int pick(const std::vector<int>& weights);
    int between(int lowest, int highest) { return int(random.bounded(lowest, highest + 1)); }
    bool chance(int percent) { return int(random.bounded(100)) < percent; }
    Qt::MouseButton anyButton();
    Qt::KeyboardModifiers anyModifiers();
    QWidget* anyVisibleTarget();
    QPoint pointOn(QWidget* target);
    QPoint pointNearOrFarFromTheWindow();
    Key anyKey();
    QString anyText(int length);
    QLineEdit* anyField();
    bool onExperimentPage() const { return child("P3")->isVisibleTo(&form); }

    void press(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    void doublePress(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                     QPoint at);
    void move(QWidget* widget, Qt::KeyboardModifiers modifiers, QPoint at);
    void release(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                 QPoint at);
    void sendMouse(QEvent::Type type, QWidget* widget, Qt::MouseButton button,
                   Qt::KeyboardModifiers modifiers, QPoint at);
    void sendKey(QWidget* widget, const Key& key);

    QString brokenScene(bool whole) const;
    QString brokenGraph() const;

    QRandomGenerator random;
    std::vector<Target> targets;
    Qt::MouseButtons held;
    const QImage graphBackground;
    mutable qint64 graphChecked = 0; // the graph last found clean, by its cache key
    QList<QLineEdit*> pastedInto;    // fields holding pasted text since the last reset
    bool checkedSinceRepaint = false;
    bool closeClicked = false;
};

Soak::Soak(quint64 seed) : random(seed), graphBackground(graph().copy()) {
    // What the pupil can point at, with how often: the window's empty places, every control, and
    // the empty places of pages and frames.
    const QJsonObject weights = soakTargets();
    targets.push_back({&form, weights["window"].toInt()});
    for (const QJsonValue target : weights["controls"].toArray())
        targets.push_back({findControl(form, target[0].toString()), target[1].toInt()});

    QObject::connect(child<QPushButton>("Button5"), &QPushButton::clicked,
                     [this] { closeClicked = true; });
    QObject::connect(child<QPushButton>("Button6"), &QPushButton::clicked,
                     [this] { checkedSinceRepaint = true; });
    QObject::connect(child<QPushButton>("Button7"), &QPushButton::clicked,
                     [this] { pastedInto.clear(); });
    // The switch's click and each movement of a drag repaint the scene.
    QObject::connect(child<PictureBox>("Img_vkl"), &PictureBox::clicked,
                     [this] { checkedSinceRepaint = false; });
    QObject::connect(knob(), &PictureBox::mouseMoved, [this] {
        if (circuit().Dragging)
            checkedSinceRepaint = false;
    });
}

QString Soak::nextEvent() {
    static const Kind kinds[] = {
        {30, &Soak::click, false},        {8, &Soak::doubleClick, false},
        {10, &Soak::drag, false},         {14, &Soak::dragKnob, true},
        {4, &Soak::tickByKeyboard, true}, {22, &Soak::type, true},
        {3, &Soak::paste, true},          {3, &Soak::answer, true},
        {5, &Soak::switchPage, false},
    };
    std::vector<int> weights;
    for (const Kind& kind : kinds)
        weights.push_back(kind.weight);
    const Kind& kind = kinds[pick(weights)];
    closeClicked = false;
    if (kind.needsExperimentPage && !onExperimentPage()) {
        QWidget* experiment = child("Button2");
        press(experiment, Qt::LeftButton, {}, {60, 12});
        release(experiment, Qt::LeftButton, {}, {60, 12});
        return u"left click on Button2, back to the experiment"_s;
    }
    return (this->*kind.event)();
}

QString Soak::click() {
    QWidget* target = anyVisibleTarget();
    const Qt::MouseButton button = anyButton();
    const Qt::KeyboardModifiers modifiers = anyModifiers();
    const QPoint at =
        target->objectName() == u"CBox1"_s && chance(50) ? QPoint(7, 8) : pointOn(target);
    press(target, button, modifiers, at);
    release(target, button, modifiers, at);
    return u"%1 click on %2 at %3%4"_s.arg(buttonName(button), target->objectName(), pointText(at),
                                           modifierText(modifiers));
}

QString Soak::doubleClick() {
    QWidget* target = anyVisibleTarget();
    const Qt::MouseButton button = anyButton();
    const QPoint at = pointOn(target);
    press(target, button, {}, at);
    release(target, button, {}, at);
    doublePress(target, button, {}, at);
    release(target, button, {}, at);
    return u"%1 double-click on %2 at %3"_s.arg(buttonName(button), target->objectName(),
                                                pointText(at));
}

// Pressed on anything, the pointer wanders in and out of the window and lets go where it is.
QString Soak::drag() {
    QWidget* target = anyVisibleTarget();
    const Qt::MouseButton button = anyButton();
    const QPoint from = pointOn(target);
    press(target, button, {}, from);
    QPoint at = from;
    const int moves = between(1, 6);
    for (int i = 0; i < moves; ++i) {
        at = target->mapFrom(&form, pointNearOrFarFromTheWindow());
        move(target, {}, at);
    }
    release(target, button, {}, at);
    return u"%1 drag from %2 at %3 in %4 moves to %5"_s
        .arg(buttonName(button), target->objectName(), pointText(from))
        .arg(moves)
        .arg(pointText(at));
}

// The knob follows the pointer sideways: short steps, and now and then far out of the window.
QString Soak::dragKnob() {
    PictureBox* target = knob();
    const Qt::MouseButton button = chance(60) ? Qt::LeftButton : anyButton();
    const QPoint grab = pointOn(target);
    QPoint pointer = target->mapTo(&form, grab); // in the window
    press(target, button, {}, grab);
    QStringList steps;
    const int moves = between(1, 8);
    for (int i = 0; i < moves; ++i) {
        if (chance(15))
            pointer = {between(-100000, 100000), between(-100000, 100000)};
        else
            pointer += QPoint(between(-120, 120), between(-20, 20));
        move(target, {}, target->mapFrom(&form, pointer));
        steps << pointText(pointer);
    }
    release(target, button, {}, target->mapFrom(&form, pointer));
    return u"%1 drag of the knob held at %2, the pointer through %3 in the window"_s.arg(
        buttonName(button), pointText(grab), steps.join(u", "_s));
}

QString Soak::tickByKeyboard() {
    sendKey(child("CBox1"), {Qt::Key_Space, u" "_s, {}});
    return u"Space on CBox1"_s;
}

QString Soak::type() {
    QLineEdit* field = anyField();
    QStringList keys;
    const int count = between(1, 6);
    for (int i = 0; i < count; ++i) {
        const Key key = anyKey();
        sendKey(field, key);
        keys << u"%1 \"%2\""_s.arg(QKeySequence(QKeyCombination(key.modifiers, key.key)).toString(),
                                   keyText(key.text));
    }
    return u"keys into %1: %2"_s.arg(field->objectName(), keys.join(u", "_s));
}

// The pupil answers from the ammeter as it shows, now and then misreading the needle, and often
// has the answers checked at once.
QString Soak::answer() {
    const int reading = (needleLeft() - 252) / 2 + (chance(20) ? between(-2, 2) : 0);
    const QString answers[] = {chance(50) ? u"2,5"_s : u"2.5"_s, QString::number(reading),
                               u"100"_s};
    const char* fields[] = {"Ed_cen", "Ed_pok", "Ed_pred"};
    for (int i = 0; i < 3; ++i) {
        QWidget* field = child(fields[i]);
        sendKey(field, {Qt::Key_Home, QString(), {}});
        sendKey(field, {Qt::Key_End, QString(), Qt::ShiftModifier});
        for (QChar c : answers[i])
            sendKey(field, {Qt::Key(c.unicode()), c, {}});
    }
    const bool check = chance(50);
    if (check) {
        QWidget* button = child("Button6");
        press(button, Qt::LeftButton, {}, {60, 13});
        release(button, Qt::LeftButton, {}, {60, 13});
    }
    return u"answers %1, %2, %3%4"_s.arg(answers[0], answers[1], answers[2],
                                         check ? u" and a click on Button6"_s : QString());
}

// Mostly a few characters; rarely a long text, up to half a million (a megabyte in memory).
QString Soak::paste() {
    QLineEdit* field = anyField();
    const int length = chance(2) ? int(std::exp2(6.0 + random.bounded(13.0))) : between(1, 64);
    if (!pasteFromContextMenu(field, anyText(length)))
        QTest::qFail("The field's context menu has no paste", __FILE__, __LINE__);
    pastedInto << field;
    return u"paste of %1 characters into %2"_s.arg(length).arg(field->objectName());
}

QString Soak::switchPage() {
    const char* buttons[] = {"Button4", "Button1", "Button2", "Button2"};
    QWidget* button = child(buttons[random.bounded(4)]);
    const QPoint at = pointOn(button);
    press(button, Qt::LeftButton, {}, at);
    release(button, Qt::LeftButton, {}, at);
    return u"left click on %1 at %2"_s.arg(button->objectName(), pointText(at));
}

int Soak::pick(const std::vector<int>& weights) {
    int left = int(random.bounded(std::accumulate(weights.begin(), weights.end(), 0)));
    for (size_t i = 0; i < weights.size(); ++i) {
        left -= weights[i];
        if (left < 0)
            return int(i);
    }
    return 0;
}

Qt::MouseButton Soak::anyButton() {
    const Qt::MouseButton buttons[] = {Qt::LeftButton,   Qt::LeftButton,   Qt::LeftButton,
                                       Qt::RightButton,  Qt::MiddleButton, Qt::BackButton,
                                       Qt::ForwardButton};
    return buttons[random.bounded(7)];
}

Qt::KeyboardModifiers Soak::anyModifiers() {
    const Qt::KeyboardModifiers modifiers[] = {
        {}, {}, {}, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
    return modifiers[random.bounded(6)];
}

QWidget* Soak::anyVisibleTarget() {
    std::vector<Target> visible;
    std::vector<int> weights;
    for (const Target& target : targets)
        if (target.widget == &form || target.widget->isVisibleTo(&form)) {
            visible.push_back(target);
            weights.push_back(target.weight);
        }
    return visible[pick(weights)].widget;
}

// A point of the target where the pointer reaches the target itself, not a control above it.
QPoint Soak::pointOn(QWidget* target) {
    QPoint at;
    for (int attempt = 0; attempt < 16; ++attempt) {
        at = {between(0, target->width() - 1), between(0, target->height() - 1)};
        QWidget* hit = form.childAt(target->mapTo(&form, at));
        if ((hit ? hit : &form) == target)
            break;
    }
    return at;
}

QPoint Soak::pointNearOrFarFromTheWindow() {
    if (chance(25))
        return {between(-100000, 100000), between(-100000, 100000)};
    return {between(-50, form.width() + 50), between(-50, form.height() + 50)};
}

// A key as the window system reports it, with the characters it types: digits and separators
// most often, then control characters, punctuation, Latin and Cyrillic letters, emoji, and
// the editing keys that type nothing.
Soak::Key Soak::anyKey() {
    switch (pick({30, 15, 15, 10, 5, 10, 5, 10})) {
    case 0: {
        const QChar digit(u'0' + between(0, 9));
        return {Qt::Key(digit.unicode()), digit, {}};
    }
    case 1:
        return chance(50) ? Key{Qt::Key_Period, u"."_s, {}} : Key{Qt::Key_Comma, u","_s, {}};
    case 2: {
        const int code = chance(10) ? 127 : between(0, 31);
        const QString text = QChar(char16_t(code));
        switch (code) {
        case 8:
            return {Qt::Key_Backspace, text, chance(20) ? Qt::AltModifier : Qt::NoModifier};
        case 9:
            return {Qt::Key_Tab, text, {}};
        case 13:
            return {Qt::Key_Return, text, {}};
        case 27:
            return {Qt::Key_Escape, text, {}};
        case 127:
            return {Qt::Key_Delete, text, {}};
        case 0:
            return {Qt::Key_At, text, Qt::ControlModifier};
        default:
            return {code <= 26 ? Qt::Key(Qt::Key_A + code - 1)
                               : Qt::Key(Qt::Key_Backslash + code - 28),
                    text, Qt::ControlModifier};
        }
    }
    case 3: {
        const QString punctuation = u" !\"#$%&'()*+-/:;<=>?@[\\]^_`{|}~"_s;
        const QChar c = punctuation[between(0, int(punctuation.size()) - 1)];
        return {Qt::Key(c.unicode()), c, {}};
    }
    case 4: {
        const QChar c(char16_t(between(0, 1) ? between(u'a', u'z') : between(u'A', u'Z')));
        return {Qt::Key(c.toUpper().unicode()), c,
                c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier};
    }
    case 5: {
        const QChar c(char16_t(chance(5) ? 0x0451 : between(0x0410, 0x044f)));
        return {Qt::Key(c.toUpper().unicode()), c,
                c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier};
    }
    case 6: {
        const char32_t emoji = char32_t(between(0x1f300, 0x1faff));
        return {Qt::Key_unknown, QString::fromUcs4(&emoji, 1), {}};
    }
    default: {
        const Qt::Key editing[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
        return {editing[random.bounded(4)], QString(),
                chance(30) ? Qt::ShiftModifier : Qt::NoModifier};
    }
    }
}

// Random text from all of Unicode, with more of what a pupil might copy: digits, commas,
// Cyrillic, spaces and line breaks.
QString Soak::anyText(int length) {
    QString text;
    text.reserve(length + 1);
    while (text.size() < length) {
        char32_t c = 0;
        switch (pick({20, 10, 20, 10, 10, 30})) {
        case 0:
            c = char32_t(between(u'0', u'9'));
            break;
        case 1:
            c = chance(50) ? U',' : U'.';
            break;
        case 2:
            c = char32_t(between(0x0400, 0x04ff));
            break;
        case 3:
            c = char32_t(between(0, 0x1f));
            break;
        case 4:
            c = char32_t(between(0x1f300, 0x1faff));
            break;
        default:
            do
                c = char32_t(between(0x20, 0x10ffff));
            while (c >= 0xd800 && c <= 0xdfff);
        }
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

QLineEdit* Soak::anyField() {
    const char* fields[] = {"Ed_cen", "Ed_pok", "Ed_pred"};
    return child<QLineEdit>(fields[random.bounded(3)]);
}

void Soak::press(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                 QPoint at) {
    held |= button;
    sendMouse(QEvent::MouseButtonPress, widget, button, modifiers, at);
}

void Soak::doublePress(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                       QPoint at) {
    held |= button;
    sendMouse(QEvent::MouseButtonDblClick, widget, button, modifiers, at);
}

void Soak::move(QWidget* widget, Qt::KeyboardModifiers modifiers, QPoint at) {
    sendMouse(QEvent::MouseMove, widget, Qt::NoButton, modifiers, at);
}

void Soak::release(QWidget* widget, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                   QPoint at) {
    held &= ~button;
    sendMouse(QEvent::MouseButtonRelease, widget, button, modifiers, at);
}

void Soak::sendMouse(QEvent::Type type, QWidget* widget, Qt::MouseButton button,
                     Qt::KeyboardModifiers modifiers, QPoint at) {
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, modifiers);
    deliver(widget, event);
}

void Soak::sendKey(QWidget* widget, const Key& key) {
    QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text);
    deliver(widget, press);
    QKeyEvent release(QEvent::KeyRelease, key.key, key.modifiers, key.text);
    deliver(widget, release);
}

QString Soak::broken(bool whole) const {
    if (closeClicked != form.isHidden())
        return closeClicked ? u"\"Закрыть\" was clicked, yet the window is shown"_s
                            : u"the window is hidden without \"Закрыть\""_s;

    int pages = 0;
    for (const char* page : {"P1", "P2", "P3"})
        pages += child(page)->isVisibleTo(&form);
    if (pages != 1)
        return u"%1 pages are shown"_s.arg(pages);

    const QPoint knobAt = knob()->pos();
    if (knobAt.x() < 320 || knobAt.x() > 520 || knobAt.y() != 377)
        return u"the knob is at %1"_s.arg(pointText(knobAt));

    const CircuitState& state = circuit();
    if (state.SwitchState != 0 && state.SwitchState != 1)
        return u"SwitchState is %1"_s.arg(state.SwitchState);
    const int L = knobAt.x();
    const int offset = state.SwitchState == 1 ? 2 * CircuitCurrent(L) : 0;
    if (state.NeedleOffset != offset)
        return u"NeedleOffset is %1 with the switch %2 and the knob at %3"_s.arg(state.NeedleOffset)
            .arg(state.SwitchState == 1 ? u"closed"_s : u"open"_s)
            .arg(L);
    if (needleLeft() != 252 + offset)
        return u"the needle's Left is %1 with NeedleOffset %2"_s.arg(needleLeft()).arg(offset);
    // "Проверить" stores the current for the knob without repainting the scene.
    const int current = checkedSinceRepaint ? CircuitCurrent(L) : state.NeedleOffset / 2;
    if (state.CurrentMA != current)
        return u"CurrentMA is %1 with NeedleOffset %2, the knob at %3 and %4 since the last "
               "repaint"_s.arg(state.CurrentMA)
                   .arg(state.NeedleOffset)
                   .arg(L)
                   .arg(checkedSinceRepaint ? u"a check"_s : u"no check"_s);

    if (const QString scene = brokenScene(whole); !scene.isEmpty())
        return scene;
    if (const QString plot = brokenGraph(); !plot.isEmpty())
        return plot;

    for (const char* name : {"Ed_cen", "Ed_pok", "Ed_pred"}) {
        auto* field = child<QLineEdit>(name);
        if (!pastedInto.contains(field) && !digitsWithOneCommaAtMost(field->text()))
            return u"%1 holds \"%2\", typed since the last reset"_s.arg(name,
                                                                        keyText(field->text()));
    }

    auto* verdict = child<QLabel>("Lbl_prav");
    const QColor colour = verdict->palette().color(QPalette::WindowText);
    const bool right = verdict->text() == u"Правильно"_s && colour == QColor(0, 128, 0);
    const bool wrong = verdict->text() == u"Неправильно"_s && colour == QColor(255, 0, 0);
    if (!verdict->text().isEmpty() && !right && !wrong)
        return u"the verdict is \"%1\" in %2"_s.arg(verdict->text(), colour.name());
    return {};
}

// The glow's background colour must never reach the scene; the whole of it is costly to scan,
// so every event looks at the glow and a thorough check at all of it.
QString Soak::brokenScene(bool whole) const {
    const QImage pixels = scene();
    const QRect area = whole ? pixels.rect() : GlowArea;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            if (line[x] == Magenta)
                return u"the scene is magenta at %1"_s.arg(pointText({x, y}));
    }
    return {};
}

// Each pixel of the graph is the background's own or the plot's red.
QString Soak::brokenGraph() const {
    const QImage pixels = graph();
    if (pixels.cacheKey() == graphChecked)
        return {};
    if (pixels.size() != graphBackground.size() || pixels.format() != graphBackground.format())
        return u"the graph changed its size or format"_s;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        const auto* background = reinterpret_cast<const QRgb*>(graphBackground.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (line[x] != background[x] && line[x] != Red)
                return u"the graph is %1 at %2"_s.arg(QColor(line[x]).name(), pointText({x, y}));
    }
    graphChecked = pixels.cacheKey();
    return {};
}

void Soak::reopen() {
    if (form.isHidden())
        form.show();
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void memoryOfDragging();
    void randomEvents();

private:
    QTemporaryDir bin;
    QByteArray path;
};

// "Калькулятор" finds a calculator that exits at once, so that no real one starts.
void TestSoak::initTestCase() {
    loud = qInstallMessageHandler(quietFontFallback);
    QVERIFY(bin.isValid());
    QFile fake(bin.filePath(u"gnome-calculator"_s));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.write("#!/bin/sh\nexit 0\n");
    fake.close();
    fake.setPermissions(fake.permissions() | QFile::ExeOwner);
    path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
}

void TestSoak::cleanupTestCase() {
    qputenv("PATH", path);
    qInstallMessageHandler(loud);
}

// Back and forth across the whole travel, past both stops, with the switch closed and the
// graph plotting: the memory after the first thousand movements must hold to the end.
void TestSoak::memoryOfDragging() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer holds freed memory back in quarantine: resident memory grows");
#endif
    const qint64 movements = qint64(fromEnvironment("SOAK_DRAGS", 20000));
    const qint64 settled = std::min<qint64>(1000, movements);
    LabWindow lab;
    lab.clickSwitch();
    auto* box = lab.child<QCheckBox>("CBox1");
    QTest::mouseClick(box, Qt::LeftButton, {}, {7, 8});
    QVERIFY(box->isChecked());
    QCOMPARE(lab.circuit().SwitchState, 1);

#ifndef Q_OS_WIN
    QVERIFY(resetPeakResident());
#endif
    QElapsedTimer clock;
    clock.start();
    qint64 early = 0;
    QSet<int> visited;
    lab.pressKnob(10);
    for (qint64 i = 1; i <= movements; ++i) {
        const int phase = int(i % 70);
        lab.moveKnobPointerTo(phase < 35 ? 300 + 7 * phase : 545 - 7 * (phase - 35));
        visited << lab.knobLeft();
        if (phase == 0) { // a new drag at each turn
            lab.releaseKnob();
            lab.pressKnob(10);
        }
        if (i % 100 == 0)
            QCoreApplication::processEvents(); // the window paints what the drag drew
        if (i == settled)
            early = dragMemoryKiB();
    }
    lab.releaseKnob();
    const qint64 late = dragMemoryKiB();

    qInfo("%s after %lld drag movements: %lld KiB", DragMemory, settled, early);
    qInfo("%s after %lld drag movements: %lld KiB (%.1f s)", DragMemory, movements, late,
          clock.elapsed() / 1000.0);
    QVERIFY(visited.contains(320) && visited.contains(520));
    QVERIFY(early > 0 && late > 0);
    QVERIFY2(late - early < 1024, qPrintable(u"grew by %1 KiB"_s.arg(late - early)));
}

void TestSoak::randomEvents() {
    const quint64 seed = fromEnvironment("SOAK_SEED", DefaultSeed);
    const qint64 count = qint64(fromEnvironment("SOAK_EVENTS", 20000));
    QElapsedTimer clock;
    clock.start();

    Soak soak(seed);
    const bool trace = qEnvironmentVariableIsSet("SOAK_TRACE");
    QStringList recent; // the last few events, for the failure message
    for (qint64 event = 1; event <= count; ++event) {
        recent << soak.nextEvent();
        if (trace)
            std::fprintf(stderr, "%lld: %s\n", event, qPrintable(recent.last()));
        if (recent.size() > 8)
            recent.removeFirst();
        const bool thorough = event % ThoroughEvery == 0 || event == count;
        // The window's own events, its painting among them; with no timers, a seed always gives
        // the same run.
        QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (const QString failure = soak.broken(thorough); !failure.isEmpty())
            QFAIL(qPrintable(u"event %1 of seed %2: %3\nthe last events:\n  %4\n"
                             "replay: SOAK_SEED=%2 SOAK_EVENTS=%1"_s.arg(event)
                                 .arg(seed)
                                 .arg(failure, recent.join(u"\n  "_s))));
        soak.reopen();
        if (event % 100000 == 0)
            qInfo("%lld events, %.0f s", event, clock.elapsed() / 1000.0);
    }
    qInfo("%lld events of seed %llu ran clean in %.1f s", count, seed, clock.elapsed() / 1000.0);
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
