/*
 * Checks the ease functions against a second set of formulas, written in double precision over the
 * fraction x = t / d. The main test runs through a table that pairs an enum value with its
 * reference and compares the two at sampled points. The other tests fix the stored numbering with
 * its names, the fallback for values outside the enum, the midpoint of the elastic in-out curve,
 * and the log line of the back-in curve. The tests share only constant data, so their order does
 * not matter.
 */
#include "slot/toolkit/EaseAnim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/log/Log.h"

namespace Vexo {
namespace {

// Reference forms written straight from the curve table, in double precision, as functions of
// x = t / d and the change c.
double RefBounce(double x, double c)
{
    // 7.5625 is 2.75 squared, so the first parabola reaches exactly c at x = 1 / 2.75. The later
    // arcs meet c at their ends too: half the width of the second is 0.5 / 2.75, which gives
    // 7.5625 * 0.0331 = 0.25 on top of its low point 0.75. Changing one constant alone opens a
    // jump between arcs.
    const double k = 7.5625;
    if (x < 1 / 2.75) {
        return c * k * x * x;
    }
    if (x < 2 / 2.75) {
        return c * (k * std::pow(x - 1.5 / 2.75, 2) + 0.75);
    }
    if (x < 2.5 / 2.75) {
        return c * (k * std::pow(x - 2.25 / 2.75, 2) + 0.9375);
    }
    return c * (k * std::pow(x - 2.625 / 2.75, 2) + 0.984375);
}

using Ref = std::function<double(double x, double c)>;

// The enum value travels with its formula, so the loop never relies on a row's position in the
// table.
struct Curve {
    EaseAnim ease;
    Ref ref;
};

const double PI = 3.14159265358979;

// One row per curve. The test compares only the number of rows with EASE_ANIM_COUNT, so a curve
// listed twice in place of another would still pass that check.
const Curve CURVES[] = {
    {EaseAnim::EaseLinear, [](double x, double c) { return c * x; }},
    {EaseAnim::EaseInSine, [](double x, double c) { return c * (1 - std::cos(x * PI / 2)); }},
    {EaseAnim::EaseOutSine, [](double x, double c) { return c * std::sin(x * PI / 2); }},
    {EaseAnim::EaseInOutSine, [](double x, double c) { return c / 2 * (1 - std::cos(x * PI)); }},
    {EaseAnim::EaseInQuad, [](double x, double c) { return c * x * x; }},
    {EaseAnim::EaseOutQuad, [](double x, double c) { return c * x * (2 - x); }},
    {EaseAnim::EaseInOutQuad, [](double x, double c) { return x < 0.5 ? 2 * c * x * x : c * (x * (4 - 2 * x) - 1); }},
    {EaseAnim::EaseInCubic, [](double x, double c) { return c * std::pow(x, 3); }},
    {EaseAnim::EaseOutCubic, [](double x, double c) { return c * (std::pow(x - 1, 3) + 1); }},
    {EaseAnim::EaseInOutCubic,
     [](double x, double c) { return x < 0.5 ? 4 * c * std::pow(x, 3) : c * (4 * std::pow(x - 1, 3) + 1); }},
    {EaseAnim::EaseInQuart, [](double x, double c) { return c * std::pow(x, 4); }},
    {EaseAnim::EaseOutQuart, [](double x, double c) { return c * (1 - std::pow(x - 1, 4)); }},
    {EaseAnim::EaseInOutQuart,
     [](double x, double c) { return x < 0.5 ? 8 * c * std::pow(x, 4) : c * (1 - 8 * std::pow(x - 1, 4)); }},
    {EaseAnim::EaseInQuint, [](double x, double c) { return c * std::pow(x, 5); }},
    {EaseAnim::EaseOutQuint, [](double x, double c) { return c * (std::pow(x - 1, 5) + 1); }},
    {EaseAnim::EaseInOutQuint,
     [](double x, double c) { return x < 0.5 ? 16 * c * std::pow(x, 5) : c * (16 * std::pow(x - 1, 5) + 1); }},
    {EaseAnim::EaseInExpo, [](double x, double c) { return x == 0 ? 0 : c * std::pow(2, 10 * (x - 1)); }},
    {EaseAnim::EaseOutExpo, [](double x, double c) { return x == 1 ? c : c * (1 - std::pow(2, -10 * x)); }},
    {EaseAnim::EaseInOutExpo,
     [](double x, double c) {
         // The power term does not reach zero by itself: at x = 0 it would give c / 2 * 2^-10,
         // about 0.0049 for c = 10, which is more than the 0.002 tolerance used below.
         if (x == 0) {
             return 0.0;
         }
         double y = 2 * x;
         // Both branches give c / 2 at y = 1, so the halves join without a step.
         return y < 1 ? c / 2 * std::pow(2, 10 * (y - 1)) : c / 2 * (2 - std::pow(2, -10 * (y - 1)));
     }},
    {EaseAnim::EaseInCirc, [](double x, double c) { return c * (1 - std::sqrt(1 - x * x)); }},
    {EaseAnim::EaseOutCirc, [](double x, double c) { return c * std::sqrt(1 - std::pow(x - 1, 2)); }},
    {EaseAnim::EaseInOutCirc,
     [](double x, double c) {
         // Doubling x lets each half run over a full quarter circle; the second uses y - 2, which
         // goes from -1 to 0, so the root stays real.
         double y = 2 * x;
         return y < 1 ? c / 2 * (1 - std::sqrt(1 - y * y)) : c / 2 * (std::sqrt(1 - std::pow(y - 2, 2)) + 1);
     }},
    {EaseAnim::EaseInBack, [](double x, double c) { return c * x * x * (2.70158 * x - 1.70158); }},
    {EaseAnim::EaseOutBack,
     [](double x, double c) {
         double y = x - 1;
         return c * (y * y * (2.70158 * y + 1.70158) + 1);
     }},
    {EaseAnim::EaseInOutBack,
     [](double x, double c) {
         // At y = 1 the first branch gives c / 2 * (3.5949094 - 2.5949094) = c / 2. The second,
         // with z = -1, gives c / 2 * (-1 + 2), the same value. The two constants must keep
         // differing by exactly 1 for this join.
         double y = 2 * x;
         if (y < 1) {
             return c / 2 * y * y * (3.5949094 * y - 2.5949094);
         }
         double z = y - 2;
         return c / 2 * (z * z * (3.5949094 * z + 2.5949094) + 2);
     }},
    {EaseAnim::EaseInElastic,
     [](double x, double c) { return x == 0 ? 0 : c * ((0.04 - 0.04 / x) * std::sin(25 * x) + 1); }},
    {EaseAnim::EaseOutElastic,
     [](double x, double c) {
         // y is zero at x = 1, where the quotient would be undefined. The samples stop at 0.999,
         // in keeping with the rule t < d, so no special case is needed here.
         double y = x - 1;
         return c * (0.04 * x / y) * std::sin(25 * y);
     }},
    {EaseAnim::EaseInOutElastic,
     [](double x, double c) {
         double y = x - 0.5;
         // The formulas below divide by y. Near zero, 0.01 / y * sin(50 * y) tends to 0.5, so c /
         // 2 is the limit from both sides.
         if (y == 0) {
             return c / 2; // the midpoint, where both halves meet
         }
         return y < 0 ? c * (0.02 + 0.01 / y) * std::sin(50 * y) : c * ((0.02 - 0.01 / y) * std::sin(50 * y) + 1);
     }},
    {EaseAnim::EaseInBounce, [](double x, double c) { return c - RefBounce(1 - x, c); }},
    {EaseAnim::EaseOutBounce, [](double x, double c) { return RefBounce(x, c); }},
    {EaseAnim::EaseInOutBounce,
     [](double x, double c) { return x < 0.5 ? (c - RefBounce(1 - 2 * x, c)) / 2 : RefBounce(2 * x - 1, c) / 2 + c / 2; }},
};

TEST(EaseAnimTest, EveryCurveMatchesItsFormulaAtSampledPoints)
{
    engine::LogCapture quiet; // the back curve logs each evaluation
    ASSERT_EQ(std::size(CURVES), static_cast<std::size_t>(EASE_ANIM_COUNT));
    const float d = 2.0f;
    for (const auto& curve : CURVES) {
        // A negative change is sampled too, since curves must also run downwards.
        for (float c : {10.0f, -4.0f}) {
            // 0 and 0.5 hit the special cases and the switch between halves; 0.45 and 0.55 lie on
            // either side of it.
            for (float x : {0.0f, 0.05f, 0.2f, 0.3f, 0.45f, 0.5f, 0.55f, 0.7f, 0.8f, 0.95f, 0.999f}) {
                float got = Ease(curve.ease, x * d, c, d);
                // Widening the float product makes the reference use the same rounded x as the
                // tested function, not the decimal literal.
                double want = curve.ref(static_cast<double>(x * d) / d, c);
                // The tolerance grows with the change: 0.002 for c = 10 and 0.0008 for c = -4.
                EXPECT_NEAR(got, want, 2e-4 * std::abs(c))
                    << EaseAnimName(curve.ease) << " at x=" << x << " c=" << c;
            }
        }
    }
}

TEST(EaseAnimTest, NumberingIsTheStoredOne)
{
    const char* names[] = {"EaseLinear",    "EaseInSine",      "EaseOutSine",    "EaseInOutSine",  "EaseInQuad",
                           "EaseOutQuad",   "EaseInOutQuad",   "EaseInCubic",    "EaseOutCubic",   "EaseInOutCubic",
                           "EaseInQuart",   "EaseOutQuart",    "EaseInOutQuart", "EaseInQuint",    "EaseOutQuint",
                           "EaseInOutQuint", "EaseInExpo",     "EaseOutExpo",    "EaseInOutExpo",  "EaseInCirc",
                           "EaseOutCirc",   "EaseInOutCirc",   "EaseInBack",     "EaseOutBack",    "EaseInOutBack",
                           "EaseInElastic", "EaseOutElastic",  "EaseInOutElastic", "EaseInBounce", "EaseOutBounce",
                           "EaseInOutBounce"};
    // Goes from number to name and back, so a swap in either direction of the lookup shows up.
    for (int i = 0; i < EASE_ANIM_COUNT; ++i) {
        EXPECT_EQ(EaseAnimName(static_cast<EaseAnim>(i)), names[i]);
        EaseAnim back{};
        ASSERT_TRUE(EaseAnimFromName(names[i], back));
        EXPECT_EQ(static_cast<int>(back), i);
    }
    EaseAnim unused{};
    EXPECT_FALSE(EaseAnimFromName("EaseSideways", unused));
}

TEST(EaseAnimTest, EdgesOfTheCurveTable)
{
    // Out-of-range values fall back to the linear curve.
    EXPECT_FLOAT_EQ(Ease(static_cast<EaseAnim>(31), 1, 10, 4), 2.5f);
    // Linear at a quarter of the time: 10 * 1 / 4 = 2.5.
    EXPECT_FLOAT_EQ(Ease(static_cast<EaseAnim>(-3), 1, 10, 4), 2.5f);
    // The bounce at half time.
    EXPECT_FLOAT_EQ(Ease(EaseAnim::EaseOutBounce, 1, 8, 2), 8 * (7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.0f) + 0.75f));
    // Elastic in-out is continuous through its midpoint.
    EXPECT_FLOAT_EQ(Ease(EaseAnim::EaseInOutElastic, 1, 6, 2), 3.0f);
    // These points miss the exact midpoint, so they test the branches that divide by a tiny
    // distance.
    EXPECT_NEAR(Ease(EaseAnim::EaseInOutElastic, 0.9999f, 6, 2), 3.0f, 0.01f);
    EXPECT_NEAR(Ease(EaseAnim::EaseInOutElastic, 1.0001f, 6, 2), 3.0f, 0.01f);
}

TEST(EaseAnimTest, BackInLogsEachEvaluation)
{
    engine::LogCapture log;
    Ease(EaseAnim::EaseInBack, 0.5f, 10, 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    // At x = 0.5 the curve gives 10 * 0.25 * (2.70158 * 0.5 - 1.70158) = -0.876975. Comparing only
    // the start of the line leaves the further digits and any text after them open.
    EXPECT_EQ(log.Lines()[0].text.rfind("t: 0.5 ;c: 10 ;d: 1 ; return: -0.87", 0), 0u) << log.Lines()[0].text;
}

} // namespace
} // namespace Vexo
