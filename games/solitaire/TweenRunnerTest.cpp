/*
 * Drives the runner by hand with fixed frame times and a plain struct as the target, so no scene
 * is needed. Together the tests fix the timing rules: what happens inside Run itself, when the end
 * value and the completion arrive, and which tweens stay silent.
 */
#include "games/solitaire/TweenRunner.h"

#include "games/solitaire/Mathfx.h"

#include <gtest/gtest.h>

namespace {
using engine::Vector3;

// The channel's lambdas capture this, so a Target must stay at its address while the runner still
// steps its tween.
struct Target {
    Vector3 value;
    bool alive = true;
    TweenRunner::Channel Channel(int components = 3)
    {
        return {[this] { return value; }, [this](Vector3 v) { value = v; }, [this] { return alive; }, components};
    }
};

TEST(TweenRunner, ZeroTimeSetsTheEndAndCompletesOnItsFirstStep)
{
    TweenRunner runner;
    Target target;
    int completed = 0;
    // No delay means the first step happens inside Run; with zero time that step already writes
    // the end and completes.
    runner.Run(target.Channel(), {4, 5, 6}, 0.0f, 0.0f, Mathfx::Lerp, [&] { ++completed; }, nullptr, 0.016f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(target.value, Vector3(4, 5, 6));
    runner.Step(0.016f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(runner.RunningCount(), 0u);
}

TEST(TweenRunner, LinearMoveKeepsZUntilTheFinalStep)
{
    TweenRunner runner;
    Target target{{0, 0, 7}};
    int completed = 0;
    runner.Run(target.Channel(2), {10, 20, 0}, 1.0f, 0.0f, Mathfx::Lerp, [&] { ++completed; }, nullptr, 0.25f);
    // Run itself took 0.25 of the 1.0 s, so x is a quarter of 10 and y a quarter of 20.
    EXPECT_EQ(target.value, Vector3(2.5f, 5, 7));
    runner.Step(0.25f);
    runner.Step(0.25f);
    EXPECT_EQ(target.value, Vector3(7.5f, 15, 7));
    // The remaining time reaches 0 here: x and y are at 10 and 20 already, while z is still 7.
    runner.Step(0.25f);
    EXPECT_EQ(completed, 0); // the final value comes one step after the last interpolation
    runner.Step(0.25f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(target.value, Vector3(10, 20, 0));
}

TEST(TweenRunner, DelayKillAndGoneTargets)
{
    TweenRunner runner;
    Target delayed, killed, gone;
    // The completions add 1, 10 and 100, so the final sum shows which of them ran.
    int completions = 0;
    runner.Run(delayed.Channel(), {1, 1, 1}, 0.0f, 0.5f, Mathfx::Lerp, [&] { ++completions; }, nullptr, 0.1f);
    auto id = runner.Run(killed.Channel(), {1, 1, 1}, 1.0f, 0.0f, Mathfx::Lerp, [&] { completions += 10; },
                         nullptr, 0.1f);
    runner.Run(gone.Channel(), {1, 1, 1}, 0.2f, 0.0f, Mathfx::Lerp, [&] { completions += 100; }, nullptr, 0.1f);
    gone.alive = false;
    runner.Kill(id);
    EXPECT_FALSE(runner.IsRunning(id));
    // The delayed tween has waited 0.3 of its 0.5 s; the next step brings it to 0.6, where it
    // begins and, having zero time, ends at once.
    runner.Step(0.3f);
    EXPECT_EQ(delayed.value, Vector3());
    runner.Step(0.3f);
    EXPECT_EQ(delayed.value, Vector3(1, 1, 1));
    // Two more seconds outlast both other durations, so a late completion would show up in the
    // sum.
    for (int i = 0; i < 20; ++i)
        runner.Step(0.1f);
    EXPECT_EQ(completions, 1);
}

TEST(TweenRunner, TimerAndShake)
{
    TweenRunner runner;
    int fired = 0;
    runner.RunTimer(0.0f, [&] { ++fired; });
    EXPECT_EQ(fired, 0); // never in the frame it started
    runner.Step(0.01f);
    EXPECT_EQ(fired, 1);

    Target card{{3, 4, 0}};
    bool shaken = false;
    runner.RunShake(card.Channel(), 0.5f, 2.0f, 10.0f, [&] { shaken = true; }, 0.1f);
    // The first step runs inside RunShake: t is 0.1, times speed 10 gives sin(1), scaled by power
    // 2.
    EXPECT_NEAR(card.value.x, 3.0f + 2.0f * std::sin(1.0f), 1e-4f);
    EXPECT_EQ(card.value.y, 4.0f);
    // Four steps bring t to 0.5; the fifth finds the time used up and restores the start.
    for (int i = 0; i < 5; ++i)
        runner.Step(0.1f);
    EXPECT_TRUE(shaken);
    EXPECT_EQ(card.value, Vector3(3, 4, 0));
}
} // namespace
