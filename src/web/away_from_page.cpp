#include "page.h"

#include <QApplication>
#include <QMessageBox>

void joinPage(QApplication&) {
}

void endWithError(const QString& text) {
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), text);
}

bool pageDeliversClipboardAsKeys() {
    return false;
}

void readSystemClipboard(QObject*, std::function<void()> then) {
    then();
}

int fingerKeySide() {
    return FingerKeySide;
}
