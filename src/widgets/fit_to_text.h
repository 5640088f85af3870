#pragma once

class QLabel;

// Fits the label to its whole text, in whatever face its font resolves to. The label has the
// room of its maximum width and, when it wraps, of the lines its box holds; within that room it
// grows to its text, and a text that would still not fit is condensed until it does rather than
// run into its neighbours. It never shrinks below the box the form gives it, so a text that
// fits as designed changes nothing.
void fitToText(QLabel& label);
