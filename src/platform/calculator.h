#pragma once

class QWidget;

// Starts the platform's calculator as a process of its own; nothing is waited for or reported.
// Where there is no calculator program to start, shows the program's own calculator instead.
void startCalculator(QWidget* owner);
