#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>

// Reads and closes every message box that opens while it lives.
class MessageBoxReader : public QObject {
public:
    QString text;
    QStringList buttons;

    MessageBoxReader() { startTimer(10); }

protected:
    void timerEvent(QTimerEvent*) override {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            for (const QAbstractButton* button : box->buttons())
                buttons << button->text();
            box->accept();
        }
    }
};
