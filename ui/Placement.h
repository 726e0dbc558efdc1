#pragma once
// The placement of a form at its first showing, the same on every backend.

namespace ui {

struct TPlacement {
    int Left = 0;
    int Top = 0;
};

// Centred over a reference area: left = reference left + (reference width - width) / 2, and the
// same for top; each halving truncated toward zero, a negative result taken as 0.
TPlacement CentredPlacement(int refLeft, int refTop, int refWidth, int refHeight, int width,
                            int height);

} // namespace ui
