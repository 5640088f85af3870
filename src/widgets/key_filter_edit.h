#pragma once

#include <QLineEdit>

// A single-line edit whose typed characters pass a key filter before the edit sees them. Keys
// that type nothing (arrows, Home, End, Delete, Tab) edit and move the focus as usual. Text
// comes in past the filter only by a paste from the context menu: neither a middle click (the
// X11 selection) nor a drop brings any in.
class KeyFilterEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit KeyFilterEdit(QWidget* parent = nullptr);

signals:
    // The receiver may replace the character, or refuse it by setting it to the null character.
    // It changes the character in place, so the connection must be direct.
    void keyPressed(QChar& key);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
