#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>

// The built-in pictures of the experiment scene, each at its own logical size, held at `ratio`
// device pixels to each logical pixel.
struct ScenePictures {
    qreal ratio = 1;
    QImage Img_shema; // the circuit diagram
    QImage Img_akum;  // the battery
    QImage Img_reo;   // the slide rheostat without its slider
    QImage Img_vk0;   // the switch, open
    QImage Img_vk1;   // the switch, closed
    QImage Img_lamp;  // the lamp, lit
    QImage Img_lp;    // the patch that hides the lit diode and its halo
    QImage Img_l;     // the lit diode body on magenta, the source of the glow
    QImage Img_amp;   // the ammeter
    QImage Img_str;   // the ammeter's needle
    QImage Img_linej; // the slider knob
    QImage Img_graf;  // the graph's axes, grid and labels
};

ScenePictures loadScenePictures(qreal ratio = 1);

// Where the lamp stands on the scene, and where the diode body stands in the lamp picture.
inline constexpr QPoint LampOnScene{496, 42};
inline constexpr QPoint DiodeInLamp{42, 29};

// Where the ammeter stands on the scene, and its size.
inline constexpr QPoint AmmeterOnScene{224, 10};
inline constexpr QSize AmmeterSize{248, 159};
