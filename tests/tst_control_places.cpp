// The table of the controls' places that the build makes from the form, which the browser tests
// point with, against the real window: each control where the table puts it in the window, of
// the size it gives (a label may have grown to fit its text), inside the control it names.

#include "find_control.h"
#include "mainUnit.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

class TestControlPlaces : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eachControlIsWhereTheTablePutsIt_data();
    void eachControlIsWhereTheTablePutsIt();

private:
    QJsonObject table;
    TForm1 form;
};

void TestControlPlaces::initTestCase() {
    QFile file(u":/control_places.json"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QJsonParseError error;
    table = QJsonDocument::fromJson(file.readAll(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(!table.isEmpty());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
}

void TestControlPlaces::eachControlIsWhereTheTablePutsIt_data() {
    QTest::addColumn<QString>("name");
    for (const QString& name : table.keys())
        QTest::newRow(qPrintable(name)) << name;
}

void TestControlPlaces::eachControlIsWhereTheTablePutsIt() {
    QFETCH(QString, name);
    const QJsonObject place = table[name].toObject();
    const QRect inTable(place["x"].toInt(), place["y"].toInt(), place["width"].toInt(),
                        place["height"].toInt());
    QWidget* control = name == form.objectName() ? &form : findControl(form, name);
    const QRect inWindow(control->mapTo(&form, QPoint(0, 0)), control->size());
    if (qobject_cast<QLabel*>(control))
        QCOMPARE(inWindow.topLeft(), inTable.topLeft());
    else
        QCOMPARE(inWindow, inTable);
    const QString parent = control == &form ? QString() : control->parentWidget()->objectName();
    QCOMPARE(place["parent"].toString(), parent);
}

QTEST_MAIN(TestControlPlaces)
#include "tst_control_places.moc"
