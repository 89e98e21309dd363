/*
 * Checks the clock texts at their edges: cut fractions, minutes past 60, negative input and the
 * switch to days.
 */
#include "games/solitaire/TimeToString.h"

#include <gtest/gtest.h>

namespace {
TEST(TimeToString, Formats)
{
    EXPECT_EQ(TimeToString::GetTimeStringMSFormat(0.0f), "00:00");
    EXPECT_EQ(TimeToString::GetTimeStringMSFormat(309.9f), "05:09");
    EXPECT_EQ(TimeToString::GetTimeStringMSFormat(5939.0f), "98:59");
    EXPECT_EQ(TimeToString::GetTimeStringMSFormat(-3.0f), "00:00");
    EXPECT_EQ(TimeToString::GetTimeStringHMSFormat(3909.0f), "01:05:09");
    EXPECT_EQ(TimeToString::GetTimeStringDHFormat(2 * 86400.0f + 3 * 3600.0f + 59.0f), "2d 3h");
    // Exactly one day stays in the clock format; the 90000 below leaves 3600 s after one day,
    // hence one hour.
    EXPECT_EQ(TimeToString::GetLongTimeString(86400.0f), "24:00:00");
    EXPECT_EQ(TimeToString::GetLongTimeString(90000.0f), "1d 1h");
}
} // namespace
