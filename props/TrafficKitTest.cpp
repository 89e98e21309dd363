/*
 * Checks the scenery components by loading small JSON scenes, stepping the world by fixed times
 * and reading back public state, materials, transforms and captured log lines. Some tests call a
 * step method directly to count exact steps, while others let the engine's schedule run long
 * enough to outlast the random delays. Random values are not pinned, so the checks use bounds or
 * settings that remove the spread. A last test covers the clock-based seed on its own.
 */
#include "props/TrafficKit.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/platform/Clock.h"
#include "props/PropsRandom.h"
#include "props/PropsTestSupport.h"

namespace props {
namespace {

using engine::Color;
using engine::Vector3;

// GoogleTest builds a new object per test, so each test gets its own runtime and content folder.
class TrafficKitTest : public ::testing::Test, public test::PropsFixture {};

// A light with two materials, flashing material 1.
TCFlash& MakeLight(test::PropsFixture& f, const std::string& mode, float switchTime = 0.1f) {
    EXPECT_TRUE(f.Load(R"({"name": "Lamp", "components": [{"type": "MeshRenderer", "mesh": "Cube"},
        {"type": "TCFlash", "IsActive": true, "MaxBright": [0.1, 0.05, 0.02, 0.1], "SwitchModes": ")" + mode +
                       R"(", "SwitchTime": )" + std::to_string(switchTime) + "}]}"));
    auto& r = *f.Find("/Lamp").GetComponent<engine::MeshRenderer>();
    // Both materials must be in place before the first step, because Start compares MatId, 1 by
    // default, with the material count.
    r.SetSharedMaterials({engine::Material::Create("Body"), engine::Material::Create("Glass")});
    f.runtime.world.Step(1.0f / 60); // Start
    return *f.Find("/Lamp").GetComponent<TCFlash>();
}

char Level(const TCFlash& flash) {
    const Color c = flash.material()->GetColor("_EmissionColor");
    if (c.r < 0.01f) return 'b';
    return c.r < 0.75f ? 'h' : 'f';
}

TEST_F(TrafficKitTest, FlashModesStepThroughTheirPatterns) {
    struct Case {
        const char* mode;
        std::string steps;
    } cases[] = {
        {"simple", "fbfbfb"},
        {"multi", "hfbhfb"},
        {"stat", "ffff"},
        // broken: ten stepped flickers, ten half, thirty-one full, then over again.
        {"broken", "hfbhfbhfbh" + std::string(10, 'h') + std::string(31, 'f') + "fbhf"},
    };
    for (const Case& c : cases) {
        TCFlash& flash = MakeLight(*this, c.mode);
        ASSERT_NE(flash.material(), nullptr) << c.mode;
        EXPECT_FLOAT_EQ(flash.MaxBright.r, 1.0f) << "boosted by BoostBright";
        std::string seen;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            // Called directly with no world step in between, so the light's own schedule adds no
            // steps to the recorded pattern.
            flash.ColorSwitch();
            seen += Level(flash);
        }
        EXPECT_EQ(seen, c.steps) << c.mode;
        // Material 0 must stay untouched, since the light writes to index 1.
        EXPECT_FALSE(Find("/Lamp").GetComponent<engine::MeshRenderer>()->sharedMaterial(0)->HasProperty("_EmissionColor"));
    }
}

TEST_F(TrafficKitTest, FlashWithNoPeriodStepsOncePerFrameAndABadMaterialIsSkipped) {
    TCFlash& flash = MakeLight(*this, "broken", 0.0f);
    // The first delay is at most 0.95 seconds, so one second is enough for stepping to have begun.
    runtime.world.Advance(1.0f, 1.0f / 60); // past the first delay
    const int before = flash.count;
    runtime.world.Advance(10.0f / 60, 1.0f / 60);
    // The count may wrap during the ten frames, and the remainder of a negative number is negative
    // in C++, hence the added 51. From 45, ten steps end at 4: -41 + 51 = 10.
    EXPECT_EQ(((flash.count - before) % 51 + 51) % 51, 10) << "the broken cycle is 51 steps long";

    engine::LogCapture log;
    ASSERT_TRUE(Load(R"({"name": "Lamp", "components": [{"type": "MeshRenderer", "mesh": "Cube"},
        {"type": "TCFlash", "IsActive": true, "MatId": 3}]})"));
    runtime.world.Advance(2.0f, 0.05f);
    // Start returned before storing the renderer, so there is no material even though the object
    // has one to draw with.
    EXPECT_EQ(Find("/Lamp").GetComponent<TCFlash>()->material(), nullptr);
    EXPECT_EQ(log.Count("material 3 is past"), 1u);
}

TEST_F(TrafficKitTest, TrafficSpawnsAtEveryPointPerPassAndStopsOnBadTemplates) {
    AddTemplate("cars/Car", R"({"name": "Car", "components": [{"type": "TCVehicle", "CarSpeed": 0}]})");
    AddTemplate("cars/Crate", R"({"name": "Crate"})");
    // Starting at 49 of the default 50 lets exactly one more pass through, and four points take
    // the count to 53. Zero speed and zero variation keep the cars where they spawned for the
    // position check.
    ASSERT_TRUE(Load(R"({"name": "Traffic", "components": [{"type": "TCTraffic", "Vehicle": ["cars/Car"], "VehicleCount": 49,
        "CarLineSpeedVarMin": 0, "CarLineSpeedVarMax": 0}],
        "children": [{"name": "A"}, {"name": "B", "position": [10, 0, 0]}, {"name": "C", "position": [20, 0, 0]},
                     {"name": "D", "position": [30, 0, 0]}]})"));
    auto& traffic = *Find("/Traffic").GetComponent<TCTraffic>();
    // Runs Start, which creates the container. The shortest default interval is 0.3 seconds, so
    // the routine has not spawned yet and the passes below are the first.
    runtime.world.Step(1.0f / 60);
    EXPECT_TRUE(traffic.SpawnPass());
    EXPECT_EQ(traffic.VehicleCount, 53) << "tested once per pass, so one pass overshoots";
    // At the cap a pass still returns true, as traffic is full and not stopped.
    EXPECT_TRUE(traffic.SpawnPass());
    EXPECT_EQ(traffic.VehicleCount, 53);
    EXPECT_EQ(traffic.VehicleContainer->transform().childCount(), 4u);
    // The second child came from point B at x = 10, and the default scatter reaches 3 units.
    EXPECT_LE((traffic.VehicleContainer->transform().GetChild(1).position() - Vector3(10, 0, 0)).magnitude(), 3.0f + 1e-4f);

    struct Case {
        const char* vehicles;
        const char* logged;
    } cases[] = {{R"(["cars/Crate"])", "has no TCVehicle"}, {"[]", "no vehicle templates"}};
    for (const Case& c : cases) {
        engine::LogCapture log;
        ASSERT_TRUE(Load(R"({"name": "Traffic", "components": [{"type": "TCTraffic", "Vehicle": )" + std::string(c.vehicles) +
                         R"(, "MinSpawnInterval": 0, "MaxSpawnInterval": 0}], "children": [{"name": "A"}]})"));
        // With zero intervals the routine makes its first pass within this half second, and that
        // pass locks traffic. A single log line shows that the routine ended there.
        runtime.world.Advance(0.5f, 1.0f / 60);
        auto& t = *Find("/Traffic").GetComponent<TCTraffic>();
        EXPECT_TRUE(t.locked) << c.vehicles;
        EXPECT_EQ(log.Count(c.logged), 1u) << c.vehicles;
    }
    engine::LogCapture log;
    // The message comes from Awake while the scene loads, so the capture has to exist before this
    // line.
    ASSERT_TRUE(Load(R"({"name": "Traffic", "components": [{"type": "TCTraffic", "Vehicle": ["cars/Car"]}]})"));
    EXPECT_TRUE(log.Contains(" <color=yellow> No spawn points! </color>"));
    runtime.world.Advance(3.0f, 0.1f);
    EXPECT_EQ(Find("/Traffic").GetComponent<TCTraffic>()->VehicleCount, 0);
}

TEST_F(TrafficKitTest, VehiclesGoPastTheirLifeAlongXOrZOnly) {
    EXPECT_TRUE(TCVehicle::FastDistance({901, 0, 0}, {}, 900));
    EXPECT_TRUE(TCVehicle::FastDistance({0, 0, -901}, {}, 900));
    EXPECT_FALSE(TCVehicle::FastDistance({0, 901, 0}, {}, 900));
    // Exactly 900 on both axes is not past 900, as the comparison is strict.
    EXPECT_FALSE(TCVehicle::FastDistance({900, 0, 900}, {}, 900));

    // At 54060 units per second, one step of 1/60 second covers 901 units, just past the default
    // life of 900. The 100 second interval keeps the traffic object from making a pass of its own
    // during the test.
    ASSERT_TRUE(Load(R"({"name": "Traffic", "components": [{"type": "TCTraffic", "VehicleCount": 2, "MinSpawnInterval": 100,
        "MaxSpawnInterval": 100}], "children": [{"name": "A"}]},
        {"name": "East", "rotation": [0, 90, 0], "components": [{"type": "TCVehicle", "CarSpeed": 54060, "_TCTrafficLinked": "/Traffic"}]},
        {"name": "Up", "rotation": [-90, 0, 0], "components": [{"type": "TCVehicle", "CarSpeed": 54060, "_TCTrafficLinked": "/Traffic"}]},
        {"name": "Stray", "rotation": [0, 90, 0], "components": [{"type": "TCVehicle", "CarSpeed": 54060}]})"));
    engine::LogCapture log;
    runtime.world.Step(1.0f / 60); // Start records the start positions
    runtime.world.Step(1.0f / 60); // 901 units on
    EXPECT_EQ(runtime.world.Find("/East"), nullptr);
    // This one climbs along y, which the distance test ignores.
    EXPECT_NE(runtime.world.Find("/Up"), nullptr);
    EXPECT_EQ(runtime.world.Find("/Stray"), nullptr);
    // East took one off the starting 2. Stray has no link, so it lowered nothing and logged the
    // warning instead.
    EXPECT_EQ(Find("/Traffic").GetComponent<TCTraffic>()->VehicleCount, 1);
    EXPECT_EQ(log.Count("belongs to no traffic"), 1u);
}

TEST_F(TrafficKitTest, MechanismButtonPressedTwiceEndsWhereItWas) {
    AddTemplate("unused", R"({"name": "x"})");
    // The flag is static and outlives a test, so it is set here and put back at the end.
    TCMechStatic::ChangeCurrentState = false;
    const char* part = R"({"name": "Part%d", "components": [{"type": "TCMechInitState", "_StructureState": "Closed"},
        {"type": "Animator", "states": [{"name": "Base Layer.Move"}, {"name": "Base Layer.Back"}]},
        {"type": "TCMechPartSlave"}]})";
    std::string objects = R"({"name": "Button", "components": [{"type": "TCMechController"}]})";
    for (int i = 0; i < 3; ++i) {
        char buf[512];
        std::snprintf(buf, sizeof buf, part, i);
        objects += std::string(",") + buf;
    }
    ASSERT_TRUE(Load(objects));
    runtime.world.Step(1.0f / 60);
    auto slave = [&](int i) { return Find("/Part" + std::to_string(i)).GetComponent<TCMechPartSlave>(); };
    auto anim = [&](int i) { return Find("/Part" + std::to_string(i)).GetComponent<engine::Animator>(); };
    EXPECT_FALSE(slave(0)->NextState) << "closed parts open next";
    EXPECT_EQ(anim(0)->CurrentState(), "Base Layer.Move");

    auto& button = *Find("/Button").GetComponent<TCMechController>();
    button.Transformation();
    // A step between the presses lets each part's Update see both flips; pressed back to back,
    // they would cancel unseen.
    runtime.world.Step(1.0f / 60);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(slave(i)->NextState);
    button.Transformation();
    runtime.world.Step(1.0f / 60);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(slave(i)->NextState);
    // Two seconds outlast the longest delay of 1.5 plus the 0.1 cross-fade. The second press
    // replaced the first one's pending switch, so the parts end in Move.
    runtime.world.Advance(2.0f, 1.0f / 60);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(anim(i)->CurrentState(), "Base Layer.Move") << i;

    button.Transformation();
    runtime.world.Advance(2.0f, 1.0f / 60);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(anim(i)->CurrentState(), "Base Layer.Back") << i;
    TCMechStatic::ChangeCurrentState = false;
}

TEST_F(TrafficKitTest, RotaterTurnsEachListedPartAndWaveStaysWithinItsAngles) {
    ASSERT_TRUE(Load(R"({"name": "Fan", "components": [{"type": "TCRotater", "y": true, "Speed": 90, "Rotate": ["/Blade", "/Gone"]}]},
        {"name": "Blade"}, {"name": "Gone"},
        {"name": "Flag", "rotation": [0, 30, 0], "components": [{"type": "TCWave", "FrontWave": 5, "SideWave": 10}]})"));
    // Leaves an empty reference in the Rotate list, which the rotater has to pass over while still
    // turning the blade.
    engine::Object::DestroyImmediate(runtime.world.Find("/Gone"));
    runtime.world.Step(1.0f / 60);
    // Taken after the first step so that the 120 steps below are exactly two seconds: 90 degrees a
    // second gives 180.
    const auto start = Find("/Blade").transform().localRotation;
    float maxX = 0, maxZ = 0;
    for (int i = 0; i < 120; ++i) {
        runtime.world.Step(1.0f / 60);
        Vector3 e = Find("/Flag").transform().localEulerAngles();
        // Euler angles can come back as 0 to 360, so a tilt of -5 reads as 355 and is folded back
        // before taking its size.
        auto signedAngle = [](float a) { return a > 180 ? a - 360 : a; };
        maxX = std::max(maxX, std::abs(signedAngle(e.x)));
        maxZ = std::max(maxZ, std::abs(signedAngle(e.z)));
        EXPECT_NEAR(e.y, 30.0f, 0.01f);
    }
    EXPECT_NEAR(engine::Quaternion::Angle(start, Find("/Blade").transform().localRotation), 180.0f, 0.5f);
    EXPECT_LE(maxX, 5.0f + 1e-3f);
    // A lower bound shows that the flag really moves. Even the slowest rate, 2.3, reaches its peak
    // after about 0.7 seconds, well inside the two measured.
    EXPECT_GT(maxX, 3.0f);
    EXPECT_LE(maxZ, 10.0f + 1e-3f);
}

TEST(PropsRandomTest, ClockSeedWrapsTheTickProduct) {
    engine::ManualClock clock(engine::Clock::FromUnixSeconds(1798675200)); // 2027-01-01
    engine::Clock* before = engine::Clock::SetCurrent(&clock);
    const std::uint64_t ticks = 621355968000000000ull + 1798675200ull * 10000000ull;
    // The product does not fit in 64 bits. Unsigned arithmetic wraps, and the low 32 bits kept by
    // the cast are unaffected by that wrap.
    EXPECT_EQ(ClockSeed(), static_cast<std::uint32_t>(ticks * 1000u));
    clock.Advance(std::chrono::microseconds(1));
    // At ten million ticks a second, one microsecond is 10 ticks.
    EXPECT_EQ(ClockSeed(), static_cast<std::uint32_t>((ticks + 10) * 1000u));
    // The manual clock is a local, so the earlier clock must be current again before it goes out
    // of scope.
    engine::Clock::SetCurrent(before);
}

} // namespace
} // namespace props
