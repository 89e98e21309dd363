/*
 * Pins the twister's output to fixed numbers and checks that ranges, dice and the per-reel draws
 * built on it keep their bounds. The expected values depend on the seeding, the reload and the
 * tempering, so a change to one of these shows up here as different stops.
 */
#include "slot/engine/RandomMT.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Random.h"
#include "slot/engine/RNG.h"

namespace Vexo {
namespace {

TEST(RandomMTTest, DefaultSeedGivesTheMachinesSequenceAcrossTheReload)
{
    RandomMT mt;
    std::vector<std::int32_t> drawn;
    // 628 draws use up the 624 seeded words and take four more from the reload.
    for (int i = 0; i < 628; ++i) {
        drawn.push_back(mt.RandomInt());
    }
    // Words 0..623 come from the seeded state itself; 624 on from the first reload.
    EXPECT_EQ(drawn[0], -1466819636);
    EXPECT_EQ(drawn[1], -2102479486);
    EXPECT_EQ(drawn[2], 437778193);
    EXPECT_EQ(drawn[623], -2129607831);
    EXPECT_EQ(drawn[624], -140095769);
    EXPECT_EQ(drawn[625], 1962922533);
    EXPECT_EQ(drawn[627], -1233827446);

    RandomMT other(12345);
    EXPECT_EQ(other.RandomInt(), -1848071770);
    EXPECT_EQ(other.RandomInt(), -1045205710);
}

TEST(RandomMTTest, RangesAndDice)
{
    RandomMT mt;
    std::vector<int> stops;
    for (int i = 0; i < 10; ++i) {
        stops.push_back(mt.RandomRange(0, 29));
    }
    // These follow from the words pinned above: -1466819636 % 30 is -26, folded to 26, and the
    // next word gives 16 the same way.
    EXPECT_EQ(stops, (std::vector<int>{26, 16, 13, 15, 24, 1, 28, 25, 23, 23}));

    RandomMT coins(99);
    bool seen[2] = {false, false};
    for (int i = 0; i < 200; ++i) {
        const int v = coins.HeadsOrTails();
        ASSERT_TRUE(v == 0 || v == 1) << v;
        seen[v] = true;
        const int d = coins.D6(3);
        ASSERT_GE(d, 3);
        ASSERT_LE(d, 18);
        const int wide = coins.RandomRange(-2000000000, 2000000000); // span above the int range
        ASSERT_GE(wide, -2000000000);
        ASSERT_LE(wide, 2000000000);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
    EXPECT_EQ(coins.RandomRange(5, 4), 5); // an empty range gives its low end
    EXPECT_EQ(coins.RollDice(6, 0), 0);
}

TEST(RandomMTTest, RngDrawsOneStopPerReelWithEitherGenerator)
{
    std::vector<ReelData> reels = {{{0, 1, 2}}, {std::vector<int>(30, 4)}};
    RNG mt(RNGType::MersenneTwister, reels);
    mt.Update();
    // Same default seed as the generator inside mt; the braced list evaluates left to right, so
    // the reference draws in reel order.
    RandomMT reference;
    EXPECT_EQ(mt.GetRandSymbols(), (std::vector<int>{reference.RandomRange(0, 2), reference.RandomRange(0, 29)}));

    engine::ScriptedRandomSource script;
    script.PushInt(2);
    script.PushInt(17);
    RNG engineRandom(RNGType::EngineRandom, reels, &script);
    engineRandom.Update();
    EXPECT_EQ(engineRandom.GetRandSymbols(), (std::vector<int>{2, 17}));
    // Rand keeps the last reel's draw.
    EXPECT_EQ(engineRandom.Rand(), 17);
}

} // namespace
} // namespace Vexo
