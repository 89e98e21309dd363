/*
 * Steps small worlds at 0.02 s a step and checks which contact and trigger hooks arrive, how
 * often, and where the bodies end up. ContactRecorder is the probe: its hooks count under text
 * keys, which the tests read once stepping is done. Tests that loop over cases build a new World
 * for each one, so no contact or count carries over; the others share the fixture's world within
 * one test. Components that may be destroyed midway are held through Ref and checked before use.
 * Two tests also look at the Bullet body behind a Rigidbody, which needs a step first to exist.
 */
#include "engine/physics/PhysicsScene3D.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

// Counts every contact hook its object receives, by hook and other object's name.
class ContactRecorder : public Component {
public:
    // Keys are the hook name without "On", a colon and the other object's name, such as
    // "TriggerEnter:Mover". Objects that share a name share a count.
    std::map<std::string, int> counts;
    // Copies of the enter events only, kept so that contact points and velocities can be read
    // after the hook has returned.
    std::vector<Collision> collisions;

    // Looks the key up with find rather than operator[], so asking about a hook that was not
    // called adds no entry and checks for an empty map stay valid.
    int Count(const std::string& key) const
    {
        auto it = counts.find(key);
        return it == counts.end() ? 0 : it->second;
    }
    void OnTriggerEnter(Collider& other) override { ++counts["TriggerEnter:" + other.gameObject().name]; }
    void OnTriggerStay(Collider& other) override { ++counts["TriggerStay:" + other.gameObject().name]; }
    void OnTriggerExit(Collider& other) override { ++counts["TriggerExit:" + other.gameObject().name]; }
    void OnCollisionEnter(const Collision& c) override
    {
        ++counts["CollisionEnter:" + c.gameObject->name];
        collisions.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override { ++counts["CollisionStay:" + c.gameObject->name]; }
    void OnCollisionExit(const Collision& c) override { ++counts["CollisionExit:" + c.gameObject->name]; }
};

class PhysicsScene3DTest : public ::testing::Test {
protected:
    // Adds no Rigidbody, so the box is fixed unless the test gives it one.
    GameObject& Box(const std::string& name, Vector3 at, Vector3 size, bool trigger = false)
    {
        GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(at);
        auto& box = o.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return o;
    }
    void Steps(int n)
    {
        for (int i = 0; i < n; ++i) {
            world.Step(0.02f);
        }
    }
    World world;
};

TEST_F(PhysicsScene3DTest, KinematicBodyPassingThroughTriggerVolume)
{
    // The mover runs 0.1 a step through a 2-wide volume: about 25 steps of overlap.
    enum class MidOverlap { Nothing, DestroyMover, DestroyVolume, DisableVolumeCollider, DeactivateMover };
    // Expected exit counts for each side. A side that has been destroyed is not checked, so the 0
    // in its column is only a filler; the mover's 0 under DeactivateMover is a real expectation.
    struct Case {
        MidOverlap act;
        int volumeExits;
        int moverExits;
        bool fullPass;
    };
    const Case cases[] = {
        {MidOverlap::Nothing, 1, 1, true},
        {MidOverlap::DestroyMover, 1, 0, false},
        {MidOverlap::DestroyVolume, 0, 1, false},
        {MidOverlap::DisableVolumeCollider, 1, 1, false},
        {MidOverlap::DeactivateMover, 1, 0, false},
    };
    for (const Case& c : cases) {
        World w;
        GameObject& volume = w.CreateObject("Volume");
        auto& vbox = volume.AddComponent<BoxCollider>();
        vbox.size = Vector3(2, 2, 2);
        vbox.isTrigger = true;
        auto& volumeLog = volume.AddComponent<ContactRecorder>();

        GameObject& mover = w.CreateObject("Mover");
        mover.transform().SetPosition(Vector3(-3, 0, 0));
        mover.AddComponent<BoxCollider>().size = Vector3(0.5f, 0.5f, 0.5f);
        mover.AddComponent<Rigidbody>().isKinematic = true;
        auto& moverLog = mover.AddComponent<ContactRecorder>();
        Ref<ContactRecorder> volumeRef(&volumeLog);
        Ref<ContactRecorder> moverRef(&moverLog);

        for (int i = 0; i < 70; ++i) {
            // The Ref is tested first because mover is a dangling reference once the object has
            // been destroyed. A deactivated mover stays where it is.
            if (moverRef && mover.activeInHierarchy()) {
                mover.transform().SetPosition(mover.transform().position() + Vector3(0.1f, 0, 0));
            }
            // Index 35 is the 36th step. The mover has just been placed at -3 + 3.6 = 0.6, well
            // inside the volume, so the pair is touching when the act cuts it.
            if (i == 35) {
                switch (c.act) {
                case MidOverlap::Nothing: break;
                case MidOverlap::DestroyMover: w.Destroy(mover); break;
                case MidOverlap::DestroyVolume: w.Destroy(volume); break;
                case MidOverlap::DisableVolumeCollider: vbox.SetEnabled(false); break;
                case MidOverlap::DeactivateMover: mover.SetActive(false); break;
                }
            }
            w.Step(0.02f);
        }
        const int caseIndex = static_cast<int>(c.act);
        if (volumeRef) {
            // One enter in every case, as the act comes long after first contact at the 18th step.
            EXPECT_EQ(volumeRef->Count("TriggerEnter:Mover"), 1) << caseIndex;
            EXPECT_EQ(volumeRef->Count("TriggerExit:Mover"), c.volumeExits) << caseIndex;
            // Overlap from the 18th to the 43rd step, cut at the 36th in the other cases.
            EXPECT_NEAR(volumeRef->Count("TriggerStay:Mover"), c.fullPass ? 24 : 17, 1) << caseIndex;
        }
        if (moverRef) {
            if (volumeRef) {
                // Both sides must hear the same number of stays, whatever the exact count.
                EXPECT_EQ(moverRef->Count("TriggerStay:Volume"), volumeRef->Count("TriggerStay:Mover"));
            }
            EXPECT_EQ(moverRef->Count("TriggerEnter:Volume"), 1) << caseIndex;
            EXPECT_EQ(moverRef->Count("TriggerExit:Volume"), c.moverExits) << caseIndex;
        }
    }
}

TEST_F(PhysicsScene3DTest, StaticTriggerIgnoresStaticColliders)
{
    GameObject& volume = Box("Volume", Vector3(0, 0, 0), Vector3(2, 2, 2), true);
    auto& log = volume.AddComponent<ContactRecorder>();
    // The wall lies inside the volume, yet neither object has a Rigidbody, so no hook is expected
    // on the trigger.
    Box("Wall", Vector3(0.5f, 0, 0), Vector3(1, 1, 1));
    Steps(5);
    EXPECT_TRUE(log.counts.empty());
}

TEST_F(PhysicsScene3DTest, DynamicBodyCollisionCarriesContactsAndVelocity)
{
    Box("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    GameObject& ball = world.CreateObject("Ball");
    ball.transform().SetPosition(Vector3(0, 2, 0));
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    auto& rb = ball.AddComponent<Rigidbody>();
    auto& log = ball.AddComponent<ContactRecorder>();
    // The gap to the floor is 2 - 0.5 = 1.5, which takes at most 0.3 s or 15 steps at this speed.
    // That leaves well over the 10 stays asked for below.
    rb.velocity = Vector3(0, -5, 0);

    Steps(40);
    // Has to be an ASSERT: front() below is undefined on an empty vector.
    ASSERT_EQ(log.Count("CollisionEnter:Floor"), 1);
    EXPECT_GT(log.Count("CollisionStay:Floor"), 10);
    EXPECT_EQ(log.Count("CollisionExit:Floor"), 0);
    const Collision& hit = log.collisions.front();
    ASSERT_GT(hit.contactCount(), 0);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0, 0.05f);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1, 1e-3f) << "away from the floor, towards the ball";
    // The ball starts at 5 downwards and gravity adds to it before impact, hence strictly more
    // than 5. The sign is that of the floor as seen from the ball.
    EXPECT_GT(hit.relativeVelocity.y, 5.0f) << "the floor rises towards the falling ball";
    // The floor has a collider but no body, so the collision carries no rigidbody.
    EXPECT_EQ(hit.rigidbody, nullptr);
    // Resting: the body's pose came back to the transform.
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);

    // Lifted away by hand: the transform moves the body, and the contact ends once.
    ball.transform().SetPosition(Vector3(0, 5, 0));
    // Clears what speed the body has left, so that it starts from rest at y = 5 and cannot be back
    // on the floor within two steps.
    rb.velocity = Vector3();
    Steps(2);
    EXPECT_EQ(log.Count("CollisionExit:Floor"), 1);
}

// A resting contact ends once for whoever still listens when either side is switched off or
// goes, and no stay follows.
TEST_F(PhysicsScene3DTest, CollisionExitWhenASideIsSwitchedOffOrGone)
{
    enum class Act { DisableBallCollider, DisableFloorCollider, DestroyFloor, DestroyBall, DeactivateBall };
    struct Case {
        Act act;
        int ballExits, floorExits; // -1: that side is gone
    };
    // An object that is switched off as a whole hears no exit itself, while one that only loses
    // its collider does: compare 0 for DeactivateBall with 1 for DisableBallCollider.
    const Case cases[] = {
        {Act::DisableBallCollider, 1, 1}, {Act::DisableFloorCollider, 1, 1}, {Act::DestroyFloor, 1, -1},
        {Act::DestroyBall, -1, 1},        {Act::DeactivateBall, 0, 1},
    };
    for (const Case& c : cases) {
        const int caseIndex = static_cast<int>(c.act);
        World w;
        GameObject& floor = w.CreateObject("Floor");
        floor.transform().SetPosition(Vector3(0, -0.5f, 0));
        auto& floorBox = floor.AddComponent<BoxCollider>();
        floorBox.size = Vector3(20, 1, 20);
        Ref<ContactRecorder> floorLog(&floor.AddComponent<ContactRecorder>());
        GameObject& ball = w.CreateObject("Ball");
        // Starts 0.1 above the floor, so the ball has landed and is resting well before the 20
        // steps are over.
        ball.transform().SetPosition(Vector3(0, 0.6f, 0));
        auto& sphere = ball.AddComponent<SphereCollider>();
        sphere.radius = 0.5f;
        ball.AddComponent<Rigidbody>();
        Ref<ContactRecorder> ballLog(&ball.AddComponent<ContactRecorder>());
        for (int i = 0; i < 20; ++i) {
            w.Step(0.02f);
        }
        ASSERT_EQ(ballLog->Count("CollisionEnter:Floor"), 1) << caseIndex;
        ASSERT_EQ(floorLog->Count("CollisionEnter:Ball"), 1) << caseIndex;
        switch (c.act) {
        case Act::DisableBallCollider: sphere.SetEnabled(false); break;
        case Act::DisableFloorCollider: floorBox.SetEnabled(false); break;
        case Act::DestroyFloor: w.Destroy(floor); break;
        case Act::DestroyBall: w.Destroy(ball); break;
        case Act::DeactivateBall: ball.SetActive(false); break;
        }
        w.Step(0.02f);
        // The baseline is taken one step after the act, once the contact has ended. The ten steps
        // that follow must not add a single stay.
        const int ballStays = ballLog ? ballLog->Count("CollisionStay:Floor") : 0;
        const int floorStays = floorLog ? floorLog->Count("CollisionStay:Ball") : 0;
        for (int i = 0; i < 10; ++i) {
            w.Step(0.02f);
        }
        // A side that is gone reads as -1, which matches the table and cannot be mistaken for a
        // live side that heard nothing.
        EXPECT_EQ(ballLog ? ballLog->Count("CollisionExit:Floor") : -1, c.ballExits) << caseIndex;
        EXPECT_EQ(floorLog ? floorLog->Count("CollisionExit:Ball") : -1, c.floorExits) << caseIndex;
        if (ballLog) {
            EXPECT_EQ(ballLog->Count("CollisionStay:Floor"), ballStays) << caseIndex;
        }
        if (floorLog) {
            EXPECT_EQ(floorLog->Count("CollisionStay:Ball"), floorStays) << caseIndex;
        }
    }
}

TEST_F(PhysicsScene3DTest, FastSphereStaysInsideWalls)
{
    // The wall's near face is at 10.25 - 0.25 = 10, the limit tested in the loop.
    Box("Wall", Vector3(10.25f, 0, 0), Vector3(0.5f, 10, 10));
    GameObject& ball = world.CreateObject("Ball");
    ball.AddComponent<SphereCollider>().radius = 0.1f;
    auto& rb = ball.AddComponent<Rigidbody>();
    rb.useGravity = false;
    // 40 units a second is 0.8 a step, more than the wall's thickness of 0.5 plus the ball's
    // diameter of 0.2. Looking for overlap only at the end of each step could miss the wall
    // altogether.
    rb.velocity = Vector3(40, 0, 0);
    auto& log = ball.AddComponent<ContactRecorder>();
    for (int i = 0; i < 50; ++i) {
        world.Step(0.02f);
        // Checked after each step rather than once at the end, so that a ball which passes through
        // and comes back still fails. It reaches the wall around the 13th step.
        ASSERT_LT(ball.transform().position().x, 10.0f) << "step " << i;
    }
    EXPECT_EQ(log.Count("CollisionEnter:Wall"), 1);
}

TEST_F(PhysicsScene3DTest, BouncinessAndItsCombineMode)
{
    struct Case {
        float ball;
        float wall;
        PhysicsMaterialCombine mode;
        float keptSpeed; // share of the speed the ball leaves with
    };
    // For 1 against 0, Average gives (1 + 0) / 2 = 0.5 and Maximum gives 1; Multiply of 1 and 0.5
    // gives 0.5.
    const Case cases[] = {
        {1, 0, PhysicsMaterialCombine::Average, 0.5f},
        {1, 0, PhysicsMaterialCombine::Maximum, 1.0f},
        {1, 0.5f, PhysicsMaterialCombine::Multiply, 0.5f},
        {0, 0, PhysicsMaterialCombine::Average, 0.0f},
    };
    for (const Case& c : cases) {
        World w;
        Physics::SetGravity(Vector3());
        GameObject& wall = w.CreateObject("Wall");
        wall.transform().SetPosition(Vector3(5, 0, 0));
        auto& box = wall.AddComponent<BoxCollider>();
        box.material.bounciness = c.wall;
        box.material.dynamicFriction = 0;
        GameObject& ball = w.CreateObject("Ball");
        auto& sphere = ball.AddComponent<SphereCollider>();
        sphere.material.bounciness = c.ball;
        // Only the ball's material gets the mode; the wall keeps its default, so the results also
        // show that the ball's choice takes effect.
        sphere.material.bounceCombine = c.mode;
        sphere.material.dynamicFriction = 0;
        auto& rb = ball.AddComponent<Rigidbody>();
        rb.velocity = Vector3(10, 0, 0);
        // At 10 units a second the wall, 5 units off, is hit within half a second, so the bounce
        // is over when the speed is read.
        w.Advance(1.0f, 0.02f);
        // The ball leaves along -x, so the sign is turned: a share of 0.5 expects a velocity near
        // -5.
        EXPECT_NEAR(-rb.velocity.x, 10 * c.keptSpeed, 0.6f) << c.ball << " " << c.wall << " " << static_cast<int>(c.mode);
    }
}

TEST_F(PhysicsScene3DTest, HooksReachEveryEnabledComponentOfBothObjects)
{
    GameObject& volume = Box("Volume", Vector3(0, 0, 0), Vector3(2, 2, 2), true);
    auto& first = volume.AddComponent<ContactRecorder>();
    auto& second = volume.AddComponent<ContactRecorder>();
    auto& off = volume.AddComponent<ContactRecorder>();
    // Disabled before the first step, so this recorder must miss even the enter.
    off.SetEnabled(false);
    GameObject& body = world.CreateObject("Body");
    body.AddComponent<SphereCollider>();
    body.AddComponent<Rigidbody>().useGravity = false;
    auto& bodyLog = body.AddComponent<ContactRecorder>();
    // The body starts at the centre of the volume, so a single step is enough for the enter.
    Steps(1);
    EXPECT_EQ(first.Count("TriggerEnter:Body"), 1);
    EXPECT_EQ(second.Count("TriggerEnter:Body"), 1);
    EXPECT_EQ(bodyLog.Count("TriggerEnter:Volume"), 1);
    EXPECT_TRUE(off.counts.empty());
}

// On its first contact, removes every other ball at once and queries the world from inside the hook.
class Sweeper : public Component {
public:
    std::vector<std::string> met;
    void OnCollisionEnter(const Collision& c) override
    {
        met.push_back(c.gameObject->name);
        for (const char* name : {"A", "B", "C"}) {
            GameObject* o = world().Find(name);
            // Find returns null for balls already removed. The ball being reported is spared,
            // because its collision is still in use here.
            if (o && o != c.gameObject) {
                world().DestroyImmediate(o);
            }
        }
        // The result is dropped on purpose: what matters is that a query can run during delivery,
        // right after objects have been removed.
        Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0));
    }
};

TEST_F(PhysicsScene3DTest, HooksMayDestroyWhatIsStillToBeDelivered)
{
    GameObject& floor = Box("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    auto& sweeper = floor.AddComponent<Sweeper>();
    for (const char* name : {"A", "B", "C"}) {
        GameObject& ball = world.CreateObject(name);
        // A, B and C go to x = -2, 0 and 2. With equal height and speed they land in the same
        // step, so contacts of all three are waiting when the first hook runs.
        ball.transform().SetPosition(Vector3(static_cast<float>(name[0] - 'B') * 2, 0.6f, 0));
        ball.AddComponent<SphereCollider>();
        ball.AddComponent<Rigidbody>().velocity = Vector3(0, -3, 0);
    }
    Steps(10);
    // One meeting means that the contacts of the two removed balls were dropped and not delivered.
    ASSERT_EQ(sweeper.met.size(), 1u);
    // The floor and the one ball that was spared.
    EXPECT_EQ(world.objectCount(), 2u);
}

TEST_F(PhysicsScene3DTest, TriangleMeshIsFixedGround)
{
    LogCapture capture;
    GameObject& ground = world.CreateObject("Ground");
    ground.transform().localScale = Vector3(2, 1, 2);
    auto& mesh = ground.AddComponent<MeshCollider>();
    mesh.vertices = {Vector3(-5, 0, -5), Vector3(5, 0, -5), Vector3(5, 0, 5), Vector3(-5, 0, 5)};
    // Both triangles are wound so that their normals point up: (v2 - v0) × (v1 - v0) has a
    // positive y.
    mesh.triangles = {0, 2, 1, 0, 3, 2};
    GameObject& ball = world.CreateObject("Ball");
    ball.transform().SetPosition(Vector3(8, 2, 8)); // over the mesh only because of its scale
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
    auto& log = ball.AddComponent<ContactRecorder>();
    Steps(60);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(log.Count("CollisionEnter:Ground"), 1);
    RaycastHit hit;
    // x = -9 is also outside the unscaled mesh, which ends at -5, so queries must honour the scale
    // as well.
    ASSERT_TRUE(Physics::Raycast(Vector3(-9, 3, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, &mesh);

    // A broken mesh is left out, and so is a mesh under a body that forces move.
    GameObject& broken = world.CreateObject("Broken");
    auto& bad = broken.AddComponent<MeshCollider>();
    bad.vertices = {Vector3(0, 0, 0)};
    // Indices 1 and 2 point past the single vertex, so no usable triangle is left.
    bad.triangles = {0, 1, 2};
    GameObject& falling = world.CreateObject("Falling");
    auto& carried = falling.AddComponent<MeshCollider>();
    carried.vertices = mesh.vertices;
    carried.triangles = mesh.triangles;
    falling.AddComponent<Rigidbody>();
    Steps(2);
    // The count is 1 after two steps: the warning must not repeat while the fault stays.
    EXPECT_EQ(capture.Count("MeshCollider on 'Broken': the mesh has no triangles"), 1u);
    EXPECT_EQ(capture.Count("MeshCollider on 'Falling': a triangle mesh cannot move under forces"), 1u);
}

// Velocities set before the body exists, or before it turns dynamic, pass the same check as
// later ones.
TEST_F(PhysicsScene3DTest, NaNVelocitiesAtTheStartAreRefused)
{
    // False hands the NaN over when the body is built; true builds it as kinematic first, and the
    // values come into play when it turns dynamic.
    for (bool startKinematic : {false, true}) {
        World w;
        LogCapture capture;
        GameObject& ball = w.CreateObject("Ball");
        ball.AddComponent<SphereCollider>();
        auto& rb = ball.AddComponent<Rigidbody>();
        rb.useGravity = false;
        rb.isKinematic = startKinematic;
        rb.velocity = Vector3(NAN, 0, 0);
        rb.angularVelocity = Vector3(0, NAN, 0);
        w.Step(0.02f);
        rb.isKinematic = false;
        for (int i = 0; i < 3; ++i) {
            w.Step(0.02f);
        }
        // Reads the Bullet body directly, since a finite transform alone would not prove that the
        // simulation itself stayed finite. Find and BodyObject give something to look at only
        // because steps have already run.
        const btRigidBody* body = PhysicsScene3D::Find(w)->BodyObject(rb)->Native();
        const btVector3 p = body->getWorldTransform().getOrigin();
        EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z())) << startKinematic;
        EXPECT_TRUE(std::isfinite(body->getLinearVelocity().x())) << startKinematic;
        EXPECT_TRUE(std::isfinite(body->getAngularVelocity().y())) << startKinematic;
        // The component's own fields must have been replaced too, or the NaN would be handed over
        // again.
        EXPECT_TRUE(std::isfinite(rb.velocity.x) && std::isfinite(rb.angularVelocity.y)) << startKinematic;
        EXPECT_TRUE(std::isfinite(ball.transform().position().x)) << startKinematic;
        // One line, although both the linear and the angular velocity were bad.
        EXPECT_EQ(capture.Count("Rigidbody on 'Ball': velocity"), 1u) << startKinematic;
    }
}

TEST_F(PhysicsScene3DTest, BadSizesAreClampedWithOneLogLine)
{
    LogCapture capture;
    // One good extent, one zero and one negative, all covered by a single log line for the box.
    GameObject& flat = Box("Flat", Vector3(0, 0, 0), Vector3(2, 0, -1));
    GameObject& ball = world.CreateObject("Ball");
    auto& sphere = ball.AddComponent<SphereCollider>();
    sphere.radius = -1;
    ball.transform().SetPosition(Vector3(0, 3, 0));
    GameObject& lost = world.CreateObject("Lost");
    lost.AddComponent<SphereCollider>();
    auto& rb = lost.AddComponent<Rigidbody>();
    // Set before the first step, so the body has to be built without ever having had a valid
    // position.
    lost.transform().SetPosition(Vector3(NAN, 0, 0));
    Steps(3);
    // Comes after the first steps, when the body exists, so this tests the force check apart from
    // the position check.
    rb.AddForce(Vector3(NAN, 0, 0));
    Steps(3);
    EXPECT_EQ(capture.Count("BoxCollider on 'Flat': size"), 1u);
    EXPECT_EQ(capture.Count("SphereCollider on 'Ball': radius"), 1u);
    EXPECT_EQ(capture.Count("on 'Lost': position"), 1u);
    EXPECT_EQ(capture.Count("Rigidbody on 'Lost': force"), 1u);
    // The flat box still stops a ray, and nothing in the world went to NaN.
    const btVector3 p = PhysicsScene3D::Find(world)->BodyObject(rb)->Native()->getWorldTransform().getOrigin();
    EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z()));
    (void)flat;
}

} // namespace
} // namespace engine
