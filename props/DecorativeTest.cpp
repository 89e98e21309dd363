/*
 * Loads small scenes from JSON text, steps the world by hand and compares what the decorative
 * behaviours did with values worked out from their settings. Step and Advance move the simulated
 * time, so the expected positions, angles and intensities follow from the frames run. Objects are
 * looked up by path after a load, and a log capture is opened before the load whose warnings it
 * counts.
 */
#include "props/Decorative.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "props/PropsTestSupport.h"

namespace props {
namespace {

using engine::Vector3;

class DecorativeTest : public ::testing::Test, public test::PropsFixture {};

TEST_F(DecorativeTest, SwayLegsTakeSixSecondsAlongTheFirstAxisSet) {
    ASSERT_TRUE(Load(R"({"name": "Buoy", "position": [1, 2, 3], "components": [{"type": "FloatingSway", "X": true, "Y": true, "TravelDistance": 0.6}]},
        {"name": "Still", "position": [0, 0, 0], "components": [{"type": "FloatingSway", "Enabled": false, "TravelDistance": 5}]})"));
    const float dt = 1.0f / 60;
    runtime.world.Step(dt);
    // The step above already used one frame, so this brings the total to 3 s. A leg of 0.6 in 6 s
    // is 0.1 a second, which takes x from 1 to 1.3.
    runtime.world.Advance(3.0f - dt, dt);
    EXPECT_NEAR(Find("/Buoy").transform().position().x, 1.3f, 0.01f) << "half way after 3 s";
    runtime.world.Advance(3.0f, dt);
    EXPECT_NEAR(Find("/Buoy").transform().position().x, 1.6f, 1e-4f);
    EXPECT_EQ(Find("/Buoy").transform().position().y, 2.0f) << "x wins over y";
    runtime.world.Advance(6.0f, dt);
    // One frame covers 0.6 / 360, about 0.0017, so the wider tolerance leaves room for a few
    // frames spent at the turn.
    EXPECT_NEAR(Find("/Buoy").transform().position().x, 1.0f, 0.02f) << "and back in the next 6 s";
    // Disabled: the endless loop of empty moves waits a frame each, so frames still end.
    EXPECT_EQ(Find("/Still").transform().position(), Vector3(0, 0, 0));
}

TEST_F(DecorativeTest, BounceRockAndRotatorTurnAtTheirRates) {
    ASSERT_TRUE(Load(R"({"name": "Rock", "components": [{"type": "SimpleBounceRot"}]},
        {"name": "Spin", "components": [{"type": "SimpleRotateObject", "Y": true, "Z": true, "reverse": true}]})"));
    float widest = 0;
    for (int i = 0; i < 600; ++i) {
        runtime.world.Step(1.0f / 60);
        // Angle gives the size of the turn without its sign, so swings to both sides count towards
        // the widest.
        widest = std::max(widest, engine::Quaternion::Angle(engine::Quaternion::identity(), Find("/Rock").transform().rotation()));
    }
    EXPECT_NEAR(widest, 20.0f, 0.1f);
    const Vector3 e = Find("/Spin").transform().eulerAngles();
    // 600 frames are 10 s; at the default 20 degrees a second, reversed, that is -200, which reads
    // back as 160.
    EXPECT_NEAR(e.y, 360.0f - 200.0f, 0.1f) << "-20 degrees a second about y only";
    EXPECT_NEAR(e.z, 0.0f, 0.01f);
}

TEST_F(DecorativeTest, FlickerStaysWithinItsBoundsAroundTheMiddle) {
    struct Case {
        int smoothing;
    } cases[] = {{20}, {0}, {-3}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Load(R"({"name": "Torch", "components": [{"type": "Light", "intensity": 2},
            {"type": "LightFlicker", "smoothing": )" + std::to_string(c.smoothing) + "}]}"));
        auto& flicker = *Find("/Torch").GetComponent<LightFlicker>();
        auto& light = *Find("/Torch").GetComponent<engine::Light>();
        // Read before the first step, so loading alone must have set the bound: intensity 2 x the
        // default factor 0.5 = 1.
        EXPECT_FLOAT_EQ(flicker.minIntensity, 1.0f);
        runtime.world.Step(1.0f / 60);
        EXPECT_EQ(flicker.smoothQueue.size(), 1u);
        EXPECT_FLOAT_EQ(light.intensity, flicker.smoothQueue.back()) << "the first frame shows its one draw";
        double sum = 0;
        for (int i = 0; i < 2000; ++i) {
            runtime.world.Step(1.0f / 60);
            ASSERT_GE(light.intensity, 1.0f - 1e-4f);
            ASSERT_LE(light.intensity, 2.0f + 1e-4f);
            sum += light.intensity;
        }
        EXPECT_NEAR(sum / 2000, 1.5, 0.05) << c.smoothing;
        // The queue holds as many draws as the smoothing asks for, but a smoothing of 0 or -3
        // still has to keep one.
        EXPECT_EQ(flicker.smoothQueue.size(), static_cast<std::size_t>(std::max(1, c.smoothing)));
    }
    engine::LogCapture log;
    ASSERT_TRUE(Load(R"({"name": "Dark", "components": [{"type": "LightFlicker"}]})"));
    // Several frames pass without a light, yet the warning may come only once.
    runtime.world.Advance(0.5f, 0.1f);
    EXPECT_EQ(log.Count("no light"), 1u);
}

TEST_F(DecorativeTest, DissolveFollowsItsTrackedObjectOnItsOwnMaterial) {
    WriteAsset("mat/Glass", R"({"type": "Material", "shader": "Dissolve"})");
    ASSERT_TRUE(Load(R"({"name": "Wall", "components": [{"type": "MeshRenderer", "mesh": "Cube", "materials": ["mat/Glass"]},
        {"type": "CamCullDissolve", "m_objectToTrack": "/Player"}]},
        {"name": "Player", "position": [4, 5, 6]})"));
    auto& wall = Find("/Wall");
    auto shared = runtime.resources.Get<engine::Material>("mat/Glass");
    ASSERT_NE(shared, nullptr);
    auto& dissolve = *wall.GetComponent<CamCullDissolve>();
    runtime.world.Step(1.0f / 60);
    ASSERT_NE(dissolve.materialRef(), nullptr);
    EXPECT_EQ(dissolve.materialRef()->GetVector("_Position").z, 6.0f);
    // The position must land on the component's own copy; written to the asset, it would reach
    // other renderers that use the same material.
    EXPECT_FALSE(shared->HasProperty("_Position"));
    // Destroying the component has to put the shared asset back on the renderer. The reference
    // dissolve must not be used after this.
    engine::Object::DestroyImmediate(&dissolve);
    EXPECT_EQ(wall.GetComponent<engine::MeshRenderer>()->sharedMaterial(0), shared) << "the copy is gone";

    engine::LogCapture log;
    ASSERT_TRUE(Load(R"({"name": "Bare", "components": [{"type": "CamCullDissolve", "m_objectToTrack": "/Bare"}]},
        {"name": "Lost", "components": [{"type": "MeshRenderer", "mesh": "Cube"}, {"type": "CamCullDissolve"}]})"));
    runtime.world.Advance(0.5f, 0.1f);
    EXPECT_EQ(log.Count("no renderer"), 1u);
    EXPECT_EQ(log.Count("no object to track"), 1u);
}

} // namespace
} // namespace props
