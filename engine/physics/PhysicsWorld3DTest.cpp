/*
 * Runs small scenes through the physics world and compares the outcome with numbers that can be
 * worked out by hand. Box, Sphere and Object build descriptions, Create turns them into objects,
 * and a test then steps the world, queries it or moves a capsule through it. Steps are 0.02 s, and
 * contacts are read after Step because they describe the step just finished. The ray, overlap and
 * capsule tests never call Step, so they rely on objects being found as soon as Create returns.
 * Worlds are not shared between tests, which lets shape keys start again in each scene.
 */
#include "engine/physics/PhysicsWorld3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Takes half extents, so a half of 0.25 gives a box 0.5 thick.
ShapeDesc3D Box(btVector3 half, std::uint32_t key)
{
    ShapeDesc3D s;
    s.kind = ShapeDesc3D::Kind::Box;
    s.halfExtents = half;
    s.key = key;
    return s;
}

ShapeDesc3D Sphere(btScalar radius, std::uint32_t key)
{
    ShapeDesc3D s;
    s.kind = ShapeDesc3D::Kind::Sphere;
    s.radius = radius;
    s.key = key;
    return s;
}

// The shape's local transform stays identity, so `at` is also the centre of the shape. Mass, group
// and material keep their defaults unless the caller changes the returned description before
// Create.
ObjectDesc3D Object(BodyKind kind, ShapeDesc3D shape, btVector3 at, int layer = 0, bool trigger = false)
{
    ObjectDesc3D d;
    d.kind = kind;
    d.shapes.push_back(std::move(shape));
    d.pose.setOrigin(at);
    d.layer = layer;
    d.trigger = trigger;
    return d;
}

// Ground at y = 0 and a slope rising from x = 2 in +x, tilted by `degrees`.
void AddGroundAndSlope(PhysicsWorld3D& w, btScalar degrees)
{
    w.Create(Object(BodyKind::Static, Box({50, 0.5f, 50}, 1), {0, -0.5f, 0}));
    // btQuaternion takes radians, and a positive turn about z lifts the +x end.
    const btScalar a = degrees * SIMD_PI / 180.0f;
    ObjectDesc3D slope = Object(BodyKind::Static, Box({10, 0.5f, 10}, 2), {0, 0, 0});
    // The top face starts at (2, 0, 0) with its low edge and climbs towards +x.
    const btQuaternion tilt(btVector3(0, 0, 1), a);
    // Where the low top corner lands relative to the box centre after tilting; subtracting it from
    // (2, 0, 0) puts that corner on the ground. At 0 degrees the offset is (-10, 0.5, 0), so the
    // centre is (12, -0.5, 0) and the top lies level with the ground.
    const btVector3 lowEdgeOffset = quatRotate(tilt, btVector3(-10, 0.5f, 0));
    slope.pose = btTransform(tilt, btVector3(2, 0, 0) - lowEdgeOffset);
    w.Create(slope);
}

TEST(PhysicsWorld3D, FastSmallSphereNeverPassesThinWall)
{
    // 40 units/s at a 0.02 s step moves 0.8 a step, more than the wall and the sphere together.
    struct Case {
        btScalar radius;
        btScalar startX;
    };
    // Start positions shift where the steps fall relative to the wall, which spans x 10 to 10.5.
    // From 0.33 the centre would go from 9.93 to 10.73, so a 0.05 sphere overlaps the wall at
    // neither end of the step and only a sweep can find it.
    const Case cases[] = {{0.05f, 0.0f}, {0.05f, 0.33f}, {0.1f, 0.61f}, {0.2f, 0.17f}};
    for (const Case& c : cases) {
        PhysicsWorld3D w;
        w.SetGravity({0, 0, 0});
        w.Create(Object(BodyKind::Static, Box({0.25f, 5, 5}, 1), {10.25f, 0, 0}));
        ObjectDesc3D ball = Object(BodyKind::Dynamic, Sphere(c.radius, 2), {c.startX, 0, 0});
        ball.material.bounciness = 1;
        PhysicsObject3D* b = w.Create(ball);
        // The description has no velocity field, so speed is set on the Bullet body after Create.
        b->Native()->setLinearVelocity({40, 0, 0});
        for (int i = 0; i < 100; ++i) {
            w.Step(0.02f);
            // Checked after each step, so a centre that enters the wall and comes back out also
            // fails.
            ASSERT_LT(w.Pose(b).getOrigin().x(), 10.0f) << "radius " << c.radius << " start " << c.startX;
        }
        // Tells a bounce from a ball that merely stopped at the wall.
        EXPECT_LT(b->Native()->getLinearVelocity().x(), 0) << "bounced back";
    }
}

TEST(PhysicsWorld3D, BulletStopsAtAMovingTarget)
{
    // 100 units/s with a 0.05 radius: two units a step against a 0.2-thick free-floating plate.
    PhysicsWorld3D w;
    w.SetGravity({0, 0, 0});
    // The plate spans x 5.0 to 5.2, while unhindered the bullet's centre would go from 4.3 to 6.3
    // in one step, clearing it entirely.
    PhysicsObject3D* plate = w.Create(Object(BodyKind::Dynamic, Box({0.1f, 2, 2}, 1), {5.1f, 0, 0}));
    PhysicsObject3D* bullet = w.Create(Object(BodyKind::Dynamic, Sphere(0.05f, 2), {0.3f, 0, 0}));
    bullet->Native()->setLinearVelocity({100, 0, 0});
    bool touched = false;
    for (int i = 0; i < 10; ++i) {
        w.Step(0.02f);
        // Accumulated over the steps because Contacts() is about the latest step, and the two
        // bodies may have parted by the end.
        touched = touched || !w.Contacts().empty();
    }
    EXPECT_TRUE(touched);
    EXPECT_GT(plate->Native()->getLinearVelocity().x(), 0.1f) << "the hit pushed the plate";
    EXPECT_LT(w.Pose(bullet).getOrigin().x(), w.Pose(plate).getOrigin().x());
}

TEST(PhysicsWorld3D, PairRulesDecideWhatTouches)
{
    // Each row: kinds and trigger flags of two overlapping objects, and whether a pair is reported.
    struct Case {
        BodyKind a;
        bool triggerA;
        BodyKind b;
        bool triggerB;
        bool reported;
    };
    // In these rows a trigger reports a kinematic body but two statics stay silent even if one is
    // a trigger, and a solid pair needs a dynamic member.
    const Case cases[] = {
        {BodyKind::Static, true, BodyKind::Kinematic, false, true},
        {BodyKind::Static, true, BodyKind::Static, false, false},
        {BodyKind::Static, false, BodyKind::Kinematic, false, false},
        {BodyKind::Kinematic, false, BodyKind::Kinematic, false, false},
        {BodyKind::Static, false, BodyKind::Dynamic, false, true},
        {BodyKind::Kinematic, true, BodyKind::Kinematic, true, true},
    };
    for (const Case& c : cases) {
        PhysicsWorld3D w;
        w.SetGravity({0, 0, 0});
        w.Create(Object(c.a, Box({1, 1, 1}, 1), {0, 0, 0}, 0, c.triggerA));
        // Spans x 0 to 1, well inside the first box's -1 to 1, so one step is enough to find the
        // overlap.
        w.Create(Object(c.b, Box({0.5f, 0.5f, 0.5f}, 2), {0.5f, 0, 0}, 0, c.triggerB));
        w.Step(0.02f);
        EXPECT_EQ(!w.Contacts().empty(), c.reported) << static_cast<int>(c.a) << c.triggerA << " vs "
                                                     << static_cast<int>(c.b) << c.triggerB;
    }
}

TEST(PhysicsWorld3D, IgnoredLayersNeverMeet)
{
    PhysicsWorld3D w;
    w.IgnoreLayerCollision(3, 4);
    w.Create(Object(BodyKind::Static, Box({5, 0.5f, 5}, 1), {0, -0.5f, 0}, 3));
    // The ball starts resting exactly on the ground's top face, so only the layer rule lets it
    // fall. One second of free fall is about 5 units, far past the ground's underside at y = -1.
    PhysicsObject3D* ball = w.Create(Object(BodyKind::Dynamic, Sphere(0.5f, 2), {0, 0.5f, 0}, 4));
    for (int i = 0; i < 50; ++i) {
        w.Step(0.02f);
    }
    EXPECT_LT(w.Pose(ball).getOrigin().y(), -1.0f);
    EXPECT_TRUE(w.Contacts().empty());
}

TEST(PhysicsWorld3D, RaycastHonoursMaskAndTriggers)
{
    PhysicsWorld3D w;
    // The three boxes stand in line along +x with near faces at 1.5, 3.5 and 5.5, the distances
    // expected below.
    w.Create(Object(BodyKind::Static, Box({0.5f, 0.5f, 0.5f}, 10), {2, 0, 0}, 0, true)); // trigger
    w.Create(Object(BodyKind::Static, Box({0.5f, 0.5f, 0.5f}, 11), {4, 0, 0}, 8));       // layer 8
    w.Create(Object(BodyKind::Static, Box({0.5f, 0.5f, 0.5f}, 12), {6, 0, 0}, 0));       // layer 0
    struct Case {
        std::uint32_t mask;
        bool triggers;
        std::uint32_t key;
        btScalar distance;
    };
    // Key 0 marks a row that must miss. In the third row the trigger is excluded by flag and layer
    // 8 by mask, leaving key 12 at 5.5.
    const Case cases[] = {
        {0xFFFFFFFFu, true, 10, 1.5f},
        {0xFFFFFFFFu, false, 11, 3.5f},
        {~(1u << 8), false, 12, 5.5f},
        {1u << 8, true, 11, 3.5f},
        {1u << 9, true, 0, 0},
    };
    for (const Case& c : cases) {
        QueryFilter3D f;
        f.layerMask = c.mask;
        f.includeTriggers = c.triggers;
        RayHit3D hit;
        const bool found = w.Raycast({0, 0, 0}, {1, 0, 0}, 100, f, &hit);
        EXPECT_EQ(found, c.key != 0) << c.mask;
        if (found) {
            EXPECT_EQ(hit.key, c.key);
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
            EXPECT_NEAR(hit.normal.x(), -1, 1e-3f);
        }
    }
    const auto all = w.RaycastAll({0, 0, 0}, {1, 0, 0}, 100, QueryFilter3D{});
    ASSERT_EQ(all.size(), 3u);
    // Hits come back nearest first.
    EXPECT_EQ(all[0].key, 10u);
    EXPECT_EQ(all[2].key, 12u);
    // A length of 3 reaches the face at 1.5 but not the one at 3.5.
    EXPECT_TRUE(w.RaycastAll({0, 0, 0}, {1, 0, 0}, 3, QueryFilter3D{}).size() == 1);
}

TEST(PhysicsWorld3D, OverlapAndSphereCast)
{
    PhysicsWorld3D w;
    w.Create(Object(BodyKind::Static, Sphere(0.5f, 1), {0, 0, 0}));
    w.Create(Object(BodyKind::Static, Box({0.5f, 0.5f, 0.5f}, 2), {3, 0, 0}, 5));
    w.Create(Object(BodyKind::Static, Box({0.5f, 0.5f, 0.5f}, 3), {0, 0, 3}, 0, true));

    auto keys = [](const std::vector<RayHit3D>& hits) {
        std::vector<std::uint32_t> k;
        for (const auto& h : hits) {
            k.push_back(h.key);
        }
        // Sorted so the comparison ignores hit order; duplicates are kept, so a shape reported
        // twice would fail.
        std::sort(k.begin(), k.end());
        return k;
    };
    // The query sphere spans x 0.3 to 2.7, reaching past the sphere's edge at 0.5 and the box's
    // face at 2.5. The trigger at z = 3 is out of range.
    EXPECT_EQ(keys(w.OverlapSphere({1.5f, 0, 0}, 1.2f, QueryFilter3D{})), (std::vector<std::uint32_t>{1, 2}));
    QueryFilter3D noFive;
    noFive.layerMask = ~(1u << 5);
    EXPECT_EQ(keys(w.OverlapSphere({1.5f, 0, 0}, 1.2f, noFive)), (std::vector<std::uint32_t>{1}));
    QueryFilter3D noTriggers;
    noTriggers.includeTriggers = false;
    EXPECT_TRUE(w.OverlapSphere({0, 0, 3}, 0.2f, noTriggers).empty());
    EXPECT_EQ(keys(w.OverlapSphere({0, 0, 3}, 0.2f, QueryFilter3D{})), (std::vector<std::uint32_t>{3}));

    // A sphere swept past the side of the box touches it where a ray would miss it.
    RayHit3D hit;
    EXPECT_FALSE(w.Raycast({6, 0.8f, 0}, {-1, 0, 0}, 10, QueryFilter3D{}, &hit) && hit.key == 2);
    ASSERT_TRUE(w.SphereCast({6, 0.8f, 0}, 0.4f, {-1, 0, 0}, 10, QueryFilter3D{}, &hit));
    EXPECT_EQ(hit.key, 2u);
    // The swept centre passes 0.3 above the box's top edge at x = 3.5, so a 0.4 radius touches it
    // when still sqrt(0.16 - 0.09) = 0.265 short of that edge: 2.5 - 0.265 = 2.235 travelled.
    EXPECT_NEAR(hit.distance, 2.5f - std::sqrt(0.4f * 0.4f - 0.3f * 0.3f) + 0.0f, 0.05f);
}

class CapsuleMove : public ::testing::Test {
protected:
    // Walks the capsule for `seconds` at `velocity` plus gravity, as a game's update would.
    btVector3 Walk(btVector3 from, btVector3 velocity, btScalar seconds, CollisionFlags* lastFlags = nullptr)
    {
        return Walk(world, from, velocity, seconds, lastFlags);
    }
    btVector3 Walk(PhysicsWorld3D& w, btVector3 from, btVector3 velocity, btScalar seconds,
                   CollisionFlags* lastFlags = nullptr)
    {
        btVector3 pos = from;
        bool grounded = false;
        btScalar fallSpeed = 0;
        for (btScalar t = 0; t < seconds; t += 0.02f) {
            // On the ground a constant 2 units/s presses the capsule down 0.04 a step, so Below
            // keeps being reported; in the air the speed grows by 0.196 each step.
            fallSpeed = grounded ? 2.0f : fallSpeed + 9.81f * 0.02f;
            const btVector3 motion = (velocity + btVector3(0, -fallSpeed, 0)) * 0.02f;
            CapsuleMove3D c = capsule;
            // MoveCapsule is const and keeps no state between calls, so the grounded result of one
            // move must be handed to the next.
            c.wasGrounded = grounded;
            // No object in the world stands for this capsule, so there is no self to skip.
            const CapsuleMoveResult3D r = w.MoveCapsule(pos, motion, c, 0, nullptr);
            pos = r.position;
            grounded = Any(r.flags & CollisionFlags::Below);
            if (lastFlags) {
                *lastFlags = r.flags;
            }
        }
        return pos;
    }

    PhysicsWorld3D world;
    CapsuleMove3D capsule; // radius 0.5, height 2, slope limit 45, step 0.3
};

TEST_F(CapsuleMove, SlopesBelowTheLimitAreClimbedAndSteeperOnesStop)
{
    struct Case {
        btScalar degrees;
        bool climbs;
    };
    const Case cases[] = {{20, true}, {35, true}, {55, false}, {70, false}};
    for (const Case& c : cases) {
        // A fresh world per angle, since the slopes would otherwise overlap at the same place.
        PhysicsWorld3D w;
        AddGroundAndSlope(w, c.degrees);
        // The centre rests near y = 1, half the capsule's height. The climbing bound is 1 + 4
        // tan(angle): about 2.46 at 20 degrees and 3.80 at 35.
        const btVector3 end = Walk(w, {0, 1.1f, 0}, {3, 0, 0}, 3.0f);
        if (c.climbs) {
            // 9 units walked at 3 u/s, 7 of them on the slope: most of the height of the ramp is gained.
            EXPECT_GT(end.y(), 1.0f + 4.0f * std::tan(c.degrees * SIMD_PI / 180.0f)) << c.degrees;
        } else {
            EXPECT_LT(end.y(), 1.4f) << c.degrees;
            // The rounded foot meets a 55 degree slope with the centre near x = 2 - 0.5 tan(27.5°)
            // = 1.74, so 2.3 leaves some slack without allowing a climb.
            EXPECT_LT(end.x(), 2.3f) << c.degrees;
        }
    }
}

TEST_F(CapsuleMove, GroundedOnFlatGroundAndSlidesAlongWall)
{
    world.Create(Object(BodyKind::Static, Box({50, 0.5f, 50}, 1), {0, -0.5f, 0}));
    world.Create(Object(BodyKind::Static, Box({0.25f, 3, 50}, 2), {3.25f, 3, 0})); // wall face at x = 3

    CollisionFlags flags = CollisionFlags::None;
    const btVector3 rest = Walk({0, 1.5f, 0}, {0, 0, 0}, 1.0f, &flags);
    EXPECT_TRUE(Any(flags & CollisionFlags::Below));
    EXPECT_NEAR(rest.y(), 1.0f, 0.1f);

    // Diagonally into the wall: stopped in x, keeps the z part of the motion.
    const btVector3 end = Walk(rest, {4, 0, 4}, 2.0f, &flags);
    // Wall face at 3 minus the radius 0.5; the tolerance is wider than the 0.08 skin.
    EXPECT_NEAR(end.x(), 2.5f, 0.1f);
    // Unhindered, 4 units/s for 2 s gives 8 units in z.
    EXPECT_GT(end.z(), 7.0f);
    EXPECT_TRUE(Any(flags & CollisionFlags::Sides));
    EXPECT_TRUE(Any(flags & CollisionFlags::Below));
}

TEST_F(CapsuleMove, StepsUpLowLedgesButNotHighOnes)
{
    world.Create(Object(BodyKind::Static, Box({50, 0.5f, 50}, 1), {0, -0.5f, 0}));
    // Both ledges start at x = 2 but lie in separate z lanes, so each walk meets one of them.
    // Their heights, 0.2 and 1.0, fall on either side of the 0.3 step offset.
    world.Create(Object(BodyKind::Static, Box({1, 0.1f, 5}, 2), {3, 0.1f, 0}));   // 0.2 high
    world.Create(Object(BodyKind::Static, Box({1, 0.5f, 5}, 3), {3, 0.5f, 10}));  // 1.0 high
    const btVector3 low = Walk({0, 1.05f, 0}, {2, 0, 0}, 2.0f);
    // Past 2.5 the full 0.5 radius is over the ledge, and the centre stands at 1.0 + 0.2 = 1.2.
    EXPECT_GT(low.x(), 2.5f);
    EXPECT_NEAR(low.y(), 1.2f, 0.1f);
    const btVector3 high = Walk({0, 1.05f, 10}, {2, 0, 0}, 2.0f);
    // Blocked with the centre one radius before the face at x = 2.
    EXPECT_NEAR(high.x(), 1.5f, 0.1f);
}

} // namespace
} // namespace engine
