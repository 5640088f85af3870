#include "picture_box_accessible.h"

#include "picture_box.h"

PictureBoxAccessible::PictureBoxAccessible(QWidget* widget) : QAccessibleWidget(widget) {
}

// Asked each time: the form makes the control and only then says what it is, and a slider is
// one only while assistive technology is active, when it takes the keyboard; else a picture.
QAccessible::Role PictureBoxAccessible::role() const {
    if (box()->isCheckable())
        return QAccessible::CheckBox;
    return box()->isSlider() && QAccessible::isActive() ? QAccessible::Slider
                                                        : QAccessible::Graphic;
}

PictureBox* PictureBoxAccessible::box() const {
    return static_cast<PictureBox*>(widget());
}

QAccessible::State PictureBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (box()->isCheckable()) {
        state.checkable = true;
        state.checked = box()->isChecked();
    }
    return state;
}

QString PictureBoxAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Value)
        return box()->valueText();
    return QAccessibleWidget::text(kind);
}

void* PictureBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface && box()->hasValue())
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant PictureBoxAccessible::currentValue() const {
    return box()->value();
}

// A slider is asked for the place, as by its keys; the value of any other picture is only read.
void PictureBoxAccessible::setCurrentValue(const QVariant& value) {
    if (box()->isSlider())
        emit box()->placeAsked(qRound(value.toDouble()));
}

QVariant PictureBoxAccessible::maximumValue() const {
    return box()->maximumValue();
}

QVariant PictureBoxAccessible::minimumValue() const {
    return box()->minimumValue();
}

QVariant PictureBoxAccessible::minimumStepSize() const {
    return box()->isSlider() ? 1.0 : 0.0;
}

QStringList PictureBoxAccessible::actionNames() const {
    if (box()->isCheckable())
        return {toggleAction()};
    return QAccessibleWidget::actionNames();
}

void PictureBoxAccessible::doAction(const QString& action) {
    if (box()->isCheckable() && action == toggleAction())
        emit box()->clicked();
    else
        QAccessibleWidget::doAction(action);
}

QStringList PictureBoxAccessible::keyBindingsForAction(const QString& action) const {
    if (box()->isCheckable() && action == toggleAction())
        return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(action);
}

QAccessibleInterface* PictureBoxAccessible::factory(const QString& className, QObject* object) {
    if (className == QLatin1String("PictureBox") && object && object->isWidgetType())
        return new PictureBoxAccessible(static_cast<QWidget*>(object));
    return nullptr;
}
