#include "picture_box_accessible.h"

#include "picture_box.h"

PictureBoxAccessible::PictureBoxAccessible(QWidget* widget)
    : QAccessibleWidget(widget, static_cast<PictureBox*>(widget)->isCheckable()
                                    ? QAccessible::CheckBox
                                    : QAccessible::Graphic) {
}

QAccessible::State PictureBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const auto* box = static_cast<const PictureBox*>(widget());
    if (box->isCheckable()) {
        state.checkable = true;
        state.checked = box->isChecked();
    }
    return state;
}

QAccessibleInterface* PictureBoxAccessible::factory(const QString& className, QObject* object) {
    if (className == QLatin1String("PictureBox") && object && object->isWidgetType())
        return new PictureBoxAccessible(static_cast<QWidget*>(object));
    return nullptr;
}
