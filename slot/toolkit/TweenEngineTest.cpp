/*
 * Checks the tween engine by stepping it with fixed time spans and comparing the exact order of
 * the reports that come back. Callbacks append short strings to a list, so one comparison covers
 * values, order and missing or repeated calls. The tests go from plain stepping through delay,
 * cancel and cycling to reuse and trimming of the pool, and end with callbacks that change tweens
 * in the middle of a step. Each builds its own engine, but IDs come from a counter shared by the
 * process, so they are compared with each other and not with fixed numbers.
 */
#include "slot/toolkit/TweenEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vexo {
namespace {

const TweenOwner A{1};
const TweenOwner B{2};

// The closures hold a pointer to this object, so it must stay in place and alive for as long as a
// step or cancel can run them.
struct Recorder {
    std::vector<std::string> events;
    std::function<void(float)> Update(const std::string& tag)
    {
        // Four characters are kept, so 2.5 is recorded as "2.50" but 10 as "10.0".
        return [this, tag](float v) { events.push_back(tag + ":" + std::to_string(v).substr(0, 4)); };
    }
    std::function<void()> Complete(const std::string& tag)
    {
        return [this, tag] { events.push_back(tag + ":done"); };
    }
};

TEST(TweenEngineTest, FirstValueComesWithTheFirstStepAndZeroTimeEndsAtOnce)
{
    TweenEngine engine;
    Recorder rec;
    engine.Value(A, 1, 3, 1).SetOnUpdate(rec.Update("a")).AddCompleteCallBack(rec.Complete("a"));
    engine.Value(A, 5, 9, 0).SetOnUpdate(rec.Update("z")).AddCompleteCallBack(rec.Complete("z"));
    EXPECT_TRUE(rec.events.empty());
    // Halfway from 1 to 3 gives 2.00, while the zero-length tween jumps to its end. Reports follow
    // the order of creation because both records were appended to an empty pool.
    engine.Update(0.5f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"a:2.00", "z:9.00", "z:done"}));
    rec.events.clear();
    engine.Update(0.75f); // overshoot lands on the end value
    engine.Update(0.5f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"a:3.00", "a:done"}));
    EXPECT_EQ(engine.RunningCount(), 0u);
}

TEST(TweenEngineTest, DelayReportsNothingAndDropsTheOvershoot)
{
    TweenEngine engine;
    Recorder rec;
    engine.Value(A, 0, 10, 1).SetDelay(0.5f).SetOnUpdate(rec.Update("a"));
    engine.Update(0.3f);
    engine.Update(0.3f); // the delay runs out here; the tween does not move yet
    EXPECT_TRUE(rec.events.empty());
    // Only this step counts toward the tween: 0.25 of 1 second on the way from 0 to 10 is 2.50.
    // Carrying over the 0.1 left from the delay would give 3.50.
    engine.Update(0.25f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"a:2.50"}));
}

TEST(TweenEngineTest, VectorAndMoveTweens)
{
    TweenEngine engine;
    std::vector<std::string> order;
    engine.SetMoveHook([&](TweenOwner o, const TweenVec3& p) {
        order.push_back("move" + std::to_string(o.key) + ":" + std::to_string(p.x).substr(0, 3));
    });
    engine.Move(A, {0, 0, 0}, {2, 4, 6}, 1).SetEase(EaseAnim::EaseInQuad).SetOnUpdate([&](const TweenVec3& p) {
        order.push_back("upd:" + std::to_string(p.y).substr(0, 3));
    });
    engine.Value(B, TweenVec3{1, 1, 1}, TweenVec3{3, 3, 3}, 1).SetOnUpdate([&](const TweenVec3& p) {
        order.push_back("vec:" + std::to_string(p.z).substr(0, 3));
    });
    // At half time the quadratic ease has covered a quarter of the way, so x is 0.5 of 2 and y is
    // 1.0 of 4. The plain vector tween is linear, reaches 2.0 and does not call the hook.
    engine.Update(0.5f);
    EXPECT_EQ(order, (std::vector<std::string>{"move1:0.5", "upd:1.0", "vec:2.0"}));
}

struct CancelCase {
    const char* name;
    CancelCondition condition;
    bool onComplete;
    std::vector<std::string> expected;
};

TEST(TweenEngineTest, CancelByOwnerReportsOnceAndCompletesOnlyWhenAsked)
{
    const CancelCase cases[] = {
        {"as is, no completion", CancelCondition::AsIs, false, {"a:2.50"}},
        {"as is, completion", CancelCondition::AsIs, true, {"a:2.50", "a:done"}},
        {"start value", CancelCondition::SetStartValue, false, {"a:0.00"}},
        {"end value", CancelCondition::SetEndValue, true, {"a:10.0", "a:done"}},
    };
    for (const auto& c : cases) {
        TweenEngine engine;
        Recorder rec;
        engine.Value(A, 0, 10, 2).SetOnUpdate(rec.Update("a")).AddCompleteCallBack(rec.Complete("a"));
        engine.Value(B, 0, 10, 2).SetOnUpdate(rec.Update("b"));
        // A quarter of the 2 seconds brings both tweens to 2.50, the value an as-is cancel must
        // repeat.
        engine.Update(0.5f);
        rec.events.clear();
        engine.Cancel(A, c.onComplete, c.condition);
        engine.Cancel(A, true); // cancelling twice is harmless
        engine.Update(0.5f);
        // The last step adds one report from b, always at the end of the list; removing it leaves
        // just what the cancel of A produced.
        rec.events.pop_back(); // b keeps running
        EXPECT_EQ(rec.events, c.expected) << c.name;
    }
}

// A cancelled move tween places its owner before it reports, by each condition and by value.
TEST(TweenEngineTest, CancelledMoveTweenPlacesItsOwnerThenReports)
{
    struct Case {
        const char* name;
        // An int rather than the enum, so that -1 can select the overload taking a position.
        int condition; // -1: cancelled with the value 9
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"as is", static_cast<int>(CancelCondition::AsIs), {"move:1.0", "upd:1.0", "done"}},
        {"start value", static_cast<int>(CancelCondition::SetStartValue), {"move:0.0", "upd:0.0", "done"}},
        {"end value", static_cast<int>(CancelCondition::SetEndValue), {"move:4.0", "upd:4.0", "done"}},
        {"value", -1, {"move:9.0", "upd:9.0", "done"}},
    };
    for (const auto& c : cases) {
        TweenEngine engine;
        std::vector<std::string> order;
        engine.SetMoveHook(
            [&](TweenOwner, const TweenVec3& p) { order.push_back("move:" + std::to_string(p.y).substr(0, 3)); });
        engine.Move(A, {0, 0, 0}, {2, 4, 6}, 2)
            .SetOnUpdate([&](const TweenVec3& p) { order.push_back("upd:" + std::to_string(p.y).substr(0, 3)); })
            .AddCompleteCallBack([&] { order.push_back("done"); });
        // After 0.5 of 2 seconds y is 1.0 on its way to 4, which is the as-is expectation.
        engine.Update(0.5f);
        order.clear();
        if (c.condition < 0) {
            engine.Cancel(A, true, TweenVec3{9, 9, 9});
        } else {
            engine.Cancel(A, true, static_cast<CancelCondition>(c.condition));
        }
        engine.Update(0.5f); // nothing more once cancelled
        EXPECT_EQ(order, c.expected) << c.name;
    }
}

TEST(TweenEngineTest, CancelWithValueAndByIdAndEdgeOwners)
{
    TweenEngine engine;
    engine.Cancel(A, true); // nothing exists yet
    Recorder rec;
    engine.Value(A, 0, 10, 2).SetOnUpdate(rec.Update("a"));
    auto b = engine.Value(B, 0, 10, 2).SetOnUpdate(rec.Update("b"));
    engine.Cancel(TweenOwner{}, true); // a null owner matches nothing
    // The float suffix selects the overload that takes a value; it reports 7.00 although the tween
    // was never stepped.
    engine.Cancel(A, false, 7.0f);
    engine.Cancel(b.ID(), false, CancelCondition::SetEndValue);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"a:7.00", "b:10.0"}));
    EXPECT_TRUE(b.IsFree());
}

TEST(TweenEngineTest, CycledTweenRestartsAndCompletesEachCycle)
{
    TweenEngine engine;
    Recorder rec;
    auto t = engine.Value(A, 0, 4, 1).SetDelay(0.5f).SetCycled().SetOnUpdate(rec.Update("a")).AddCompleteCallBack(
        rec.Complete("a"));
    // The delay becomes exactly 0 and this step still does not move the tween.
    engine.Update(0.5f); // delay, before the first run only
    engine.Update(1.0f);
    // The second cycle has no delay, so half a second already reports 2.00.
    engine.Update(0.5f);
    engine.Update(0.5f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"a:4.00", "a:done", "a:2.00", "a:4.00", "a:done"}));
    EXPECT_TRUE(t.IsCycled());
    t.Cancel(false);
    EXPECT_TRUE(t.IsFree());
    EXPECT_FALSE(t.IsCycled());
}

TEST(TweenEngineTest, PoolReusesFirstFreeObjectWithNewIdAndOldHandlesGoInert)
{
    TweenEngine engine;
    Recorder rec;
    auto first = engine.Value(A, 0, 1, 0);
    auto second = engine.Value(A, 0, 1, 5);
    const int oldId = first.ID();
    EXPECT_GE(oldId, 2);
    EXPECT_GT(second.ID(), oldId);
    // The zero-length tween frees slot 0, while the one lasting 5 seconds keeps slot 1.
    engine.Update(0.1f); // first ends
    // Takes slot 0 again, so the pool stays at two records and the old handle now points at a
    // record with another ID.
    auto reused = engine.Value(B, 0, 10, 1).SetOnUpdate(rec.Update("new"));
    EXPECT_EQ(engine.PoolSize(), 2u);
    EXPECT_GT(reused.ID(), second.ID());

    // The stale handle and the old ID no longer reach the reused object.
    first.SetCycled().SetOnUpdate(rec.Update("stale")).AddCompleteCallBack(rec.Complete("stale")).Cancel(true);
    engine.Cancel(oldId, true);
    EXPECT_TRUE(first.IsFree());
    EXPECT_FALSE(reused.IsFree());
    EXPECT_FALSE(reused.IsCycled());
    engine.Update(0.5f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"new:5.00"}));
}

TEST(TweenEngineTest, PoolAboveFiftyLosesOneFreeObjectPerFrame)
{
    TweenEngine engine;
    for (int i = 0; i < 60; ++i) {
        engine.Value(A, 0, 1, i < 57 ? 0.0f : 100.0f);
    }
    // Indexes 0 to 56 become free and index 56 is removed, which leaves 59.
    engine.Update(0.1f); // 57 end; the highest free index goes at the end of the same step
    EXPECT_EQ(engine.PoolSize(), 59u);
    // Nine of these frames bring the pool from 59 to 50; the other eleven must remove nothing,
    // although 47 free records remain.
    for (int frame = 0; frame < 20; ++frame) {
        engine.Update(0.1f);
    }
    EXPECT_EQ(engine.PoolSize(), 50u);
    EXPECT_EQ(engine.RunningCount(), 3u);
}

TEST(TweenEngineTest, CallbacksMayCreateAndCancelTweens)
{
    TweenEngine engine;
    Recorder rec;
    int ownCompletions = 0;
    // A completion that cancels its own owner's tweens, with completion, does not run twice.
    engine.Value(A, 0, 1, 0.5f).AddCompleteCallBack([&] {
        ++ownCompletions;
        // This reaches both tweens of A. The completing one is freed without running its list
        // again, and the sibling reports and completes, since it is cancelled from outside its own
        // completion.
        engine.Cancel(A, true);
        engine.Value(A, 0, 2, 1).SetOnUpdate(rec.Update("child"));
    });
    engine.Value(A, 0, 1, 9).SetOnUpdate(rec.Update("sibling")).AddCompleteCallBack(rec.Complete("sibling"));
    engine.Update(0.5f);
    EXPECT_EQ(ownCompletions, 1);
    // The sibling, not yet stepped this frame, reports its cancel; the child, built in the
    // freed object, waits for the next frame.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"sibling:0.00", "sibling:done"}));
    rec.events.clear();
    engine.Update(0.5f);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"child:1.00"}));

    // An update callback that cancels its tween and reuses the object stops the old step.
    TweenEngine e2;
    int completions = 0;
    bool once = false;
    e2.Value(A, 0, 1, 0).SetOnUpdate([&](float) {
        // The cancel reports once more and so calls this function again from within itself;
        // without the guard the inner call would create a second tween for B.
        if (!once) {
            once = true;
            e2.Cancel(A, false);
            // Rebuilds the record whose step is still running. That step then finds a different ID
            // and stops, so the completion added below never runs.
            e2.Value(B, 0, 1, 1);
        }
    }).AddCompleteCallBack([&] { ++completions; });
    e2.Update(0.1f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(e2.RunningCount(), 1u);
}

} // namespace
} // namespace Vexo
