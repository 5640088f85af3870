#include "start_calculator.h"

#include "calculator_window.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <QString>

#include <qt_windows.h>
#include <shellapi.h>

#include <string>

namespace {

QString& programForTests() {
    static QString program;
    return program;
}

// The system's own calculator, named by its full path: a bare "calc.exe" would also be looked
// for in the current folder, where any program of that name could stand in for it. Empty where
// the system folder is not known.
std::wstring systemCalculator() {
    if (!programForTests().isEmpty())
        return programForTests().toStdWString();
    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return {};
    return std::wstring(system, length) + L"\\calc.exe";
}

// Asks the shell to open the system's calculator, with no error box of the shell's: where it is
// missing or blocked by policy, the program's own calculator answers instead.
bool startSystemCalculator(QWidget* owner) {
    const std::wstring calculator = systemCalculator();
    if (calculator.empty())
        return false;
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof(request);
    request.fMask = SEE_MASK_FLAG_NO_UI;
    request.hwnd = reinterpret_cast<HWND>(owner->window()->winId());
    request.lpFile = calculator.c_str();
    request.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&request) != FALSE;
}

} // namespace

void setSystemCalculatorForTests(const QString& program) {
    programForTests() = program;
}

void startCalculator(QWidget* owner) {
    if (!startSystemCalculator(owner))
        CalculatorWindow::showFor(owner);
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

// A desktop without a calculator program, or whose program does not start, gets the program's own.
void startCalculator(QWidget* owner) {
    const QString program = findCalculator();
    if (program.isEmpty() || !QProcess::startDetached(program, {}))
        CalculatorWindow::showFor(owner);
}

#else // a browser, which starts no programs

void startCalculator(QWidget* owner) {
    CalculatorWindow::showFor(owner);
}

#endif
