/*
 * Switches its controls' focus policy with accessibility's activation, observing it from
 * construction to destruction.
 */
#include "assisted_keyboard.h"

AssistedKeyboard::AssistedKeyboard(const QList<QWidget*>& controls)
    : controls(controls.begin(), controls.end()) {
    QAccessible::installActivationObserver(this);
    // The observer hears only of later changes, so the present state is applied here.
    accessibilityActiveChanged(QAccessible::isActive());
}

AssistedKeyboard::~AssistedKeyboard() {
    QAccessible::removeActivationObserver(this);
}

void AssistedKeyboard::accessibilityActiveChanged(bool active) {
    for (QWidget* control : std::as_const(controls)) {
        if (!control)
            continue;
        control->setFocusPolicy(active ? Qt::TabFocus : Qt::NoFocus);
        if (!active && control->hasFocus())
            control->clearFocus();
    }
}
