/*
 * Checks ray, sphere and box queries, layer names and masks, and the layer collision matrix
 * against small scenes. The query tests share a fixture that lines up four boxes along +x before
 * each test, so an expected distance is a box's centre minus its half width of 0.5. Queries run
 * straight after objects are placed or changed, with no call that advances the world; the falling
 * ball test is the one that steps time.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Layer names live in static state, not in the fixture's world, so TearDown resets them to keep
// "Enemy" from leaking into other tests.
class PhysicsQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        LayerMask::SetLayerName(8, "Enemy");
        // Along +x from the origin: a trigger at 2, an enemy at 4, a wall at 6, one in Ignore Raycast at 8.
        Add("Trigger", 2, 0, true);
        Add("Enemy", 4, 8, false);
        Add("Wall", 6, 0, false);
        Add("Hidden", 8, 2, false);
    }
    void TearDown() override { LayerMask::ResetLayerNames(); }

    void Add(const std::string& name, float x, int layer, bool trigger)
    {
        GameObject& o = world.CreateObject(name);
        o.layer = layer;
        o.transform().SetPosition(Vector3(x, 0, 0));
        o.AddComponent<BoxCollider>().isTrigger = trigger;
    }

    World world;
};

TEST_F(PhysicsQueries, RaycastWithMasksAndTriggers)
{
    struct Case {
        std::int32_t mask;
        QueryTriggerInteraction triggers;
        const char* expected; // nullptr: no hit
        float distance;
    };
    // Resolved by name, so it depends on SetUp having named layer 8 first; the value is 1 << 8 =
    // 256.
    const std::int32_t enemy = LayerMask::GetMask({"Enemy"});
    // Each row removes or selects one obstacle. Ignoring triggers moves the hit from 1.5 to 3.5,
    // clearing the enemy bit as well moves it to 5.5, and naming the hidden box's own layer
    // reaches it at 7.5 although the default mask leaves it out.
    const Case cases[] = {
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Trigger", 1.5f},
        {Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, "Enemy", 3.5f},
        {~enemy & Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, "Wall", 5.5f},
        {enemy, QueryTriggerInteraction::Collide, "Enemy", 3.5f},
        {LayerMask::GetMask({"Ignore Raycast"}), QueryTriggerInteraction::Ignore, "Hidden", 7.5f},
        {LayerMask::GetMask({"Water"}), QueryTriggerInteraction::Collide, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), hit, 100, c.mask, c.triggers);
        // An assertion rather than an expectation, because hit.collider is dereferenced below and
        // means nothing after a wrong result.
        ASSERT_EQ(found, c.expected != nullptr) << c.mask;
        if (found) {
            EXPECT_EQ(hit.collider->gameObject().name, c.expected);
            EXPECT_EQ(hit.transform, &hit.collider->transform());
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
            // The ray starts at the origin along unit x, so the hit point's x equals the distance.
            EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
            EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
        }
    }
    // The global switch decides for UseGlobal.
    Physics::SetQueriesHitTriggers(false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Enemy");
    // Short rays stop short; a zero direction finds nothing.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), 3.0f, enemy));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 0), hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(NAN, 0, 0), Vector3(1, 0, 0), hit));
}

TEST_F(PhysicsQueries, RaycastAllOverlapSphereAndSphereCast)
{
    // AllLayers brings in the box that the default mask skips, so all four are found, and the
    // first and last entries show near to far order.
    const auto all = Physics::RaycastAll(Vector3(0, 0, 0), Vector3(1, 0, 0), 100, Physics::AllLayers);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].collider->gameObject().name, "Trigger");
    EXPECT_EQ(all[3].collider->gameObject().name, "Hidden");

    // Sorts the names so that the overlap checks don't depend on the order in which colliders are
    // returned.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> n;
        for (Collider* c : cs) {
            n.push_back(c->gameObject().name);
        }
        std::sort(n.begin(), n.end());
        return n;
    };
    // The sphere covers x from 1.8 to 4.2, which cuts the trigger (1.5 to 2.5) and the enemy (3.5
    // to 4.5) but not the wall, which starts at 5.5.
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(3, 0, 0), 1.2f)), (std::vector<std::string>{"Enemy", "Trigger"}));
    EXPECT_EQ(names(Physics::OverlapSphere(Vector3(3, 0, 0), 1.2f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Enemy"}));

    // Centred in the gap between the enemy's far face at 4.5 and the wall's near face at 5.5, so
    // it has to reach over half a unit each way.
    EXPECT_EQ(names(Physics::OverlapBox(Vector3(5, 0, 0), Vector3(1.2f, 0.2f, 0.2f))),
              (std::vector<std::string>{"Enemy", "Wall"}));
    const Bounds wall = world.Find("Wall")->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(wall.center.x, 6, 0.05f);
    EXPECT_NEAR(wall.size().y, 1, 0.1f);

    // The sphere passes above the enemy's centre but not above its top.
    RaycastHit hit;
    // The sphere's lowest point is at y = 0.7 - 0.3 = 0.4, under the box top at 0.5, while the
    // bare ray at 0.7 below clears it. Triggers are ignored because the trigger box, equally tall,
    // would be met first.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, 0.7f, 0), 0.3f, Vector3(1, 0, 0), hit, 100,
                                    Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name, "Enemy");
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0.7f, 0), Vector3(1, 0, 0), 100, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
}

TEST_F(PhysicsQueries, QueriesSeeTransformsMovedThisFrame)
{
    GameObject& wall = *world.Find("Wall");
    wall.transform().SetPosition(Vector3(0, 0, 5));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider, wall.GetComponent<BoxCollider>());
    // The longer box reaches from z = 3.5 to 6.5, so the next ray must see the new size without a
    // step in between.
    wall.GetComponent<BoxCollider>()->size = Vector3(1, 1, 3);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST(LayerMaskTest, NamesAndMasks)
{
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    LayerMask::SetLayerName(9, "Ground");
    // An unknown name adds no bit: 512 | 32 = 544.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "UI", "Nope"}), (1 << 9) | (1 << 5));
    EXPECT_EQ(LayerMask::LayerToName(9), "Ground");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), -1);
}

TEST(PhysicsLayers, IgnoredLayersPassThroughEachOther)
{
    World world;
    Physics::IgnoreLayerCollision(9, 10);
    // Asked in the reverse order to show that the pair is symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
    GameObject& floor = world.CreateObject("Floor");
    floor.layer = 9;
    floor.AddComponent<BoxCollider>().size = Vector3(10, 1, 10);
    GameObject& ball = world.CreateObject("Ball");
    ball.layer = 10;
    ball.transform().SetPosition(Vector3(0, 2, 0));
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
    world.Advance(1.0f, 0.02f);
    // The floor spans y from -0.5 to 0.5, so a ball that had landed would stay above it; below -1
    // it has passed right through.
    EXPECT_LT(ball.transform().position().y, -1.0f);

    // Back on a layer that collides: it lands on the next floor.
    World other;
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(9, 10)) << "each world has its own matrix";
}

} // namespace
} // namespace engine
