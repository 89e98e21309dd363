/*
 * Checks the smaller shooter pieces one at a time, each in a scene written as text inside the
 * test: a target's two health bars, coins and the score they feed, and effects that remove
 * themselves. The tests load a scene, let frames or seconds pass, then read component values or
 * look objects up by path. A path that finds nothing is how a destroyed object shows.
 */
#include <gtest/gtest.h>

#include "account/AddScoreToPlayFab.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "games/shooter/CollectCoin.h"
#include "games/shooter/FloatingHealth.h"
#include "games/shooter/ShooterTestSupport.h"

namespace shooter {
namespace {

class PiecesTest : public ::testing::Test, public test::ShooterFixture {};

// A target with both bars and a red-to-green fill.
const char* TARGET = R"({"name": "Target", "components": [{"type": "FloatingHealth", "maxHealth": 100,
    "sliderHealth": "Health", "sliderDamage": "Damage", "imgHealth": "Health/Fill",
    "gradient": {"colorKeys": [{"color": "#FF0000FF", "time": 0}, {"color": "#00FF00FF", "time": 1}]}}],
  "children": [{"name": "Health", "rect": {}, "components": [{"type": "Slider"}], "children": [{"name": "Fill", "rect": {}, "components": [{"type": "Image"}]}]},
               {"name": "Damage", "rect": {}, "components": [{"type": "Slider"}]}]})";

TEST_F(PiecesTest, TheDamageBarWaitsASecondThenSlidesOntoAFractionalOrNegativeHealth) {
    ASSERT_TRUE(Load(TARGET));
    Frames(1);
    auto& health = Get<FloatingHealth>("/Target");
    auto& healthBar = Get<engine::Slider>("/Target/Health");
    auto& damageBar = Get<engine::Slider>("/Target/Damage");
    EXPECT_EQ(healthBar.maxValue, 100);
    EXPECT_EQ(damageBar.value, 100);

    struct Case {
        float damage;
        float bar; // where both bars come to rest
    };
    // The cases share one target, so damage adds up: 100 - 10.5 = 89.5, then 89.25, then 200 more
    // takes health to -110.75 while the bars rest at 0. The order of the cases therefore matters.
    for (const Case& c : {Case{10.5f, 89.5f}, Case{0.25f, 89.25f}, Case{200, 0}}) {
        SCOPED_TRACE(c.damage);
        health.Damage(c.damage);
        Frames(1);
        EXPECT_FLOAT_EQ(healthBar.value, c.bar) << "the health bar follows at once";
        // Together with the single frame before it this stays under one second, so the damage bar
        // must still stand above the health bar.
        Advance(0.9f);
        EXPECT_GT(damageBar.value, c.bar) << "the damage bar waits";
        Advance(10);
        EXPECT_FLOAT_EQ(damageBar.value, c.bar) << "and then lands on it";
        EXPECT_FALSE(health.isDamage);
    }
    EXPECT_LT(health.health, 0) << "health may go below zero; the target stays";
    // An empty bar takes the colour at the start of the gradient, which is red.
    EXPECT_EQ(Get<engine::Image>("/Target/Health/Fill").color, (engine::Color{1, 0, 0, 1}));
}

// Both of the player's colliders overlap each coin, so a coin paying per contact would push the
// score past 2. The stranger has the player's tag but no getScore, which shows that the tag alone
// does not collect a coin.
TEST_F(PiecesTest, ACoinPaysOnceWhateverTouchesItAndTwoCoinsInOneFrameBothPay) {
    engine::LogCapture log;
    // The player carries two colliders; coins sit where it stands.
    ASSERT_TRUE(Load(R"({"name": "Writer", "components": [{"type": "AddScoreToPlayFab"}], "children": [
        {"name": "Player", "tag": "Player", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"},
          {"type": "SphereCollider", "radius": 0.6}, {"type": "getScore", "scoreText": "/Score", "multiplyScore": 1}]}]},
      {"name": "Score", "rect": {}, "components": [{"type": "Text"}]},
      {"name": "CoinA", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.5}, {"type": "CollectCoin"}]},
      {"name": "CoinB", "position": [0.3, 0, 0], "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.5}, {"type": "CollectCoin"}]},
      {"name": "Stranger", "tag": "Player", "position": [20, 0, 0], "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]},
      {"name": "CoinC", "position": [20, 0, 0], "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.5}, {"type": "CollectCoin"}]})"));
    Frames(5);
    EXPECT_EQ(Get<getScore>("/Writer/Player").score, 2);
    EXPECT_EQ(Get<engine::Text>("/Score").text, "Score: 2");
    // The writer sits on the player's parent and receives the same total the player holds.
    EXPECT_EQ(Get<AddScoreToPlayFab>("/Writer")._AddScore, 2) << "handed to the writer, not sent";
    EXPECT_EQ(runtime.world.Find("/CoinA"), nullptr);
    EXPECT_EQ(runtime.world.Find("/CoinB"), nullptr);
    EXPECT_TRUE(log.Contains("'Stranger' has no getScore; not collected"));
    // The refused coin must stay in the scene, unlike the two that were paid out.
    EXPECT_NE(runtime.world.Find("/CoinC"), nullptr);
    const float z = Find("/CoinC").transform().localEulerAngles().z;
    EXPECT_TRUE(z >= 0 && z <= 180) << z;
}

TEST_F(PiecesTest, AScoreWithoutAWriterIsLoggedAndStillCounts) {
    engine::LogCapture log;
    ASSERT_TRUE(Load(R"({"name": "Player", "components": [{"type": "getScore", "multiplyScore": 3}]})"));
    Frames(1);
    EXPECT_TRUE(log.Contains("getScore on 'Player': no AddScoreToPlayFab among its parents"));
    // One call adds multiplyScore, so the score goes from 0 to 3 with no writer to receive it.
    Get<getScore>("/Player").AddScore();
    EXPECT_EQ(Get<getScore>("/Player").score, 3);
}

TEST_F(PiecesTest, AnEffectPutsItselfAwayOnceItsParticlesAreDone) {
    ASSERT_TRUE(Load(R"({"name": "Spark", "components": [{"type": "ParticleSystem", "duration": 0.2, "looping": false, "startLifetime": 0.3},
        {"type": "AutoDestructParticle"}]},
      {"name": "Dust", "components": [{"type": "ParticleSystem", "duration": 0.2, "looping": false, "startLifetime": 0.3},
        {"type": "AutoDestructParticle", "OnlyDeactivate": true}]},
      {"name": "Plain", "components": [{"type": "AutoDestructParticle"}]})"));
    // Held by reference so that the later checks can tell a switched-off object from a destroyed
    // one.
    engine::Ref<engine::GameObject> dust = &Find("/Dust");
    // Emission runs for 0.2 s and a particle lives 0.3 s, so the last may live until 0.5 s. At 0.4
    // s the effect must still exist; by 1.4 s it must be gone.
    Advance(0.4f);
    EXPECT_NE(runtime.world.Find("/Spark"), nullptr);
    Advance(1.0f);
    EXPECT_EQ(runtime.world.Find("/Spark"), nullptr);
    ASSERT_TRUE(dust);
    EXPECT_FALSE(dust->activeSelf());
    EXPECT_NE(runtime.world.Find("/Plain"), nullptr) << "no particle system: left alone";
}

} // namespace
} // namespace shooter
