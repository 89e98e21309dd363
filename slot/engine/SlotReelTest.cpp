/*
 * Drives reels in fixed frames of 1/35 second and checks that the tiles seen through the window
 * agree with the strip, however the reel got there. RecordingRandom answers the middle of a float
 * range, so delays and spin times are repeatable and the requested ranges can be inspected.
 * RunUntilStopped updates the TweenEngine until no reel spins. Engine and random source are
 * declared before the reels, which refer to both and cancel their tweens on destruction.
 */
#include "slot/engine/SlotReel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/platform/Random.h"
#include "slot/engine/RandomMT.h"

namespace Vexo {
namespace {

constexpr float FRAME = 1.0f / 35.0f;

// Records the float ranges asked for and answers their middle; integer draws come from a
// fixed-seed generator unless queued.
class RecordingRandom final : public engine::IRandomSource {
public:
    std::vector<std::pair<float, float>> ranges;
    std::vector<int> ints;

    int Range(int lo, int hiExclusive) override
    {
        if (!ints.empty()) {
            int v = ints.front();
            ints.erase(ints.begin());
            return v;
        }
        // The interface excludes the upper end while RandomRange includes it, hence the - 1; an
        // empty range gives lo.
        return hiExclusive > lo ? lo + static_cast<int>(mt.RandomRange(0, hiExclusive - lo - 1)) : lo;
    }
    float Range(float lo, float hi) override
    {
        ranges.emplace_back(lo, hi);
        return (lo + hi) / 2;
    }
    float Value() override { return 0.5f; }
    engine::RandomPoint2 InsideUnitCircle() override { return {}; }
    engine::RandomPoint3 InsideUnitSphere() override { return {}; }
    engine::RandomPoint3 OnUnitSphere() override { return {1, 0, 0}; }

private:
    RandomMT mt{77};
};

ReelSettings Strip(int length, int speedMultiplier = 1)
{
    ReelSettings s;
    for (int i = 0; i < length; ++i) {
        // The formula yields 0, 7, 3 over and over: i = 3 gives (21 + 1) % 11 = 0.
        s.symbOrder.push_back((i * 7 + i / 3) % 11); // neighbours differ, so a shift shows
    }
    s.spinSpeedMultiplier = speedMultiplier;
    return s;
}

SpinTimings Quick()
{
    SpinTimings t;
    t.mainRotTime = 0.6f;
    t.mainRotateTimeRandomize = 0.1f;
    t.inRotTime = 0.1f;
    t.outRotTime = 0.1f;
    t.mainRotType = EaseAnim::EaseInOutBack; // overshoots, as designers like
    t.outRotType = EaseAnim::EaseOutBounce;
    return t;
}

void RunUntilStopped(TweenEngine& engine, const std::vector<SlotReel*>& reels, int maxFrames = 2000)
{
    for (int f = 0; f < maxFrames; ++f) {
        bool any = false;
        for (auto* r : reels) {
            any = any || r->IsSpinning();
        }
        if (!any) {
            return;
        }
        engine.Update(FRAME);
    }
    // FAIL leaves only this helper, so the calling test goes on after it.
    FAIL() << "reels did not stop";
}

void ExpectWindowOnStrip(const SlotReel& reel, const char* what)
{
    const auto& strip = reel.Strip();
    const int length = static_cast<int>(strip.size());
    for (int row = 0; row < reel.WindowSize(); ++row) {
        const int expected = strip[static_cast<std::size_t>((reel.CurrOrderPosition() + row) % length)];
        // WindowSymbol goes through the group angle and the tile labels, while the expected value
        // uses just the stop, so the check fails if either one drifts.
        ASSERT_EQ(reel.WindowSymbol(row), expected)
            << what << ": strip " << length << " stop " << reel.CurrOrderPosition() << " row " << row;
    }
}

TEST(SlotReelTest, WindowEqualsTheStripAfterAnySeriesOfSpins)
{
    // 29, 30 and 31 lie around the 30 tiles of the cylinder, 1 and 2 are shorter than the window,
    // and 100 does not fit on the cylinder.
    for (int length : {1, 2, 29, 30, 31, 100}) {
        TweenEngine engine;
        RecordingRandom random;
        RandomMT draws(static_cast<std::uint64_t>(length));
        std::vector<std::unique_ptr<SlotReel>> reels;
        std::vector<SlotReel*> raw;
        for (int r = 0; r < 5; ++r) {
            ReelSettings s = Strip(length, r % 3); // extra turns 0, 1 and 2
            s.randomStartPosition = r == 4;
            s.spinStartDelay = 0.05f * static_cast<float>(r);
            // Each reel gets its own owner id, because a new spin first cancels by owner and would
            // otherwise stop the other reels.
            reels.push_back(std::make_unique<SlotReel>(engine, TweenOwner{static_cast<std::uint64_t>(r + 1)}, s, &random));
            reels.back()->CreateSlotCylinder(30);
            raw.push_back(reels.back().get());
            ExpectWindowOnStrip(*reels.back(), "built");
        }
        for (int spin = 0; spin < 25; ++spin) {
            // -1 matches no reel, so all five spin then; a held reel must still show the window of
            // its old stop.
            const int held = draws.RandomRange(-1, 4); // one reel held in most spins
            for (int r = 0; r < 5; ++r) {
                if (r == held) {
                    continue;
                }
                const bool endless = spin % 7 == 3 && r == 2;
                reels[static_cast<std::size_t>(r)]->NextRotateCylinderEase(
                    Quick(), endless ? SlotReel::ENDLESS : draws.RandomRange(0, length - 1), nullptr);
            }
            // A held reel 2 did not start the endless spin and needs no target. In the other case
            // the reel would turn on without SetNextOrder until RunUntilStopped gives up.
            if (spin % 7 == 3 && held != 2) {
                for (int f = 0; f < 70; ++f) { // about two whole endless turns
                    engine.Update(FRAME);
                }
                reels[2]->SetNextOrder(draws.RandomRange(0, length - 1));
            }
            RunUntilStopped(engine, raw);
            for (const auto& reel : reels) {
                ExpectWindowOnStrip(*reel, "after a spin");
            }
        }
    }
}

// Net turn of a spin in tiles, from the angle changes the reel reports.
struct TurnMeter {
    double total = 0;
    double last = 0;
    double maxUp = 0;
    void Attach(SlotReel& reel)
    {
        last = reel.GroupAngleDeg();
        reel.onRotate = [this](double a) {
            double d = a - last;
            // The reported angle wraps at 360, so the change is reduced to the shortest way: from
            // -350 to -2 is 348, which counts as -12. This holds while two reports are less than
            // half a turn apart.
            d -= 360.0 * std::round(d / 360.0);
            total += d;
            maxUp = std::max(maxUp, total);
            last = a;
        };
    }
};

TEST(SlotReelTest, SpinDistanceAlwaysMovesForward)
{
    struct Case {
        const char* name;
        int speedMultiplier;
        int from;
        int to;
        // Expected forward tiles: the steps to the stop plus 12 for each extra turn, so 0 to 3
        // with two extra turns is 3 + 24 = 27.
        int tiles;
    };
    const Case cases[] = {
        {"to the same stop: a whole strip", 0, 4, 4, 12},
        {"to the same stop plus an extra turn", 1, 4, 4, 24},
        {"forward, no extra turns", 0, 4, 9, 5},
        {"backwards wraps forward", 0, 9, 4, 7},
        {"two extra turns", 2, 0, 3, 27},
    };
    for (const auto& c : cases) {
        TweenEngine engine;
        RecordingRandom random;
        ReelSettings s = Strip(12, c.speedMultiplier);
        SlotReel reel(engine, TweenOwner{1}, s, &random);
        reel.CreateSlotCylinder(30);
        // A new reel stands at stop 0, so other starts are reached by a first spin. The meter is
        // attached after it and does not count that turn.
        if (c.from != 0) {
            SlotReel* r = &reel;
            auto t = Quick();
            r->NextRotateCylinderEase(t, c.from, nullptr);
            RunUntilStopped(engine, {r});
        }
        TurnMeter meter;
        meter.Attach(reel);
        int callbacks = 0;
        reel.NextRotateCylinderEase(Quick(), c.to, [&] { ++callbacks; });
        RunUntilStopped(engine, {&reel});
        EXPECT_EQ(callbacks, 1) << c.name;
        // The back swing and the settling swing cancel out, so 5 tiles leave 5 x -12 = -60
        // degrees.
        EXPECT_NEAR(meter.total, -c.tiles * reel.AnglePerTileDeg(), 1e-3) << c.name;
        EXPECT_EQ(reel.CurrOrderPosition(), c.to) << c.name;
        ExpectWindowOnStrip(reel, c.name);
    }
}

TEST(SlotReelTest, SpinSettingsAreClampedWhereTheyAreUsed)
{
    TweenEngine engine;
    RecordingRandom random;
    ReelSettings s = Strip(30);
    s.spinStartDelay = 1.0f;
    s.spinStartRandomize = 50; // behaves as 20
    SlotReel reel(engine, TweenOwner{1}, s, &random);
    reel.CreateSlotCylinder(30);
    SpinTimings t = Quick();
    t.mainRotTime = 1.0f;
    t.mainRotateTimeRandomize = 0.5f; // behaves as 0.2
    t.inRotAngle = -5;                // behaves as 0: no back swing
    t.mainRotType = EaseAnim::EaseLinear;
    TurnMeter meter;
    meter.Attach(reel);
    reel.NextRotateCylinderEase(t, 3, nullptr);
    // Building without a random start asks for no float range, and a spin draws the delay and then
    // the main time when it is requested, before a frame runs.
    ASSERT_EQ(random.ranges.size(), 2u);
    EXPECT_FLOAT_EQ(random.ranges[0].first, 0.8f);
    EXPECT_FLOAT_EQ(random.ranges[0].second, 1.2f);
    EXPECT_FLOAT_EQ(random.ranges[1].first, 0.8f);
    EXPECT_FLOAT_EQ(random.ranges[1].second, 1.2f);
    RunUntilStopped(engine, {&reel});
    // The linear main turn runs only downwards, and the final swing of 7 degrees is far smaller
    // than the 33 tiles travelled, so a rise could come only from a back swing.
    EXPECT_LE(meter.maxUp, 1e-6);
    ExpectWindowOnStrip(reel, "clamped");
}

TEST(SlotReelTest, CancelStopsTheSpinWithoutItsCallback)
{
    TweenEngine engine;
    RecordingRandom random;
    SlotReel reel(engine, TweenOwner{1}, Strip(30), &random);
    reel.CreateSlotCylinder(30);
    int callbacks = 0;
    reel.NextRotateCylinderEase(Quick(), 10, [&] { ++callbacks; });
    // Ten frames, about 0.29 seconds, are too few for a spin of at least 0.8 seconds, so the
    // cancel hits a running one.
    for (int f = 0; f < 10; ++f) {
        engine.Update(FRAME);
    }
    reel.CancelRotation();
    EXPECT_FALSE(reel.IsSpinning());
    for (int f = 0; f < 100; ++f) {
        engine.Update(FRAME);
    }
    EXPECT_EQ(callbacks, 0);
    // The stop is taken over only when a spin settles, so a cancelled one keeps the old 0.
    EXPECT_EQ(reel.CurrOrderPosition(), 0);
    EXPECT_EQ(engine.RunningCount(), 0u);

    // A reel destroyed mid-spin, even one without an owner, leaves no tween calling into it.
    auto ownerless = std::make_unique<SlotReel>(engine, TweenOwner{}, Strip(30), &random);
    ownerless->CreateSlotCylinder(30);
    ownerless->NextRotateCylinderEase(Quick(), 10, [&] { ++callbacks; });
    engine.Update(FRAME);
    ownerless.reset();
    for (int f = 0; f < 100; ++f) {
        engine.Update(FRAME);
    }
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(engine.RunningCount(), 0u);
}

TEST(SlotReelTest, CylinderGeometryAndStripFacts)
{
    TweenEngine engine;
    RecordingRandom random;
    ReelSettings s;
    s.symbOrder = {3, 1, 3, 0};
    SlotReel reel(engine, TweenOwner{1}, s, &random);
    std::vector<std::pair<int, int>> labelled;
    // The listener is set before the build because building reports all 30 tiles too.
    reel.onTileChanged = [&](int tile, int id) { labelled.emplace_back(tile, id); };
    reel.CreateSlotCylinder(30);
    EXPECT_EQ(labelled.size(), 30u);
    EXPECT_EQ(labelled[5], (std::pair<int, int>{5, 1})); // the strip repeats around the cylinder
    EXPECT_FLOAT_EQ(reel.AnglePerTileDeg(), 12.0f);
    EXPECT_NEAR(reel.Radius(), (3.13f + 0.35f) * 0.5f / std::tan(6.0f * 3.14159265f / 180.0f), 1e-4);
    EXPECT_FLOAT_EQ(reel.StartAngleDeg(), -12.0f);
    // Tile 1 faces the probe of the middle row, straight in front of the axis.
    EXPECT_NEAR(reel.TileY(1), 0.0f, 1e-4);
    EXPECT_NEAR(reel.TileZ(1), -reel.Radius(), 1e-4);
    EXPECT_LT(reel.TileY(0), 0.0f);
    EXPECT_EQ(reel.TopSector(), 2);

    auto shares = reel.GetReelSymbHitPropabilities(5);
    EXPECT_EQ(shares, (std::vector<float>{0.25f, 0.25f, 0.0f, 0.5f, 0.0f}));
    EXPECT_TRUE(reel.GetReelSymbHitPropabilities(0).empty());
    EXPECT_EQ(reel.OrderTostring(), "0) 3; 1) 1; 2) 3; 3) 0");

    ReelSettings even = s;
    even.windowSize = 4;
    SlotReel four(engine, TweenOwner{2}, even, &random);
    four.CreateSlotCylinder(30);
    // Four rows are centred on the axis at -18, -6, 6 and 18 degrees.
    EXPECT_FLOAT_EQ(four.StartAngleDeg(), -18.0f);
}

} // namespace
} // namespace Vexo
