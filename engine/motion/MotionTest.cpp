/*
 * Runs the motion components inside a real Runtime, stepping the world by fixed amounts and
 * checking where objects end up. Each test builds its own objects, takes a first step so that the
 * components start, then changes speeds or targets and steps again. Expected values follow from
 * speed, time and length, with tolerances for the sampled curves and the stepping.
 */
#include "engine/motion/LegacyAnimation.h"
#include "engine/motion/SplineFollower.h"
#include "engine/motion/VirtualCameraRig.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"

namespace engine {
namespace {

// Counts trigger entries by the name of the other object, so a test can tell one entry from
// several.
class TriggerCount : public Component {
public:
    std::map<std::string, int> enters;
    void OnTriggerEnter(Collider& other) override { ++enters[other.gameObject().name]; }
};

class MotionTest : public ::testing::Test {
protected:
    Runtime runtime;
    // Refers into runtime, so it must be declared after it: members are initialised in declaration
    // order.
    World& world = runtime.world;
    SplineComputer& Track(std::vector<Vector3> points, bool closed) {
        auto& track = world.CreateObject("Track").AddComponent<SplineComputer>();
        track.points = std::move(points);
        track.closed = closed;
        // Points set in code do not refresh the length table by themselves, so it is rebuilt here.
        track.Rebuild();
        return track;
    }
};

TEST_F(MotionTest, FollowerRunsAtItsSpeedAlongTheLengthAndLapsAClosedTrack) {
    SplineComputer& line = Track({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, false);
    EXPECT_NEAR(line.CalculateLength(), 20.0f, 0.05f);
    EXPECT_NEAR(line.EvaluatePosition(0.5).z, 10.0f, 0.05f);
    auto& follower = world.CreateObject("Horse").AddComponent<SplineFollower>();
    follower.spline = Ref<SplineComputer>(&line);
    follower.wrapMode = SplineFollower::Wrap::Clamp;
    // This step runs Start while the speed is still 0, so the follower stands at the beginning
    // before the timed run.
    world.Step(0.02f);
    follower.followSpeed = 5;
    world.Advance(2.0f, 0.02f);
    // 5 units a second for 2 seconds covers 10 of the 20 units.
    EXPECT_NEAR(follower.transform().position().z, 10.0f, 0.3f);
    EXPECT_NEAR(follower.transform().forward().z, 1.0f, 1e-3f) << "faces along the track";
    // Another 25 units are asked for with only about 10 left, so the position must clamp.
    world.Advance(5.0f, 0.02f);
    EXPECT_DOUBLE_EQ(follower.percent(), 1.0) << "an open track ends at its end";

    SplineComputer& square = Track({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}, true);
    auto& lapper = world.CreateObject("Lapper").AddComponent<SplineFollower>();
    lapper.spline = Ref<SplineComputer>(&square);
    // A speed of one track length a second makes one lap a second, so about 2.5 seconds must count
    // two full laps and not a third.
    lapper.followSpeed = square.CalculateLength();
    world.Step(0.02f);
    world.Advance(2.5f, 0.02f);
    EXPECT_EQ(lapper.laps(), 2);
}

TEST_F(MotionTest, AKinematicFollowerEntersTriggersOnItsWayOncePerPass) {
    SplineComputer& line = Track({{0, 0.5f, 0}, {0, 0.5f, 10}}, false);
    GameObject& zone = world.CreateObject("Finish");
    zone.transform().SetPosition({0, 0.5f, 6});
    auto& box = zone.AddComponent<BoxCollider>();
    // The zone covers z from 5.75 to 6.25. The horse's box reaches half a unit ahead of its
    // centre, to 0.5 at the start, so the two begin well apart.
    box.size = {4, 2, 0.5f};
    box.isTrigger = true;
    GameObject& horse = world.CreateObject("Horse");
    horse.AddComponent<BoxCollider>().size = {0.5f, 1, 1};
    horse.AddComponent<Rigidbody>().isKinematic = true;
    auto& count = horse.AddComponent<TriggerCount>();
    auto& follower = horse.AddComponent<SplineFollower>();
    follower.spline = Ref<SplineComputer>(&line);
    follower.wrapMode = SplineFollower::Wrap::Clamp;
    world.Step(0.02f);
    EXPECT_TRUE(count.enters.empty()) << "standing at the start touches nothing";
    follower.followSpeed = 8;
    // 16 units of travel on a 10 unit track carries the horse through the zone and stops it
    // beyond, with its rear at 9.5, so exactly one entry is expected.
    world.Advance(2.0f, 0.02f);
    EXPECT_EQ(count.enters["Finish"], 1);
}

TEST_F(MotionTest, RigKeepsItsOffsetInTheTargetsAxesAndLooksAtItsTarget) {
    GameObject& horse = world.CreateObject("Horse");
    horse.transform().SetPosition({5, 0, 0});
    horse.transform().SetEulerAngles({0, 90, 0}); // running along +x
    auto& rig = world.CreateObject("Camera").AddComponent<VirtualCameraRig>();
    rig.Follow = Ref<GameObject>(&horse);
    rig.LookAt = Ref<GameObject>(&horse);
    rig.followOffset = {0, 0, -3.3f};
    rig.damping = 0;
    world.Step(0.02f);
    // The 90 degree turn maps the offset's -z to world -x, so the rig stands at 5 - 3.3 = 1.7.
    EXPECT_NEAR(rig.transform().position().x, 5 - 3.3f, 1e-3f) << "behind the horse";
    EXPECT_NEAR(rig.transform().forward().x, 1.0f, 1e-3f);
    rig.damping = 0.5f;
    horse.transform().SetPosition({15, 0, 0});
    world.Step(1.0f / 60);
    // The goal moves to 15 - 3.3 = 11.7 while the rig is still at 1.7. Damping of 0.5 over 1/60 s
    // leaves half the gap, which puts it at 6.7.
    EXPECT_NEAR(rig.transform().position().x, (1.7f + 11.7f) / 2, 0.05f) << "half the gap in 1/60 s";
}

TEST_F(MotionTest, LegacyPlayerPosesPartsSwitchesClipsAndWarnsOnceForAMissingClip) {
    GameObject& horse = world.CreateObject("Horse");
    GameObject& body = world.CreateObject("Body", &horse);
    // Builds a one second clip that raises the child named Body from 0 to the given height.
    auto clip = [](const char* name, float height, bool loop) {
        auto c = std::make_shared<AnimationClip>();
        c->name = name;
        c->loop = loop;
        c->tracks.push_back({"Body", "position", {{0, {0, 0, 0}}, {1, {0, height, 0}}}});
        c->OnValidate();
        return AssetRef<AnimationClip>(name, c);
    };
    auto& anim = horse.AddComponent<LegacyAnimation>();
    anim.clips = {clip("run", 0.2f, true), clip("jump", 1.0f, false)};
    anim.clip = "run";
    world.Step(0.5f);
    EXPECT_TRUE(anim.IsPlaying("run"));
    // Half a second into a one second clip is half of 0.2.
    EXPECT_NEAR(body.transform().localPosition.y, 0.1f, 1e-3f);
    anim.Stop();
    EXPECT_TRUE(anim.Play("jump"));
    world.Advance(1.5f, 0.1f);
    EXPECT_FALSE(anim.isPlaying()) << "a clip that does not loop ends";
    // The run lasts past the clip's end, so this checks that the last pose is held.
    EXPECT_NEAR(body.transform().localPosition.y, 1.0f, 1e-3f);
    LogCapture log;
    EXPECT_FALSE(anim.Play("gallop"));
    EXPECT_FALSE(anim.Play("gallop"));
    // Both calls fail, but the second finds the name already reported.
    EXPECT_EQ(log.Count("no clip 'gallop'"), 1u);
}

} // namespace
} // namespace engine
