/*
 * Evaluates a gradient by sorting a copy of its keys, clamping at the ends and blending the pair
 * around t.
 */
#include "engine/render/Gradient.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Settings.h"

namespace engine {

void GradientColorKey::Describe(Settings<GradientColorKey>& s) {
    s.Field("color", &GradientColorKey::color, Color::white());
    s.Field("time", &GradientColorKey::time, 0.0f).Range(0.0f, 1.0f);
}

void Gradient::Describe(Settings<Gradient>& s) { s.Field("colorKeys", &Gradient::colorKeys); }

Color Gradient::Evaluate(float t) const {
    if (colorKeys.empty()) return Color::white();
    std::vector<GradientColorKey> keys = colorKeys;
    // The sort is stable, so keys sharing a time keep their listed order.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    // NaN is tested by name because it fails both comparisons and would reach the blend.
    if (std::isnan(t) || t <= keys.front().time) return keys.front().color;
    if (t >= keys.back().time) return keys.back().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key not before t.
        if (t > keys[i].time) continue;
        const float span = keys[i].time - keys[i - 1].time;
        return span <= 0 ? keys[i].color : Color::Lerp(keys[i - 1].color, keys[i].color, (t - keys[i - 1].time) / span);
    }
    return keys.back().color;
}

} // namespace engine
