/*
 * Checks the Tweens helpers on real objects: each test builds a Runtime, starts tweens on its
 * World and lets Advance drive them by frame time. The helpers are never given a manager; the
 * active count of runtime.tweens shows where their tweens live.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/Runtime.h"

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
protected:
    TweenTest() : runtime(std::filesystem::temp_directory_path()) {}
    Runtime runtime;
    // Declared after runtime, because members are initialised in declaration order and this refers
    // into it.
    World& world = runtime.world;
};

TEST_F(TweenTest, HelpersMoveTheirTargetsOnFrameTime) {
    GameObject& obj = world.CreateObject("Mover");
    auto& image = world.CreateRectObject("Img").AddComponent<Image>();
    Tweens::MoveLocal(obj.transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(obj.transform(), 3.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Tweens::Fade(image, 0.0f, 0.5f).SetEase(Ease::Linear);
    world.Advance(0.5f, 0.05f);
    EXPECT_NEAR(obj.transform().localPosition.x, 5.0f, 1e-3f);
    EXPECT_EQ(obj.transform().localScale, Vector3(1, 1, 1)) << "still in its delay";
    EXPECT_NEAR(image.color.a, 0.0f, 1e-6f);
    world.Advance(0.5f, 0.05f);
    EXPECT_NEAR(obj.transform().localPosition.x, 10.0f, 1e-3f);
    // 0.5 s of the 1 s scale has run since its delay ended: halfway from 1 to 3 is 2.
    EXPECT_NEAR(obj.transform().localScale.x, 2.0f, 1e-3f);
}

TEST_F(TweenTest, DestroyedTargetsEndSilentlyAndKillByTarget) {
    GameObject& a = world.CreateObject("A");
    GameObject& b = world.CreateObject("B");
    int done = 0;
    Tweens::MoveLocal(a.transform(), {1, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    // Passing &a ties the call to that object, so destroying it silences the call too.
    Tweens::DelayedCall(0.5f, [&] { ++done; }, &a);
    Tweens::MoveLocal(b.transform(), {1, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    Tweens::Scale(b.transform(), 2.0f, 1.0f);
    world.Destroy(a);
    // Counts just the two tweens of b.
    EXPECT_EQ(Tweens::Kill(b.transform()), 2);
    world.Advance(2.0f, 0.05f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(runtime.tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, TimeScaleStopsScaledTweensButNotUnscaledOnes) {
    GameObject& obj = world.CreateObject("Paused");
    int calls = 0;
    Tweens::DelayedCall(0.2f, [&] { ++calls; });
    Tweens::DelayedCall(0.2f, [&] { calls += 10; }).SetUnscaled();
    Tweens::MoveLocal(obj.transform(), {4, 0, 0}, 0.4f).SetUnscaled().SetEase(Ease::Linear);
    world.time.timeScale = 0;
    world.Advance(0.3f, 0.05f);
    // The units count the scaled call and the tens the unscaled one, so 10 means that only the
    // latter ran. The unscaled move has covered 0.3 / 0.4 of 4, which is 3.
    EXPECT_EQ(calls, 10);
    EXPECT_NEAR(obj.transform().localPosition.x, 3.0f, 1e-3f);
    world.time.timeScale = 1;
    world.Advance(0.3f, 0.05f);
    EXPECT_EQ(calls, 11);
}

} // namespace
} // namespace engine
