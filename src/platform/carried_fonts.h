#pragma once

// Loads the fonts built into the program (the browser build carries Liberation Sans, which has
// Arial's metrics) and, where the system has no Arial, answers Arial with Liberation Sans, so that
// every text has the width its control was laid out for.
void useCarriedFonts();
