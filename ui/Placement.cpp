#include "Placement.h"

#include <algorithm>

namespace ui {

TPlacement CentredPlacement(int refLeft, int refTop, int refWidth, int refHeight, int width,
                            int height) {
    // C++ division truncates toward zero, as the platform's integer division does.
    const int left = refLeft + (refWidth - width) / 2;
    const int top = refTop + (refHeight - height) / 2;
    return {std::max(left, 0), std::max(top, 0)};
}

} // namespace ui
