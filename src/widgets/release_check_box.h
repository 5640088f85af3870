#pragma once

#include <QCheckBox>

// A check box that reports every mouse-button release it receives, after a left click has
// already toggled it. A press of any button belongs to the box, so the release comes back here,
// and a left click anywhere in its rectangle toggles it, not only on the mark and the caption.
class ReleaseCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

signals:
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    bool hitButton(const QPoint& position) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
