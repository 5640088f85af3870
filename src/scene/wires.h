#pragma once

#include <QColor>
#include <QPolygon>

#include <array>

// The silver wires that join the parts in series, as paths on the scene surface.
inline const QColor WireColor{192, 192, 192};
inline constexpr int WireWidth = 3;

inline const std::array<QPolygon, 5> Wires = {
    // battery's negative post to the bottom of the switch plate
    QPolygon({{35, 355}, {10, 355}, {10, 295}, {80, 295}, {80, 277}}),
    // top of the switch plate to the ammeter's negative terminal
    QPolygon({{80, 184}, {80, 175}, {291, 175}, {291, 149}}),
    // battery's positive post to the rheostat's left terminal knob, on the rod
    QPolygon({{175, 355}, {220, 355}, {220, 382}, {262, 382}}),
    // rheostat's right terminal knob, at the winding's end, to the lamp's right lead
    QPolygon({{589, 414}, {620, 414}, {620, 179}, {565, 179}}),
    // lamp's left lead to the ammeter's positive terminal
    QPolygon({{548, 179}, {407, 179}, {407, 149}}),
};
