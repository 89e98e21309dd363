/*
 * Rigidbody is driven through real worlds here, with no mocks: a test sets fields or adds pushes,
 * steps the world at 0.02 s, then compares velocities, transforms or raycast hits. Pushes and
 * settings take effect only when a step runs, so the order of set, step and check matters
 * throughout. Tolerances leave room for solver error, while exact comparisons mark poses that must
 * not drift at all. Tests that loop over cases build a world per case, so bodies from different
 * cases never meet.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class RigidbodyTest : public ::testing::Test {
protected:
    // Gravity is off by default so that only what a test applies moves the body; tests that need a
    // fall turn it back on.
    Rigidbody& Body(const std::string& name, float mass, Vector3 at = Vector3())
    {
        GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<BoxCollider>();
        auto& rb = o.AddComponent<Rigidbody>();
        rb.mass = mass;
        rb.useGravity = false;
        return rb;
    }
    World world;
};

TEST_F(RigidbodyTest, VelocityChangeAtPointIgnoresMass)
{
    // The same change at the same point leaves light and heavy bodies moving alike.
    struct Case {
        float mass;
    };
    const Case cases[] = {{0.1f}, {1}, {50}};
    Vector3 firstVelocity;
    Vector3 firstSpin;
    for (const Case& c : cases) {
        World w;
        GameObject& o = w.CreateObject("Body");
        o.AddComponent<BoxCollider>();
        auto& rb = o.AddComponent<Rigidbody>();
        rb.mass = c.mass;
        rb.useGravity = false;
        // The default damping of 0.05 would take a little off the spin being compared.
        rb.angularDrag = 0;
        w.Step(0.02f);
        // The arm (0.5, 0, 0) crossed with the push (0, 0, 2) gives (0, -1, 0), so the body spins
        // about y in the negative sense. The stored impulse is 0.2 for mass 0.1 and 100 for mass
        // 50, and dividing by the mass gives 2 either way.
        rb.AddForceAtPosition(Vector3(0, 0, 2), Vector3(0.5f, 0, 0), ForceMode::VelocityChange);
        w.Step(0.02f);
        EXPECT_NEAR(rb.velocity.z, 2, 1e-3f) << c.mass;
        EXPECT_GT(std::fabs(rb.angularVelocity.y), 0.1f) << "a push off centre turns it";
        // An exact float comparison works because both sides read the same stored value; it is
        // true on the first pass only.
        if (c.mass == cases[0].mass) {
            firstVelocity = rb.velocity;
            firstSpin = rb.angularVelocity;
        } else {
            EXPECT_NEAR(rb.angularVelocity.y, firstSpin.y, 1e-3f) << c.mass;
            EXPECT_NEAR(rb.velocity.z, firstVelocity.z, 1e-3f) << c.mass;
        }
        // The point off the centre moves faster than the centre.
        const Vector3 atEdge = rb.GetPointVelocity(o.transform().position() + Vector3(0.5f, 0, 0));
        // Negative spin about y carries the +x edge towards +z, adding to the body's own speed.
        EXPECT_GT(atEdge.z, rb.velocity.z);
        const Vector3 atCentre = rb.GetPointVelocity(o.transform().position());
        EXPECT_NEAR(atCentre.z, rb.velocity.z, 1e-4f);
    }
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAsNamed)
{
    struct Case {
        ForceMode mode;
        float mass;
        float expectedSpeed; // after one 0.02 s step of a push of 10
    };
    // Mass 2 keeps the four results apart: 0.1, 0.2, 5 and 10. With mass 1, Force would match
    // Acceleration and Impulse would match VelocityChange.
    const Case cases[] = {
        {ForceMode::Force, 2, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 2, 10.0f * 0.02f},
        {ForceMode::Impulse, 2, 10.0f / 2},
        {ForceMode::VelocityChange, 2, 10.0f},
    };
    for (const Case& c : cases) {
        World w;
        GameObject& o = w.CreateObject("Body");
        o.AddComponent<SphereCollider>();
        auto& rb = o.AddComponent<Rigidbody>();
        rb.mass = c.mass;
        rb.useGravity = false;
        rb.AddForce(Vector3(10, 0, 0), c.mode);
        w.Step(0.02f);
        EXPECT_NEAR(rb.velocity.x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
    }
}

// One body goes through all the stages, so each begins from the state the last one left.
TEST_F(RigidbodyTest, ConstraintsGravityAndKinematicSwitch)
{
    Rigidbody& rb = Body("Body", 1);
    rb.useGravity = true;
    rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    // Without the freeze on y, the 5 would lift the body by about 2.5 in half a second; x should
    // cover 1 * 0.5.
    rb.velocity = Vector3(1, 5, 0);
    world.Advance(0.5f, 0.02f);
    EXPECT_NEAR(rb.transform().position().y, 0, 1e-4f);
    EXPECT_NEAR(rb.transform().position().x, 0.5f, 0.05f);

    // Kinematic: forces and gravity stop; the transform drives it.
    rb.constraints = RigidbodyConstraints::None;
    rb.isKinematic = true;
    // Settings are read at the step, so one must pass before the resting pose is sampled.
    world.Step(0.02f);
    const Vector3 held = rb.transform().position();
    rb.AddForce(Vector3(0, 100, 0));
    world.Advance(0.2f, 0.02f);
    EXPECT_EQ(rb.transform().position(), held);
    rb.transform().SetPosition(Vector3(3, 3, 3));
    world.Step(0.02f);
    // position() reads the native body, so this shows that the new transform reached the
    // simulation.
    EXPECT_EQ(rb.position(), Vector3(3, 3, 3));

    // Dynamic again, at rest: gravity takes it.
    rb.isKinematic = false;
    rb.velocity = Vector3();
    world.Advance(0.5f, 0.02f);
    EXPECT_LT(rb.transform().position().y, 2.5f);
}

TEST_F(RigidbodyTest, InstantiatedCopiesAreBodiesOfTheirOwn)
{
    Rigidbody& original = Body("Ball", 1, Vector3(0, 10, 0));
    original.useGravity = true;
    GameObject& copy = world.Instantiate(original.gameObject(), Vector3(5, 10, 0), Quaternion::identity());
    auto* copyBody = copy.GetComponent<Rigidbody>();
    ASSERT_NE(copyBody, nullptr);
    // Both balls fall alike, so the extra speed alone puts the copy 5 * 0.2 = 1 higher, twice the
    // margin checked below.
    copyBody->velocity = Vector3(0, 5, 0);
    world.Advance(0.2f, 0.02f);
    EXPECT_NEAR(copy.transform().position().x, 5, 1e-4f);
    EXPECT_GT(copy.transform().position().y, original.transform().position().y + 0.5f);
    world.Destroy(original.gameObject());
    world.Advance(0.8f, 0.02f);
    // With gravity near 9.8, one second in all brings the copy back to about 10; without it, the
    // copy would be at 15.
    EXPECT_LT(copy.transform().position().y, 10.5f) << "the copy still falls after the original is gone";
}

TEST_F(RigidbodyTest, ChildCollidersRideOnTheBody)
{
    GameObject& root = world.CreateObject("Root");
    auto& rb = root.AddComponent<Rigidbody>();
    rb.useGravity = false;
    GameObject& arm = world.CreateObject("Arm", &root);
    arm.transform().localPosition = Vector3(2, 0, 0);
    arm.AddComponent<SphereCollider>().radius = 0.25f;
    rb.velocity = Vector3(0, 0, 1);
    world.Advance(1.0f, 0.02f);
    RaycastHit hit;
    // One second at speed 1 has carried the arm to (2, 0, 1), straight under the ray.
    ASSERT_TRUE(Physics::Raycast(Vector3(2, 5, 1), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_EQ(hit.collider->gameObject().name, "Arm");
    // No step follows, so the raycasts must pick up the moved child by themselves.
    arm.transform().localPosition = Vector3(-2, 0, 0);
    EXPECT_FALSE(Physics::Raycast(Vector3(2, 5, 1), Vector3(0, -1, 0), hit));
    EXPECT_TRUE(Physics::Raycast(Vector3(-2, 5, 1), Vector3(0, -1, 0), hit));
}

TEST_F(RigidbodyTest, KinematicBodyPushesDynamicOne)
{
    Rigidbody& pusher = Body("Pusher", 1, Vector3(-2, 0, 0));
    pusher.isKinematic = true;
    Rigidbody& crate = Body("Crate", 1, Vector3(0, 0, 0));
    for (int i = 0; i < 40; ++i) {
        // The target is built from the simulated pose, so a step must follow each call; two calls
        // in a row would still move it only 0.05. Forty steps cover 2 units, from -2 to 0.
        pusher.MovePosition(pusher.position() + Vector3(0.05f, 0, 0));
        world.Step(0.02f);
    }
    EXPECT_NEAR(pusher.transform().position().x, 0, 0.05f);
    EXPECT_GT(crate.transform().position().x, 0.8f);
}

} // namespace
} // namespace engine
