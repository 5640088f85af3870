#pragma once

#include <QtGlobal>

class QString;
class QWidget;

// Starts the platform's calculator as a process of its own; nothing is waited for or reported.
// Where no calculator program can be started, shows the program's own calculator instead.
void startCalculator(QWidget* owner);

#ifdef Q_OS_WIN
// For tests: the program started in place of the system folder's calc.exe, a missing one to see
// the program's own calculator answer; an empty name restores calc.exe.
void setSystemCalculatorForTests(const QString& program);
#endif
