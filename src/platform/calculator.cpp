#include "calculator.h"

#include "calculator/calculator_window.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>

#include <string>

// The system's own calculator, named by its full path: a bare "calc.exe" would also be looked
// for in the current folder, where any program of that name could stand in for it.
void startCalculator(QWidget* owner) {
    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    const std::wstring calculator = std::wstring(system, length) + L"\\calc.exe";
    const auto window = reinterpret_cast<HWND>(owner->window()->winId());
    ShellExecuteW(window, nullptr, calculator.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

#elif QT_CONFIG(process)
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Desktop calculators, the most common first; the first one found on PATH is started.
QStringList calculatorPrograms() {
#ifdef Q_OS_MACOS
    return {QStringLiteral("/System/Applications/Calculator.app/Contents/MacOS/Calculator"),
            QStringLiteral("/Applications/Calculator.app/Contents/MacOS/Calculator")};
#else
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
            QStringLiteral("galculator"),       QStringLiteral("mate-calc"),
            QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
#endif
}

QString findCalculator() {
    for (const QString& name : calculatorPrograms()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

} // namespace

// A desktop without a calculator program gets the program's own.
void startCalculator(QWidget* owner) {
    const QString program = findCalculator();
    if (program.isEmpty())
        CalculatorWindow::showFor(owner);
    else
        QProcess::startDetached(program, {});
}

#else // a browser, which starts no programs

void startCalculator(QWidget* owner) {
    CalculatorWindow::showFor(owner);
}

#endif
