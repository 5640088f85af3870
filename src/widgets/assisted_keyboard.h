#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>
#include <QWidget>

// Controls that take the keyboard, by Tab, only while assistive technology is active: a pupil
// with a mouse never meets them in the Tab cycle, a pupil with a screen reader reaches them as
// any other control. Follows the technology as it comes and goes while the program runs.
class AssistedKeyboard : public QAccessible::ActivationObserver {
public:
    explicit AssistedKeyboard(const QList<QWidget*>& controls);
    ~AssistedKeyboard() override;
    AssistedKeyboard(const AssistedKeyboard&) = delete;
    AssistedKeyboard& operator=(const AssistedKeyboard&) = delete;

    void accessibilityActiveChanged(bool active) override;

private:
    QList<QPointer<QWidget>> controls;
};
