/*
 * Runs the movement components in small worlds built by each test and checks what they leave
 * behind: angles, speeds, equipped slots, model scale and agent position. Camera and wheel are
 * mostly driven by calling Turn and Step directly, while the walking player, the cursor lock and
 * the navmesh need stepped frames. Input is global rather than part of a world, so the tests that
 * use it reset it first. Tests that need items and slots build on the SandboxTest fixture.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Input.h"
#include "sandbox/Movement.h"
#include "sandbox/SandboxComponents.h"
#include "sandbox/SandboxTestSupport.h"

namespace Kelvrin::Crafting::Test {
namespace {

using engine::Vector3;

TEST(FirstPersonCameraTest, PitchStopsAtTheLimitAndTheCameraWaitsForTheLockedCursor) {
    EXPECT_FLOAT_EQ(SimpleFirstPersonCamera::ClampAngle(350, -60, 60), -10);
    EXPECT_FLOAT_EQ(SimpleFirstPersonCamera::ClampAngle(100, -60, 60), 60);
    engine::World world;
    auto& cam = world.CreateObject("Cam").AddComponent<SimpleFirstPersonCamera>();
    for (int i = 0; i < 40; ++i) cam.Turn(0, 1);
    // Euler angles can give the same pitch as 300 or -60, so the reading goes through ClampAngle
    // with a wider range to get one signed value to compare.
    EXPECT_NEAR(SimpleFirstPersonCamera::ClampAngle(cam.transform().localEulerAngles().x, -90, 90), -60, 0.01f);
    EXPECT_GT(cam.transform().forward().y, 0) << "mouse up looks up";
    for (int i = 0; i < 80; ++i) cam.Turn(1, -1);
    EXPECT_NEAR(SimpleFirstPersonCamera::ClampAngle(cam.transform().localEulerAngles().x, -90, 90), 60, 0.01f);
    // Yaw and pitch were changed together for 80 turns, so any roll creeping in through the
    // combined rotation would show here.
    EXPECT_NEAR(cam.transform().localEulerAngles().z, 0, 0.01f);

    engine::Input::Reset();
    engine::Input::SetCursorLockState(engine::Input::CursorLockMode::None);
    const engine::Quaternion before = cam.transform().rotation();
    // The first position gives the mouse a starting point and the second moves it by (200, 100),
    // so there is real motion for the unlocked camera to ignore.
    engine::Input::SetMousePosition(engine::Vector2(100, 100));
    world.Step(0.016f);
    engine::Input::SetMousePosition(engine::Vector2(300, 200));
    world.Step(0.016f);
    EXPECT_EQ(cam.transform().rotation(), before);
}

TEST(FirstPersonMovementTest, SecondaryButtonRaisesTheTargetSpeedAtTheSetAcceleration) {
    engine::Input::Reset();
    engine::World world;
    engine::GameObject& ground = world.CreateObject("Ground");
    // The box is 1 high and centred at -0.5, which puts its top at y = 0.
    ground.transform().SetPosition(Vector3(0, -0.5f, 0));
    ground.AddComponent<engine::BoxCollider>().size = Vector3(400, 1, 400);
    engine::GameObject& p = world.CreateObject("Player");
    p.transform().SetPosition(Vector3(0, 1.1f, 0));
    p.AddComponent<engine::CharacterController>();
    auto& move = p.AddComponent<SimpleFirstPersonMovement>();
    // Advance runs many frames in one call, so Input is stepped from inside the world's own frame,
    // using that frame's unscaled time.
    world.AddPhaseCallback(engine::FramePhase::Input, [&world] { engine::Input::BeginFrame(world.time.unscaledDeltaTime); });
    // Gives the player time to settle on the ground before a key is held, so falling does not mix
    // with the speed checks.
    world.Advance(0.5f);
    engine::Input::SetKey(engine::KeyCode::W, true);
    world.Advance(1.0f);
    EXPECT_NEAR(move.movementVelocity.magnitude(), 5.0f, 0.05f);
    engine::Input::SetKey(engine::KeyCode::LeftShift, true); // Fire3
    // 5 plus 20 times 0.1 is 7. At 60 frames a second one frame adds 0.33, so the tolerance of 0.4
    // allows for one frame more or less.
    world.Advance(0.1f);
    EXPECT_NEAR(move.movementVelocity.magnitude(), 7.0f, 0.4f) << "20 units a second squared";
    world.Advance(0.5f);
    EXPECT_NEAR(move.movementVelocity.magnitude(), 8.0f, 0.05f);
    EXPECT_TRUE(move.isGrounded);
    // Clears the held keys, which would otherwise still be down for the next test in this process.
    engine::Input::Reset();
}

TEST_F(SandboxTest, WheelWrapsAroundTheSlotsAndAnEmptyInventoryUnequips) {
    engine::GameObject& player = world.CreateObject("Player");
    std::vector<ItemSlotComponent*> slots;
    // The slots are parented before the inventory is added, so they are already its children
    // whenever it first looks for them.
    for (int i = 0; i < 5; ++i) slots.push_back(&Slot("S" + std::to_string(i), &player));
    auto& inv = player.AddComponent<ChildSlotsInventory>();
    auto& eq = player.AddComponent<Demo::EquippedSlot>();
    auto& wheel = player.AddComponent<ChangeEquippedUsingAxis>();
    wheel.TargetInventory = &inv;
    wheel.Step(0);
    EXPECT_EQ(eq.Slot(), slots[0]) << "the first frame equips slot 0";
    // A step back from index 0 wraps to 4, the last of five, and the step forward after it wraps
    // from 4 to 0.
    wheel.Step(-0.1f);
    EXPECT_EQ(eq.Slot(), slots[4]);
    wheel.Step(0.1f);
    EXPECT_EQ(eq.Slot(), slots[0]);

    engine::GameObject& empty = world.CreateObject("Empty");
    auto& noSlots = empty.AddComponent<ChildSlotsInventory>();
    auto& eq2 = empty.AddComponent<Demo::EquippedSlot>();
    // A slot is equipped beforehand so that the null below proves Step cleared it, not that
    // nothing was ever set.
    eq2.SetSlot(slots[1]);
    auto& wheel2 = empty.AddComponent<ChangeEquippedUsingAxis>();
    wheel2.TargetInventory = &noSlots;
    wheel2.Step(1);
    EXPECT_EQ(eq2.Slot(), nullptr);
}

TEST_F(SandboxTest, ModelsAreScaledToFitTheirBounds) {
    engine::TypeRegistry types;
    engine::RegisterEngineComponents(types);
        engine::RegisterPhysicsComponents(types);
    RegisterSandboxComponents(types);
    engine::Resources resources(std::filesystem::temp_directory_path(), types);
    auto big = std::make_shared<engine::Template>("Big", engine::Json::parse(R"({"name": "Big", "scale": [2, 1, 1],
        "components": [{"type": "MeshRenderer", "mesh": "Cube"}, {"type": "BoxCollider"}]})"), resources);
    auto empty = std::make_shared<engine::Template>("Empty", engine::Json::parse(R"({"name": "Empty"})"), resources);
    auto models = std::make_shared<CategoryWithPrefab>();
    models->id = RuntimeID{40};
    // Values pair with items by position: WOOD gets the large template and STONE the empty one.
    // std::any remembers the exact type, so readers must ask for a shared_ptr to a non-const
    // Template.
    items->AddDataCategory(models->id, "Models", {WOOD, STONE}, {std::any(big), std::any(empty)});
    DisplayItemModel::ResetPrefabBounds();
    EXPECT_EQ(DisplayItemModel::PrefabBounds(*big).size(), Vector3(2, 1, 1));
    EXPECT_EQ(DisplayItemModel::PrefabBounds(*empty).size(), Vector3(1, 1, 1)) << "no renderer: a unit box";

    auto& slot = Slot("Display");
    auto& display = slot.gameObject().AddComponent<DisplayItemModel>();
    display.DataSource = engine::AssetRef<CategoryWithPrefab>("Models", models);
    std::vector<std::string> events;
    display.OnModelSucceeded.AddListener([&](ItemStack) { events.push_back("ok"); });
    display.OnModelFailed.AddListener([&](ItemStack) { events.push_back("failed"); });
    slot.InsertPossible({WOOD, 1});
    ASSERT_NE(display.model(), nullptr);
    EXPECT_EQ(display.model()->transform().localScale, Vector3(1, 0.5f, 0.5f)) << "2 units at most, shown at half";
    EXPECT_EQ(display.model()->GetComponent<engine::BoxCollider>(), nullptr) << "physics is taken off";
    slot.ExtractAll();
    // A frame is run before the check, so the model need not vanish at the very moment of
    // extraction.
    world.Step(0.016f);
    EXPECT_EQ(display.model(), nullptr);
    // Emptying the slot counts as a failed display, and each change reports exactly once.
    EXPECT_EQ(events, (std::vector<std::string>{"ok", "failed"}));
}

TEST(AutoUpdateSceneNavmeshTest, BuildsAroundItsObjectAndEnablesTheAgent) {
    engine::LogCapture log;
    engine::World world;
    engine::GameObject& ground = world.CreateObject("Ground");
    ground.transform().SetPosition(Vector3(0, -0.5f, 0));
    ground.AddComponent<engine::BoxCollider>().size = Vector3(30, 1, 30);
    engine::GameObject& player = world.CreateObject("Player");
    auto& agent = player.AddComponent<engine::NavMeshAgent>();
    engine::GameObject& probe = world.CreateObject("Navmesh", &player);
    auto& nav = probe.AddComponent<AutoUpdateSceneNavmesh>();
    nav.Range = 40;
    // Checked before any frame has run, so the agent must not depend on the first Step to be held
    // back.
    EXPECT_FALSE(agent.enabled()) << "off until the first build";
    // The build may need real time as well as simulated time, hence the sleep. The bound of 300
    // passes, 5 simulated seconds, ends the test if no build ever arrives.
    for (int i = 0; i < 300 && nav.rebuilds() == 0; ++i) {
        world.Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_GT(nav.rebuilds(), 0);
    EXPECT_TRUE(agent.enabled());
    EXPECT_EQ(log.Count("tile size 1 is below the minimum"), 1u);
    // The target lies well inside the ground, which reaches 15 units each way, about 7 units from
    // the start.
    ASSERT_TRUE(agent.SetDestination(Vector3(5, 0, 5)));
    world.Advance(4.0f);
    EXPECT_NEAR(Vector3::Distance(player.transform().position(), Vector3(5, 0, 5)), 0.0f, 0.3f);
    // Destroying the object must also take its mesh out of the global navigation data, or it would
    // leak into other worlds.
    world.DestroyImmediate(&probe);
    EXPECT_EQ(engine::NavMesh::dataCount(), 0u);
}

} // namespace
} // namespace Kelvrin::Crafting::Test
