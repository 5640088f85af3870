#pragma once

// What the browser's page hands the program in the window's own logical pixels (web/index.html),
// where Qt would take the page's: the touches of a finger on the lab, and the word that the
// screen's resolution has changed, as the lab is fitted to a new page size or zoom.
void takeInputFromPage();
