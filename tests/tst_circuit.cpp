/*
 * Checks the numbers derived from the slider's position L, namely ohms, current, lamp dimming,
 * graph point and needle, against hand-written rows and whole-number arithmetic. Integer quotients
 * decide each rounding exactly, so a floating-point slip near a half shows up as a mismatch. The
 * derivations are called directly first, then through UpdateCircuitState, which also weighs the
 * switch and must put the lamp, current and needle at rest when it is open.
 */
#include "circuit/circuit_state.h"
#include "circuit/derivations.h"

#include <QSet>
#include <QTest>

namespace {

// The same derivations in exact integer arithmetic, rounding halves to even.
int roundedQuotient(int numerator, int denominator) {
    // Needs a numerator of zero or more and a positive denominator, since the division truncates
    // toward zero. For 10000 / 160 the quotient is 62 and the remainder 80, which doubled equals
    // the denominator: a tie, and the even 62 stays.
    const int quotient = numerator / denominator;
    const int twiceRemainder = 2 * (numerator % denominator);
    if (twiceRemainder < denominator)
        return quotient;
    if (twiceRemainder > denominator)
        return quotient + 1;
    return quotient % 2 == 0 ? quotient : quotient + 1;
}

// Both sides of the fraction are multiplied by ten to keep them whole. From 320 to 520 only L =
// 460 gives a tie; L = 461 gives 10000 / 159, about 62.89, so 63.
int exactCurrent(int L) {
    return roundedQuotient(10000, 620 - L);
} // 1000 / ((520 - L) / 10 + 10)
// An odd denominator, here 3 and below 5, can never tie. L = 321 gives 199 / 3, remainder 1, so
// 66.
int exactDimming(int L) {
    return roundedQuotient(520 - L, 3);
}
int exactGraphOffsetX(int L) {
    return roundedQuotient(4 * (520 - L), 5);
} // (520 - L) / 10 * 8

} // namespace

class TestCircuit : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls the slot ending in _data first, then runs its namesake once for each row.
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void tellingPositions_data();
    void tellingPositions();
    void everyPositionMatchesExactArithmetic();
    void openSwitchRestsEverything_data();
    void openSwitchRestsEverything();
    void closedSwitchFollowsTheSlider();
    void aRepaintOverwritesTheCheckedCurrent();
};

void TestCircuit::roundsHalvesToEven_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("rounded");
    // Rounding halves up would fail on 62.5, rounding them down on 63.5; only rounding to even
    // passes both.
    QTest::newRow("62.5") << 62.5 << 62;
    QTest::newRow("63.5") << 63.5 << 64;
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("33.333") << 1000.0 / 30 << 33;
    QTest::newRow("62.893") << 1000.0 / 15.9 << 63;
    QTest::newRow("99.49") << 99.49 << 99;
    QTest::newRow("whole") << 100.0 << 100;
}

void TestCircuit::roundsHalvesToEven() {
    QFETCH(double, x);
    QFETCH(int, rounded);
    QCOMPARE(Round(x), rounded);
}

void TestCircuit::tellingPositions_data() {
    QTest::addColumn<int>("L");
    QTest::addColumn<double>("ohms");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("dim");
    QTest::addColumn<int>("offsetX");
    QTest::addColumn<QPoint>("point");
    // The point is (103 + offsetX, 236 - 2 * current), here (103 + 160, 236 - 66).
    QTest::newRow("320") << 320 << 20.0 << 33 << 67 << 160 << QPoint(263, 170);
    QTest::newRow("321") << 321 << 19.9 << 33 << 66 << 159 << QPoint(262, 170);
    QTest::newRow("340") << 340 << 18.0 << 36 << 60 << 144 << QPoint(247, 164);
    QTest::newRow("362 start") << 362 << 15.8 << 39 << 53 << 126 << QPoint(229, 158);
    QTest::newRow("380") << 380 << 14.0 << 42 << 47 << 112 << QPoint(215, 152);
    QTest::newRow("400") << 400 << 12.0 << 45 << 40 << 96 << QPoint(199, 146);
    QTest::newRow("420") << 420 << 10.0 << 50 << 33 << 80 << QPoint(183, 136);
    QTest::newRow("440") << 440 << 8.0 << 56 << 27 << 64 << QPoint(167, 124);
    QTest::newRow("459") << 459 << 6.1 << 62 << 20 << 49 << QPoint(152, 112);
    QTest::newRow("460 tie") << 460 << 6.0 << 62 << 20 << 48 << QPoint(151, 112);
    QTest::newRow("461") << 461 << 5.9 << 63 << 20 << 47 << QPoint(150, 110);
    QTest::newRow("470") << 470 << 5.0 << 67 << 17 << 40 << QPoint(143, 102);
    QTest::newRow("480") << 480 << 4.0 << 71 << 13 << 32 << QPoint(135, 94);
    QTest::newRow("500") << 500 << 2.0 << 83 << 7 << 16 << QPoint(119, 70);
    QTest::newRow("510") << 510 << 1.0 << 91 << 3 << 8 << QPoint(111, 54);
    QTest::newRow("519") << 519 << 0.1 << 99 << 0 << 1 << QPoint(104, 38);
    QTest::newRow("520") << 520 << 0.0 << 100 << 0 << 0 << QPoint(103, 36);
}

void TestCircuit::tellingPositions() {
    QFETCH(int, L);
    QFETCH(double, ohms);
    QFETCH(int, current);
    QFETCH(int, dim);
    QFETCH(int, offsetX);
    QFETCH(QPoint, point);

    // QCOMPARE compares doubles with a small relative tolerance, so decimal literals such as 19.9
    // are fit to expect.
    QCOMPARE(RheostatOhms(L), ohms);
    QCOMPARE(CircuitCurrent(L), current);
    QCOMPARE(LampDimming(L), dim);
    QCOMPARE(GraphOffsetXAt(L), offsetX);
    QCOMPARE(GraphOffsetYAt(L), 2 * current);
    QCOMPARE(GraphPoint(L), point);

    CircuitState closed;
    closed.SwitchState = 1;
    UpdateCircuitState(closed, L);
    QCOMPARE(closed.CurrentMA, current);
    QCOMPARE(closed.LampDim, dim);
    QCOMPARE(closed.NeedleOffset, 2 * current);
}

void TestCircuit::everyPositionMatchesExactArithmetic() {
    QSet<int> currents;
    for (int L = SliderMin; L <= SliderMax; ++L) {
        QCOMPARE(CircuitCurrent(L), exactCurrent(L));
        QCOMPARE(LampDimming(L), exactDimming(L));
        QCOMPARE(GraphOffsetXAt(L), exactGraphOffsetX(L));
        QCOMPARE(GraphPoint(L), QPoint(103 + exactGraphOffsetX(L), 236 - 2 * exactCurrent(L)));
        currents.insert(CircuitCurrent(L));
    }
    // The currents run from 33 to 100, which is 68 whole numbers, so this count means that none of
    // them is skipped.
    QCOMPARE(currents.size(), 68);
}

void TestCircuit::openSwitchRestsEverything_data() {
    QTest::addColumn<int>("L");
    for (int L : {320, 362, 460, 520})
        QTest::addRow("%d", L) << L;
}

void TestCircuit::openSwitchRestsEverything() {
    QFETCH(int, L);
    CircuitState state;
    // Closed first, so that the fields hold working values which opening the switch has to
    // replace.
    state.SwitchState = 1;
    UpdateCircuitState(state, L);
    state.SwitchState = 0;
    UpdateCircuitState(state, L);
    QCOMPARE(state.LampDim, 100);
    QCOMPARE(state.CurrentMA, 0);
    QCOMPARE(state.NeedleOffset, 0);
}

void TestCircuit::closedSwitchFollowsTheSlider() {
    CircuitState state;
    state.SwitchState = 1;
    for (int L = SliderMin; L <= SliderMax; ++L) {
        UpdateCircuitState(state, L);
        QCOMPARE(state.NeedleOffset, 2 * state.CurrentMA);
        QVERIFY(state.CurrentMA >= 33 && state.CurrentMA <= 100);
        QVERIFY(state.LampDim >= 0 && state.LampDim <= 67);
        QCOMPARE(state.SwitchState, 1);
    }
}

void TestCircuit::aRepaintOverwritesTheCheckedCurrent() {
    CircuitState state; // switch open
    // CircuitCurrent knows only the position, so it gives 39 even with the switch open; the update
    // then sets the current by the switch.
    state.CurrentMA = CircuitCurrent(362);
    QCOMPARE(state.CurrentMA, 39);
    UpdateCircuitState(state, 362);
    QCOMPARE(state.CurrentMA, 0);
    QCOMPARE(state.NeedleOffset, 0);
}

// Runs without an application object, so the slots must not use anything that needs one.
QTEST_APPLESS_MAIN(TestCircuit)
#include "tst_circuit.moc"
