#pragma once

#include <QAccessibleWidget>

// What assistive technology hears of a picture control: its name, and for a control that acts
// as a switch, whether it is on.
class PictureBoxAccessible : public QAccessibleWidget {
public:
    explicit PictureBoxAccessible(QWidget* widget);

    QAccessible::State state() const override;

    static QAccessibleInterface* factory(const QString& className, QObject* object);
};
