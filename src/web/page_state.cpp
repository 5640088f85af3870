#include "page_contract.h"
#include "platform/page.h"

#include <QString>

namespace {

// The program's answers, once it has joined its page with a window whose work it keeps.
std::function<QString()> toldWork;
std::function<bool(const QString&)> restoredWork;

} // namespace

void keepWorkWithTab(std::function<QString()> told, std::function<bool(const QString&)> restore) {
    toldWork = std::move(told);
    restoredWork = std::move(restore);
}

std::string page::savedState() {
    return toldWork ? toldWork().toStdString() : std::string();
}

bool page::restoreState(const std::string& text) {
    return restoredWork && restoredWork(QString::fromStdString(text));
}
