/*
 * Declares the components behind the player's motion and item display, with settings as public
 * fields that Describe registers. The camera and the wheel keep input reading in Update and put
 * the frame's work in Turn and Step, which take plain axis readings, so a test can run a frame
 * with chosen numbers. The navmesh and model components own things made at run time, a built mesh
 * and a spawned object, so both write their copy constructors by hand to copy settings and leave
 * that state behind.
 */
#pragma once
// How the sandbox's players move and what they carry: the navigation mesh kept up to date
// around the walking player, the first-person camera and movement, the equipped-slot wheel,
// and slots that show their item as a model scaled to fit.
#include <memory>
#include <unordered_map>

#include "engine/math/Bounds.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "sandbox/Commands.h"

namespace Kelvrin::Crafting {

class AutoUpdateSceneNavmesh : public KelvrinMono {
public:
    static void Describe(engine::Settings<AutoUpdateSceneNavmesh>& s);
    std::int32_t Mask = ~0;
    float UpdateCooldown = 0.5f;
    float Range = 100;
    float AgentClimb = 0.2f;
    float AgentHeight = 2;
    float AgentRadius = 0.2f;
    int TileSize = 1;
    float AgentSlope = 30;
    float VoxelSize = 0.5f;
    float MinRegionArea = 1;

    engine::NavMeshData* data() const { return navData.get(); }
    int rebuilds() const { return rebuildCount; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    AutoUpdateSceneNavmesh() = default;
    // The agent, the mesh data, its instance and the rebuild count are left out, so a copy starts
    // unbuilt and does not share one mesh through the shared_ptr. A new setting must be added to
    // this list, or copies silently fall back to its default.
    AutoUpdateSceneNavmesh(const AutoUpdateSceneNavmesh& o)
        : KelvrinMono(o), Mask(o.Mask), UpdateCooldown(o.UpdateCooldown), Range(o.Range), AgentClimb(o.AgentClimb),
          AgentHeight(o.AgentHeight), AgentRadius(o.AgentRadius), TileSize(o.TileSize), AgentSlope(o.AgentSlope),
          VoxelSize(o.VoxelSize), MinRegionArea(o.MinRegionArea) {}

private:
    engine::Routine Loop();
    engine::Ref<engine::NavMeshAgent> agent;
    std::shared_ptr<engine::NavMeshData> navData;
    engine::NavMeshDataInstance navMeshInstance;
    int rebuildCount = 0;
};

class SimpleFirstPersonCamera : public KelvrinMono {
public:
    static void Describe(engine::Settings<SimpleFirstPersonCamera>& s);
    float YawSpeed = 5;
    float PitchSpeed = 5;
    float PitchMax = 60;
    std::string HorizontalAxis = "Mouse X";
    std::string VerticalAxis = "Mouse Y";
    // Treats the angle as signed before limiting it: with -60 to 60, 350 counts as -10 and stays,
    // while 100 is cut to 60. Without that step an upward pitch read as 300 would be taken for a
    // steep downward one.
    static float ClampAngle(float value, float min, float max);
    // One frame with the given axis readings (what Update does with the mouse).
    void Turn(float horizontal, float vertical);
    void Update() override;
};

class SimpleFirstPersonMovement : public KelvrinMono, public engine::ControllerColliderHitHandler {
public:
    static void Describe(engine::Settings<SimpleFirstPersonMovement>& s);
    float PrimarySpeed = 5;
    float SecondarySpeed = 8;
    float JumpSpeed = 12;
    // Change of speed per second, so with 20 the climb from 5 to 8 takes 0.15 seconds.
    float Acceleration = 20;
    float StickStrength = 3;
    std::string SecondaryButton = "Fire3";
    std::string JumpButton = "Jump";
    std::string HorizontalAxis = "Horizontal";
    std::string VerticalAxis = "Vertical";

    engine::Vector3 movementVelocity;
    engine::Vector3 physicsVelocity;
    engine::Vector3 hitNormal = engine::Vector3::up();
    bool isGrounded = false;

    void Awake() override;
    void Update() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

private:
    engine::Ref<engine::CharacterController> controller;
};

class ChangeEquippedUsingAxis : public KelvrinMono {
public:
    static void Describe(engine::Settings<ChangeEquippedUsingAxis>& s);
    engine::Ref<ChildSlotsInventory> TargetInventory;
    std::string Axis = "Mouse ScrollWheel";
    int currentIndex = 0;
    // -1 is no slot's index, so the first Step equips slot 0 even when the axis reads 0.
    int lastIndex = -1;
    void Start() override;
    void Update() override;
    // One frame with the given axis reading.
    void Step(float axis);

private:
    engine::Ref<Demo::EquippedSlot> equipped;
};

class DisplayItemModel : public ItemUserBase {
public:
    static void Describe(engine::Settings<DisplayItemModel>& s);
    // Longest side of the shown model: bounds of (2, 1, 1) with a limit of 1 give a factor of 0.5.
    float MaxSize = 1;
    engine::AssetRef<CategoryWithPrefab> DataSource;
    engine::Ref<engine::GameObject> ModelParent;
    engine::EventList<ItemStack> OnModelSucceeded;
    engine::EventList<ItemStack> OnModelFailed;
    bool AutoRemovePhysicsComponents = true;

    static void ResetPrefabBounds();
    // Bounds of a template's mesh renderers (a unit box when it has none), computed once.
    static engine::Bounds PrefabBounds(const engine::Template& prefab);
    void CreateAndDisplay(ItemStack stack);
    engine::GameObject* CreateModel(const engine::Template& prefab);
    void CleanupExistingModel();
    engine::GameObject* model() const { return created.Get(); }

    void Awake() override;

    DisplayItemModel() = default;
    // The spawned model, the subscription and the listeners of both events stay with the source,
    // so two displays never hold the same model through copying.
    DisplayItemModel(const DisplayItemModel& o)
        : ItemUserBase(o), MaxSize(o.MaxSize), DataSource(o.DataSource), ModelParent(o.ModelParent),
          AutoRemovePhysicsComponents(o.AutoRemovePhysicsComponents) {}
    // The copy constructor takes ModelParent as it stands, still pointing at the source's object,
    // so it has to be offered for remapping. DataSource is an asset and can be shared.
    void RemapReferences(const engine::ObjectRemap& remap) override { remap(ModelParent); }

private:
    engine::Ref<engine::GameObject> created;
    engine::ScopedConnection subscription;
};

} // namespace Kelvrin::Crafting
