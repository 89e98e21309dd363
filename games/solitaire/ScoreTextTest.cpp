/*
 * Checks that each scoring type shows its own number, and the clock on both sides of its limit.
 */
#include "games/solitaire/ScoreText.h"

#include <gtest/gtest.h>

namespace {
TEST(ScoreText, Labels)
{
    EXPECT_EQ(ScoreText::Score(ScoreType::normal, 0, -52), "score: 0");
    EXPECT_EQ(ScoreText::Score(ScoreType::vegas, 0, -52), "score: -52$");
    EXPECT_EQ(ScoreText::Score(ScoreType::vegas, 40, 13), "score: 13$");
    EXPECT_EQ(ScoreText::Score(ScoreType::none, 40, 13), "");
    EXPECT_EQ(ScoreText::Moves(0), "moves: 0");
    EXPECT_EQ(ScoreText::Time(0.0f), "time: 00:00");
    // 98 * 60 + 59 = 5939, and 99 * 60 = 5940 is the last value shown in digits.
    EXPECT_EQ(ScoreText::Time(5939.0f), "time: 98:59");
    EXPECT_EQ(ScoreText::Time(5940.0f), "time: 99:00");
    EXPECT_EQ(ScoreText::Time(5940.5f), "time: \xE2\x88\x9E");
}
} // namespace
