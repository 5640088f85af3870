#pragma once

#include <QLineEdit>

// A line edit that lays its text out in its own font only once it is shown (or painted): laying
// text out in a face loads the face, and the fields of a page not yet shown need not hold up the
// window's first frame. Until then its text is laid out in the application's font.
class FaceOnShowEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void takeFace();

    bool faceAwaited = false;
};
