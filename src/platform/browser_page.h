#pragma once

class QApplication;
class QString;

// In a browser the program is a part of its page. The event loop goes on after main() has
// returned, and a page cannot close its tab: when the last window closes, the program ends there,
// and the page shows that the work is over. The page hands the program the clipboard's shortcuts
// in the answer fields (clipboard_keys.h) and the system clipboard for their menu
// (page_clipboard.h), and a finger's touches (page_input.h); nothing there gives the focus back
// when a window closes (focus_return.h). Elsewhere closing the last window ends the event loop
// as usual, and this adds nothing.
void joinPage(QApplication& application);

// An error that stops the program before its window is shown. In a browser the page shows the
// text in place of the lab, as a box would vanish with the program; elsewhere a message box
// shows it and waits.
void endWithError(const QString& text);
