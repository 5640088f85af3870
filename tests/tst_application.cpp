#include "app/lab_application.h"
#include "mainUnit.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

// A control whose click handler fails.
class FailingButton : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override {
        if (++presses == 1)
            throw std::runtime_error("Деление на ноль");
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
    FailingButton button;
    button.resize(50, 20);
    button.show();

    MessageBoxReader reader;
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(reader.text, QStringLiteral("Деление на ноль"));

    QTest::mouseClick(&button, Qt::LeftButton); // the next event is handled as usual
    QCOMPARE(button.presses, 2);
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
