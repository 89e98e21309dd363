// Aiming, velocity, rewards, colours and the generation of rows from scripted draws.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Random.h"
#include "games/ballshooter/BallShooterRules.h"

using namespace ballshooter;

TEST(BallShooterRules, AimIsTheDragOverMinusThreeClampedTo70) {
    // 210 pixels land exactly on the limit (210 / -3 = -70), while 300 would give -100 and is cut
    // to it.
    const struct { float dx, degrees; } cases[] = {{300, -70}, {-150, 50}, {0, 0}, {30, -10}, {-600, 70}, {210, -70}};
    for (auto c : cases) EXPECT_FLOAT_EQ(AimDegrees(c.dx), c.degrees) << c.dx;
}

TEST(BallShooterRules, VelocityPointsAlongTheAim) {
    const engine::Vector3 ahead = VelocityFor(0);
    EXPECT_NEAR(ahead.x, 0, 1e-5);
    EXPECT_NEAR(ahead.z, 20, 1e-5);
    const engine::Vector3 left = VelocityFor(-70);
    EXPECT_NEAR(left.x, -20 * std::sin(70 * 3.14159265f / 180), 1e-4);
    EXPECT_NEAR(left.z, 20 * std::cos(70 * 3.14159265f / 180), 1e-4);
    EXPECT_FLOAT_EQ(left.y, 0);
    // Sine and cosine of one angle keep the vector's length, so a yaw close to a full turn still
    // has speed 20.
    EXPECT_NEAR(VelocityFor(359).magnitude(), 20, 1e-4);
}

TEST(BallShooterRules, RewardTiers) {
    // Each tier is checked on both sides of its edge: 1999 still pays 50 and 2000 already pays 60.
    const struct { int score, jetons; } cases[] = {{0, 0}, {999, 0}, {1000, 50}, {1999, 50}, {2000, 60}, {2999, 60}, {3000, 70}, {250000, 70}};
    for (auto c : cases) EXPECT_EQ(RewardFor(c.score), c.jetons) << c.score;
}

TEST(BallShooterRules, TheSecondHueWrapsAtOne) {
    EXPECT_NEAR(NextHue(0.5f), 0.52f, 1e-6);
    EXPECT_NEAR(NextHue(0.99f), 0.01f, 1e-6);
    // 0.98 + 0.02 has to reach 1 in float arithmetic; a sum just below it would stay near 1 and
    // miss the 0 expected here.
    EXPECT_NEAR(NextHue(0.98f), 0.0f, 1e-6);
    EXPECT_GE(NextHue(0.999f), 0.0f);
    EXPECT_LT(NextHue(0.999f), 1.0f);
}

namespace {
// Draws for a row where nothing appears: every column's chance misses.
void PushEmptyRow(engine::ScriptedRandomSource& draws, const RowState& state, bool diamonds) {
    for (int i = 0; i < COLUMNS; ++i) {
        // Repeats the generator's own test for a diamond, because a life is drawn just when one
        // fits. The lowest life in the range is pushed.
        if (diamonds && (i == 1 || i == 4) && !state.oldObjects[i] && !state.oldObjects[i + 1]) draws.PushInt(state.obsLife);
        // 99 is above 59, so the column stays empty and no second draw for the kind follows.
        draws.PushInt(99);
    }
    // 99 is not below 45, so obsLife stays as it was for the next row.
    draws.PushFloat(99.0f);
}
} // namespace

TEST(BallShooterRules, TheFirstRowAlwaysHasBothDiamondsAndTheNextNone) {
    engine::ScriptedRandomSource draws;
    RowState state;
    // An untouched state has no filled columns, so both diamonds fit: nine integers are pushed,
    // two lives and seven chances.
    PushEmptyRow(draws, state, true);
    const std::vector<Spawn> first = GenerateRow(state, draws);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].kind, SpawnKind::Diamond);
    EXPECT_FLOAT_EQ(first[0].position.x, -2.1f);
    EXPECT_FLOAT_EQ(first[0].position.z, 8.8f);
    EXPECT_EQ(first[1].kind, SpawnKind::Diamond);
    EXPECT_FLOAT_EQ(first[1].position.x, 2.1f);
    EXPECT_EQ(first[0].life, 1);
    // Each diamond marks two columns, 1 with 2 and 4 with 5, although it adds a single entry to
    // the row.
    const std::array<bool, COLUMNS> filled{false, true, true, false, true, true, false};
    EXPECT_EQ(state.oldObjects, filled);
    // Nothing left over shows that the generator drew as often as expected; a changed draw order
    // or count shows up here.
    EXPECT_EQ(draws.Pending(), 0u);

    PushEmptyRow(draws, state, false);
    EXPECT_TRUE(GenerateRow(state, draws).empty()) << "the columns under the diamonds were filled";
    EXPECT_EQ(draws.Pending(), 0u);
    // The empty row clears the memory, so diamonds would fit again in a third row.
    EXPECT_EQ(state.oldObjects, (std::array<bool, COLUMNS>{}));
}

TEST(BallShooterRules, ChanceAndKindOfEachColumn) {
    // The pairs sit on the edges: r 59 against 60 for whether anything appears, r2 89 against 90
    // and 92 against 93 for its kind.
    const struct { int r, r2; bool spawned; SpawnKind kind; } cases[] = {
        {0, 0, true, SpawnKind::Rectangle},   {59, 89, true, SpawnKind::Rectangle}, {59, 90, true, SpawnKind::Bomb},
        {10, 92, true, SpawnKind::Bomb},      {10, 93, true, SpawnKind::PlusOne},   {10, 99, true, SpawnKind::PlusOne},
        {60, 0, false, SpawnKind::Rectangle}, {99, 0, false, SpawnKind::Rectangle},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << "r " << c.r << " r2 " << c.r2);
        engine::ScriptedRandomSource draws;
        RowState state;
        state.oldObjects.fill(true); // no diamonds
        draws.PushInt(c.r);
        if (c.spawned) draws.PushInt(c.r2);
        // A rectangle takes a third draw for its life. At obsLife 1 that draw can be nothing but
        // 0.
        if (c.spawned && c.kind == SpawnKind::Rectangle) draws.PushInt(0);
        // The other six columns miss, so the row holds at most the object of column 0.
        for (int i = 1; i < COLUMNS; ++i) draws.PushInt(99);
        draws.PushFloat(99.0f);
        const std::vector<Spawn> row = GenerateRow(state, draws);
        ASSERT_EQ(row.size(), c.spawned ? 1u : 0u);
        EXPECT_EQ(state.oldObjects[0], c.spawned);
        if (c.spawned) {
            EXPECT_EQ(row[0].kind, c.kind);
            EXPECT_FLOAT_EQ(row[0].position.x, -4.2f);
            EXPECT_FLOAT_EQ(row[0].position.z, 9.5f);
        }
        EXPECT_EQ(draws.Pending(), 0u);
    }
}

TEST(BallShooterRules, LivesFollowTheGrowingObstacleLife) {
    // Life grows when the draw is below 45.
    for (auto [draw, grows] : {std::pair{44.9f, true}, {45.0f, false}, {0.0f, true}, {100.0f, false}}) {
        engine::ScriptedRandomSource draws;
        RowState state;
        state.oldObjects.fill(true);
        for (int i = 0; i < COLUMNS; ++i) draws.PushInt(99);
        draws.PushFloat(draw);
        GenerateRow(state, draws);
        EXPECT_EQ(state.obsLife, grows ? 2 : 1) << draw;
    }
    // At obsLife 1 every rectangle and diamond has life 1, whatever the draws.
    engine::RandomGenerator generator(7);
    RowState state;
    // obsLife can grow only after a row is built, so checking it before each row means that every
    // row examined here was made at 1.
    for (int row = 0; row < 40 && state.obsLife == 1; ++row) {
        for (const Spawn& s : GenerateRow(state, generator)) {
            if (s.kind == SpawnKind::Rectangle || s.kind == SpawnKind::Diamond) {
                EXPECT_EQ(s.life, 1);
            }
        }
    }
    // Later: diamonds obsLife..2*obsLife-1, rectangles obsLife/2..obsLife-1 (never below 1).
    RowState strong;
    // At 6 a diamond has 6 to 11 lives and a rectangle 3 to 5.
    strong.obsLife = 6;
    for (int row = 0; row < 200; ++row) {
        // Read before the call, because GenerateRow may raise obsLife once the row is done and the
        // limits would then be one too high.
        const int life = strong.obsLife;
        for (const Spawn& s : GenerateRow(strong, generator)) {
            if (s.kind == SpawnKind::Diamond) {
                EXPECT_GE(s.life, life);
                EXPECT_LE(s.life, 2 * life - 1);
            } else if (s.kind == SpawnKind::Rectangle) {
                EXPECT_GE(s.life, std::max(1, life / 2));
                EXPECT_LE(s.life, std::max(1, life - 1));
            }
        }
    }
}
