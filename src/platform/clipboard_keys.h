#pragma once

#include <QObject>

// The clipboard's shortcuts in the answer fields, as a browser's page delivers them: the page
// turns the system's copy, cut and paste into Ctrl+C, Ctrl+X and Ctrl+V with the clipboard's
// contents. Copy, cut and select all do what they do in any edit; a paste types the clipboard's
// text into the field character by character, so that the field's key rule meets each one.
// On the desktop the fields refuse these shortcuts, whose keys carry control characters there,
// and the application does not install this.
class ClipboardKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
