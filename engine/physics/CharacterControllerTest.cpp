/*
 * Drives a CharacterController through small box worlds and checks where it ends up and what it
 * reports. Walker supplies the motion each frame and records the surface hits, while the tests set
 * its speed, advance the world at 60 steps per second and compare positions with values worked out
 * from the geometry. The default capsule is 2 high with its centre at the object's position, so a
 * player standing on ground at y = 0 has y close to 1.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Walks its controller at a set speed with gravity every frame, and records the surfaces hit.
class Walker : public Component, public ControllerColliderHitHandler {
public:
    Vector3 speed;
    float fall = 0;
    std::vector<ControllerColliderHit> hits;
    void Update() override
    {
        // The controller must sit on the same object; Player adds it before the Walker.
        auto* cc = GetComponent<CharacterController>();
        // On the ground a steady -2 keeps pressing the capsule down, about 0.033 units a frame, so
        // that contact is found again each time. In the air the speed grows by about 0.16 a frame.
        fall = cc->isGrounded() ? -2.0f : fall - 9.81f * world().time.deltaTime;
        cc->Move((speed + Vector3(0, fall, 0)) * world().time.deltaTime);
    }
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
};

class CharacterControllerTest : public ::testing::Test {
protected:
    GameObject& Static(const std::string& name, Vector3 at, Vector3 size, Quaternion rotation = Quaternion::identity())
    {
        GameObject& o = world.CreateObject(name);
        o.transform().SetPositionAndRotation(at, rotation);
        o.AddComponent<BoxCollider>().size = size;
        return o;
    }
    Walker& Player(Vector3 at)
    {
        GameObject& o = world.CreateObject("Player");
        o.transform().SetPosition(at);
        o.AddComponent<CharacterController>();
        return o.AddComponent<Walker>();
    }
    // Looks the object up by name, so Player must have been called first.
    CharacterController& Controller() { return *world.Find("Player")->GetComponent<CharacterController>(); }

    World world;
};

TEST_F(CharacterControllerTest, GroundedOnFlatGroundWithHitCallbacks)
{
    Static("Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    Walker& walker = Player(Vector3(0, 3, 0));
    // The feet start 2 units above the ground and need about 0.64 seconds to fall that far. After
    // 0.2 seconds the player is still in the air; after 1.2 in total it has landed.
    world.Advance(0.2f, 1.0f / 60);
    EXPECT_FALSE(Controller().isGrounded()) << "still falling";
    world.Advance(1.0f, 1.0f / 60);
    EXPECT_TRUE(Controller().isGrounded());
    EXPECT_TRUE(Any(Controller().collisionFlags() & CollisionFlags::Below));
    EXPECT_NEAR(walker.transform().position().y, 1.0f, 0.1f);
    ASSERT_FALSE(walker.hits.empty());
    const ControllerColliderHit& hit = walker.hits.back();
    EXPECT_EQ(hit.gameObject->name, "Ground");
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    // The reported point lies on the ground's surface, not at the capsule's centre.
    EXPECT_NEAR(hit.point.y, 0, 0.02f);
    EXPECT_EQ(hit.controller, &Controller());
}

TEST_F(CharacterControllerTest, SlopeLimitDecidesClimbing)
{
    struct Case {
        float degrees;
        bool climbs;
    };
    // One angle on each side of the default slopeLimit of 45 degrees.
    const Case cases[] = {{30, true}, {60, false}};
    for (const Case& c : cases) {
        // A new world for each case, so that no ramp or player is left over from the one before.
        World w;
        GameObject& ground = w.CreateObject("Ground");
        ground.transform().SetPosition(Vector3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>().size = Vector3(60, 1, 60);
        // A ramp whose low edge sits on the ground at x = 2, rising towards +x.
        GameObject& ramp = w.CreateObject("Ramp");
        const Quaternion tilt = Quaternion::AngleAxis(c.degrees, Vector3(0, 0, 1));
        // In the ramp's own frame (-10, 0.5, 0) is the middle of its upper low edge. Subtracting
        // the rotated offset puts that edge at (2, 0, 0): at 30 degrees the offset is about
        // (-8.91, -4.57), so the centre goes to (10.91, 4.57).
        ramp.transform().SetPositionAndRotation(Vector3(2, 0, 0) - tilt * Vector3(-10, 0.5f, 0), tilt);
        ramp.AddComponent<BoxCollider>().size = Vector3(20, 1, 20);
        GameObject& player = w.CreateObject("Player");
        player.transform().SetPosition(Vector3(0, 1.1f, 0));
        player.AddComponent<CharacterController>();
        auto& walker = player.AddComponent<Walker>();
        walker.speed = Vector3(3, 0, 0);
        w.Advance(3.0f, 1.0f / 60);
        const Vector3 p = player.transform().position();
        if (c.climbs) {
            // At 30 degrees this asks for y above 3.89, the height 5 units along the ramp. Three
            // seconds at speed 3 cover 9 units, 2 of them before the ramp, which leaves some
            // slack.
            EXPECT_GT(p.y, 1.0f + 5.0f * std::tan(c.degrees * 3.14159f / 180)) << c.degrees;
            EXPECT_TRUE(player.GetComponent<CharacterController>()->isGrounded());
        } else {
            EXPECT_LT(p.y, 1.4f) << c.degrees;
            // Unblocked, the walk would have reached x = 9; this keeps it at the foot of the ramp,
            // which starts at x = 2.
            EXPECT_LT(p.x, 2.3f) << c.degrees;
            EXPECT_TRUE(std::any_of(walker.hits.begin(), walker.hits.end(),
                                    [](const ControllerColliderHit& h) { return h.gameObject->name == "Ramp"; }));
        }
    }
}

TEST_F(CharacterControllerTest, SlidesAlongWallAndSizeChangesTakeEffect)
{
    Static("Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    Static("Wall", Vector3(3.25f, 2, 0), Vector3(0.5f, 4, 40));
    Walker& walker = Player(Vector3(0, 1.05f, 0));
    walker.speed = Vector3(4, 0, 4);
    world.Advance(2.0f, 1.0f / 60);
    const Vector3 p = walker.transform().position();
    // The wall's near face is at x = 3 and the radius is 0.5, so the centre stops at 2.5.
    EXPECT_NEAR(p.x, 2.5f, 0.1f);
    // Free movement would give z = 8 after 2 seconds; the wall may take away the x part of the
    // motion but not the z part.
    EXPECT_GT(p.z, 7.0f);
    const bool wallHit = std::any_of(walker.hits.begin(), walker.hits.end(), [](const ControllerColliderHit& h) {
        // The normal points from the wall back to the player, so its x is -1.
        return h.gameObject->name == "Wall" && std::fabs(h.normal.x + 1) < 1e-2f;
    });
    EXPECT_TRUE(wallHit);

    // A slimmer controller gets closer to the wall; rays see the new size too.
    CharacterController& cc = Controller();
    cc.radius = 0.25f;
    // Half a second at speed 4 is more than enough to close the extra 0.25, up to x = 3 - 0.25.
    world.Advance(0.5f, 1.0f / 60);
    EXPECT_NEAR(walker.transform().position().x, 2.75f, 0.1f);
    cc.height = 4;
    // Raising the centre by 1 along with the new height keeps the feet at -1 from the object's
    // position and moves the top from +1 to +3, which is where the ray from above must land.
    cc.center = Vector3(0, 1, 0);
    walker.speed = Vector3();
    world.Advance(0.5f, 1.0f / 60);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(2.75f, 10, walker.transform().position().z), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, &cc);
    EXPECT_NEAR(hit.point.y, walker.transform().position().y + 3.0f, 0.1f);
}

// Counts trigger entries by the other object's name.
class TriggerCount : public Component {
public:
    // Repeated entries are kept, so comparing the whole list also catches an entry reported twice.
    std::vector<std::string> entered;
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.gameObject().name); }
};

TEST_F(CharacterControllerTest, WalkingIntoATriggerReachesBothSides)
{
    Static("Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    GameObject& coin = Static("Coin", Vector3(3, 1, 0), Vector3(0.5f, 0.5f, 0.5f));
    coin.GetComponent<BoxCollider>()->isTrigger = true;
    auto& coinLog = coin.AddComponent<TriggerCount>();
    Walker& walker = Player(Vector3(0, 1.05f, 0));
    auto& playerLog = walker.gameObject().AddComponent<TriggerCount>();
    walker.speed = Vector3(3, 0, 0);
    // The capsule overlaps the coin from about x = 2.25 to 3.75, some 30 frames at speed 3, yet
    // each side must hear of exactly one entry.
    world.Advance(2.0f, 1.0f / 60);
    EXPECT_GT(walker.transform().position().x, 4.0f) << "a trigger never blocks the walk";
    EXPECT_EQ(coinLog.entered, (std::vector<std::string>{"Player"}));
    EXPECT_EQ(playerLog.entered, (std::vector<std::string>{"Coin"}));
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNotMove)
{
    Static("Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    Player(Vector3(0, 1.05f, 0));
    CharacterController& cc = Controller();
    cc.SetEnabled(false);
    // Called directly, without advancing the world, so the Walker plays no part and the position
    // must stay exactly as set.
    EXPECT_EQ(cc.Move(Vector3(5, 0, 0)), CollisionFlags::None);
    EXPECT_EQ(cc.transform().position(), Vector3(0, 1.05f, 0));
}

// Nonsense settings are clamped and a nonsense move is refused: the walker never leaves the
// world's numbers, never falls through the ground, and still walks.
TEST_F(CharacterControllerTest, BadSettingsAndMovesKeepTheWalkerFinite)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*spoil)(CharacterController&);
    };
    const Case cases[] = {
        {"negative radius", [](CharacterController& cc) { cc.radius = -1; }},
        {"zero height", [](CharacterController& cc) { cc.height = 0; }},
        {"NaN radius", [](CharacterController& cc) { cc.radius = NAN; }},
        {"NaN height", [](CharacterController& cc) { cc.height = NAN; }},
        {"NaN skin", [](CharacterController& cc) { cc.skinWidth = NAN; }},
        {"NaN slope limit", [](CharacterController& cc) { cc.slopeLimit = NAN; }},
        {"NaN step offset", [](CharacterController& cc) { cc.stepOffset = NAN; }},
        {"NaN centre", [](CharacterController& cc) { cc.center = Vector3(0, NAN, 0); }},
        {"NaN min move", [](CharacterController& cc) { cc.minMoveDistance = NAN; }},
    };
    for (const Case& c : cases) {
        World w;
        GameObject& ground = w.CreateObject("Ground");
        ground.transform().SetPosition(Vector3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>().size = Vector3(40, 1, 40);
        GameObject& player = w.CreateObject("Player");
        player.transform().SetPosition(Vector3(0, 1.5f, 0));
        CharacterController& cc = player.AddComponent<CharacterController>();
        // Spoiled before the first step, so the controller never runs with good values first.
        c.spoil(cc);
        Walker& walker = player.AddComponent<Walker>();
        walker.speed = Vector3(1, 0, 0);
        w.Advance(1.0f, 1.0f / 60);
        // Comes after a second of normal walking; the half second that follows shows whether the
        // NaN got into state kept between moves.
        cc.Move(Vector3(NAN, 0, 0));
        w.Advance(0.5f, 1.0f / 60);
        const Vector3 p = player.transform().position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << c.what;
        // The bound is near 0 rather than 1 because a clamped radius or height may leave a much
        // smaller capsule, whose centre rests close to the ground.
        EXPECT_GT(p.y, -0.1f) << c.what << ": fell through the ground";
        // 1.5 seconds at speed 1 would give 1.5, so a third of the way is enough.
        EXPECT_GT(p.x, 0.5f) << c.what << ": did not walk";
    }
}

} // namespace
} // namespace engine
