#pragma once
// A colour gradient over 0..1: colour keys blended linearly, held flat before the first key and
// after the last. No keys reads white; NaN reads the first key.
// {"colorKeys": [{"color": "#FF0000FF", "time": 0}, {"color": "#00FF00FF", "time": 1}]}
#include <vector>

#include "engine/math/Color.h"

namespace engine {

template <class T>
class Settings;

struct GradientColorKey {
    Color color = Color::white();
    float time = 0; // 0..1
    static void Describe(Settings<GradientColorKey>& s);
};

struct Gradient {
    std::vector<GradientColorKey> colorKeys; // in any order; sorted by time when read

    static void Describe(Settings<Gradient>& s);
    Color Evaluate(float t) const;
};

} // namespace engine
