#pragma once

// Chooses the display server the window is shown through, before the application is made.
void chooseDisplayServer();
