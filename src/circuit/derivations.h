#pragma once

#include <QPoint>

struct CircuitState;

// Everything below is a function of the slider position L, the knob's Left in the circuit
// frame, which stays within SliderMin..SliderMax.
inline constexpr int SliderMin = 320;
inline constexpr int SliderMax = 520;

// Where the plot's pen rests before the box is first ticked: below the axis, on its "5" label.
inline constexpr QPoint PenAtRest{60, 250};

// The ammeter's scale: a mark every 5 pixels from its zero, the needle's offset at no current,
// to its last, 40 divisions on.
inline constexpr int AmmeterDivisionPixels = 5;
inline constexpr int AmmeterDivisions = 40;

// Nearest integer; an exact half goes to the even neighbour (62.5 gives 62).
int Round(double x);

double RheostatOhms(int L);
int CircuitCurrent(int L); // mA
int LampDimming(int L);
int GraphOffsetXAt(int L); // pixels right of the graph's origin
int GraphOffsetYAt(int L); // pixels above the graph's origin
QPoint GraphPoint(int L);

// Where a needle `needleOffset` pixels right of its zero stands on the scale, in divisions.
double NeedleDivisions(int needleOffset);

// What the graph's axes read at a point of its surface: ohms along, milliamperes up.
double GraphAxisOhms(int x);
double GraphAxisMilliamps(int y);

// Stores the offsets of the graph's point for L in the state, and returns that point.
QPoint UpdateGraphPoint(CircuitState& state, int L);

// Brings LampDim, CurrentMA and NeedleOffset up to date with the switch and the slider.
void UpdateCircuitState(CircuitState& state, int L);
