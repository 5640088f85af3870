#pragma once

#include <QAccessibleWidget>

class PictureBox;

// What assistive technology hears of a picture control: its name and description; for a control
// that acts as a switch, whether it is on, and the action that turns it; for a slider or a
// picture with a value, the value and its text, which for a slider can also be set.
class PictureBoxAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit PictureBoxAccessible(QWidget* widget);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString& action) const override;

    static QAccessibleInterface* factory(const QString& className, QObject* object);

private:
    PictureBox* box() const;
};
