#pragma once

#include <QCheckBox>

// A check box that reports every mouse-button release it receives, after a left click has
// already toggled it. A press of any button belongs to the box, so the release comes back here.
class ReleaseCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

signals:
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
