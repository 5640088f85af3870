#pragma once

class QWidget;

// Keeps a window of fixed size out of the maximised and full-screen states on Wayland, where Qt
// draws a maximise button whatever the window's flags and a compositor may maximise any window.
// Call it before the window is first shown.
void keepFixedSize(QWidget& window);
