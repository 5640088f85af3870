#include "lab_application.h"

#include <QMessageBox>

#include <exception>

LabApplication::LabApplication(int& argc, char** argv) : QApplication(argc, argv) {
    if (qtTexts.load(QStringLiteral(":/translations/qtbase_ru.qm")))
        installTranslator(&qtTexts);
}

void LabApplication::showError(const QString& text) {
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                          text);
}

bool LabApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what())); // UTF-8, as the sources that raise it
    } catch (...) {
        showError(QStringLiteral("Неизвестная ошибка"));
    }
    return false;
}
