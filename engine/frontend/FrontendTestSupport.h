#pragma once
// Helpers for tests that look at rendered pictures: colour distance, the box of "ink" (pixels
// that differ from a background) inside a region, and counts of pixels near a colour.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>

#include "engine/frontend/OffscreenRenderer.h"
#include "engine/math/Rect.h"

namespace engine::test {

inline int Distance(Color32 a, Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Bounding box (engine pixels, y up) of the pixels in region that differ from background by
// more than threshold; nullopt when there are none.
inline std::optional<Rect> InkBox(const OffscreenRenderer& shot, const Rect& region, Color32 background, int threshold = 60) {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = static_cast<int>(region.yMin()); y < static_cast<int>(region.yMax()); ++y)
        for (int x = static_cast<int>(region.xMin()); x < static_cast<int>(region.xMax()); ++x)
            if (Distance(shot.Pixel(x, y), background) > threshold) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < 0) return std::nullopt;
    return Rect::MinMaxRect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 + 1), static_cast<float>(y1 + 1));
}

inline int CountNear(const OffscreenRenderer& shot, const Rect& region, Color32 colour, int tolerance = 40) {
    int n = 0;
    for (int y = static_cast<int>(region.yMin()); y < static_cast<int>(region.yMax()); ++y)
        for (int x = static_cast<int>(region.xMin()); x < static_cast<int>(region.xMax()); ++x)
            if (Distance(shot.Pixel(x, y), colour) <= tolerance) ++n;
    return n;
}

// Distinct colours over a grid of samples: a blank picture has one.
inline std::size_t DistinctColours(const OffscreenRenderer& shot, int step = 7) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < shot.height(); y += step)
        for (int x = 0; x < shot.width(); x += step) {
            const Color32 c = shot.Pixel(x, y);
            seen.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b);
        }
    return seen.size();
}

} // namespace engine::test
