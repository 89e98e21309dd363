/*
 * Checks one two-key gradient, and the empty one, inside, at and beyond the ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Gradient.h"

namespace engine {
namespace {

TEST(GradientTest, KeysBlendInTimeOrderAndHoldPastTheEnds) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
    Gradient g;
    EXPECT_EQ(g.Evaluate(0.5f), Color::white());
    g.colorKeys = {{green, 1.0f}, {red, 0.2f}}; // out of order on purpose
    struct Case {
        float t;
        Color want;
    };
    // 0.6 lies halfway between the keys, (0.6 - 0.2) / (1 - 0.2) = 0.5, hence equal red and green.
    // Sorting must happen first for this to hold.
    for (const Case& c : {Case{-1, red}, Case{0, red}, Case{0.2f, red}, Case{0.6f, {0.5f, 0.5f, 0, 1}}, Case{1, green},
                          Case{7, green}, Case{NAN, red}}) {
        const Color got = g.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.want.r, 1e-5f) << c.t;
        EXPECT_NEAR(got.g, c.want.g, 1e-5f) << c.t;
    }
}

} // namespace
} // namespace engine
