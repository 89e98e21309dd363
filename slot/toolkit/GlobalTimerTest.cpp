/*
 * Checks the splitting of seconds into days, hours, minutes and seconds, a timer that survives a
 * restart through stored keys, and a session timer that is fed its time values. The GlobalTimer
 * cases work against the fixture's clock, preference store and log: a case advances the clock,
 * then calls Update, which raises the ticks and the end.
 */
#include "slot/toolkit/GlobalTimer.h"

#include <gtest/gtest.h>

#include "slot/toolkit/ToolkitTestSupport.h"

namespace Vexo {
namespace {

using namespace std::chrono_literals;

class GlobalTimerTest : public testing::ToolkitFixture {
protected:
    engine::Prefs& Store() { return *prefs; }
};

// Rounding the whole total lets the carry run upwards: 3599.5 becomes 3600, so exactly 1 hour,
// where rounding the seconds part alone would leave 59 minutes and 60 seconds.
TEST(SplitSecondsTest, RoundsTheTotalBeforeSplitting)
{
    struct Case {
        double seconds;
        TimeParts parts;
    };
    const Case cases[] = {
        {59.6, {0, 0, 1, 0}},        // never ":60"
        {3599.5, {0, 1, 0, 0}},      // ties to even: 3600
        {0.5, {0, 0, 0, 0}},         // ties to even: 0
        {1.5, {0, 0, 0, 2}},
        {93784.6, {1, 2, 3, 5}},     // 1 d 2 h 3 m 4.6 s
        {-3, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const TimeParts p = SplitSeconds(c.seconds);
        EXPECT_EQ(p.days, c.parts.days) << c.seconds;
        EXPECT_EQ(p.hours, c.parts.hours) << c.seconds;
        EXPECT_EQ(p.minutes, c.parts.minutes) << c.seconds;
        EXPECT_EQ(p.seconds, c.parts.seconds) << c.seconds;
    }
}

TEST_F(GlobalTimerTest, NewTimerStoresItsThreeKeysInTheInvariantFormat)
{
    // One day puts the end key 86400 s after the start key, and lastTick begins equal to
    // startTick.
    GlobalTimer timer("dailyreward", 1, 0, 0, 0);
    EXPECT_TRUE(GlobalTimer::Exist("dailyreward"));
    EXPECT_EQ(Store().GetString("dailyreward_startTick"), "12/30/2026 00:00:00");
    EXPECT_EQ(Store().GetString("dailyreward_endTick"), "12/31/2026 00:00:00");
    EXPECT_EQ(Store().GetString("dailyreward_lastTick"), "12/30/2026 00:00:00");
    EXPECT_TRUE(log->Contains("-------------------- new timer: dailyreward ; initTime: 86400"));
}

TEST_F(GlobalTimerTest, SpansAreClampedPartByPart)
{
    struct Case {
        float d, h, m, s;
        double span;
    };
    // Hours stop at 24, minutes and seconds at 60, and a negative part counts as 0 without
    // lowering the others: -2 days with 1 hour is still 3600 s.
    const Case cases[] = {
        {0, 30, 0, 0, 24 * 3600.0}, {0, 0, 90, 0, 3600.0}, {0, 0, 0, 75, 60.0}, {-2, 1, 0, 0, 3600.0},
        {2, -1, -1, -1, 2 * 86400.0},
    };
    for (const Case& c : cases) {
        GlobalTimer timer("t", c.d, c.h, c.m, c.s);
        EXPECT_DOUBLE_EQ(timer.InitTime(), c.span) << c.d << " " << c.h << " " << c.m << " " << c.s;
    }
}

TEST_F(GlobalTimerTest, TicksOncePerSecondThenEndsWithTheSpanAndTheElapsedTime)
{
    GlobalTimer timer("deal", 0, 0, 0, 3);
    int ticks = 0;
    int restSeconds = -1;
    double full = -1;
    double elapsed = -1;
    timer.TickRestDaysHourMinSecEvent = [&](int, int, int, float s) {
        ++ticks;
        restSeconds = static_cast<int>(s);
    };
    timer.TimePassedEvent = [&](double f, double e) {
        full = f;
        elapsed = e;
    };
    // 400 + 400 + 200 ms make one full second, so the first tick waits for the third Update and
    // reports 3 - 1 = 2 seconds left.
    clock.Advance(400ms);
    timer.Update();
    clock.Advance(400ms);
    timer.Update();
    EXPECT_EQ(ticks, 0);
    clock.Advance(200ms);
    timer.Update();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(restSeconds, 2);
    EXPECT_EQ(Store().GetString("deal_lastTick"), "12/30/2026 00:00:01");
    // 1 + 2.5 = 3.5 s against a span of 3 s: this single Update raises both a last tick with 0
    // left and the end.
    clock.Advance(2500ms);
    timer.Update();
    EXPECT_TRUE(timer.IsTimePassed());
    EXPECT_FALSE(GlobalTimer::Exist("deal"));
    EXPECT_DOUBLE_EQ(full, 3.0);
    EXPECT_DOUBLE_EQ(elapsed, 3.5);
    EXPECT_EQ(restSeconds, 0);
    clock.Advance(5s);
    timer.Update();
    EXPECT_EQ(ticks, 2) << "no ticks after the end";
}

TEST_F(GlobalTimerTest, ContinuesAcrossARestartAndEndsOnTheFirstUpdateWhenItRanOut)
{
    { GlobalTimer timer("spin", 0, 1, 0, 0); }
    clock.Advance(30min);
    {
        // The constructor that takes just a name resumes the stored span: 60 - 30 = 30 minutes
        // remain.
        GlobalTimer resumed("spin");
        int h = -1, m = -1, d = -1;
        float s = -1;
        resumed.RestTime(d, h, m, s);
        EXPECT_EQ(m, 30);
        resumed.Update();
        EXPECT_FALSE(resumed.IsTimePassed());
    }
    clock.Advance(2h);
    // Construction doesn't raise the end, so a callback attached afterwards still receives it.
    GlobalTimer late("spin");
    double full = -1;
    late.TimePassedEvent = [&](double f, double) { full = f; };
    late.Update();
    EXPECT_TRUE(late.IsTimePassed());
    EXPECT_DOUBLE_EQ(full, 3600.0);
}

TEST_F(GlobalTimerTest, MissingOrDamagedKeysCountAsNow)
{
    // Without keys, start and end coincide, which gives a span of 0 and an end on the first
    // Update.
    GlobalTimer none("nothing");
    double full = -1;
    none.TimePassedEvent = [&](double f, double) { full = f; };
    none.Update();
    EXPECT_TRUE(none.IsTimePassed());
    EXPECT_DOUBLE_EQ(full, 0.0);

    EXPECT_EQ(GlobalTimer::GetLastTick("nothing"), GlobalTimer::MinTime());
    Store().SetString("bad_startTick", "garbage");
    Store().SetString("bad_endTick", "13/45/2026 99:00:00");
    Store().SetString("bad_lastTick", "12/30/2026 00:00:00");
    GlobalTimer bad("bad");
    EXPECT_TRUE(log->Contains("garbage--> Bad Format"));
    EXPECT_TRUE(log->Contains("13/45/2026 99:00:00--> Bad Format"));
    bad.Update();
    EXPECT_TRUE(bad.IsTimePassed());
}

TEST(SessionTimerTest, PausedTimeDoesNotCountAndTheEndIsRaisedOnce)
{
    SessionTimer timer(3);
    int ticks = 0;
    int ends = 0;
    timer.TickPassedSecondsEvent = [&](float) { ++ticks; };
    timer.TimePassedEvent = [&] { ++ends; };
    timer.Start();
    timer.Update(10.0f);
    EXPECT_EQ(ticks, 1) << "the first update reports the start";
    timer.Update(11.2f);
    EXPECT_EQ(ticks, 2);
    // 1.2 s are counted so far. The paused Update at 20.0 adds nothing, and counting goes on from
    // there: 21.0 gives 2.2 s, 22.0 gives 3.2 s, past the limit of 3.
    timer.Pause();
    timer.Update(20.0f);
    timer.Start();
    timer.Update(21.0f);
    EXPECT_FALSE(timer.IsTimePassed()) << "only 2.2 s counted";
    timer.Update(22.0f);
    EXPECT_TRUE(timer.IsTimePassed());
    timer.Update(30.0f);
    EXPECT_EQ(ends, 1);
    int d, h, m;
    float s;
    timer.GetRestTime(d, h, m, s);
    EXPECT_EQ(s, 0.0f);
}

} // namespace
} // namespace Vexo
