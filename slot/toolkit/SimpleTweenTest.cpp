/*
 * Drives the tween host in a bare world with fixed steps, so each expected value follows from the
 * elapsed part of a one-second tween. The tests cover when the host appears, what a cancel reports
 * and what happens to a move tween whose owner is destroyed.
 */
#include "slot/toolkit/SimpleTween.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"

namespace Vexo {
namespace {

TEST(SimpleTweenTest, HostIsMadeOnDemandAndStepsWithTheFrame)
{
    engine::World world;
    engine::GameObject& obj = world.CreateObject("Lamp");
    SimpleTween::Cancel(&obj, true); // before any tween: no host is made
    EXPECT_EQ(SimpleTween::Instance(), nullptr);

    std::vector<float> seen;
    SimpleTween::Value(&obj, 0, 10, 1).SetOnUpdate([&](float v) { seen.push_back(v); });
    ASSERT_NE(SimpleTween::Instance(), nullptr);
    EXPECT_EQ(SimpleTween::Instance()->gameObject().name, "SimpleTween");
    SimpleTween::Value(&obj, 0, 1, 1);
    EXPECT_EQ(world.FindObjectsOfType<SimpleTween>().size(), 1u);

    // Two quarter steps of a tween from 0 to 10 report 2.5 and then 5.
    world.Step(0.25f);
    world.Step(0.25f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[1], 5.0f);
    // The end value is reported inside the call, with no further step.
    SimpleTween::Cancel(&obj, false, CancelCondition::SetEndValue);
    EXPECT_FLOAT_EQ(seen.back(), 10.0f);
}

TEST(SimpleTweenTest, MoveTweenPositionsItsOwnerWhileItExists)
{
    engine::World world;
    engine::GameObject& mover = world.CreateObject("Mover");
    std::vector<float> xs;
    SimpleTween::Move(&mover, {0, 0, 0}, {4, 2, 0}, 1).SetOnUpdate([&](const TweenVec3& p) { xs.push_back(p.x); });
    world.Step(0.5f);
    EXPECT_FLOAT_EQ(mover.transform().position().x, 2.0f);
    EXPECT_FLOAT_EQ(mover.transform().position().y, 1.0f);

    world.Destroy(mover);
    world.Step(0.25f); // the destroy lands at the end of this frame
    world.Step(0.25f);
    // After half a second x is 2; the updates at 0.75 and 1 still arrive although the owner is
    // destroyed in between.
    EXPECT_EQ(xs, (std::vector<float>{2.0f, 3.0f, 4.0f}));
    EXPECT_EQ(SimpleTween::ObjectOf(SimpleTween::OwnerOf(nullptr)), nullptr);
}

} // namespace
} // namespace Vexo
