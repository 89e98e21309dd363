/*
 * Drives the 2D physics through components, transforms and Physics2D queries, then checks what
 * came out: hook counts, poses, velocities and logged warnings. The tests share a fixture world,
 * but table-driven ones that step time build a new World per row so nothing carries over from the
 * row before. Settings are mostly plain field writes that take effect once the scene next syncs,
 * so many checks come only after some steps, while the query tests also check that a moved
 * transform is seen without one. Recorder2D sits on the objects under test and counts hooks by
 * kind and by the other object's name.
 */
#include "engine/physics/PhysicsScene2D.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

// Listens on one side of a pair. Keys join the hook and the other object's name, such as
// "TriggerEnter:Horse", so both sides of one overlap can be counted apart. Collision stays are not
// recorded.
class Recorder2D : public Component {
public:
    std::map<std::string, int> counts;
    // Enter events only, in order of arrival. They are copies because the hook gets just a
    // reference, and the tests read them after stepping has ended.
    std::vector<Collision2D> collisions;
    int Count(const std::string& k) const
    {
        // Uses find, since this method is const and a hook that never came must read as 0 without
        // adding a key.
        auto it = counts.find(k);
        return it == counts.end() ? 0 : it->second;
    }
    void OnTriggerEnter2D(Collider2D& o) override { ++counts["TriggerEnter:" + o.gameObject().name]; }
    void OnTriggerStay2D(Collider2D& o) override { ++counts["TriggerStay:" + o.gameObject().name]; }
    void OnTriggerExit2D(Collider2D& o) override { ++counts["TriggerExit:" + o.gameObject().name]; }
    void OnCollisionEnter2D(const Collision2D& c) override
    {
        ++counts["CollisionEnter:" + c.gameObject->name];
        collisions.push_back(c);
    }
    void OnCollisionExit2D(const Collision2D& c) override { ++counts["CollisionExit:" + c.gameObject->name]; }
};

// googletest builds a new fixture, and so a new world, for each test.
class PhysicsScene2DTest : public ::testing::Test {
protected:
    // Makes a box with no Rigidbody2D, so it stays where it is put. The layer is an index, not a
    // mask: 8 here is matched by the bit 1 << 8 in a query.
    GameObject& Box(const std::string& name, Vector3 at, Vector2 size, bool trigger = false, int layer = 0)
    {
        GameObject& o = world.CreateObject(name);
        o.layer = layer;
        o.transform().SetPosition(at);
        auto& box = o.AddComponent<BoxCollider2D>();
        // Size and trigger flag are written after the component was added, so the scene has to
        // pick up field values later than the moment of adding.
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

// No step runs in this test, so the answers rest on the queries seeing current transforms. Depth
// plays no part in whether a point lies inside a box; it only ranks the hits and feeds the
// optional depth range.
TEST_F(PhysicsScene2DTest, OverlapPointPicksLowestZ)
{
    Box("Back", Vector3(0, 0, 5), Vector2(2, 2));
    Box("Middle", Vector3(0.5f, 0, 1), Vector2(2, 2));
    Box("Front", Vector3(0, 0.5f, -2), Vector2(2, 2));
    Box("Hidden", Vector3(0, 0, -9), Vector2(2, 2), false, 2); // Ignore Raycast layer
    struct Case {
        Vector2 point;
        const char* expected;
    };
    // The boxes reach 1 from their centres. Middle spans x -0.5 to 1.5 and Front spans y -0.5 to
    // 1.5, so (0.2, -0.8) misses Front and (-0.9, -0.9) misses both.
    const Case cases[] = {
        {Vector2(0.2f, 0.2f), "Front"},  // all three
        {Vector2(0.2f, -0.8f), "Middle"}, // Back and Middle
        {Vector2(-0.9f, -0.9f), "Back"},  // Back only
        {Vector2(9, 9), nullptr},
    };
    // Hidden has the lowest z and covers the first three points, so these rows also prove that the
    // default mask leaves its layer out.
    for (const Case& c : cases) {
        Collider2D* hit = Physics2D::OverlapPoint(c.point);
        if (!c.expected) {
            EXPECT_EQ(hit, nullptr);
            continue;
        }
        // ASSERT leaves the test on failure, which keeps the next line from reading through a null
        // pointer.
        ASSERT_NE(hit, nullptr) << c.expected;
        EXPECT_EQ(hit->gameObject().name, c.expected);
    }
    // Moving an object towards the camera changes the answer at once.
    world.Find("Back")->transform().SetPosition(Vector3(0, 0, -5));
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(0.2f, 0.2f))->gameObject().name, "Back");

    // With all layers the order is by rising z: Hidden at -9, Back now at -5, Front at -2, Middle
    // at 1.
    const auto all = Physics2D::OverlapPointAll(Vector2(0.2f, 0.2f), Physics2D::AllLayers);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]->gameObject().name, "Hidden");
    EXPECT_EQ(all[3]->gameObject().name, "Middle");
    // The range -3 to 3 drops Hidden and Back although the mask lets them in, leaving Front at -2
    // ahead of Middle at 1.
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(0.2f, 0.2f), Physics2D::AllLayers, -3, 3)->gameObject().name, "Front");
    // Asks one collider directly, so the other boxes do not matter. Middle's right edge is at 0.5
    // + 1 = 1.5, just past 1.4.
    EXPECT_TRUE(world.Find("Middle")->GetComponent<BoxCollider2D>()->OverlapPoint(Vector2(1.4f, 0)));
}

TEST_F(PhysicsScene2DTest, RaysFromOriginAndCamera)
{
    Box("Near", Vector3(3, 0, 0), Vector2(1, 1), false, 8);
    Box("Far", Vector3(6, 0, 0), Vector2(1, 1));
    RaycastHit2D hit = Physics2D::Raycast(Vector2(0, 0), Vector2(1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "Near");
    // The distance runs to the surface, not the centre: 3 less half the width of 1 gives 2.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
    // The mask has all bits set but 8, so the ray passes through Near and reaches Far behind it.
    hit = Physics2D::Raycast(Vector2(0, 0), Vector2(1, 0), 100, ~(1 << 8));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "Far");
    // A length of 2 ends before Near's face at 2.5, and a hit without a collider converts to
    // false.
    EXPECT_FALSE(Physics2D::Raycast(Vector2(0, 0), Vector2(1, 0), 2.0f));

    // A camera at z = -10 looking straight at the far box.
    hit = Physics2D::GetRayIntersection(Ray(Vector3(6, 0, -10), Vector3(0, 0, 1)));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "Far");
    // The 2D box counts as lying flat at its z, so the distance along the ray is from -10 to 0.
    EXPECT_NEAR(hit.distance, 10, 1e-3f);
}

// Sends a kinematic box through a fixed trigger by writing its transform, once all the way and
// once destroyed inside. Both runs must give one enter and one exit, so destroying the mover may
// not swallow the exit.
TEST_F(PhysicsScene2DTest, KinematicBodyThroughTriggerAndDestroyMidOverlap)
{
    struct Case {
        bool destroyMover;
        int enters;
        int exits;
    };
    const Case cases[] = {{false, 1, 1}, {true, 1, 1}};
    for (const Case& c : cases) {
        World w;
        GameObject& finish = w.CreateObject("Finish");
        auto& line = finish.AddComponent<BoxCollider2D>();
        line.size = Vector2(1, 4);
        line.isTrigger = true;
        auto& log = finish.AddComponent<Recorder2D>();
        GameObject& horse = w.CreateObject("Horse");
        horse.transform().SetPosition(Vector3(-3, 0, 0));
        horse.AddComponent<BoxCollider2D>().size = Vector2(0.5f, 0.5f);
        horse.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
        Ref<GameObject> horseRef(&horse);
        for (int i = 0; i < 60; ++i) {
            // The Ref turns false once the horse is destroyed; the plain reference would dangle
            // from then on.
            if (horseRef) {
                horse.transform().SetPosition(horse.transform().position() + Vector3(0.1f, 0, 0));
            }
            // By now the horse has made 29 moves and stands at -3 + 2.9 = -0.1, well inside the
            // line.
            if (c.destroyMover && i == 28) {
                w.Destroy(horse);
            }
            w.Step(0.02f);
        }
        EXPECT_EQ(log.Count("TriggerEnter:Horse"), c.enters) << c.destroyMover;
        EXPECT_EQ(log.Count("TriggerExit:Horse"), c.exits) << c.destroyMover;
        // They overlap while the centres are within 0.75: 15 steps at 0.1 a step, cut after 7.
        EXPECT_NEAR(log.Count("TriggerStay:Horse"), c.destroyMover ? 6 : 14, 1) << c.destroyMover;
    }
}

// Switching either side off mid-overlap ends the overlap once for whoever still listens;
// switching it back on while still inside starts a fresh one.
TEST_F(PhysicsScene2DTest, TriggerExitWhenASideIsSwitchedOff)
{
    enum class Act { DisableMoverCollider, DisableVolumeCollider, DeactivateMover, DestroyVolume, ToggleMoverCollider };
    struct Case {
        Act act;
        int volumeEnters, volumeExits; // as the volume sees the mover
        int moverEnters, moverExits;   // as the mover sees the volume
    };
    // A deactivated mover hears no exit, hence its 0, while the volume still does. In the
    // DestroyVolume row the volume's numbers are never compared, because its recorder is gone.
    const Case cases[] = {
        {Act::DisableMoverCollider, 1, 1, 1, 1},
        {Act::DisableVolumeCollider, 1, 1, 1, 1},
        {Act::DeactivateMover, 1, 1, 1, 0},
        {Act::DestroyVolume, 0, 0, 1, 1},
        {Act::ToggleMoverCollider, 2, 2, 2, 2},
    };
    for (const Case& c : cases) {
        const int caseIndex = static_cast<int>(c.act);
        World w;
        GameObject& volume = w.CreateObject("Volume");
        auto& line = volume.AddComponent<BoxCollider2D>();
        line.size = Vector2(1, 4);
        line.isTrigger = true;
        // Held by Ref because one row destroys the volume, and its recorder with it, before the
        // counts are read.
        Ref<Recorder2D> volumeLog(&volume.AddComponent<Recorder2D>());
        GameObject& mover = w.CreateObject("Mover");
        mover.transform().SetPosition(Vector3(-3, 0, 0));
        auto& box = mover.AddComponent<BoxCollider2D>();
        box.size = Vector2(0.5f, 0.5f);
        mover.AddComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
        Ref<Recorder2D> moverLog(&mover.AddComponent<Recorder2D>());
        for (int i = 0; i < 60; ++i) {
            if (mover.activeSelf()) {
                mover.transform().SetPosition(mover.transform().position() + Vector3(0.1f, 0, 0));
            }
            if (i == 28) {
                switch (c.act) {
                case Act::DisableMoverCollider: box.SetEnabled(false); break;
                case Act::DisableVolumeCollider: line.SetEnabled(false); break;
                case Act::DeactivateMover: mover.SetActive(false); break;
                case Act::DestroyVolume: w.Destroy(volume); break;
                case Act::ToggleMoverCollider: box.SetEnabled(false); break;
                }
            }
            // At this step the mover is at -3 + 3.2 = 0.2, still within 0.75 of the volume's
            // centre, so switching on starts a second overlap. Leaving later gives the second
            // exit.
            if (i == 31 && c.act == Act::ToggleMoverCollider) {
                box.SetEnabled(true);
            }
            w.Step(0.02f);
        }
        if (volumeLog) {
            EXPECT_EQ(volumeLog->Count("TriggerEnter:Mover"), c.volumeEnters) << caseIndex;
            EXPECT_EQ(volumeLog->Count("TriggerExit:Mover"), c.volumeExits) << caseIndex;
        }
        // No row destroys the mover, only deactivates it, so its recorder must still be there.
        ASSERT_TRUE(moverLog) << caseIndex;
        EXPECT_EQ(moverLog->Count("TriggerEnter:Volume"), c.moverEnters) << caseIndex;
        EXPECT_EQ(moverLog->Count("TriggerExit:Volume"), c.moverExits) << caseIndex;
    }
}

// The same idea for solid contacts: lets a ball settle on a floor, ends the contact in five ways
// and counts exits on the sides that remain. The ball hears nothing when it is itself deactivated.
TEST_F(PhysicsScene2DTest, CollisionExitWhenASideIsSwitchedOffOrGone)
{
    enum class Act { DisableBallCollider, DisableFloorCollider, DestroyFloor, DestroyBall, DeactivateBall };
    struct Case {
        Act act;
        int ballExits, floorExits; // -1: that side is gone
    };
    const Case cases[] = {
        {Act::DisableBallCollider, 1, 1}, {Act::DisableFloorCollider, 1, 1}, {Act::DestroyFloor, 1, -1},
        {Act::DestroyBall, -1, 1},        {Act::DeactivateBall, 0, 1},
    };
    for (const Case& c : cases) {
        const int caseIndex = static_cast<int>(c.act);
        World w;
        GameObject& floor = w.CreateObject("Floor");
        floor.transform().SetPosition(Vector3(0, -0.5f, 0));
        auto& floorBox = floor.AddComponent<BoxCollider2D>();
        floorBox.size = Vector2(20, 1);
        Ref<Recorder2D> floorLog(&floor.AddComponent<Recorder2D>());
        GameObject& ball = w.CreateObject("Ball");
        // The floor's top is at -0.5 + 0.5 = 0 and the ball's lowest point at 0.6 - 0.5 = 0.1, so
        // it starts clear and the enter comes from a real landing.
        ball.transform().SetPosition(Vector3(0, 0.6f, 0));
        auto& circle = ball.AddComponent<CircleCollider2D>();
        circle.radius = 0.5f;
        ball.AddComponent<Rigidbody2D>();
        Ref<Recorder2D> ballLog(&ball.AddComponent<Recorder2D>());
        for (int i = 0; i < 20; ++i) {
            w.Step(0.02f);
        }
        // Checked before the switch, since an exit only means something if the contact had begun,
        // and both recorders are still alive here.
        ASSERT_EQ(ballLog->Count("CollisionEnter:Floor"), 1) << caseIndex;
        ASSERT_EQ(floorLog->Count("CollisionEnter:Ball"), 1) << caseIndex;
        switch (c.act) {
        case Act::DisableBallCollider: circle.SetEnabled(false); break;
        case Act::DisableFloorCollider: floorBox.SetEnabled(false); break;
        case Act::DestroyFloor: w.Destroy(floor); break;
        case Act::DestroyBall: w.Destroy(ball); break;
        case Act::DeactivateBall: ball.SetActive(false); break;
        }
        // Runs on well past the change so that a late or repeated exit would show in the counts.
        for (int i = 0; i < 10; ++i) {
            w.Step(0.02f);
        }
        EXPECT_EQ(ballLog ? ballLog->Count("CollisionExit:Floor") : -1, c.ballExits) << caseIndex;
        EXPECT_EQ(floorLog ? floorLog->Count("CollisionExit:Ball") : -1, c.floorExits) << caseIndex;
    }
}

// Gravity is off, so only the spring and the stone's own speed move it.
TEST_F(PhysicsScene2DTest, SpringPullsBackAndLetsGoWhenDisabled)
{
    Physics2D::SetGravity(Vector2(0, 0));
    GameObject& hook = world.CreateObject("Hook");
    auto& hookBody = hook.AddComponent<Rigidbody2D>();
    hookBody.bodyType = RigidbodyType2D::Static;
    GameObject& stone = world.CreateObject("Stone");
    stone.transform().SetPosition(Vector3(3, 0, 0));
    stone.AddComponent<CircleCollider2D>().radius = 0.25f;
    auto& body = stone.AddComponent<Rigidbody2D>();
    auto& spring = stone.AddComponent<SpringJoint2D>();
    spring.connectedBody = Ref<Rigidbody2D>(&hookBody);
    // Without this the distance set on the next line would not be kept as the rest length.
    spring.autoConfigureDistance = false;
    spring.distance = 0.5f;
    spring.frequency = 2;
    spring.dampingRatio = 0.3f;

    float nearest = 3;
    for (int i = 0; i < 60; ++i) {
        world.Step(0.02f);
        // Tracks the closest approach, not the final place, because a lightly damped spring swings
        // past its rest length. The hook is at the origin, so the position's magnitude is the
        // distance to it.
        nearest = std::min(nearest, Vector2(stone.transform().position()).magnitude());
    }
    EXPECT_LT(nearest, 1.0f) << "pulled back towards the hook";

    // Dragged away and let go with the spring off: it keeps going.
    body.bodyType = RigidbodyType2D::Kinematic;
    stone.transform().SetPosition(Vector3(-3, 0, 0));
    // One step as kinematic lets the scene take over the new place before the stone turns dynamic
    // again.
    world.Step(0.02f);
    body.bodyType = RigidbodyType2D::Dynamic;
    body.velocity = Vector2(-4, 0);
    spring.SetEnabled(false);
    world.Advance(0.5f, 0.02f);
    // Free flight from -3 at -4 for half a second ends near -5; a spring still attached would have
    // held it back.
    EXPECT_LT(stone.transform().position().x, -4.5f);
    spring.SetEnabled(true);
    world.Advance(1.0f, 0.02f);
    EXPECT_GT(stone.transform().position().x, -4.0f) << "reattached, it pulls back again";
}

// Both sides of one hit must report the speed at impact, not what is left after the solver has
// stopped or turned the stone.
TEST_F(PhysicsScene2DTest, CollisionReportsRelativeVelocity)
{
    struct Case {
        float speed;
    };
    const Case cases[] = {{5}, {15}};
    for (const Case& c : cases) {
        World w;
        Physics2D::SetGravity(Vector2(0, 0));
        GameObject& enemy = w.CreateObject("Enemy");
        enemy.transform().SetPosition(Vector3(3, 0, 0));
        enemy.AddComponent<BoxCollider2D>();
        auto& enemyLog = enemy.AddComponent<Recorder2D>();
        GameObject& stone = w.CreateObject("Stone");
        stone.AddComponent<CircleCollider2D>().radius = 0.25f;
        stone.AddComponent<Rigidbody2D>().velocity = Vector2(c.speed, 0);
        auto& stoneLog = stone.AddComponent<Recorder2D>();
        w.Advance(1.0f, 0.02f);
        ASSERT_EQ(enemyLog.collisions.size(), 1u) << c.speed;
        const Collision2D& seen = enemyLog.collisions.front();
        EXPECT_NEAR(seen.relativeVelocity.magnitude(), c.speed, 0.05f * c.speed);
        EXPECT_EQ(seen.gameObject, &stone);
        // From the listener's view, otherCollider is its own collider, while gameObject and
        // rigidbody belong to the object that hit it.
        EXPECT_EQ(seen.otherCollider, enemy.GetComponent<BoxCollider2D>());
        EXPECT_NE(seen.rigidbody, nullptr);
        ASSERT_GT(seen.contactCount(), 0);
        EXPECT_NEAR(seen.GetContact(0).normal.x, 1, 1e-3f) << "away from the stone, towards the enemy";
        ASSERT_EQ(stoneLog.collisions.size(), 1u);
        // The value is the other side's velocity minus the listener's own: the stone sees 0 - 5 =
        // -5, and the enemy, at rest, sees 5.
        EXPECT_NEAR(stoneLog.collisions.front().relativeVelocity.x, -c.speed, 0.05f * c.speed);
    }
}

// bodyType and isKinematic describe one state in two fields. Writing either one must carry over to
// the other once the scene has run, which is why both are read after stepping.
TEST_F(PhysicsScene2DTest, BodyTypeSwitchAndGravity)
{
    GameObject& o = world.CreateObject("Body");
    o.AddComponent<BoxCollider2D>();
    auto& rb = o.AddComponent<Rigidbody2D>();
    world.Advance(0.5f, 0.02f);
    const float fallen = o.transform().position().y;
    EXPECT_LT(fallen, -0.5f);
    rb.isKinematic = true;
    world.Advance(0.5f, 0.02f);
    EXPECT_EQ(rb.bodyType, RigidbodyType2D::Kinematic);
    // The fall speed has to go as well, because a Box2D kinematic body keeps moving with whatever
    // velocity it holds.
    EXPECT_NEAR(o.transform().position().y, fallen, 1e-4f) << "kinematic: gravity no longer moves it";
    rb.bodyType = RigidbodyType2D::Dynamic;
    // Cleared so the second fall starts from rest and is due to gravity alone.
    rb.velocity = Vector2();
    world.Advance(0.5f, 0.02f);
    EXPECT_FALSE(rb.isKinematic);
    EXPECT_LT(o.transform().position().y, fallen - 0.5f);
    rb.gravityScale = 0;
    rb.velocity = Vector2();
    const float held = o.transform().position().y;
    world.Advance(0.5f, 0.02f);
    EXPECT_NEAR(o.transform().position().y, held, 1e-3f);
}

TEST_F(PhysicsScene2DTest, FrozenAxesAndKinematicMoves)
{
    GameObject& slider = world.CreateObject("Slider");
    slider.AddComponent<BoxCollider2D>();
    auto& rb = slider.AddComponent<Rigidbody2D>();
    rb.constraints = RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation;
    rb.velocity = Vector2(2, 3);
    rb.angularVelocity = 90;
    world.Advance(0.5f, 0.02f);
    EXPECT_NEAR(slider.transform().position().y, 0, 1e-4f) << "gravity and speed leave y alone";
    // Only x is free: 2 units a second for half a second gives 1.
    EXPECT_NEAR(slider.transform().position().x, 1.0f, 0.05f);
    EXPECT_NEAR(rb.rotation(), 0, 1e-3f);

    // A kinematic pusher moved with MovePosition shoves a resting crate.
    Physics2D::SetGravity(Vector2());
    GameObject& pusher = world.CreateObject("Pusher");
    // Height 5 keeps the pair clear of the slider left near y = 0.
    pusher.transform().SetPosition(Vector3(-2, 5, 0));
    pusher.AddComponent<BoxCollider2D>();
    auto& kinematic = pusher.AddComponent<Rigidbody2D>();
    kinematic.bodyType = RigidbodyType2D::Kinematic;
    GameObject& crate = world.CreateObject("Crate");
    crate.transform().SetPosition(Vector3(0, 5, 0));
    crate.AddComponent<BoxCollider2D>();
    crate.AddComponent<Rigidbody2D>();
    for (int i = 0; i < 40; ++i) {
        // Each target builds on the place reached so far: 40 moves of 0.05 carry the pusher from
        // -2 to 0. It meets the crate about halfway and pushes it to about 1.
        kinematic.MovePosition(kinematic.position() + Vector2(0.05f, 0));
        world.Step(0.02f);
    }
    EXPECT_NEAR(pusher.transform().position().x, 0, 0.05f);
    EXPECT_GT(crate.transform().position().x, 0.9f);
    EXPECT_EQ(kinematic.velocity, Vector2()) << "the move's speed is not left on the body";
}

// The collider is on a child and the Rigidbody2D on its parent, so the shape has to live in the
// parent's body at the child's offset.
TEST_F(PhysicsScene2DTest, ChildColliderRidesOnParentBody)
{
    Physics2D::SetGravity(Vector2());
    GameObject& body = world.CreateObject("Body");
    auto& rb = body.AddComponent<Rigidbody2D>();
    GameObject& arm = world.CreateObject("Arm", &body);
    arm.transform().localPosition = Vector3(2, 0, 0);
    arm.AddComponent<CircleCollider2D>().radius = 0.25f;
    rb.velocity = Vector2(0, 1);
    world.Advance(1.0f, 0.02f);
    // The arm starts at (2, 0) and the body rises 1 unit in a second, so the circle is centred
    // near (2, 1).
    Collider2D* hit = Physics2D::OverlapPoint(Vector2(2, 1));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->attachedRigidbody(), &rb);
    // Moved under its body by code: the shape follows.
    arm.transform().localPosition = Vector3(-2, 0, 0);
    // No step runs between the move and these queries; the old place must be empty and the new one
    // filled at once.
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(2, 1)), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint(Vector2(-2, 1)), nullptr);
}

// Velocities set before the body exists, or before it turns dynamic, pass the same check as
// later ones.
TEST_F(PhysicsScene2DTest, NaNVelocitiesAtTheStartAreRefused)
{
    // The two starts reach Box2D by different ways: a dynamic body takes the NaN when it is
    // created, a kinematic one when it later turns dynamic.
    for (bool startKinematic : {false, true}) {
        World w;
        LogCapture capture;
        GameObject& ball = w.CreateObject("Ball");
        ball.AddComponent<CircleCollider2D>();
        auto& rb = ball.AddComponent<Rigidbody2D>();
        rb.gravityScale = 0;
        rb.bodyType = startKinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
        rb.velocity = Vector2(NAN, 0);
        rb.angularVelocity = NAN;
        w.Step(0.02f);
        rb.bodyType = RigidbodyType2D::Dynamic;
        for (int i = 0; i < 3; ++i) {
            w.Step(0.02f);
        }
        // Reads the Box2D body itself as well as the component, since a NaN kept in either would
        // spread to the pose on a later step.
        const b2Body* body = PhysicsScene2D::Find(w)->BodyObject(rb)->Native();
        EXPECT_TRUE(std::isfinite(body->GetPosition().x) && std::isfinite(body->GetAngle())) << startKinematic;
        EXPECT_TRUE(std::isfinite(body->GetLinearVelocity().x)) << startKinematic;
        EXPECT_TRUE(std::isfinite(body->GetAngularVelocity())) << startKinematic;
        EXPECT_TRUE(std::isfinite(rb.velocity.x) && std::isfinite(rb.angularVelocity)) << startKinematic;
        EXPECT_TRUE(std::isfinite(ball.transform().position().x)) << startKinematic;
        // Both velocities were NaN and several steps ran, yet one warning is expected.
        EXPECT_EQ(capture.Count("Rigidbody2D on 'Ball': velocity"), 1u) << startKinematic;
    }
}

// Feeds bad sizes, a joint without a body, and NaN pose and speed, then checks that each complaint
// is logged once over several steps and that the simulation stays finite.
TEST_F(PhysicsScene2DTest, BadInputIsClampedOrRefusedOnce)
{
    // Opened before the objects are made, so warnings raised while adding components are counted
    // too.
    LogCapture capture;
    GameObject& flat = Box("Flat", Vector3(0, 0, 0), Vector2(0, 1));
    GameObject& loose = world.CreateObject("Loose");
    loose.AddComponent<SpringJoint2D>();
    GameObject& lost = world.CreateObject("Lost");
    lost.AddComponent<CircleCollider2D>().radius = -2;
    auto& rb = lost.AddComponent<Rigidbody2D>();
    Steps(3);
    // Set only after three good steps, so the NaN hits a body that is already running, unlike the
    // test above where it is there from the start.
    lost.transform().SetPosition(Vector3(NAN, 1, 0));
    rb.velocity = Vector2(NAN, 0);
    Steps(3);
    EXPECT_EQ(capture.Count("BoxCollider2D on 'Flat': size"), 1u);
    EXPECT_EQ(capture.Count("CircleCollider2D on 'Lost': radius"), 1u);
    EXPECT_EQ(capture.Count("SpringJoint2D on 'Loose': needs a Rigidbody2D"), 1u);
    EXPECT_EQ(capture.Count("Rigidbody2D on 'Lost': position"), 1u);
    EXPECT_EQ(capture.Count("Rigidbody2D on 'Lost': velocity"), 1u);
    const b2Vec2 p = PhysicsScene2D::Find(world)->BodyObject(rb)->Native()->GetPosition();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_TRUE(std::isfinite(rb.velocity.x));
    // The zero width is clamped and the collider kept: y = 0.4 lies within half the height of 1,
    // and x = 0 is on the box's centre line.
    EXPECT_NE(Physics2D::OverlapPoint(Vector2(0, 0.4f)), nullptr) << "the thin box is still there";
    (void)flat;
}

} // namespace
} // namespace engine
