/*
 * Drives the ease curves and a TweenManager directly, with no World or frame loop: the manager
 * tests tick a local manager with chosen deltas and compare what the setters recorded. Start
 * builds a linear tween whose callbacks write into a Recorder by reference, so the recorder has to
 * live as long as its tween can still run. The deltas are binary fractions such as 0.25 and 0.5,
 * which lets the lists of progress values be compared for exact equality.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(EaseTest, SampledPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Points that can be worked by hand: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, OutCubic at
    // 0.5 is 1 - 0.125 = 0.875. InBack dips below 0 and OutBack mirrors it above 1.
    const std::vector<Case> cases = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutSine, 0.5f, 0.70711f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.13397f},    {Ease::InBack, 0.5f, -0.08770f},
        {Ease::OutBack, 0.5f, 1.08770f},   {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f}, {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-4f) << EaseName(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsProgress) {
    // Walks the enum by number, so InOutBounce has to stay the last enumerator for the loop to
    // reach every curve.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto e = static_cast<Ease>(i);
        // Exact equality, without a tolerance: a finished tween has to land on its end value, not
        // near it.
        EXPECT_EQ(Evaluate(e, 0), 0) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1), 1) << EaseName(e);
        EXPECT_EQ(Evaluate(e, -3), 0) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.5f), 1) << EaseName(e);
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    EXPECT_FALSE(EaseFromName("Wobble"));
}

struct Recorder {
    std::vector<float> values;
    int completions = 0;
    int begins = 0;
};

// Linear replaces the default OutQuad so that the recorded values equal the plain progress.
Tween Start(TweenManager& m, Recorder& r, float duration) {
    TweenManager::Track track;
    track.duration = duration;
    track.begin = [&r] { ++r.begins; };
    track.apply = [&r](float v) { r.values.push_back(v); };
    return m.Add(std::move(track)).SetEase(Ease::Linear).OnComplete([&r] { ++r.completions; });
}

TEST(TweenManagerTest, RunsToTheEndOnceAndCompletes) {
    TweenManager m;
    Recorder r;
    Tween t = Start(m, r, 1.0f);
    // Four ticks fill the second; the fifth shows that a finished tween adds no value and no
    // second completion.
    for (int i = 0; i < 5; ++i) m.Tick(0.25f, 0.25f);
    EXPECT_EQ(r.values, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(r.completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST(TweenManagerTest, DelayHoldsTheStartAndReadsStartValuesLate) {
    TweenManager m;
    Recorder r;
    Start(m, r, 1.0f).SetDelay(0.5f);
    m.Tick(0.25f, 0.25f);
    EXPECT_EQ(r.begins, 0);
    EXPECT_TRUE(r.values.empty());
    // 0.25 + 0.5 = 0.75 s waited against a delay of 0.5 s: the rest counts as elapsed time, so
    // begin and the first apply both fall in this tick.
    m.Tick(0.5f, 0.5f); // 0.25 s past the delay
    EXPECT_EQ(r.begins, 1);
    EXPECT_EQ(r.values, (std::vector<float>{0.25f}));
}

TEST(TweenManagerTest, KillStopsWithoutCompletionUnlessAsked) {
    TweenManager m;
    Recorder quiet;
    Recorder finished;
    Tween a = Start(m, quiet, 1.0f);
    Tween b = Start(m, finished, 1.0f);
    m.Tick(0.25f, 0.25f);
    a.Kill();
    // Jumps from 0.25 to 1 without passing the values between; the tick below must add nothing
    // more.
    b.Kill(true);
    m.Tick(0.25f, 0.25f);
    EXPECT_EQ(quiet.values, (std::vector<float>{0.25f}));
    EXPECT_EQ(quiet.completions, 0);
    EXPECT_EQ(finished.values, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_EQ(finished.completions, 1);
    EXPECT_EQ(m.ActiveCount(), 0);
    a.Kill(true); // a dead handle does nothing
    EXPECT_EQ(quiet.completions, 0);
}

TEST(TweenManagerTest, UnscaledTweensIgnoreTheTimeScale) {
    TweenManager m;
    Recorder scaled;
    Recorder unscaled;
    Start(m, scaled, 1.0f);
    Start(m, unscaled, 1.0f).SetUnscaled();
    m.Tick(0.0f, 0.5f); // time scale 0: the game is paused
    // A zero delta still applies progress 0, because a tween without a delay starts on its first
    // tick.
    EXPECT_EQ(scaled.values, (std::vector<float>{0.0f}));
    EXPECT_EQ(unscaled.values, (std::vector<float>{0.5f}));
}

TEST(TweenManagerTest, DeadTargetEndsSilentlyAndGroupsKillTogether) {
    TweenManager m;
    Recorder r;
    bool alive = true;
    TweenManager::Track track;
    track.duration = 1;
    track.apply = [&r](float v) { r.values.push_back(v); };
    track.alive = [&alive] { return alive; };
    m.Add(std::move(track)).OnComplete([&r] { ++r.completions; });
    alive = false;
    // Twice the duration, so nothing but the failed alive test can hold back the setter and the
    // completion.
    m.Tick(2, 2);
    EXPECT_TRUE(r.values.empty());
    EXPECT_EQ(r.completions, 0);

    Recorder g;
    Start(m, g, 1).SetId(7);
    Start(m, g, 1).SetId(7);
    Start(m, g, 1).SetId(8);
    EXPECT_EQ(m.KillId(7), 2);
    // The one left is the tween of group 8; the tween with the dead target went with the tick
    // above.
    EXPECT_EQ(m.ActiveCount(), 1);
}

TEST(TweenManagerTest, YoyoLoopsAndChainedStartsFromCompletion) {
    TweenManager m;
    Recorder r;
    Start(m, r, 1.0f).SetLoops(2, LoopType::Yoyo);
    for (int i = 0; i < 4; ++i) m.Tick(0.5f, 0.5f);
    // One loop forward (0.5, 1) and one back (0.5, 0): with an even number of yoyo loops the last
    // value is 0, not 1.
    EXPECT_EQ(r.values, (std::vector<float>{0.5f, 1.0f, 0.5f, 0.0f}));
    EXPECT_EQ(r.completions, 1);

    // A completion that starts the next tween: the new one first moves on the next tick.
    Recorder next;
    // A track without begin, apply or alive is valid and works as a plain timer.
    TweenManager::Track first;
    first.duration = 0.5f;
    m.Add(std::move(first)).OnComplete([&] { Start(m, next, 1.0f); });
    m.Tick(0.5f, 0.5f);
    EXPECT_TRUE(next.values.empty());
    m.Tick(0.5f, 0.5f);
    EXPECT_EQ(next.values, (std::vector<float>{0.5f}));
}

} // namespace
} // namespace engine
