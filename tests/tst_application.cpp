#include "app/lab_application.h"
#include "mainUnit.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

// An object whose handler fails on its first event.
class FailingHandler : public QObject {
public:
    int events = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        if (++events == 1)
            throw std::runtime_error("Деление на ноль");
        return true;
    }
};

// Reads and closes every message box that opens while it lives.
class MessageBoxReader : public QObject {
public:
    QString text;

    MessageBoxReader() { startTimer(10); }

protected:
    void timerEvent(QTimerEvent*) override {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    }
};

} // namespace

class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void anEscapedErrorIsShownAndTheProgramGoesOn();
    void closingEndsTheEventLoopWithCodeZero_data();
    void closingEndsTheEventLoopWithCodeZero();
};

void TestApplication::anEscapedErrorIsShownAndTheProgramGoesOn() {
    FailingHandler handler;
    MessageBoxReader reader;
    QEvent first(QEvent::User);
    QCoreApplication::sendEvent(&handler, &first);
    QCOMPARE(reader.text, QStringLiteral("Деление на ноль"));

    QEvent next(QEvent::User); // the next event is handled as usual
    QVERIFY(QCoreApplication::sendEvent(&handler, &next));
    QCOMPARE(handler.events, 2);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestApplication::closingEndsTheEventLoopWithCodeZero_data() {
    QTest::addColumn<bool>("byButton");
    QTest::newRow("Закрыть") << true;
    QTest::newRow("title bar") << false;
}

void TestApplication::closingEndsTheEventLoopWithCodeZero() {
    QFETCH(bool, byButton);
    auto form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTimer::singleShot(0, form.get(), [&] {
        if (byButton)
            QTest::mouseClick(form->findChild<QPushButton*>("Button5"), Qt::LeftButton);
        else
            form->close();
    });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form->isVisible());
}

int main(int argc, char* argv[]) {
    LabApplication app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
