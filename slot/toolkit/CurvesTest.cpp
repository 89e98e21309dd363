/*
 * Exercises the curve classes, the angle helper and the point generators against values that can
 * be worked out by hand. The pure geometry tests build their curves directly, while the scene
 * tests put a SceneCurve and a flying object into a test world and step its clock with Advance,
 * checking where the object ends up and whether the completion callback ran. Logged messages are
 * part of the expected behaviour, so some tests capture the log before making out-of-range calls.
 */
#include "slot/toolkit/Curves.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "slot/toolkit/ToolkitTestSupport.h"

namespace Vexo {
namespace {

using engine::Vector2;
using engine::Vector3;

// Compares per component with non-fatal checks, so the test goes on after a mismatch. A failure is
// reported at the lines below, not at the caller's.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Symmetric V: each leg is sqrt(2) long, so the middle handle lies at exactly half the length.
CRCurve Vee() { return CRCurve({{-1, 0, 0}, {0, -1, 0}, {1, 0, 0}}); }

TEST(CRCurveTest, LengthEndsAndWrapping)
{
    CRCurve c = Vee();
    // The expected length is the sum of the two straight chords between handles, not the longer
    // arc of the smooth curve.
    EXPECT_NEAR(c.Length(), 2 * std::sqrt(2.0f), 1e-5f);
    ExpectNear(c.GetPosition(0), {-1, 0, 0});
    // The full length itself must give the last handle; only distances beyond it wrap, so 1.5
    // lengths equals 0.5 and -0.25 equals 0.75.
    ExpectNear(c.GetPosition(c.Length()), {1, 0, 0});
    ExpectNear(c.GetPosition(c.Length() / 2), {0, -1, 0});
    ExpectNear(c.GetPosition(1.5f * c.Length()), c.GetPosition(0.5f * c.Length()));
    ExpectNear(c.GetPosition(-0.25f * c.Length()), c.GetPosition(0.75f * c.Length()));
    const auto points = c.GetPositions(5);
    ASSERT_EQ(points.size(), 5u);
    ExpectNear(points.back(), {1, 0, 0});
}

TEST(CRCurveTest, EditingKeepsThreeHandlesAndSkipsMissingOnes)
{
    engine::LogCapture log;
    CRCurve c = Vee();
    // With three handles left a removal is refused; after the insertion below makes four, the same
    // call succeeds.
    c.RemovePoint(1);
    EXPECT_EQ(c.HandlesCount(), 3);
    c.AddPoint(0);
    ASSERT_EQ(c.HandlesCount(), 4);
    // The new handle is the midpoint of the chord from (-1, 0) to (0, -1).
    ExpectNear(c.GetHandlePosition(1), {-0.5f, -0.5f, 0});
    c.RemovePoint(1);
    EXPECT_EQ(c.HandlesCount(), 3);
    c.ChangePoint(7, {5, 5, 5});
    c.AddPoint(2); // no handle after the last
    c.RemovePoint(-1);
    EXPECT_EQ(c.HandlesCount(), 3);
    ExpectNear(c.GetHandlePosition(9), {0, 0, 0});
    EXPECT_EQ(log.Count("curve: "), 3u);
}

// Coinciding handles give a total length of zero, by which wrapping a distance would yield NaN.
TEST(CRCurveTest, ACurveOfNoLengthStaysAtItsFirstHandle)
{
    CRCurve point({{2, 3, 0}, {2, 3, 0}});
    ExpectNear(point.GetPosition(0), {2, 3, 0});
    ExpectNear(point.GetPosition(5), {2, 3, 0});
    EXPECT_FALSE(std::isnan(point.GetPosition(-1).x));
}

TEST(MathVxTest, FullAngleFromTheXAxis)
{
    // The angle runs on past 180, so (1, -1) is 315 rather than -45, and the zero vector counts as
    // 0.
    const std::pair<Vector2, float> cases[] = {
        {{1, 0}, 0}, {{0, 1}, 90}, {{-1, 0}, 180}, {{0, -1}, 270}, {{1, -1}, 315}, {{0, 0}, 0}};
    for (const auto& [v, angle] : cases) {
        EXPECT_NEAR(MathVx::GetFullAngleOX(v), angle, 1e-3f) << v.x << "," << v.y;
    }
}

TEST(ProcCurveTest, TangentPointsLieOnTheCircleAtRightAngles)
{
    // Distance 5 and radius 3 form a 3-4-5 triangle; a radius of 9 puts the outer point inside the
    // circle.
    const Vector3 centre(1, 1, 0);
    const Vector3 outer(6, 1, 0);
    const auto [a, b] = ProcCurve::GetTangenteToCircleFromOuterPoint(centre, 3, outer);
    for (const Vector3& t : {a, b}) {
        EXPECT_NEAR((t - centre).magnitude(), 3.0f, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(t - centre, outer - t), 0.0f, 1e-3f);
    }
    engine::LogCapture log;
    const auto inside = ProcCurve::GetTangenteToCircleFromOuterPoint(centre, 9, outer);
    ExpectNear(inside.first, centre);
    EXPECT_TRUE(log.Contains("No tangents, point inside circle"));
}

TEST(ProcCurveTest, ArcsAndCircles)
{
    std::vector<Vector3> arc;
    ProcCurve::ArcPoints({0, 0, 2}, 2, 0, 90, 3, arc);
    ASSERT_EQ(arc.size(), 3u);
    ExpectNear(arc[1], {std::sqrt(2.0f), std::sqrt(2.0f), 2});
    // Equal directions collapse to one point although four were requested.
    const auto one = ProcCurve::ArcPoints({5, 5, 0}, 1, Vector2(0, 1), Vector2(0, 1), 4);
    ASSERT_EQ(one.size(), 1u);
    ExpectNear(one[0], {5, 6, 0});
    const auto circle = ProcCurve::CirclePointsAroundZ({1, 0, 0}, {0, 0, 0}, 360, 4);
    ASSERT_EQ(circle.size(), 4u);
    // A full turn in 4 points steps by 360 / 4 = 90 degrees, so the start is not repeated at the
    // end.
    ExpectNear(circle[1], {0, 1, 0});
    const auto parabola = ProcCurve::ArcCurve2D({0, 0}, {4, 0}, 2, 1);
    // Two points per side plus the apex make 2 * 2 + 1 = 5, with the apex at index 2.
    ASSERT_EQ(parabola.size(), 5u);
    EXPECT_NEAR(parabola[2].y, -1, 1e-5f); // the right normal of a chord along +x points down
    EXPECT_NEAR(parabola[2].x, 2, 1e-5f);
    const auto simple = ProcCurve::SimpleCurve2D({0, 0, 0}, {2, 0, 0}, 3, 1);
    ExpectNear(simple[1], {1, 1, 0});
}

class SceneCurveTest : public testing::ToolkitFixture {};

TEST_F(SceneCurveTest, AcceleratedMoveEndsAtTheEndAndCompletes)
{
    auto& curveObj = World().CreateObject("Curve");
    auto& curve = curveObj.AddComponent<SceneCurve>();
    curve.curve = CRCurve({{0, 0, 0}, {4, 0, 0}});
    auto& coin = World().CreateObject("Coin");
    struct Case {
        float start, end;
    };
    // Over 4 units, 2 to 4 averages 3 per second and takes about 1.33 s, as does a steady 3. Zero
    // and negative speeds must also finish within the 4 s advanced.
    for (const Case c : {Case{2, 4}, Case{0, 0}, Case{-1, -1}, Case{3, 3}}) {
        // Starts far off the curve so that the previous case's end position cannot satisfy the
        // check.
        coin.transform().SetPosition({-9, -9, 0});
        bool done = false;
        curve.MoveAlongPath(&coin, &curveObj.transform(), c.start, c.end, 0.0f, [&] { done = true; });
        Advance(4);
        EXPECT_TRUE(done) << c.start << " -> " << c.end;
        // Reaching the end exactly may wrap to the start; either way it lies on the curve's ends.
        const float x = coin.transform().position().x;
        EXPECT_TRUE(std::fabs(x - 4) < 0.5f || std::fabs(x) < 0.5f) << x;
    }
}

TEST_F(SceneCurveTest, TimedMoveFollowsTheCurve)
{
    auto& curveObj = World().CreateObject("Curve");
    auto& curve = curveObj.AddComponent<SceneCurve>();
    EXPECT_EQ(curve.HandlesCount(), 3) << "a default curve is made at creation";
    auto& coin = World().CreateObject("Coin");
    int done = 0;
    curve.MoveAlongPath(&coin, &curveObj.transform(), 1.0f, 0.0f, EaseAnim::EaseLinear, [&] { ++done; });
    Advance(0.5f);
    // Half the time with a linear ease is half the length, the bottom of the V; the tolerance
    // leaves room for frame steps.
    EXPECT_NEAR(coin.transform().position().y, -1, 0.15f);
    Advance(0.7f);
    EXPECT_EQ(done, 1);
    // At 1.2 s the move is past its end: it rests on the last handle instead of wrapping, and has
    // completed once.
    ExpectNear(coin.transform().position(), {1, 0, 0}, 1e-3f);
}

} // namespace
} // namespace Vexo
