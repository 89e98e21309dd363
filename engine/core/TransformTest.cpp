/*
 * Checks Transform against world positions and axes worked out by hand: conversions through a
 * parent chain, turning and moving, and sibling order. The tests share a fixture that builds a
 * fresh World with a root and one child, so whatever a test changes does not reach the next one.
 * Vectors are compared within a small tolerance, since rotations leave rounding error in floats.
 */
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class TransformTest : public ::testing::Test {
protected:
    // Declared before the two references, which are initialized from objects the world creates and
    // point into its storage.
    World world;
    Transform& parent = world.CreateObject("P").transform();
    Transform& child = world.CreateObject("C", &parent.gameObject()).transform();
};

TEST_F(TransformTest, PointsDirectionsAndVectorsRoundTripThroughTheChain) {
    parent.localPosition = {1, 2, 3};
    parent.localRotation = Quaternion::Euler(0, 90, 0);
    parent.localScale = {2, 1, 3};
    child.localPosition = {1, 0, 0};
    child.localRotation = Quaternion::Euler(30, 0, 10);
    child.localScale = {0.5f, 2, 1};

    // The child's (1,0,0) is scaled by 2 to (2,0,0), turned 90 degrees about y to (0,0,-2), then
    // moved by (1,2,3), giving (1,2,1).
    ExpectNear(child.position(), Vector3(1, 2, 1));
    ExpectNear(parent.TransformDirection(Vector3::forward()), Vector3::right());
    ExpectNear(parent.TransformVector({0, 0, 1}), Vector3(3, 0, 0));
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(1, -2, 5), Vector3(-3, 4, 0.5f)}) {
        ExpectNear(child.InverseTransformPoint(child.TransformPoint(p)), p);
        ExpectNear(child.InverseTransformVector(child.TransformVector(p)), p);
        ExpectNear(child.InverseTransformDirection(child.TransformDirection(p)), p);
        ExpectNear(child.localToWorldMatrix().MultiplyPoint3x4(p), child.TransformPoint(p));
    }
    child.SetPosition({5, 5, 5});
    ExpectNear(child.position(), Vector3(5, 5, 5));
    child.SetRotation(Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(child.rotation(), Quaternion::Euler(0, 45, 0));
}

TEST_F(TransformTest, LookAtRotateTranslate) {
    // Turning the parent makes local and world rotation differ, so a LookAt that wrote
    // localRotation directly would fail here.
    parent.localRotation = Quaternion::Euler(0, 180, 0);
    child.localPosition = {0, 0, 0};
    child.LookAt(Vector3(10, 0, 0));
    ExpectNear(child.forward(), Vector3::right());
    ExpectNear(child.up(), Vector3::up());

    child.SetRotation(Quaternion::identity());
    child.Rotate(0, 90, 0, Space::World);
    ExpectNear(child.forward(), Vector3::right());
    child.Rotate(Vector3::right(), 90);  // own x axis, now pointing back
    ExpectNear(child.forward(), Vector3::down());

    child.SetRotation(Quaternion::Euler(0, 90, 0));
    child.SetPosition(Vector3::zero());
    child.Translate(0, 0, 2);
    ExpectNear(child.position(), Vector3(2, 0, 0));
    child.Translate(0, 0, 2, Space::World);
    ExpectNear(child.position(), Vector3(2, 0, 2));

    child.SetPosition({1, 0, 0});
    child.RotateAround(Vector3::zero(), Vector3::up(), 90);
    ExpectNear(child.position(), Vector3(0, 0, -1));
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    Transform& second = world.CreateObject("Second", &parent.gameObject()).transform();
    Transform& third = world.CreateObject("Third", &parent.gameObject()).transform();
    third.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0).gameObject().name, "Third");
    EXPECT_EQ(child.GetSiblingIndex(), 1);
    // Clamped to 0, so the order becomes Second, Third, C; moving Third last then gives Second, C,
    // Third.
    second.SetSiblingIndex(-5);
    EXPECT_EQ(second.GetSiblingIndex(), 0);
    third.SetAsLastSibling();
    EXPECT_EQ(third.GetSiblingIndex(), 2);
    EXPECT_EQ(parent.Find("Third"), &third);
    EXPECT_EQ(parent.Find("Nope"), nullptr);
    EXPECT_TRUE(third.IsChildOf(parent));
    EXPECT_FALSE(parent.IsChildOf(third));
    EXPECT_EQ(&third.root(), &parent);
    parent.DetachChildren();
    EXPECT_EQ(parent.childCount(), 0u);
    // P itself plus its three former children, which become roots.
    EXPECT_EQ(world.roots().size(), 4u);
}

} // namespace
