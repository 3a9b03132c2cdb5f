#include "StandardPalette.h"

const std::array<wxColour, StandardPaletteSize> StandardPalette = {
    wxColour(0, 0, 0),       // black
    wxColour(255, 0, 0),     // red
    wxColour(127, 0, 0),     // dark red
    wxColour(180, 0, 0),     // medium red
    wxColour(0, 255, 0),     // green
    wxColour(0, 127, 0),     // dark green
    wxColour(0, 180, 0),     // medium green
    wxColour(0, 0, 255),     // blue
    wxColour(80, 80, 255),   // light blue
    wxColour(127, 127, 255), // pale blue
    wxColour(0, 0, 127),     // dark blue
    wxColour(0, 0, 180),     // medium blue
    wxColour(0, 255, 255),   // cyan
    wxColour(255, 0, 255),   // magenta
    wxColour(255, 255, 0),   // yellow
    wxColour(128, 128, 0),   // olive
    wxColour(255, 255, 255), // white
    wxColour(250, 250, 250), // near white
    wxColour(121, 86, 57),   // brown
    wxColour(150, 74, 0),    // orange brown
    wxColour(95, 67, 46),    // dark brown
    wxColour(192, 192, 192), // silver
    wxColour(128, 128, 128), // grey
    wxColour(64, 64, 64),    // dark grey
    wxColour(255, 128, 0),   // orange
    wxColour(140, 0, 255),   // violet
    wxColour(26, 26, 112),   // midnight blue
    wxColour(0, 0, 127),     // dark blue (as 10)
    wxColour(0, 127, 255),   // azure
    wxColour(164, 214, 228), // light sky blue
    wxColour(0, 255, 127),   // spring green
    wxColour(74, 0, 130),    // indigo
    wxColour(138, 43, 227),  // blue violet
    wxColour(255, 64, 0),    // red orange
    wxColour(255, 0, 255),   // magenta (as 13)
    wxColour(128, 0, 128),   // purple
    wxColour(255, 191, 204), // pink
    wxColour(220, 20, 60),   // crimson
    wxColour(127, 255, 0),   // chartreuse
    wxColour(127, 255, 0),   // chartreuse (as 38)
    wxColour(34, 139, 34),   // forest green
    wxColour(50, 205, 50),   // lime green
    wxColour(210, 105, 30),  // chocolate
    wxColour(218, 165, 32),  // goldenrod
};
