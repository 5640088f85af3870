#pragma once

#include <QString>

// The calculator's display: as many characters as it holds.
inline constexpr int DisplayWidth = 15;

// A number as the display writes it, with a decimal comma and the typographic minus: in full
// where it fits; else as many of its digits as fit, in plain decimals where they keep as many
// digits as an exponent form would ("0,0021428571429"), otherwise as "1,5e+20" or "3,3333e−6".
QString displayNumber(double value);
