#include "derivations.h"

#include "circuit_state.h"

#include <cmath>

int Round(double x) {
    const double below = std::floor(x);
    const double fraction = x - below;
    if (fraction < 0.5)
        return static_cast<int>(below);
    if (fraction > 0.5)
        return static_cast<int>(below) + 1;
    const int lower = static_cast<int>(below);
    return lower % 2 == 0 ? lower : lower + 1;
}

double RheostatOhms(int L) {
    return (520 - static_cast<double>(L)) / 10;
}

int CircuitCurrent(int L) {
    return Round(1000 / (RheostatOhms(L) + 10));
}

int LampDimming(int L) {
    return Round((520 - static_cast<double>(L)) / 3);
}

int GraphOffsetXAt(int L) {
    return Round(RheostatOhms(L) * 8);
}

int GraphOffsetYAt(int L) {
    return 2 * CircuitCurrent(L);
}

QPoint GraphPoint(int L) {
    return {CircuitState::GraphOriginX + GraphOffsetXAt(L),
            CircuitState::GraphOriginY - GraphOffsetYAt(L)};
}

double NeedleDivisions(int needleOffset) {
    return static_cast<double>(needleOffset) / AmmeterDivisionPixels;
}

// The horizontal axis reads 10 ohms, the fixed resistance, where the rheostat's is 0: 8 pixels
// an ohm; the vertical one 2 pixels a milliampere.
double GraphAxisOhms(int x) {
    return 10 + static_cast<double>(x - CircuitState::GraphOriginX) / 8;
}

double GraphAxisMilliamps(int y) {
    return static_cast<double>(CircuitState::GraphOriginY - y) / 2;
}

QPoint UpdateGraphPoint(CircuitState& state, int L) {
    state.GraphOffsetY = GraphOffsetYAt(L);
    state.GraphOffsetX = GraphOffsetXAt(L);
    return GraphPoint(L);
}

void UpdateCircuitState(CircuitState& state, int L) {
    if (state.SwitchState == 0) {
        state.LampDim = 100; // darker than any closed position
        state.CurrentMA = 0;
    } else {
        state.LampDim = LampDimming(L);
        state.CurrentMA = CircuitCurrent(L);
    }
    state.NeedleOffset = 2 * state.CurrentMA;
}
