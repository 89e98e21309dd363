/*
 * Checks the engine's scalar maths and colour conversion against worked values under GoogleTest.
 * Each test stands alone and shares no state with the others. Some run a table of cases through
 * one loop, streaming the input into the failure message so a bad row can be identified. The
 * damping test differs in that it steps a simulation, feeding position and velocity from one call
 * into the next.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

using namespace engine;

namespace {

TEST(MathfTest, RoundGoesHalfToEven) {
    struct Case {
        float in;
        float out;
    };
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The last cases catch an
    // implementation based on floor(x + 0.5): 0.49999997 + 0.5 rounds to 1.0 in float, and 8388609
    // + 0.5 falls between two floats and lands on 8388610.
    for (Case c : {Case{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0}, {1.5f, 2}, {2.4f, 2},
                   {2.6f, 3}, {-0.4f, 0}, {-1.6f, -2}, {7.0f, 7},
                   // just under a half, and odd whole numbers where adding 0.5 would round
                   {0.49999997f, 0}, {-0.49999997f, 0}, {8388609.0f, 8388609}, {-8388609.0f, -8388609}}) {
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
}

TEST(MathfTest, ToIntConversionsSaturate) {
    const float inf = std::numeric_limits<float>::infinity();
    // Both values lie beyond INT_MAX. A plain cast of an out-of-range float to int is undefined in
    // C++, so the range has to be dealt with before the cast.
    for (float v : {3e9f, inf}) {
        EXPECT_EQ(Mathf::RoundToInt(v), INT_MAX) << v;
        EXPECT_EQ(Mathf::FloorToInt(v), INT_MAX) << v;
        EXPECT_EQ(Mathf::CeilToInt(v), INT_MAX) << v;
        EXPECT_EQ(Mathf::RoundToInt(-v), INT_MIN) << -v;
        EXPECT_EQ(Mathf::FloorToInt(-v), INT_MIN) << -v;
    }
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    // -2^31 is exactly representable as a float and is still in range, so this checks the limit
    // itself.
    EXPECT_EQ(Mathf::FloorToInt(-2147483648.0f), INT_MIN);
}

TEST(MathfTest, ScalarHelpers) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-2, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 2.0f), 10.0f) << "clamped";
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f) << "degenerate range";
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f) << "never passes the target";
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3), 1.5f);
    // Repeat wraps into the range 0 to 3, where fmod would keep the sign and give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2.0f);
    // The wave has period 6: 4 is on the way down, 6 - 4 = 2, while 7 has wrapped to 1 on the way
    // up.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(7, 3), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::NextPowerOfTwo(33), 64);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(33), 32);
}

TEST(MathfTest, SmoothDampNeverOvershoots) {
    struct Case {
        float from, to, smoothTime, maxSpeed, dt;
    };
    // The second case takes a step fifty times its smoothing time, and the third travels downwards
    // under a tight speed cap: 15 units at 5 per second is 0.5 per step, well within the 600
    // steps.
    for (Case c : {Case{0, 10, 0.3f, 1000, 1.0f / 60}, {0, 10, 0.01f, 1000, 0.5f}, {10, -5, 0.2f, 5, 0.1f},
                   {0, 1, 1.0f, Mathf::POSITIVE_INFINITY, 2.0f}}) {
        float v = 0, x = c.from, vel = 0;
        bool up = c.to > c.from;
        for (int i = 0; i < 600; ++i) {
            x = Mathf::SmoothDamp(x, c.to, vel, c.smoothTime, c.maxSpeed, c.dt);
            if (up) EXPECT_LE(x, c.to);
            else EXPECT_GE(x, c.to);
            v = x;
        }
        EXPECT_NEAR(v, c.to, 1e-3f);
    }
    float vel = 0;
    EXPECT_EQ(Mathf::SmoothDamp(1, 5, vel, 0.3f, 10, 0.0f), 1.0f) << "no time, no movement";

    Vector3 velocity;
    Vector3 p;
    for (int i = 0; i < 100; ++i) {
        p = Vector3::SmoothDamp(p, {3, 4, 0}, velocity, 0.05f, 1000, 0.25f);
        // The path runs from the origin to a point at distance 5, so a length above 5 means the
        // target was passed.
        EXPECT_LE(p.magnitude(), 5.0f + 1e-4f);
    }
    EXPECT_EQ(p, Vector3(3, 4, 0));
}

TEST(MathfTest, ColorHsvRoundTrip) {
    for (Color c : {Color(1, 0, 0), Color(0.2f, 0.6f, 0.4f), Color(0.5f, 0.5f, 0.5f), Color(0.9f, 0.1f, 0.7f)}) {
        float h, s, v;
        Color::RGBToHSV(c, h, s, v);
        // Grey has no meaningful hue, so the colour is compared after the round trip rather than
        // the hue itself.
        EXPECT_EQ(Color::HSVToRGB(h, s, v), c);
    }
    EXPECT_EQ(Color::HSVToRGB(1.0f / 3.0f, 1, 1), Color::green());
    EXPECT_EQ(Color32(Color(1, 0.5f, 0, 1)), Color32(255, 128, 0, 255));
}

} // namespace
