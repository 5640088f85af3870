#pragma once

#include <QObject>

// In a browser's page nothing gives the focus back when a window of the program closes: the
// keyboard would go nowhere until the pupil clicked the lab again. Once a window that has an
// owner is hidden and no window has the focus, the owner's window takes it, and with it the
// control that last had the focus there, as a desktop's window manager would do.
class FocusReturn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
