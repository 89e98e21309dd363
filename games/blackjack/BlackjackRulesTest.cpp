/*
 * Checks the rule functions on fixed numbers, without a scene. The larger tests run a local table
 * of rows through the functions and name the failing row in the message. Many rows sit on a limit,
 * such as 21 against 22, the last card of a suit or the edge of the int range, where a changed
 * comparison or rule order shows first.
 */
#include "games/blackjack/BlackjackRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace blackjack {
namespace {

TEST(BlackjackRules, CardIdentityFromId) {
    struct Case { int id, suit, rank, point; const char* sprite; };
    const Case cases[] = {
        {1, 0, 1, 11, "cards/CA1"},  {13, 0, 13, 10, "cards/CA13"}, {14, 1, 1, 11, "cards/CB1"},
        {10, 0, 10, 10, "cards/CA10"}, {9, 0, 9, 9, "cards/CA9"},   {52, 3, 13, 10, "cards/CD13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(SuitOf(c.id), c.suit);
        EXPECT_EQ(RankOf(c.id), c.rank);
        EXPECT_EQ(PointOfRank(RankOf(c.id)), c.point);
        EXPECT_EQ(FaceSpriteName(c.id), c.sprite);
    }
}

TEST(BlackjackRules, HandValueLowersAcesOnlyAsFarAsNeeded) {
    struct Case { std::vector<int> ranks; int value; };
    // Three aces and a king start at 43 and need all three lowered to reach 13. King, queen and 2
    // have no ace to lower and stay bust at 22. An empty hand is worth 0.
    const Case cases[] = {
        {{1, 1, 9}, 21}, {{1, 1, 1, 13}, 13}, {{13, 12, 2}, 22}, {{1, 13}, 21},
        {{1, 9, 13}, 20}, {{1, 1}, 12}, {{10, 9, 5}, 24}, {{}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(HandValue(c.ranks), c.value) << ::testing::PrintToString(c.ranks);
}

TEST(BlackjackRules, ResultRulesApplyInTheirOrder) {
    struct Case { int b, p; bool final; std::optional<RESULT> result; int point; };
    // Rows where two rules could apply fix their order: 22 against 23 is the banker's although
    // both are bust, and 21 against 22 reports the 21. The point is the winner's score, so a push
    // has 0.
    const Case cases[] = {
        {21, 21, false, RESULT::NONE, 0},       {21, 20, false, RESULT::BANKER_WIN, 21},
        {18, 21, false, RESULT::PLAYER_WIN, 21}, {22, 23, false, RESULT::BANKER_WIN, 22},
        {22, 18, false, RESULT::PLAYER_WIN, 18}, {18, 22, false, RESULT::BANKER_WIN, 18},
        {18, 19, false, std::nullopt, 0},        {19, 19, true, RESULT::NONE, 0},
        {20, 19, true, RESULT::BANKER_WIN, 20},  {17, 19, true, RESULT::PLAYER_WIN, 19},
        {21, 22, true, RESULT::BANKER_WIN, 21},  {22, 21, true, RESULT::PLAYER_WIN, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "b " << c.b << " p " << c.p << " final " << c.final);
        const auto d = Decide(c.b, c.p, c.final);
        // Compared first, because the lines below read both optionals; an undecided row has
        // neither value and is skipped.
        ASSERT_EQ(d.has_value(), c.result.has_value());
        if (!d) continue;
        EXPECT_EQ(d->result, *c.result);
        EXPECT_EQ(d->point, c.point);
    }
}

TEST(BlackjackRules, BankerChancesAndStops) {
    EXPECT_EQ(DrawChance(4), 1.0f);
    EXPECT_EQ(DrawChance(16), 1.0f);
    // Exact comparison works here because the function returns the same float literal without
    // arithmetic.
    EXPECT_EQ(DrawChance(17), 0.7f);
    EXPECT_EQ(DrawChance(18), 0.05f);
    EXPECT_EQ(DrawChance(19), 0.05f);
    EXPECT_EQ(DrawChance(20), 0.0f);
    EXPECT_TRUE(BankerStops(10, 22)) << "the player is bust";
    EXPECT_TRUE(BankerStops(19, 18)) << "already ahead";
    EXPECT_TRUE(BankerStops(21, 21)) << "above 20";
    // 18 against 18 is not ahead, so the banker goes on to its 0.05 chance.
    EXPECT_FALSE(BankerStops(18, 18)) << "level with the player it keeps its chances";
}

// 16777217 is 2^24 + 1, the first whole number a float cannot hold.
TEST(BlackjackRules, WinningsAndMoneyStayExactAtLargeBets) {
    EXPECT_EQ(Winnings(15, 21), 22);
    EXPECT_EQ(Winnings(15, 20), 15);
    // Float would round these; 64-bit integers do not.
    EXPECT_EQ(Winnings(16777217, 21), 25165825);
    // Both the product, 6000000000, and the result are above the int range, so this fails if the
    // sum is done in int.
    EXPECT_EQ(Winnings(2000000000, 21), 3000000000LL);
    EXPECT_EQ(ClampMoney(5000000000LL), std::numeric_limits<int>::max());
    EXPECT_EQ(ClampMoney(-5000000000LL), std::numeric_limits<int>::min());
    EXPECT_EQ(ChipValue(4), 10000);
    EXPECT_EQ(ChipValue(12), std::numeric_limits<int>::max()) << "saturates";
}

TEST(BlackjackRules, OffersAtMostTheFourHighestAffordableChips) {
    using V = std::vector<bool>;
    // Index i stands for 10^i: 350 pays for 1, 10 and 100 but not for 1000.
    EXPECT_EQ(OfferedChips(5, 350), (V{true, true, true, false, false}));
    EXPECT_EQ(OfferedChips(5, 5000), (V{true, true, true, true, false}));
    // All five are affordable, so the lowest one gives way.
    EXPECT_EQ(OfferedChips(5, 50000), (V{false, true, true, true, true}));
    EXPECT_EQ(OfferedChips(5, 0), (V{false, false, false, false, false}));
    EXPECT_EQ(OfferedChips(5, -20), (V{false, false, false, false, false}));
    EXPECT_EQ(OfferedChips(5, 1), (V{true, false, false, false, false}));
}

} // namespace
} // namespace blackjack
