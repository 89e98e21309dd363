/*
 * Checks the rasteriser through its public calls by drawing small scenes and reading pixels back.
 * One test covers depth order and blending, the other seams between neighbouring triangles and
 * equal output for one and several threads.
 */
#include "engine/frontend/Raster3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// A right triangle over the upper left half of a 64 by 64 picture, at one depth throughout; w is 1
// / depth, as perspective mode expects.
RasterTriangle Flat(float depth, Color c, bool blend = false) {
    RasterTriangle t;
    const float w = 1.0f / depth;
    t.v[0].x = 0, t.v[0].y = 0, t.v[1].x = 64, t.v[1].y = 0, t.v[2].x = 0, t.v[2].y = 64;
    for (auto& v : t.v) v.w = w, v.color = c;
    t.blend = blend;
    t.sortDepth = depth;
    return t;
}

std::uint32_t Rgb(std::uint32_t p) { return p & 0xFFFFFF; }

TEST(Raster3DTest, NearerWinsWhateverTheOrderAndBlendsMixOnlyInFront) {
    for (int order = 0; order < 2; ++order) {
        Raster3D r;
        r.Begin(64, 64, Color(0, 0, 0));
        const RasterTriangle nearRed = Flat(2, Color(1, 0, 0)), farBlue = Flat(5, Color(0, 0, 1));
        r.Add(order ? nearRed : farBlue);
        r.Add(order ? farBlue : nearRed);
        r.Finish(order + 1);
        EXPECT_EQ(Rgb(r.Pixel(5, 5)), 0xFF0000u) << order;
        // The slanted edge runs along x + y = 64, so this pixel keeps the background.
        EXPECT_EQ(Rgb(r.Pixel(60, 60)), 0u) << "outside both";
    }
    Raster3D r;
    r.Begin(64, 64, Color(0, 0, 0));
    r.Add(Flat(5, Color(0, 0, 1)));
    r.Add(Flat(2, Color(1, 0, 0, 0.5f), true));  // in front: mixes
    r.Add(Flat(9, Color(0, 1, 0, 1.0f), true));  // behind the opaque one: hidden
    r.Finish(1);
    // Half of red and half of blue each round to 128, which is 0x80. Green has w = 1/9 against
    // blue's 1/5 and fails the depth test.
    EXPECT_EQ(Rgb(r.Pixel(5, 5)), 0x800080u);
}

TEST(Raster3DTest, SharedEdgesLeaveNoGapsAndBandsDrawTheSame) {
    auto draw = [](int threads) {
        Raster3D r;
        r.Begin(300, 200, Color(0, 0, 0));
        // Many thin triangles fanned around a centre, each sharing edges with its neighbours.
        for (int i = 0; i < 90; ++i) {
            RasterTriangle t;
            // The step is 4 degrees in radians, so 90 triangles close the full circle.
            const float a0 = static_cast<float>(i) * 0.0698132f, a1 = static_cast<float>(i + 1) * 0.0698132f;
            t.v[0].x = 150, t.v[0].y = 100;
            t.v[1].x = 150 + 140 * std::cos(a0), t.v[1].y = 100 + 90 * std::sin(a0);
            t.v[2].x = 150 + 140 * std::cos(a1), t.v[2].y = 100 + 90 * std::sin(a1);
            for (auto& v : t.v) v.w = 0.5f, v.color = Color(1, 1, 1);
            r.Add(t);
        }
        r.Finish(threads);
        return std::vector<std::uint32_t>(r.pixels(), r.pixels() + 300 * 200);
    };
    const auto one = draw(1);
    // 90 triangles and 200 rows are above the limits in Finish, so the second picture is drawn in
    // bands.
    EXPECT_EQ(one, draw(4));
    // This row passes just below the fan's centre at (150, 100), where all the triangles meet.
    for (int x = 40; x < 260; ++x) EXPECT_EQ(Rgb(one[100 * 300 + static_cast<std::size_t>(x)]), 0xFFFFFFu) << x;
}

} // namespace
} // namespace engine
