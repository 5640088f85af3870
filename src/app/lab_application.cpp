#include "lab_application.h"

#include <QMessageBox>

#include <exception>

namespace {

void showError(const QString& text) {
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                          text);
}

} // namespace

bool LabApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what())); // UTF-8, as the sources that raise it
    } catch (...) {
        showError(tr("Unknown error"));
    }
    return false;
}
