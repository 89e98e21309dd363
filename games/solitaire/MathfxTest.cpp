/*
 * Checks the curves at points that can be worked out by hand, and Clerp across zero degrees in
 * both directions.
 */
#include "games/solitaire/Mathfx.h"

#include <gtest/gtest.h>

namespace {
TEST(Mathfx, CurvesAtSampledPoints)
{
    struct Case {
        const char* name;
        float (*curve)(float, float, float);
        float value;
        float expected;
    };
    // The thirds give round results: sin 30° and 1 - cos 60° are both 0.5, so 0 to 50 yields 25.
    const Case cases[] = {
        {"Lerp", Mathfx::Lerp, 0.25f, 12.5f},      {"Lerp unclamped", Mathfx::Lerp, 1.5f, 75.0f},
        {"Hermite", Mathfx::Hermite, 0.5f, 25.0f}, {"Hermite end", Mathfx::Hermite, 1.0f, 50.0f},
        {"Sinerp", Mathfx::Sinerp, 1.0f / 3.0f, 25.0f},
        {"Coserp", Mathfx::Coserp, 2.0f / 3.0f, 25.0f},
        {"Berp start", Mathfx::Berp, 0.0f, 0.0f},  {"Berp end", Mathfx::Berp, 1.0f, 50.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve(0.0f, 50.0f, c.value), c.expected, 1e-3f) << c.name;
    // Berp overshoots on its way and settles.
    EXPECT_GT(Mathfx::Berp(0.0f, 50.0f, 0.6f), 50.0f);
}

TEST(Mathfx, ClerpTakesTheShortWayRound)
{
    EXPECT_NEAR(Mathfx::Clerp(350.0f, 10.0f, 0.5f), 360.0f, 1e-3f);
    // Downwards across zero the way is 20 degrees, so half of it from 10 ends at 0, not at 180.
    EXPECT_NEAR(Mathfx::Clerp(10.0f, 350.0f, 0.5f), 0.0f, 1e-3f);
    EXPECT_NEAR(Mathfx::Clerp(0.0f, 90.0f, 0.5f), 45.0f, 1e-3f);
}
} // namespace
