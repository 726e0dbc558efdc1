// Reading a control's pixels, the same for every backend's test driver.

#include "TestDriver.h"

#include "Geometry.h"

#include <algorithm>
#include <map>

namespace {

// Picks out of a grabbed picture the two colours a test asks for: the one most pixels show, and
// the one farthest from a given background, which is taken as the colour of the text. MostUsed
// counts the pixels per colour and hands the map to MostCommon, where the lowest value wins a tie
// and no pixels give 0. ShapedHintInk cuts the area down to the hint's bubble before it calls
// Inkiest.
TColor MostCommon(const std::map<TColor, int>& counts) {
    const auto most =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? 0 : most->first;
}

} // namespace

namespace TestDriver {

TColor TPixels::MostUsed() const {
    std::map<TColor, int> counts;
    for (const TColor colour : Colors)
        ++counts[colour];
    return MostCommon(counts);
}

// The area is clipped to the picture; an empty one gives Background back. Of equally distant
// pixels the first in row order stays.
TColor TPixels::Inkiest(TColor Background, int Left, int Top, int AreaWidth, int AreaHeight) const {
    const auto distance = [Background](TColor colour) {
        int sum = 0;
        // Compares the low three bytes only: 0x0000FF against 0 gives 255 * 255 = 65025.
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = static_cast<int>((colour >> shift) & 0xFFu) -
                          static_cast<int>((Background >> shift) & 0xFFu);
            sum += d * d;
        }
        return sum;
    };
    TColor inkiest = Background;
    for (int y = std::max(Top, 0); y < std::min(Top + AreaHeight, Height); ++y)
        for (int x = std::max(Left, 0); x < std::min(Left + AreaWidth, Width); ++x)
            if (distance(At(x, y)) > distance(inkiest))
                inkiest = At(x, y);
    return inkiest;
}

TColor ShapedHintInk(const TPixels& Pixels, TColor Background) {
    // Inside the bubble's one-pixel outline: right of the bubble stands the shadow, below it
    // the nose and the shadow.
    constexpr int Inside = 3;
    const ui::TShapedHintLayout shape = ui::ShapedHint({}, {});
    const int right = shape.Window.Width - shape.Bubble.Width;
    const int below = shape.Window.Height - shape.Bubble.Height;
    return Pixels.Inkiest(Background, Inside, Inside, Pixels.Width - right - 2 * Inside,
                          Pixels.Height - below - 2 * Inside);
}

} // namespace TestDriver
