#include "title_bar_colour.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>

QColor activeTitleBarColour() {
    const COLORREF colour = GetSysColor(COLOR_ACTIVECAPTION);
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

#else
#include <QGuiApplication>
#include <QPalette>

QColor activeTitleBarColour() {
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
}

#endif
