#pragma once

#include <QImage>

#include <memory>

// The experiment's inputs and everything derived from them. The window holds the one instance
// of the run; nothing ever resets it.
struct CircuitState {
    bool Dragging = false;
    int SwitchState = 0;                     // 0 open, 1 closed
    static constexpr int GraphOriginX = 103; // graph x of rheostat resistance 0
    static constexpr int GraphOriginY = 236; // graph y of current 0
    int GraphStarted = 0;
    int DragStartX = 0; // press point inside the knob, from its left edge
    int CurrentMA = 0;
    int NeedleOffset = 0; // needle's offset right of its zero mark, pixels
    std::unique_ptr<QImage> LampBitmap;
    std::unique_ptr<QImage> BlackBitmap;
    int LampDim = 0; // glow darkening: 0 full glow, 255 black
    int GraphOffsetX = 0;
    int GraphOffsetY = 0;
};
