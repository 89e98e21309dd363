/*
 * Plays the shooter's player through simulated key presses and elapsed time in a small loaded
 * range, then reads back ammunition, health, pointer lock, crosshair and view. The fixture's range
 * is loaded afresh for each PlayerTest, with a pause menu and panel added. Expected times are set
 * between two shots or just past a deadline, so a frame of rounding does not change the result.
 * The last test builds its own fixtures to cover a player with a part-filled display and one with
 * none.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "games/shooter/FloatingHealth.h"
#include "games/shooter/PauseMenu.h"
#include "games/shooter/PlayerParameters.h"
#include "games/shooter/ShooterTestSupport.h"

namespace shooter {
namespace {

using engine::KeyCode;

class PlayerTest : public ::testing::Test, public test::ShooterFixture {
protected:
    // The assertion stops the test when the range does not load, since the accessors below look
    // objects up by path.
    void SetUp() override {
        ASSERT_TRUE(LoadRange(R"(,{"name": "Menu", "components": [{"type": "PauseMenu", "PauseMenuGO": "/Panel", "PlayerParameters": "/Player"}]},
            {"name": "Panel", "active": false})"));
        Frames(30); // settle on the ground
    }
    PlayerParameters& player() { return Get<PlayerParameters>("/Player"); }
    Rotation& look() { return Get<Rotation>("/Player/Camera"); }
    float TargetHealth() { return Get<FloatingHealth>("/Target/Bar").health; }
    std::string AmmoText() { return Get<engine::Text>("/Canvas/Ammo").text; }
    // The player faces away from the target, so bullets fly into the open.
    void FaceAway() { Find("/Player").transform().Rotate(engine::Vector3::up(), 180); }
};

TEST_F(PlayerTest, HeldFireEmptiesThirtyRoundsInSixSecondsThenStopsUntilAOneSecondReload) {
    FaceAway();
    EXPECT_EQ(player()._ammoCount, 30);
    EXPECT_EQ(AmmoText(), "30/30");
    Press(KeyCode::Mouse0);
    EXPECT_EQ(player()._ammoCount, 29) << "the first shot leaves at once";
    // Repeats fall at 0.2, 0.4 and so on to 2.8 s, 14 of them, and with the first shot 15 rounds
    // are gone. Stopping at 2.95 s stays clear of the shot due at 3.0.
    Advance(2.95f);
    EXPECT_EQ(player()._ammoCount, 15) << "a shot every 0.2 s";
    // At 5.85 s the repeat at 5.8 s has fired: 29 repeats and the first shot make 30.
    Advance(2.9f);
    EXPECT_EQ(player()._ammoCount, 0);
    Advance(1.0f);
    EXPECT_EQ(player()._ammoCount, 0) << "never below zero while fire is held";
    EXPECT_FALSE(player().isFiring());
    EXPECT_EQ(AmmoText(), "0/30");
    Release(KeyCode::Mouse0);

    Press(KeyCode::R);
    EXPECT_TRUE(player().isReloading());
    Release(KeyCode::R);
    Advance(0.5f);
    Tap(KeyCode::R); // a second reload request while reloading is ignored
    // About 0.9 s after the first request the magazine must still be empty; the next 0.15 s passes
    // the one second mark. Had the second tap restarted the wait, the rounds would come half a
    // second later.
    Advance(0.4f);
    EXPECT_EQ(player()._ammoCount, 0);
    Advance(0.15f);
    EXPECT_EQ(player()._ammoCount, 30) << "one second after the first request";
    EXPECT_FALSE(player().isReloading());
    EXPECT_EQ(AmmoText(), "30/30");
    Tap(KeyCode::R);
    EXPECT_FALSE(player().isReloading()) << "a full magazine does not reload";
    Tap(KeyCode::Mouse0);
    EXPECT_EQ(player()._ammoCount, 29);
    // Long enough for a wrongly queued reload to finish, which would show as 30 instead of 29.
    Advance(1.0f);
    EXPECT_EQ(player()._ammoCount, 29) << "the ignored request refills nothing later";
    EXPECT_FALSE(player().isReloading());
}

TEST_F(PlayerTest, PauseCancelsTheReloadAndFreezesThePlayerUntilResumed) {
    FaceAway();
    Press(KeyCode::Mouse0);
    Advance(0.5f);
    Release(KeyCode::Mouse0);
    // The count is read instead of written as a number because the later checks need just the same
    // value before and after the pause.
    const int left = player()._ammoCount;
    ASSERT_LT(left, 30);
    Tap(KeyCode::R);
    ASSERT_TRUE(player().isReloading());
    EXPECT_TRUE(engine::Input::cursorLockState() == engine::Input::CursorLockMode::Locked);

    Tap(KeyCode::Escape);
    EXPECT_TRUE(Get<PauseMenu>("/Menu").GameIsPaused);
    EXPECT_TRUE(Get<PauseMenu>("/Menu").PauseMenuGO->activeSelf());
    EXPECT_FALSE(player().isReloading());
    EXPECT_FALSE(look().enabled());
    EXPECT_TRUE(engine::Input::cursorLockState() == engine::Input::CursorLockMode::None);
    Tap(KeyCode::Mouse0);
    // Longer than the one second reload, so a reload that survived the pause would have refilled
    // the magazine by now.
    Advance(1.5f);
    EXPECT_EQ(player()._ammoCount, left) << "no shot and no reload while paused";

    Tap(KeyCode::Escape);
    EXPECT_FALSE(Get<PauseMenu>("/Menu").PauseMenuGO->activeSelf());
    EXPECT_TRUE(look().enabled());
    EXPECT_TRUE(engine::Input::cursorLockState() == engine::Input::CursorLockMode::Locked);
    Tap(KeyCode::Mouse0);
    EXPECT_EQ(player()._ammoCount, left - 1) << "cartridges left: the player shoots again";

    // Losing the window's focus pauses a game in play; regaining it leaves the choice to the player.
    runtime.world.SetApplicationFocus(false);
    Frames(1);
    EXPECT_TRUE(Get<PauseMenu>("/Menu").GameIsPaused);
    EXPECT_TRUE(engine::Input::cursorLockState() == engine::Input::CursorLockMode::None);
    runtime.world.SetApplicationFocus(true);
    Frames(1);
    EXPECT_TRUE(Get<PauseMenu>("/Menu").GameIsPaused);
    // Resuming locks the pointer again, so the check after the scene change shows that leaving the
    // scene freed it, not the earlier pause.
    Tap(KeyCode::Escape);
    EXPECT_FALSE(Get<PauseMenu>("/Menu").GameIsPaused);

    ASSERT_TRUE(Load(R"({"name": "Elsewhere"})"));
    Frames(1);
    EXPECT_TRUE(engine::Input::cursorLockState() == engine::Input::CursorLockMode::None) << "leaving the scene frees the pointer";
}

TEST_F(PlayerTest, BulletsStrikeTaggedTargetsForTheWeaponsDamageAndIgnoredOnesFlyOnForTwoSeconds) {
    Tap(KeyCode::Mouse0);
    Advance(0.3f);
    // One hit of the weapon's 10 damage on a target that starts at 100.
    EXPECT_FLOAT_EQ(TargetHealth(), 90);
    EXPECT_TRUE(runtime.world.FindObjectsOfType<Bullet>().empty()) << "the bullet ends on the target";

    // A solid pane tagged to be ignored: the bullet is not spent on it and flies on until its time is up.
    ASSERT_TRUE(LoadRange(R"(,{"name": "Pane", "tag": "Glass", "position": [0, 1.9, 5], "components": [{"type": "BoxCollider", "size": [4, 4, 0.5]}]})"));
    Frames(30);
    Tap(KeyCode::Mouse0);
    Advance(1.0f);
    EXPECT_EQ(runtime.world.FindObjectsOfType<Bullet>().size(), 1u);
    EXPECT_FLOAT_EQ(TargetHealth(), 100);
    // 2.1 s after the shot, just past the bullet's two seconds; the check before it, at 1.0 s,
    // found it still there.
    Advance(1.1f);
    EXPECT_TRUE(runtime.world.FindObjectsOfType<Bullet>().empty()) << "gone 2 s after it was fired";

    // A target without a health bar is logged and still stops the bullet.
    engine::LogCapture log;
    // The dummy stands in the line of fire with a target's tag. The real target keeping its 100
    // shows that the bullet ended here.
    ASSERT_TRUE(LoadRange(R"(,{"name": "Dummy", "tag": "Enemy", "position": [0, 1.9, 5], "components": [{"type": "BoxCollider", "size": [2, 2, 0.5]}]})"));
    Frames(30);
    Tap(KeyCode::Mouse0);
    Advance(0.2f);
    EXPECT_TRUE(log.Contains("target 'Dummy' has no FloatingHealth"));
    EXPECT_FLOAT_EQ(TargetHealth(), 100);

}

TEST_F(PlayerTest, JumpAimAndLookFollowTheirRules) {
    ASSERT_TRUE(player().isGrounded);
    Press(KeyCode::Space);
    // The launch speed is about 7.672 and the same frame takes off 9.81 / 60, about 0.164, leaving
    // roughly 7.508.
    EXPECT_NEAR(player().velocity.y, std::sqrt(3 * 2 * 9.81f) - 9.81f / 60, 1e-3f);
    Release(KeyCode::Space);
    // The jump lasts about 1.56 s, twice 7.67 / 9.81, so two seconds bring the player down again.
    Advance(2);
    ASSERT_TRUE(player().isGrounded);

    // The crosshair reacts to the target ahead.
    EXPECT_EQ(Get<engine::Image>("/Canvas/Crosshair").color, (engine::Color{1, 0, 0, 1}));
    EXPECT_NEAR(Find("/Canvas/Crosshair").transform().localScale.x, 0.75f, 0.01f);

    Press(KeyCode::Mouse1);
    EXPECT_FLOAT_EQ(look().mouseVelocity, 175);
    // Each frame closes a sixth of the gap between 60 and 50, so after 60 frames far less than the
    // 0.1 tolerance is left.
    Advance(1);
    EXPECT_NEAR(Get<engine::Camera>("/Player/Camera").fieldOfView, 50, 0.1f);
    Release(KeyCode::Mouse1);
    EXPECT_FLOAT_EQ(look().mouseVelocity, 250);
    Advance(1);
    EXPECT_NEAR(Get<engine::Camera>("/Player/Camera").fieldOfView, 60, 0.1f);

    // A release missed while paused leaves no drift behind.
    Press(KeyCode::Mouse1);
    Tap(KeyCode::Escape);
    Release(KeyCode::Mouse1);
    Tap(KeyCode::Escape);
    Press(KeyCode::Mouse1);
    // Re-enabling the look put the speed back to 250, so the new press gives 175. A speed lowered
    // step by step would stand at 100 after the missed release.
    EXPECT_FLOAT_EQ(look().mouseVelocity, 175);
    Release(KeyCode::Mouse1);
    EXPECT_FLOAT_EQ(look().mouseVelocity, 250);

    FaceAway();
    Frames(1);
    EXPECT_EQ(Get<engine::Image>("/Canvas/Crosshair").color, engine::Color::white());

    // The pitch stops at straight up and straight down.
    for (const float dy : {-4000.0f, 4000.0f}) {
        for (int i = 0; i < 5; ++i) {
            // The look reads pointer movement, so each frame moves on from the last position, far
            // enough to run into the limit.
            const engine::Vector3 at = engine::Input::mousePosition();
            engine::Input::SetMousePosition({at.x, at.y + dy});
            Frames(1);
        }
        // Upward movement ends at -90 and downward at 90, since the pitch falls as the mouse goes
        // up.
        EXPECT_FLOAT_EQ(look().xRotation, dy > 0 ? -90.0f : 90.0f);
    }
}

// The first half gives the display 12 rounds and expects the player to take that number. The
// second has neither display nor controller: both gaps are logged and the count falls back to the
// weapon's maxAmmo.
TEST(PlayerStartTest, TheMagazineStartsAsTheDisplayShowsItAndAPlayerWithoutDisplayIsLogged) {
    {
        test::ShooterFixture f;
        ASSERT_TRUE(f.LoadRange("", "", "12"));
        f.Frames(1);
        EXPECT_EQ(f.Get<PlayerParameters>("/Player")._ammoCount, 12);
    }
    test::ShooterFixture f;
    engine::LogCapture log;
    ASSERT_TRUE(f.Load(R"({"name": "Lone", "components": [{"type": "PlayerParameters", "weapon": "shooter/Weapon"}]})"));
    // The missing display is reported from Awake and the missing controller from Update, so frames
    // have to run before the log is read.
    f.Frames(2);
    EXPECT_TRUE(log.Contains("PlayerParameters on 'Lone': no GUIPlayer among its children"));
    EXPECT_TRUE(log.Contains("PlayerParameters on 'Lone': no character controller"));
    EXPECT_EQ(f.Get<PlayerParameters>("/Lone")._ammoCount, 30);
}

} // namespace
} // namespace shooter
