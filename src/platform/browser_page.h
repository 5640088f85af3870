#pragma once

class QGuiApplication;

// In a browser the event loop goes on after main() has returned, and a page cannot close its
// tab: when the last window closes, the program ends there, and the page shows that the work is
// over. Elsewhere closing the last window ends the event loop as usual, and this does nothing.
void endWithLastWindow(QGuiApplication& application);
