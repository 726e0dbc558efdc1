/*
 * Checks the arithmetic that centres a window over a desktop or another window, using plain
 * numbers and no real window.
 */
#include "Placement.h"

#include <gtest/gtest.h>

namespace {

struct TPlacementCase {
    const char* Name;
    int RefLeft, RefTop, RefWidth, RefHeight, Width, Height;
    int Left, Top;
};

// Half the difference is truncated before the reference's corner is added: 10 + (100 - 103) / 2 =
// 10 - 1 = 9. Only the final sum is raised to 0, so a negative half alone is allowed: 100 + (304 -
// 376) / 2 = 64.
const TPlacementCase PlacementCases[] = {
    {"centred on a desktop", 0, 0, 800, 600, 300, 320, 250, 140},
    {"odd difference truncated", 0, 0, 801, 601, 300, 300, 250, 150},
    {"centred over a reference window", 100, 50, 304, 345, 376, 351, 64, 47},
    {"negative halving truncated toward zero", 10, 10, 100, 100, 103, 105, 9, 8},
    {"window wider than its reference at the left edge becomes 0", 0, 0, 304, 345, 376, 351, 0, 0},
    {"far negative becomes 0", 0, 0, 100, 100, 900, 700, 0, 0},
};

TEST(Placement, CentresWithTruncationAndNoNegativeCoordinate) {
    for (const TPlacementCase& c : PlacementCases) {
        SCOPED_TRACE(c.Name);
        const ui::TPlacement p =
            ui::CentredPlacement(c.RefLeft, c.RefTop, c.RefWidth, c.RefHeight, c.Width, c.Height);
        EXPECT_EQ(p.Left, c.Left);
        EXPECT_EQ(p.Top, c.Top);
    }
}

} // namespace
