#include "slot/toolkit/TweenSeq.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "slot/toolkit/ParallelTween.h"
#include "slot/toolkit/TweenEngine.h"
#include "slot/toolkit/TweenIntValue.h"

namespace Vexo {
namespace {

const TweenOwner OWNER{7};

// A step that logs its start and reports done when its tween of `seconds` ends.
TweenStep TimedStep(TweenEngine& engine, std::vector<std::string>& log, std::string name, float seconds)
{
    return [&engine, &log, name, seconds](std::function<void()> done) {
        log.push_back(name);
        engine.Value(OWNER, 0, 1, seconds).AddCompleteCallBack(done);
    };
}

TweenStep InstantStep(std::vector<std::string>& log, std::string name)
{
    return [&log, name](std::function<void()> done) {
        log.push_back(name);
        done();
        done(); // a second report is ignored
    };
}

TEST(TweenSeqTest, RunsStepsInOrderThenCompletes)
{
    TweenEngine engine;
    std::vector<std::string> log;
    TweenSeq seq(engine);
    seq.Add(TimedStep(engine, log, "s1", 1));
    seq.Add(InstantStep(log, "s2"));
    seq.Add(TimedStep(engine, log, "s3", 1));
    seq.OnComplete([&] { log.push_back("complete"); });
    seq.Start();
    EXPECT_EQ(log, (std::vector<std::string>{"s1"}));
    engine.Update(1);
    EXPECT_EQ(log, (std::vector<std::string>{"s1", "s2", "s3"}));
    EXPECT_FALSE(seq.IsComplete());
    engine.Update(1);
    EXPECT_EQ(log.back(), "complete");
    EXPECT_TRUE(seq.IsComplete());

    TweenSeq empty(engine);
    bool done = false;
    empty.OnComplete([&] { done = true; });
    empty.Start();
    EXPECT_TRUE(empty.IsComplete());
    EXPECT_TRUE(done);
}

TEST(TweenSeqTest, BreakStopsTheChainAndAnOldRunCannotContinueANewOne)
{
    TweenEngine engine;
    std::vector<std::string> log;
    TweenSeq seq(engine);
    seq.Add(InstantStep(log, "s1"));
    seq.Add(TimedStep(engine, log, "s2", 1));
    seq.Add(InstantStep(log, "s3"));
    seq.OnComplete([&] { log.push_back("complete"); });
    seq.Start();
    seq.Break();
    EXPECT_TRUE(seq.IsComplete());
    engine.Update(1); // the running step's tween ends; the chain ignores it
    EXPECT_EQ(log, (std::vector<std::string>{"s1", "s2"}));

    // Restarted while the broken run's tween is still pending: that tween's done belongs to
    // the old run and must not move the new one on.
    seq.Add(TimedStep(engine, log, "t1", 2));
    seq.Add(TimedStep(engine, log, "t2", 1));
    seq.Start();
    seq.Break();
    seq.Add(TimedStep(engine, log, "u1", 3));
    seq.Add(InstantStep(log, "u2"));
    seq.Start();
    log.clear();
    engine.Update(2); // t1's tween ends
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(seq.IsComplete());
    engine.Update(1);
    EXPECT_EQ(log, (std::vector<std::string>{"u2", "complete"}));

    // StartCycle does not revive a broken sequence.
    seq.Break();
    seq.StartCycle();
    EXPECT_TRUE(seq.IsBroken());
}

TEST(TweenSeqTest, CycleRestartsBeforeItsCompletionAndInstantPassesWaitAFrame)
{
    TweenEngine engine;
    std::vector<std::string> log;
    TweenSeq seq(engine);
    seq.StartCycle(); // no steps: nothing
    seq.Add(TimedStep(engine, log, "a", 1));
    seq.Add(InstantStep(log, "b"));
    seq.OnComplete([&] { log.push_back("pass"); });
    seq.StartCycle();
    engine.Update(1);
    engine.Update(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "pass", "b", "a", "pass"}));
    seq.Break();

    TweenSeq instant(engine);
    std::vector<std::string> fast;
    instant.Add(InstantStep(fast, "x"));
    instant.Add(InstantStep(fast, "y"));
    instant.StartCycle(); // must return
    EXPECT_EQ(fast, (std::vector<std::string>{"x", "y"}));
    engine.Update(0.02f);
    engine.Update(0.02f);
    EXPECT_EQ(fast.size(), 6u);
    instant.Break();
    engine.Update(0.02f);
    EXPECT_EQ(fast.size(), 6u);
}

TEST(TweenSeqTest, ParallelTweenCompletesOnceWhenAllReported)
{
    bool none = false;
    ParallelTween empty;
    empty.Start([&] { none = true; });
    EXPECT_TRUE(none);

    std::vector<std::function<void()>> dones;
    int completions = 0;
    {
        ParallelTween p;
        for (int i = 0; i < 3; ++i) {
            p.Add([&](std::function<void()> done) { dones.push_back(done); });
        }
        p.Start([&] { ++completions; });
    } // may go out of scope once started
    ASSERT_EQ(dones.size(), 3u);
    dones[2]();
    dones[0]();
    dones[0](); // counted once
    EXPECT_EQ(completions, 0);
    dones[1]();
    EXPECT_EQ(completions, 1);
}

TEST(TweenSeqTest, IntValueAnimatesWithinItsTimeBounds)
{
    TweenEngine engine;
    std::vector<int> shown;
    TweenIntValue counter(engine, OWNER, 1000, 1, 3, true, [&](int v) { shown.push_back(v); });
    EXPECT_TRUE(shown.empty());
    counter.Tween(400, 300); // a decrease jumps
    EXPECT_EQ(shown, (std::vector<int>{400}));

    counter.Tween(1000, 300); // 2 s
    engine.Update(1);
    EXPECT_EQ(counter.Value(), 700);
    engine.Update(1);
    EXPECT_EQ(counter.Value(), 1000);
    EXPECT_EQ(shown.back(), 1000);

    struct Case {
        int to;
        float perSecond;
        float expectSeconds;
    };
    // From 1000: rates 0 and 1 both mean 1 a second; the bounds 1..3 s apply after.
    const Case cases[] = {{1002, 0, 2}, {1002, 1, 2}, {1010, 300, 1}, {9000, 10, 3}};
    for (const auto& c : cases) {
        TweenIntValue v(engine, OWNER, 1000, 1, 3, false, nullptr);
        v.Tween(c.to, c.perSecond);
        engine.Update(c.expectSeconds - 0.01f);
        EXPECT_NE(v.Value(), c.to) << c.to << " at " << c.perSecond;
        engine.Update(0.01f);
        EXPECT_EQ(v.Value(), c.to) << c.to << " at " << c.perSecond;
    }
}

TEST(TweenSeqTest, IntValueContinuesFromShownValueAndEndsExactlyOnLargeTargets)
{
    TweenEngine engine;
    TweenIntValue counter(engine, OWNER, 0, 0, 10, false, nullptr);
    counter.Tween(100, 10); // 10 s
    engine.Update(5);
    EXPECT_EQ(counter.Value(), 50);
    counter.Tween(0, 10); // 5 s back down from 50
    engine.Update(2.5f);
    EXPECT_EQ(counter.Value(), 25);

    const int big = (1 << 24) + 1; // not a float
    TweenIntValue large(engine, OWNER, 3, 0.5f, 2, false, nullptr);
    large.Tween(big, 1e9f);
    engine.Update(0.25f);
    engine.Update(0.25f);
    EXPECT_EQ(large.Value(), big);
    large.Tween(2147483647, 1e9f); // 2.1 s, bounded to 2
    engine.Update(1.99f);
    EXPECT_LT(large.Value(), 2147483647);
    engine.Update(0.01f);
    EXPECT_EQ(large.Value(), 2147483647);

    // A cancel that names a value ends the counter on it; the end and start conditions on the
    // exact ends of the animation.
    struct CancelCase {
        const char* name;
        std::function<void(int id)> cancel;
        int shown;
    };
    const CancelCase cancels[] = {
        {"value", [&](int) { engine.Cancel(OWNER, false, 500.0f); }, 500},
        {"end", [&](int id) { engine.Cancel(id, false, CancelCondition::SetEndValue); }, big + 3},
        {"start", [&](int id) { engine.Cancel(id, false, CancelCondition::SetStartValue); }, 7},
    };
    for (const CancelCase& c : cancels) {
        TweenIntValue cancelled(engine, OWNER, 7, 0, 10, false, nullptr);
        cancelled.Tween(big + 3, 1e6f);
        engine.Update(0.5f);
        c.cancel(cancelled.TweenId());
        EXPECT_EQ(cancelled.Value(), c.shown) << c.name;
    }

    // Bounds from the constructor: a negative maximum is 0, a minimum above it is lowered.
    TweenIntValue bounded(engine, OWNER, 0, 5, 2, false, nullptr);
    EXPECT_EQ(bounded.MinTweenTime(), 2);
    TweenIntValue negative(engine, OWNER, 0, -1, -1, false, nullptr);
    EXPECT_EQ(negative.MinTweenTime(), 0);
    EXPECT_EQ(negative.MaxTweenTime(), 0);
}

} // namespace
} // namespace Vexo
