#include "page_contract.h"

#include "mainUnit.h"

#include <QApplication>

namespace {

TForm1* labWindow() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* lab = qobject_cast<TForm1*>(window))
            return lab;
    return nullptr;
}

} // namespace

std::string page::savedState() {
    const TForm1* lab = labWindow();
    return lab ? labStateText(lab->labState()).toStdString() : std::string();
}

bool page::restoreState(const std::string& text) {
    TForm1* lab = labWindow();
    const std::optional<LabState> state = labStateFromText(QString::fromStdString(text));
    if (!lab || !state)
        return false;
    lab->restore(*state);
    return true;
}
