#include "lab_application.h"

#include "platform/carried_fonts.h"

#include <QFont>
#include <QMessageBox>

#include <exception>

LabApplication::LabApplication(int& argc, char** argv) : QApplication(argc, argv) {
    if (qtTexts.load(QStringLiteral(":/translations/qtbase_ru.qm")))
        installTranslator(&qtTexts);
    useCarriedFonts();
    // Qt's own texts, its menus and message boxes, are in Arial at the size of the window's
    // buttons, as every other text: the answer fields, which lay out an empty line in this face
    // as they are made, then load no face the window does not use.
    setFont(QFont(QStringLiteral("Arial"), 12));
    joinPage(*this);
}

void LabApplication::showError(const QString& text) {
#ifdef Q_OS_WASM
    // A page cannot wait inside a handler for the box to be closed: the box stays open on its own.
    auto* box = new QMessageBox(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                                QMessageBox::Ok, QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
#else
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationDisplayName(),
                          text);
#endif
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
