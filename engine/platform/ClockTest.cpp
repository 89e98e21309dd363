/*
 * Checks the calendar and ISO 8601 conversions against fixed instants, then the manual, overridden
 * and system clocks. Most expectations rest on fixed Unix seconds, so they don't depend on when or
 * where the tests run. The last test does read the real clock and changes TZ for the process,
 * which it must put back afterwards.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(ClockTest, CalendarFieldsOfKnownInstants) {
    struct Case {
        std::int64_t unixSeconds;
        int extraMilliseconds;
        CalendarTime expected;
    };
    const Case cases[] = {
        {0, 0, {1970, 1, 1, 0, 0, 0, 0, 4, 1}},
        {1709164800, 250, {2024, 2, 29, 0, 0, 0, 250, 4, 60}},          // leap day
        {1798761599, 999, {2026, 12, 31, 23, 59, 59, 999, 4, 365}},     // last millisecond of a year
        {-1, 500, {1969, 12, 31, 23, 59, 59, 500, 3, 365}},             // before the epoch
        {951782400, 0, {2000, 2, 29, 0, 0, 0, 0, 2, 60}},               // century leap year
    };
    for (const Case& c : cases) {
        const UtcTime t = Clock::FromUnixSeconds(c.unixSeconds) + std::chrono::milliseconds{c.extraMilliseconds};
        // Each case runs both ways; the way back ignores the day of week and day of year.
        EXPECT_EQ(Clock::ToCalendar(t), c.expected) << c.unixSeconds;
        EXPECT_EQ(Clock::FromCalendar(c.expected), t) << c.unixSeconds;
    }
}

TEST(ClockTest, FromCalendarCarriesOutOfRangeFields) {
    // Fields not named keep their defaults, so this is midnight.
    const UtcTime newYear = Clock::FromCalendar({.year = 2027, .month = 1, .day = 1});
    EXPECT_EQ(Clock::FromCalendar({.year = 2026, .month = 13, .day = 1}), newYear);
    EXPECT_EQ(Clock::FromCalendar({.year = 2026, .month = 12, .day = 32}), newYear);
    EXPECT_EQ(Clock::FromCalendar({.year = 2026, .month = 12, .day = 31, .hour = 24}), newYear);
    // Carrying works downwards as well: day 0 is the day before the 1st, and month 0 below is the
    // December before.
    EXPECT_EQ(Clock::FromCalendar({.year = 2027, .month = 1, .day = 0}),
              Clock::FromCalendar({.year = 2026, .month = 12, .day = 31}));
    EXPECT_EQ(Clock::FromCalendar({.year = 2027, .month = 0, .day = 1}),
              Clock::FromCalendar({.year = 2026, .month = 12, .day = 1}));
}

TEST(ClockTest, Iso8601Text) {
    // The milliseconds are zero, so no fraction is printed; the 42 ms below must be padded to
    // three digits.
    EXPECT_EQ(Clock::FormatIso8601(Clock::FromUnixSeconds(1798615689)), "2026-12-30T07:28:09Z");
    EXPECT_EQ(Clock::FormatIso8601(Clock::FromUnixSeconds(0) + 42ms), "1970-01-01T00:00:00.042Z");
    // The instant is -4.7 seconds, which must round down to -5 and not towards zero.
    EXPECT_EQ(Clock::ToUnixSeconds(Clock::FromUnixSeconds(-5) + 300ms), -5);
}

TEST(ClockTest, ParsesIso8601) {
    const UtcTime base = Clock::FromUnixSeconds(1798615689); // 2026-12-30T07:28:09Z
    struct Case {
        const char* text;
        std::optional<UtcTime> expected;
    };
    // The offset cases name the same instant as base: 09:28:09 less 2 h and 01:58:09 plus 5 h 30
    // min are both 07:28:09. The seventh fraction digit is cut, not rounded.
    const Case cases[] = {
        {"2026-12-30T07:28:09Z", base},
        {"2026-12-30T07:28:09", base},
        {"2026-12-30 07:28:09z", base},
        {"2026-12-30T09:28:09+02:00", base},
        {"2026-12-30T01:58:09-0530", base},
        {"2026-12-30T07:28:09.5Z", base + 500ms},
        {"2026-12-30T07:28:09.1234567Z", base + 123456us},
        {"2026-12-30", Clock::FromUnixSeconds(1798588800)},
        {"2024-02-29T00:00:00Z", Clock::FromUnixSeconds(1709164800)},
        {"", std::nullopt},
        {"2026-12-30T07:28", std::nullopt},
        {"2026-13-01", std::nullopt},
        {"2025-02-29", std::nullopt},
        {"2026-12-30T24:00:00Z", std::nullopt},
        {"2026-12-30T07:28:09.Z", std::nullopt},
        {"2026-12-30T07:28:09+2", std::nullopt},
        {"2026-12-30T07:28:09Z trailing", std::nullopt},
        {"26-12-30", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Clock::ParseIso8601(c.text), c.expected) << c.text;
    }
}

TEST(ClockTest, ManualClockLocalTimeFollowsTheOffset) {
    // 23:30 UTC on 31 December plus two hours is 01:30 on 1 January, so the local day, month and
    // year all change while UTC stays on the 31st.
    ManualClock clock{Clock::FromCalendar({.year = 2026, .month = 12, .day = 31, .hour = 23, .minute = 30}), 2h};
    const CalendarTime local = clock.LocalCalendar();
    EXPECT_EQ(local.year, 2027);
    EXPECT_EQ(local.month, 1);
    EXPECT_EQ(local.day, 1);
    EXPECT_EQ(local.hour, 1);
    EXPECT_EQ(clock.UtcCalendar().day, 31);

    // 23:30 plus 45 minutes is 00:15 UTC on 1 January 2027; five hours west that is 19:15 on 31
    // December.
    clock.Advance(45min);
    EXPECT_EQ(clock.UtcCalendar().year, 2027);
    EXPECT_EQ(clock.UtcCalendar().minute, 15);
    clock.SetUtcOffset(-5h);
    EXPECT_EQ(clock.LocalCalendar().hour, 19);
    EXPECT_EQ(clock.LocalCalendar().day, 31);
    clock.Set(Clock::FromUnixSeconds(10));
    EXPECT_EQ(Clock::ToUnixSeconds(clock.UtcNow()), 10);
}

TEST(ClockTest, CurrentClockIsOverriddenForAScope) {
    ManualClock outer{Clock::FromUnixSeconds(100)};
    ManualClock inner{Clock::FromUnixSeconds(200)};
    Clock& system = Clock::Current();
    {
        ClockOverride useOuter{outer};
        {
            ClockOverride useInner{inner};
            EXPECT_EQ(Clock::ToUnixSeconds(Clock::Current().UtcNow()), 200);
        }
        // The address is compared, which proves that the inner scope restored this very clock and
        // not just one with the same time.
        EXPECT_EQ(&Clock::Current(), &outer);
    }
    EXPECT_EQ(&Clock::Current(), &system);
    // Without the scope helper, null alone has to lead back to the system clock.
    Clock::SetCurrent(&inner);
    Clock::SetCurrent(nullptr);
    EXPECT_EQ(&Clock::Current(), &system);
}

TEST(ClockTest, SystemClockReadsTheOperatingSystem) {
    SystemClock clock;
    const auto before = std::chrono::system_clock::now();
    const UtcTime now = clock.UtcNow();
    const auto after = std::chrono::system_clock::now();
    // UtcNow drops what lies below a microsecond, so the finer readings on both sides are widened
    // to whole microseconds before comparing.
    EXPECT_GE(now, std::chrono::floor<std::chrono::microseconds>(before));
    EXPECT_LE(now, std::chrono::ceil<std::chrono::microseconds>(after));

    // A POSIX zone rule needs no zone database: "five hours west of UTC, no daylight saving".
    const char* saved = std::getenv("TZ");
    // Copied at once, because setenv below may invalidate the pointer from getenv.
    const std::string savedZone = saved ? saved : "";
    // POSIX zone rules count hours west of UTC as positive, so "XST5" has an offset of -5 h.
    setenv("TZ", "XST5", 1);
    // localtime_r need not look at TZ again by itself; tzset makes the change take effect.
    tzset();
    EXPECT_EQ(clock.UtcOffsetAt(now), -5h);
    // LocalNow reads the clock again, slightly after now, so the difference may exceed -5 h by the
    // time between the two readings.
    const auto localMinusUtc = clock.LocalNow().time_since_epoch() - now.time_since_epoch();
    EXPECT_GE(localMinusUtc, -5h);
    EXPECT_LT(localMinusUtc, -5h + 1s);
    setenv("TZ", "UTC0", 1);
    tzset();
    EXPECT_EQ(clock.UtcOffsetAt(now), 0s);
    // The checks above don't stop the test when they fail, so the zone is restored in that case
    // too.
    if (saved) {
        setenv("TZ", savedZone.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

} // namespace
} // namespace engine
