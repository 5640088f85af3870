#pragma once

class QWidget;

// Starts the platform's calculator as a process of its own. Nothing is waited for or
// reported: when no calculator can be started, nothing happens.
void startCalculator(QWidget* owner);
