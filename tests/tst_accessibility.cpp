#include "lab_window.h"

#include <QAccessible>

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void everyControlHasARussianName_data();
    void everyControlHasARussianName();
    void theSwitchSaysWhetherItIsOn();
};

void TestAccessibility::everyControlHasARussianName_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("knob") << "Img_linej"
                          << "Ползунок реостата";
    QTest::newRow("switch") << "Img_vkl"
                            << "Выключатель цепи";
    QTest::newRow("check box") << "CBox1"
                               << "Отображать график";
    QTest::newRow("division") << "Ed_cen"
                              << "Цена деления амперметра, мА/дел";
    QTest::newRow("reading") << "Ed_pok"
                             << "Текущее показание амперметра, мА";
    QTest::newRow("range") << "Ed_pred"
                           << "Предел измерения амперметра, мА";
    QTest::newRow("check") << "Button6"
                           << "Проверить";
    QTest::newRow("reset") << "Button7"
                           << "Сброс";
    QTest::newRow("procedure") << "Button1"
                               << "Ход работы";
    QTest::newRow("experiment") << "Button2"
                                << "Эксперимент";
    QTest::newRow("calculator") << "Button3"
                                << "Калькулятор";
    QTest::newRow("title") << "Button4"
                           << "Заставка";
    QTest::newRow("close") << "Button5"
                           << "Закрыть";
}

void TestAccessibility::everyControlHasARussianName() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    LabWindow lab;
    const QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(lab.child(qPrintable(control)));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void TestAccessibility::theSwitchSaysWhetherItIsOn() {
    LabWindow lab;
    QAccessibleInterface* switchControl =
        QAccessible::queryAccessibleInterface(lab.child("Img_vkl"));
    QVERIFY(switchControl);
    QCOMPARE(switchControl->role(), QAccessible::CheckBox);
    QVERIFY(switchControl->state().checkable);
    QVERIFY(!switchControl->state().checked);
    const QImage scene = lab.scene();

    lab.clickSwitch();
    QVERIFY(switchControl->state().checked);
    lab.clickSwitch(Qt::RightButton);
    QVERIFY(switchControl->state().checked);
    lab.clickSwitch();
    QVERIFY(!switchControl->state().checked);
    QCOMPARE(lab.scene(), scene); // nothing of it shows

    const QAccessibleInterface* knob = QAccessible::queryAccessibleInterface(lab.knob());
    QVERIFY(knob);
    QCOMPARE(knob->role(), QAccessible::Graphic);
    QVERIFY(!knob->state().checkable);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
