#pragma once

#include <functional>

class QApplication;
class QObject;
class QString;

// What the program does differently as a part of a browser's page, for the rest of the program.
// In a page the event loop goes on after main() has returned, and a page cannot close its tab:
// when the last window closes, the program ends there, and the page shows that the work is over.
// The page hands the program a finger's touches, each fit of the lab to the page, and the system
// clipboard (web/page_contract.h), and keeps the pupil's work with its tab. Elsewhere each of
// these does what a desktop program does.

// Joins the program to its page; elsewhere closing the last window ends the event loop as usual,
// and this adds nothing.
void joinPage(QApplication& application);

// The pupil's work, kept with the page's tab while the program runs in one: `told` tells it as
// text; `restore` brings back a text `told` gave, or refuses it whole, changing nothing, and
// returns false. Elsewhere nothing is kept, and neither is called.
void keepWorkWithTab(std::function<QString()> told, std::function<bool(const QString&)> restore);

// An error that stops the program before its window is shown. In a page the page shows the text
// in place of the lab, as a box would vanish with the program; elsewhere a message box shows it
// and waits.
void endWithError(const QString& text);

// Whether the system's copy, cut and paste reach the program as Ctrl+C, Ctrl+X and Ctrl+V, with
// the clipboard's text handed over before them: in a page, where Qt learns of the system's
// clipboard only that way.
bool pageDeliversClipboardAsKeys();

// Brings the system clipboard's text into the program's clipboard where it must be asked for (a
// page, where the browser may grant it or refuse), then calls `then`, unless `context` is gone by
// then. Elsewhere the clipboard is the system's already, and `then` is called at once.
void readSystemClipboard(QObject* context, std::function<void()> then);

// The side, in the window's logical pixels, of the smallest key a fingertip surely hits:
// FingerKeySide CSS pixels at the scale and zoom the page shows the lab at now; elsewhere
// FingerKeySide, the window being shown at its own size.
inline constexpr int FingerKeySide = 40;
int fingerKeySide();
