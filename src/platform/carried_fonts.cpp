#include "carried_fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

void useCarriedFonts() {
    const QDir fonts(QStringLiteral(":/fonts"));
    bool loaded = false;
    for (const QString& name : fonts.entryList(QDir::Files))
        loaded |= QFontDatabase::addApplicationFont(fonts.filePath(name)) != -1;
    if (loaded && !QFontDatabase::hasFamily(QStringLiteral("Arial")))
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}
