/*
 * Checks quaternion behaviour through its visible effects: rotated axes, angles and round trips
 * rather than raw components. Vectors are compared through ExpectNear with an absolute tolerance,
 * while quaternion equality uses the type's own operator, which accepts q and -q as equal. The
 * last test ties the quaternion product to the matrix built from the same rotation, so a change of
 * convention in one of them alone shows up.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(QuaternionTest, EulerRoundTrips) {
    // Every pitch here is within 90 degrees of level, 300 being -60. eulerAngles takes pitch from
    // asin, so a pitch of 100 would come back as a different triple for the same rotation.
    for (Vector3 e : {Vector3(0, 0, 0), Vector3(30, 0, 0), Vector3(0, 45, 0), Vector3(0, 0, 60), Vector3(10, 20, 30),
                      Vector3(350, 200, 5), Vector3(80, 120, 300), Vector3(300, 10, 170)}) {
        Quaternion q = Quaternion::Euler(e);
        ExpectNear(q.eulerAngles(), e, 1e-2f);
        EXPECT_EQ(Quaternion::Euler(q.eulerAngles()), q);
    }
    // Straight down: the roll folds into yaw, the rotation stays the same.
    Quaternion down = Quaternion::Euler(90, 30, 20);
    // Compares rotations rather than angles, since the yaw and roll read back differ from 30 and
    // 20.
    EXPECT_EQ(Quaternion::Euler(down.eulerAngles()), down);
    EXPECT_NEAR(down.eulerAngles().x, 90.0f, 1e-2f);
}

TEST(QuaternionTest, LeftHandedConventions) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    // Positive pitch tips forward downwards.
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right());
    // Applied z, then x, then y.
    Quaternion q = Quaternion::Euler(90, 90, 0);
    ExpectNear(q * Vector3::up(), Quaternion::Euler(0, 90, 0) * (Quaternion::Euler(90, 0, 0) * Vector3::up()));
}

TEST(QuaternionTest, LookRotation) {
    // None of these directions is vertical, so up.y can be required to be positive.
    for (Vector3 f : {Vector3(1, 0, 0), Vector3(0, 0, -1), Vector3(1, 1, 1), Vector3(-3, 0.5f, 2)}) {
        Quaternion q = Quaternion::LookRotation(f);
        ExpectNear(q * Vector3::forward(), f.normalized());
        Vector3 up = q * Vector3::up();
        EXPECT_NEAR(Vector3::Dot(up, f.normalized()), 0.0f, 1e-4f);
        EXPECT_GT(up.y, 0.0f) << "up stays as close to world up as possible";
    }
    // Forward is parallel to the default upwards here, which exercises the fallback axis.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // The requested up is already perpendicular to forward, so it must be met exactly.
    ExpectNear(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(), Vector3::right());
}

TEST(QuaternionTest, AngleFromToSlerpInverse) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The short way crosses zero: 20 degrees, not 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20.0f, 1e-2f);
    // An exact comparison works because Angle snaps nearly equal rotations to zero.
    EXPECT_EQ(Quaternion::Angle(Quaternion::Euler(10, 20, 30), Quaternion::Euler(10, 20, 30)), 0.0f);

    // The second pair is opposite, where the cross product vanishes and a half turn about a chosen
    // axis is needed.
    for (auto [from, to] : {std::pair{Vector3(1, 0, 0), Vector3(0, 1, 0)}, {Vector3(0, 0, 1), Vector3(0, 0, -1)},
                            {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)}}) {
        ExpectNear(Quaternion::FromToRotation(from, to) * from.normalized(), to.normalized());
    }

    Quaternion a = Quaternion::Euler(0, 0, 0), b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-2f);
    EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b) << "clamped";
    Quaternion q = Quaternion::Euler(15, 70, -20);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::RotateTowards(a, b, 30), a), 30.0f, 1e-2f);
}

TEST(QuaternionTest, MatrixAgreesWithRotationAndInverts) {
    Quaternion q = Quaternion::Euler(20, 40, 60);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 2, 2});
    Vector3 p(0.5f, -1, 2);
    // Spells out the TRS order by hand: scale, rotate, then add the translation.
    ExpectNear(m.MultiplyPoint3x4(p), Vector3(1, 2, 3) + q * (p * 2.0f));
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    // The scale contributes 2 * 2 * 2 = 8; rotation contributes a factor of 1 and translation does
    // not affect it.
    EXPECT_NEAR(m.determinant(), 8.0f, 1e-3f);
}

} // namespace
