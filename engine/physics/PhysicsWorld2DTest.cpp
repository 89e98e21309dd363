/*
 * Checks the 2D world's point queries, ray queries, springs and contact reports by building small
 * scenes and stepping them. The helpers fill in shape descriptions and create one body with one
 * shape, so a test can tell a result by the integer key it gave that shape. Tests that need motion
 * set a velocity or add a spring, step 0.02 s at a time and then read body positions or the
 * contact list. Expected values follow from the geometry of the scene, with tolerances for the
 * solver.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

ShapeDesc2D Box(float hw, float hh, std::uint32_t key, bool trigger = false, int layer = 0)
{
    ShapeDesc2D s;
    s.kind = ShapeDesc2D::Kind::Box;
    s.halfSize = {hw, hh};
    s.key = key;
    s.trigger = trigger;
    s.layer = layer;
    return s;
}

ShapeDesc2D Circle(float r, std::uint32_t key)
{
    ShapeDesc2D s;
    s.kind = ShapeDesc2D::Kind::Circle;
    s.radius = r;
    s.key = key;
    return s;
}

// The shape comes in by value, so writing depth here changes a local copy and replaces whatever
// depth the caller had set.
PhysicsObject2D* Make(PhysicsWorld2D& w, BodyKind kind, b2Vec2 at, ShapeDesc2D shape, float depth = 0)
{
    ObjectDesc2D d;
    d.kind = kind;
    d.position = at;
    shape.depth = depth;
    PhysicsObject2D* o = w.Create(d);
    w.AddShape(o, shape);
    return o;
}

TEST(PhysicsWorld2D, OverlapPointPrefersLowestDepth)
{
    PhysicsWorld2D w;
    Make(w, BodyKind::Static, {0, 0}, Box(1, 1, 1), 5);
    Make(w, BodyKind::Static, {0.5f, 0}, Box(1, 1, 2), -3);
    Make(w, BodyKind::Static, {0, 0.5f}, Circle(1, 3), 0);
    Make(w, BodyKind::Static, {0, 0}, Box(1, 1, 4, false, 6), -9); // on a layer we mask out
    QueryFilter2D f;
    f.layerMask = ~(1u << 6);
    // The point lies inside all four shapes; for the circle it is about 0.36 from the centre
    // against a radius of 1. With layer 6 masked out, depths -3, 0 and 5 give keys 2, 3, 1.
    const auto hits = w.OverlapPointAll({0.2f, 0.2f}, f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].key, 2u);
    EXPECT_EQ(hits[1].key, 3u);
    EXPECT_EQ(hits[2].key, 1u);
    EXPECT_EQ(w.OverlapPointAll({0.2f, 0.2f}, QueryFilter2D{}).front().key, 4u);
    EXPECT_TRUE(w.OverlapPointAll({5, 5}, f).empty());
    EXPECT_TRUE(w.OverlapPointAll({NAN, 0}, f).empty());
}

TEST(PhysicsWorld2D, RaysFromInsideAndFromACamera)
{
    PhysicsWorld2D w;
    Make(w, BodyKind::Static, {0, 0}, Box(1, 1, 1), 2);
    Make(w, BodyKind::Static, {5, 0}, Box(1, 1, 2), 0);
    Hit2D hit;
    ASSERT_TRUE(w.Raycast({0, 0}, {1, 0}, 10, QueryFilter2D{}, &hit));
    EXPECT_EQ(hit.key, 1u);
    EXPECT_EQ(hit.distance, 0);
    // The second box spans x = 4 to 6, so a ray from x = 2 meets its left face after 2 units, and
    // the 1.5 limit below falls short.
    ASSERT_TRUE(w.Raycast({2, 0}, {1, 0}, 10, QueryFilter2D{}, &hit));
    EXPECT_EQ(hit.key, 2u);
    EXPECT_NEAR(hit.distance, 2, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_FALSE(w.Raycast({2, 0}, {1, 0}, 1.5f, QueryFilter2D{}, &hit));

    // A perspective camera at z = -10 looking through (0.5, 0) and (5.5, 0).
    const float eye[3] = {0, 0, -10};
    // The first box has depth 2, which is 12 in front of the eye, so this direction crosses its
    // plane at exactly x = 0.5.
    const float towardsFirst[3] = {0.5f, 0, 12};
    ASSERT_TRUE(w.RayIntersection(eye, towardsFirst, 100, QueryFilter2D{}, &hit));
    EXPECT_EQ(hit.key, 1u);
    const float towardsSecond[3] = {5.5f, 0, 10};
    ASSERT_TRUE(w.RayIntersection(eye, towardsSecond, 100, QueryFilter2D{}, &hit));
    EXPECT_EQ(hit.key, 2u);
    EXPECT_NEAR(hit.point.x, 5.5f, 1e-4f);
}

TEST(PhysicsWorld2D, SpringPullsItsBodyBack)
{
    PhysicsWorld2D w;
    w.SetGravity({0, 0});
    PhysicsObject2D* hook = Make(w, BodyKind::Static, {0, 0}, Circle(0.1f, 1));
    PhysicsObject2D* ball = Make(w, BodyKind::Dynamic, {4, 0}, Circle(0.25f, 2));
    SpringDesc2D s;
    s.a = ball;
    s.b = hook;
    s.distance = 1;
    s.frequencyHertz = 2;
    s.dampingRatio = 0.5f;
    b2Joint* joint = w.CreateSpring(s);
    ASSERT_NE(joint, nullptr);
    float nearest = 4;
    for (int i = 0; i < 100; ++i) {
        w.Step(0.02f);
        nearest = std::min(nearest, ball->Native()->GetPosition().Length());
    }
    EXPECT_LT(nearest, 1.5f);
    EXPECT_NEAR(ball->Native()->GetPosition().Length(), 1, 0.2f);

    // Without the spring, a push carries the body away.
    w.DestroyJoint(joint);
    // One second at 5 units/s starts near the spring's rest length of 1 and should end well past
    // 4.
    ball->Native()->SetLinearVelocity({5, 0});
    for (int i = 0; i < 50; ++i) {
        w.Step(0.02f);
    }
    EXPECT_GT(ball->Native()->GetPosition().x, 4.0f);
}

TEST(PhysicsWorld2D, CollisionReportsApproachVelocity)
{
    PhysicsWorld2D w;
    w.SetGravity({0, 0});
    PhysicsObject2D* wall = Make(w, BodyKind::Static, {3, 0}, Box(0.5f, 2, 1));
    PhysicsObject2D* ball = Make(w, BodyKind::Dynamic, {0, 0}, Circle(0.5f, 2));
    ball->Native()->SetLinearVelocity({12, 0});
    const ContactPair2D* first = nullptr;
    // Stopping at the first contact means no further step runs while the pointer into the contact
    // list is in use.
    for (int i = 0; i < 50 && !first; ++i) {
        w.Step(0.02f);
        if (!w.Contacts().empty()) {
            first = &w.Contacts().front();
        }
    }
    ASSERT_NE(first, nullptr);
    // The wall was created first and is expected as side a, so the relative velocity is the
    // ball's, +12 along x.
    EXPECT_EQ(first->a, wall);
    EXPECT_NEAR(first->relativeVelocity.x, 12, 0.5f);
    ASSERT_FALSE(first->points.empty());
    EXPECT_NEAR(first->points[0].normal.x, 1, 1e-3f) << "from the ball towards the wall";
}

TEST(PhysicsWorld2D, KinematicBodyIsSeenByStaticTrigger)
{
    PhysicsWorld2D w;
    Make(w, BodyKind::Static, {0, 0}, Box(1, 1, 1, true));
    PhysicsObject2D* mover = Make(w, BodyKind::Kinematic, {-3, 0}, Box(0.25f, 0.25f, 2));
    Make(w, BodyKind::Static, {0, 0.5f}, Box(0.25f, 0.25f, 3)); // static inside: never reported
    // The two boxes overlap while the mover's centre is between x = -1.25 and 1.25; 100 steps
    // carry it 10 units, enough to pass right through.
    mover->Native()->SetLinearVelocity({5, 0});
    int touching = 0;
    for (int i = 0; i < 100; ++i) {
        w.Step(0.02f);
        for (const auto& c : w.Contacts()) {
            EXPECT_TRUE(c.trigger);
            EXPECT_NE(c.keyA, 3u);
            EXPECT_NE(c.keyB, 3u);
            ++touching;
        }
    }
    // 2.5 units of overlap at 0.1 per step.
    EXPECT_NEAR(touching, 25, 2);
}

} // namespace
} // namespace engine
