// The slingshot's rules on small level documents: the drag limit, shots and lives, the release
// wait, enemy hits, and where a cleared or lost level leads.
#include <gtest/gtest.h>

#include <string>

#include "account/AccountComponents.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Input.h"
#include "games/slingshot/Slingshot.h"
#include "games/slingshot/SlingshotComponents.h"

namespace Slingshot {
namespace {

using engine::Vector3;

// Loads a level from generated text and calls the component callbacks directly, so the tests need
// neither a camera nor a real pointer. Time passes only when a test steps or advances the world.
class SlingshotTest : public testing::Test {
protected:
    SlingshotTest() {
        engine::Input::Reset();
        RegisterAccountComponents(runtime.types);
        RegisterSlingshotComponents(runtime.types);
        // Records each scene load by name, which shows both where the game went and how often.
        runtime.scenes.sceneLoaded.AddListener([this](const std::string& name) { loads.push_back(name); });
    }

    // A level named as one of the game's scenes (so it has that build index), with its hook at
    // the origin and `enemies` enemies far off. Without gravity a released shot stays put.
    void Load(const std::string& scene, int enemies, bool gravity = true) {
        // Neither the hook nor the projectile gets a position, so both sit at the origin and pulls
        // can be read straight from the coordinates.
        std::string objects = R"({"name": "Hook", "components": [{"type": "Rigidbody2D", "bodyType": "Static"}]},
            {"name": "Projectile", "components": [
              {"type": "Rigidbody2D", "gravityScale": )" + std::string(gravity ? "1" : "0") + R"(},
              {"type": "CircleCollider2D", "radius": 0.3},
              {"type": "SpringJoint2D", "connectedBody": "/Hook", "autoConfigureDistance": false, "distance": 0.005},
              {"type": "Player_Movement", "hook": "/Hook"}]})";
        // Enemies stand at x = 20, 23 and so on, away from the projectile.
        for (int i = 0; i < enemies; ++i)
            objects += R"(, {"name": "Enemy)" + std::to_string(i) + R"(", "position": [)" + std::to_string(20 + 3 * i) +
                       R"(, 0, 0], "components": [{"type": "Enemy_Behaviour", "_cloudParticlePrefab": "slingshot/Cloud"}]})";
        objects += R"(, {"name": "Level", "components": [{"type": "Game_Manager"}]})";
        ASSERT_TRUE(runtime.scenes.LoadSceneFromText(scene, R"({"objects": [)" + objects + "]}"));
        // Drops the entry made by loading this level, so that the list holds only the loads the
        // game itself asks for.
        loads.clear();
        runtime.world.Step(1.0f / 60);
        player = runtime.world.FindObjectOfType<Player_Movement>();
        ASSERT_NE(player, nullptr);
    }
    void Release() {
        // The projectile is not dragged in between, so the release starts from the hook with
        // practically no pull.
        player->OnMouseDown();
        player->OnMouseUp();
    }
    Enemy_Behaviour* Enemy(int i) {
        // Null once the enemy has been destroyed, which the burst test relies on.
        engine::GameObject* o = runtime.world.Find("/Enemy" + std::to_string(i));
        return o ? o->GetComponent<Enemy_Behaviour>() : nullptr;
    }
    bool SpringOn() const { return player->GetComponent<engine::SpringJoint2D>()->enabled(); }

    engine::Runtime runtime;
    Player_Movement* player = nullptr;
    std::vector<std::string> loads;
};

TEST_F(SlingshotTest, ThePullStopsAtTheDragDistanceTowardsThePointer) {
    Load("Slingshot1", 1);
    // The first two pointers are 5 away and get halved to 2.5. The third, at about 1.41, is within
    // reach, and the last lies exactly on the limit; both stay unchanged.
    const struct {
        Vector3 pointer, target;
    } cases[] = {
        {{-5, 0, 0}, {-2.5f, 0, 0}},
        {{3, 4, 0}, {1.5f, 2, 0}},
        {{-1, -1, 0}, {-1, -1, 0}},
        {{0, -2.5f, 0}, {0, -2.5f, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 t = player->DragTarget(c.pointer);
        EXPECT_NEAR(t.x, c.target.x, 1e-4f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(t.y, c.target.y, 1e-4f) << c.pointer.x << "," << c.pointer.y;
    }
}

TEST_F(SlingshotTest, EveryShotCostsALifeAndTheLastOneGoesBackToTheFirstLevelOnce) {
    Load("Slingshot3", 1);
    // Leaves 3, 2 and 1 shots in turn, none of which may load a scene.
    for (int shot = 1; shot <= 3; ++shot) {
        player->ResetShot();
        runtime.world.Step(1.0f / 60);
        EXPECT_EQ(Player_Movement::_numOfLives, 4 - shot);
    }
    EXPECT_TRUE(loads.empty());
    player->ResetShot();
    // Half a second covers many updates, so a single entry shows that the loss is acted on once.
    runtime.world.Advance(0.5f);
    EXPECT_EQ(loads, std::vector<std::string>{"Slingshot1"});
    EXPECT_EQ(Player_Movement::_numOfLives, 4) << "the first level starts with its own four shots";
}

TEST_F(SlingshotTest, FewerThanNoLivesStillLoseTheLevel) {
    Load("Slingshot2", 1);
    // Jumps past zero, so a check for exactly zero would miss it.
    Player_Movement::_numOfLives = -1;
    runtime.world.Advance(0.2f);
    EXPECT_EQ(loads, std::vector<std::string>{"Slingshot1"});
}

TEST_F(SlingshotTest, AShotEndedDuringTheReleaseWaitCostsOneLifeAndKeepsTheSpring) {
    Load("Slingshot1", 1, false);
    Release();
    EXPECT_TRUE(player->releasing());
    // Still inside the default release wait of 0.15 s.
    runtime.world.Advance(0.05f);
    player->ResetShot(); // as when it leaves the area at once
    // Runs well past the point where the wait would have ended. A coroutine left running would
    // switch off the spring and set isLanded, and the resting projectile would then cost a second
    // life.
    runtime.world.Advance(1.0f);
    EXPECT_EQ(Player_Movement::_numOfLives, 3);
    EXPECT_FALSE(player->isLanded);
    EXPECT_TRUE(SpringOn());
}

TEST_F(SlingshotTest, AReleaseThatDoesNotMoveEndsTheShotOnceTheSpringLetsGo) {
    Load("Slingshot1", 1, false);
    Release();
    // At 0.1 s the wait of 0.15 s is still on; at 0.2 s it is over, and the motionless projectile
    // counts as a finished shot at once.
    runtime.world.Advance(0.1f);
    EXPECT_EQ(Player_Movement::_numOfLives, 4);
    EXPECT_TRUE(SpringOn());
    runtime.world.Advance(0.1f);
    EXPECT_EQ(Player_Movement::_numOfLives, 3);
    EXPECT_FALSE(player->isLanded);
    EXPECT_TRUE(SpringOn()) << "the next shot hangs on the spring again";
}

TEST_F(SlingshotTest, AProjectileInFlightCannotBeTakenAgain) {
    Load("Slingshot1", 1);
    Release();
    player->OnMouseDown();
    EXPECT_FALSE(player->isPressed);
    // The first attempt was refused because the release was still waiting. By now the spring has
    // let go, so it is isLanded that refuses the second.
    runtime.world.Advance(0.2f);
    player->OnMouseDown();
    EXPECT_FALSE(player->isPressed);
}

TEST_F(SlingshotTest, AnEnemyBurstsOnlyWhenHitFasterThanItsPower) {
    Load("Slingshot1", 2);
    engine::LogCapture log;
    engine::Collision2D hit;
    hit.relativeVelocity = engine::Vector2(6, 8); // 10: not enough
    Enemy(0)->OnCollisionEnter2D(hit);
    hit.relativeVelocity = engine::Vector2(0, 10.01f);
    Enemy(1)->OnCollisionEnter2D(hit);
    Enemy(1)->OnCollisionEnter2D(hit); // a second contact in the same step
    // The power is logged before the threshold test, so the hit that was too weak shows up as
    // well.
    EXPECT_TRUE(log.Contains("10.000000"));
    EXPECT_TRUE(log.Contains("10.010000"));
    // Destruction takes effect by the end of the step, which is why the second contact above could
    // still reach the enemy.
    runtime.world.Step(1.0f / 60);
    EXPECT_NE(Enemy(0), nullptr);
    EXPECT_EQ(Enemy(1), nullptr);
    // The effect lives for one second and has no parent, so after a single step it is still found
    // among the scene's roots.
    int clouds = 0;
    for (engine::GameObject* root : runtime.scenes.ActiveSceneRoots())
        if (root->name.find("Cloud") != std::string::npos) ++clouds;
    EXPECT_EQ(clouds, 1);
}

TEST_F(SlingshotTest, AClearedLevelLeadsOnASecondLaterAndOnce) {
    // The next level comes one second after clearing: nothing at 0.9 s, loaded by 1.1 s. The
    // fourth level has index 3, the last, and returns to the first without a delay, so there is no
    // waiting phase to check.
    const struct {
        const char* level;
        float before;
        const char* next;
    } cases[] = {{"Slingshot1", 0.9f, "Slingshot2"}, {"Slingshot3", 0.9f, "Slingshot4"}, {"Slingshot4", 0.0f, "Slingshot1"}};
    for (const auto& c : cases) {
        Load(c.level, 1);
        engine::Object::Destroy(runtime.world.Find("/Enemy0"));
        if (c.before > 0) {
            runtime.world.Advance(c.before);
            EXPECT_TRUE(loads.empty()) << c.level;
            EXPECT_TRUE(runtime.world.FindObjectOfType<Game_Manager>()->cleared()) << c.level;
        }
        runtime.world.Advance(0.2f);
        EXPECT_EQ(loads, std::vector<std::string>{c.next}) << c.level;
    }
}

TEST_F(SlingshotTest, ALevelClearedByItsLastShotStillLeadsOn) {
    Load("Slingshot2", 1);
    Player_Movement::_numOfLives = 1;
    engine::Object::Destroy(runtime.world.Find("/Enemy0"));
    // Lets Game_Manager notice the cleared level and start its one-second delay before the last
    // life goes.
    runtime.world.Step(1.0f / 60);
    player->ResetShot();
    // With no shots left, the projectile would send the game to "Slingshot1" if it ignored the
    // enemy count; 1.2 s is enough for the delayed load to arrive instead.
    runtime.world.Advance(1.2f);
    EXPECT_EQ(loads, std::vector<std::string>{"Slingshot3"});
}

} // namespace
} // namespace Slingshot
