/*
 * Where no browser page hosts the program, these page hooks do nothing or answer at once.
 */
#include "page.h"

#include <QString>

#include <QApplication>
#include <QMessageBox>

void joinPage(QApplication&) {
}

void keepWorkWithTab(std::function<QString()>, std::function<bool(const QString&)>) {
}

void endWithError(const QString& text) {
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(), text);
}

bool pageDeliversClipboardAsKeys() {
    return false;
}

void readSystemClipboard(QObject*, std::function<void()> then) {
    // Runs before this call returns, so whatever it uses must be ready beforehand.
    then();
}

int fingerKeySide() {
    return FingerKeySide;
}
