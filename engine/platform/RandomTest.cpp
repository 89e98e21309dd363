/*
 * Pins the random draws down from four sides: exact values for known states and seeds, the bounds
 * of the draws, the replay of scripted values, and the routing of the global functions. Seeds are
 * fixed, so even the statistical checks give the same result on each run. Several tests keep a
 * second generator with the same seed beside the source under test and compare the next draw,
 * which shows whether the source consumed exactly the draws it should have.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// The state is set directly, so this checks the step function apart from seeding. The first output
// comes from the second word: 2 * 5 = 10, rotated left by 7 is 1280, times 9 is 11520. After one
// step that word is 2 ^ (3 ^ 1) = 0, hence the 0 that follows.
TEST(RandomTest, GeneratorMatchesTheReferenceSequence) {
    RandomGenerator generator;
    generator.SetState({{1, 2, 3, 4}});
    const std::vector<std::uint32_t> expected = {11520u, 0u, 5927040u, 70819200u};
    std::vector<std::uint32_t> drawn;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        drawn.push_back(generator.NextUInt32());
    }
    EXPECT_EQ(drawn, expected);
}

TEST(RandomTest, FixedSeedGivesAFixedSequence) {
    RandomGenerator generator{12345};
    std::vector<std::uint32_t> raw;
    for (int i = 0; i < 4; ++i) {
        raw.push_back(generator.NextUInt32());
    }
    EXPECT_EQ(raw, (std::vector<std::uint32_t>{2314518269u, 2498321016u, 2055377852u, 4042509560u}));

    generator.InitState(12345);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) {
        ints.push_back(generator.Range(0, 100));
    }
    // The ints scale the raw draws above rather than taking a remainder: 2314518269 / 2^32 is
    // about 0.539, which gives 53, while a remainder by 100 would give 69.
    EXPECT_EQ(ints, (std::vector<int>{53, 58, 47, 94, 29, 11, 33, 80}));
    // These two draws continue after the eight ints, so adding or moving a draw above changes the
    // expected values.
    EXPECT_FLOAT_EQ(generator.Value(), 0.66781282f);
    EXPECT_FLOAT_EQ(generator.Range(-5.0f, 5.0f), 0.69702053f);

    RandomGenerator other{12346};
    generator.InitState(12345);
    EXPECT_NE(generator.NextUInt32(), other.NextUInt32());
}

TEST(RandomTest, SavedStateResumesTheSequence) {
    RandomGenerator generator{7};
    // One draw is spent first so that the saved state differs from the freshly seeded one.
    generator.Range(0, 10);
    const RandomGenerator::State saved = generator.GetState();
    const float a = generator.Value();
    const int b = generator.Range(-50, 50);
    generator.SetState(saved);
    EXPECT_EQ(generator.Value(), a);
    EXPECT_EQ(generator.Range(-50, 50), b);

    // The all-zero state would give zeros forever.
    generator.SetState({});
    EXPECT_NE(generator.GetState(), RandomGenerator::State{});
}

TEST(RandomTest, IntRangeIncludesMinExcludesMaxAndHitsEveryValue) {
    struct Case {
        int min;
        int max;
    };
    for (const Case c : {Case{0, 6}, Case{-3, 2}, Case{10, 11}}) {
        RandomGenerator generator{99};
        std::vector<int> counts(static_cast<std::size_t>(c.max - c.min), 0);
        // Each value is expected 6000 times. With six values the standard deviation is about 71,
        // so the tolerance of 400 leaves more than five deviations.
        const int draws = 6000 * static_cast<int>(counts.size());
        for (int i = 0; i < draws; ++i) {
            const int v = generator.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++counts[static_cast<std::size_t>(v - c.min)];
        }
        for (const int count : counts) {
            EXPECT_NEAR(count, 6000, 400) << "range " << c.min << ".." << c.max;
        }
    }
}

TEST(RandomTest, IntRangeEdges) {
    RandomGenerator generator{3};
    EXPECT_EQ(generator.Range(5, 5), 5);
    EXPECT_EQ(generator.Range(5, -5), 5);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 4294967295, too large for an int, so the draw has to work in
        // unsigned or wider arithmetic.
        const int v = generator.Range(INT_MIN, INT_MAX);
        ASSERT_NE(v, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, FloatDrawsStayInsideTheirBounds) {
    RandomGenerator generator{11};
    // The extremes start at the opposite ends, so the first draw already moves them.
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = generator.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::fmin(low, v);
        high = std::fmax(high, v);
        const float r = generator.Range(2.0f, -3.0f);
        ASSERT_GE(r, -3.0f);
        ASSERT_LE(r, 2.0f);
    }
    // About 20 of 20000 even draws should fall below 0.001, and as many above 0.999.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_EQ(generator.Range(4.5f, 4.5f), 4.5f);
}

TEST(RandomTest, PointsLieInsideOrOnTheUnitShapes) {
    RandomGenerator generator{5};
    for (int i = 0; i < 2000; ++i) {
        const RandomPoint2 c = generator.InsideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
        const RandomPoint3 s = generator.InsideUnitSphere();
        ASSERT_LE(s.x * s.x + s.y * s.y + s.z * s.z, 1.0f);
        const RandomPoint3 o = generator.OnUnitSphere();
        ASSERT_NEAR(std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z), 1.0f, 1e-5f);
    }
}

TEST(RandomTest, ScriptedSourceReplaysQueuedDrawsThenFallsBack) {
    ScriptedRandomSource source{42};
    source.PushInt(3);
    source.PushInt(0);
    source.PushFloat(0.75f);
    source.PushFloat(-2.0f);
    source.PushPoint2({0.5f, -0.5f});
    source.PushPoint3({0.0f, 1.0f, 0.0f});
    EXPECT_EQ(source.Pending(), 6u);

    EXPECT_EQ(source.Range(0, 4), 3);
    // Range(0, 1) allows only 0, so this is the tightest range that accepts the queued value.
    EXPECT_EQ(source.Range(0, 1), 0);
    EXPECT_EQ(source.Value(), 0.75f);
    EXPECT_EQ(source.Range(-2.0f, 2.0f), -2.0f);
    EXPECT_EQ(source.InsideUnitCircle(), (RandomPoint2{0.5f, -0.5f}));
    EXPECT_EQ(source.OnUnitSphere(), (RandomPoint3{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(source.Pending(), 0u);

    // Replayed draws must leave the fallback untouched; otherwise it would no longer be at its
    // first draw here.
    RandomGenerator same{42};
    EXPECT_EQ(source.Range(0, 1000), same.Range(0, 1000));
}

TEST(RandomTest, ScriptedValueOutsideTheAskedRangeIsAProgrammerError) {
    ScriptedRandomSource ints;
    ints.PushInt(4);
    // 4 is the excluded upper end, the nearest value that must fail. The text is a regular
    // expression, so its parentheses are escaped.
    EXPECT_DEATH(ints.Range(0, 4), "queued int 4 is outside Range\\(0, 4\\)");
    ScriptedRandomSource floats;
    floats.PushFloat(1.5f);
    EXPECT_DEATH(floats.Value(), "queued float 1.5.* is outside Range");
}

TEST(RandomTest, GlobalDrawsGoToTheCurrentSource) {
    Random::InitState(8);
    RandomGenerator same{8};
    EXPECT_EQ(Random::Range(0, 1000), same.Range(0, 1000));

    ScriptedRandomSource scripted;
    scripted.PushInt(9);
    {
        RandomOverride use{scripted};
        EXPECT_EQ(&Random::Source(), &scripted);
        EXPECT_EQ(Random::Range(0, 10), 9);
    }
    EXPECT_EQ(&Random::Source(), &Random::Global());
    // The scripted draw must not advance the global generator, so both are now at their second
    // draw.
    EXPECT_EQ(Random::Range(0, 1000), same.Range(0, 1000));
}

} // namespace
} // namespace engine
