#pragma once

#include <QLineEdit>

// A single-line edit whose text passes a key rule before the edit takes it, however it comes:
// typed by keys, character by character; committed by an input method or an on-screen keyboard,
// or pasted by the clipboard's shortcut where the system hands the clipboard over that way (in a
// browser's page), as a whole. Keys that type nothing (arrows, Home, End, Delete, Tab) edit and
// move the focus as usual. Past the rule, text comes in only by "Вставить" in the edit's own
// menu: neither a middle click (the X11 selection) nor a drop brings any in.
class KeyFilterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit KeyFilterEdit(QWidget* parent = nullptr);

    // Whether Ctrl+C, Ctrl+X, Ctrl+V and Ctrl+A copy, cut, paste and select, as a browser's page
    // delivers the system's clipboard; on the desktop these keys carry control characters, which
    // the rule refuses. By default, as the platform delivers them.
    void setClipboardShortcuts(bool on) { clipboardShortcuts = on; }

signals:
    // A typed character, before the edit sees it. The receiver may replace it, or refuse it by
    // setting it to the null character. It changes the character in place, so the connection
    // must be direct.
    void keyPressed(QChar& key);

    // Text arriving whole, before it enters at the caret: the receiver keeps of it what may
    // enter, as if its characters were typed one after another, the first one kept taking the
    // place of the selection (or of what an input method replaces), which leaves `staying` of
    // the edit's text. Direct, as above.
    void textArriving(QString& text, const QString& staying);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool clipboardShortcut(const QKeyEvent& event);
    void typeCharacters(const QKeyEvent& event);
    void insertArriving(QString text);
    QString textStaying(int from = 0, int replaced = 0) const;

    bool clipboardShortcuts;
};
