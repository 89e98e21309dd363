/*
 * Checks the component inside a real Runtime, stepping its world by hand so that progress depends
 * on the given seconds and not on the clock. The cases cover repeated Play calls, endless loops,
 * disabling and destroying the object, and a fade that cannot start.
 */
#include "engine/tween/TweenAnimation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"

namespace engine {
namespace {

class TweenAnimationTest : public ::testing::Test {
protected:
    TweenAnimationTest() : runtime(std::filesystem::temp_directory_path()) {}
    TweenAnimation& Make(TweenAnimation::Kind kind, Vector3 end, int loops = 1) {
        GameObject& obj = world.CreateObject("Spinner");
        auto& anim = obj.AddComponent<TweenAnimation>();
        anim.animationType = kind;
        anim.endValue = end;
        anim.relative = true;
        anim.duration = 1.0f;
        anim.loops = loops;
        return anim;
    }
    Runtime runtime;
    // Bound to a member of runtime, so it must stay declared after it.
    World& world = runtime.world;
};

TEST_F(TweenAnimationTest, PlayWhileRunningKeepsOneRunAndAFullTurnSpins) {
    TweenAnimation& spin = Make(TweenAnimation::Kind::LocalRotate, {0, 0, 360}, -1);
    world.Step(0.02f);
    EXPECT_FALSE(spin.IsPlaying()) << "nothing plays before Play";
    spin.Play();
    spin.Play();
    EXPECT_EQ(spin.playCount(), 1);
    // Half of a one-second linear loop should turn 180 of the 360 degrees; the tolerance of one
    // degree absorbs rounding.
    world.Advance(0.5f, 0.05f);
    EXPECT_NEAR(spin.transform().localEulerAngles().z, 180.0f, 1.0f);
    world.Advance(2.0f, 0.05f);
    EXPECT_TRUE(spin.IsPlaying()) << "loops forever";
    // Two Play calls must leave a single tween in the manager, not just a single count.
    EXPECT_EQ(runtime.tweens.ActiveCount(), 1);
}

TEST_F(TweenAnimationTest, EndsWithItsObjectAndCanPlayAgainAfterReenable) {
    TweenAnimation& bob = Make(TweenAnimation::Kind::LocalMove, {0, 2, 0}, -1);
    bob.Play();
    world.Advance(0.25f, 0.05f);
    // Disabling reaches Stop through OnDisable, so the endless loop ends without an explicit call.
    bob.gameObject().SetActive(false);
    EXPECT_FALSE(bob.IsPlaying());
    bob.gameObject().SetActive(true);
    bob.Play();
    EXPECT_EQ(bob.playCount(), 2);
    world.Destroy(bob.gameObject());
    world.Advance(0.2f, 0.05f);
    EXPECT_EQ(runtime.tweens.ActiveCount(), 0);
}

TEST_F(TweenAnimationTest, AFadeWithoutAGraphicWarnsAndDoesNotPlay) {
    // Created before Play so that it is in place when the warning is logged.
    LogCapture log;
    TweenAnimation& fade = Make(TweenAnimation::Kind::Fade, {0, 0, 0});
    fade.Play();
    EXPECT_FALSE(fade.IsPlaying());
    EXPECT_TRUE(log.Contains("a fade needs a Graphic"));
}

} // namespace
} // namespace engine
