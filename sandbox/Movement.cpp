/*
 * Holds independent scene components for moving about and showing items: a navigation mesh that
 * follows its object, a first-person camera and walker, a wheel that picks the equipped slot, and
 * a display for item models. The mesh is rebuilt in an endless coroutine, whereas camera, walker
 * and wheel work once per Update from input axes. The walker carries its ground state from one
 * frame to the next, through the flags of its last move and the normal stored by the hit callback.
 * The model display is driven by slot changes and sizes models from a cache of measured templates.
 */
#include "sandbox/Movement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/ui/Input.h"
#include "sandbox/Placement.h"

namespace Kelvrin::Crafting {

using engine::Quaternion;
using engine::Vector3;

// ---- navigation mesh around the player ---------------------------------------------------

void AutoUpdateSceneNavmesh::Describe(engine::Settings<AutoUpdateSceneNavmesh>& s) {
    // All bits are set by default, so the mask excludes nothing.
    s.Field("Mask", &AutoUpdateSceneNavmesh::Mask, ~0);
    s.Field("UpdateCooldown", &AutoUpdateSceneNavmesh::UpdateCooldown, 0.5f).Min(0).Unit("s");
    s.Field("Range", &AutoUpdateSceneNavmesh::Range, 100.0f).Min(1);
    s.Field("AgentClimb", &AutoUpdateSceneNavmesh::AgentClimb, 0.2f).Min(0);
    s.Field("AgentHeight", &AutoUpdateSceneNavmesh::AgentHeight, 2.0f).Min(0.1f);
    s.Field("AgentRadius", &AutoUpdateSceneNavmesh::AgentRadius, 0.2f).Min(0);
    s.Field("TileSize", &AutoUpdateSceneNavmesh::TileSize, 1);
    s.Field("AgentSlope", &AutoUpdateSceneNavmesh::AgentSlope, 30.0f).Range(0, 90);
    s.Field("VoxelSize", &AutoUpdateSceneNavmesh::VoxelSize, 0.5f).Min(0.01f);
    s.Field("MinRegionArea", &AutoUpdateSceneNavmesh::MinRegionArea, 1.0f).Min(0);
}

// Switches the agent off until Loop has finished its first rebuild, as there is no mesh to stand
// on before that. Without an agent the mesh is built all the same.
void AutoUpdateSceneNavmesh::Awake() {
    agent = GetComponentInParent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(false);
}

namespace {
// The cube follows its object in whole tiles, so that tiles stay put (and only the ones whose
// geometry changed are rebuilt) until the object crosses a tile edge.
engine::Bounds CubeAround(Vector3 centre, float range, const engine::NavMeshBuildSettings& s) {
    // Edge of a tile in world units. With tileSize 1 and voxelSize 0.5 it is 0.5, so a centre at
    // 10.3 gives round(20.6) = 21 and snaps to 10.5.
    const float tile = static_cast<float>(s.tileSize) * s.voxelSize;
    Vector3 snapped(std::round(centre.x / tile) * tile, std::round(centre.y / tile) * tile, std::round(centre.z / tile) * tile);
    return engine::Bounds(snapped, Vector3(range, range, range));
}
} // namespace

void AutoUpdateSceneNavmesh::Start() {
    engine::NavMeshBuildSettings s;
    s.agentClimb = AgentClimb;
    s.agentHeight = AgentHeight;
    s.agentRadius = AgentRadius;
    s.agentSlope = AgentSlope;
    s.tileSize = TileSize;
    s.voxelSize = VoxelSize;
    s.minRegionArea = MinRegionArea;
    navData = std::make_shared<engine::NavMeshData>(s, engine::Bounds(transform().position(), Vector3(Range, Range, Range)));
    // Set a second time because the snapping reads tile and voxel size from navData's settings, so
    // navData has to exist first.
    navData->SetBounds(CubeAround(transform().position(), Range, navData->settings()));
    navMeshInstance = engine::NavMesh::AddNavMeshData(navData);
    StartCoroutine(Loop());
}

engine::Routine AutoUpdateSceneNavmesh::Loop() {
    for (;;) {
        // The cube moves only once its object is a quarter of the range from the centre: moving
        // it lays every tile out afresh, and the mesh is empty until that rebuild lands.
        engine::Bounds cube = navData->bounds();
        const Vector3 offset = transform().position() - cube.center;
        // The largest offset along a single axis decides, not the distance. With a Range of 100,
        // the cube stays put up to an offset of 25 on x, y or z.
        if (std::max({std::fabs(offset.x), std::fabs(offset.y), std::fabs(offset.z)}) > Range * 0.25f) {
            cube = CubeAround(transform().position(), Range, navData->settings());
            navData->SetBounds(cube);
        }
        // Sources are collected anew on each pass with the current cube, so geometry that was
        // added or removed is picked up even when the object stands still.
        auto op = engine::NavMeshBuilder::UpdateNavMeshDataAsync(world(), *navData,
                                                                 engine::NavMeshBuilder::CollectSources(world(), cube, Mask));
        co_await op;
        ++rebuildCount;
        // Runs after each rebuild, not just the first, so an agent switched off elsewhere comes
        // back on with the next pass.
        if (engine::NavMeshAgent* a = agent.Get()) a->SetEnabled(true);
        // The wait starts when the rebuild has ended, so the time between two passes is the
        // cooldown plus the build time.
        co_await engine::WaitForSeconds(UpdateCooldown);
    }
}

void AutoUpdateSceneNavmesh::OnDestroy() {
    engine::NavMesh::RemoveNavMeshData(navMeshInstance);
    navMeshInstance = {};
}

// ---- first-person camera and movement ----------------------------------------------------

void SimpleFirstPersonCamera::Describe(engine::Settings<SimpleFirstPersonCamera>& s) {
    s.Field("YawSpeed", &SimpleFirstPersonCamera::YawSpeed, 5.0f);
    s.Field("PitchSpeed", &SimpleFirstPersonCamera::PitchSpeed, 5.0f);
    s.Field("PitchMax", &SimpleFirstPersonCamera::PitchMax, 60.0f).Range(0, 90);
    s.Field("HorizontalAxis", &SimpleFirstPersonCamera::HorizontalAxis, std::string("Mouse X"));
    s.Field("VerticalAxis", &SimpleFirstPersonCamera::VerticalAxis, std::string("Mouse Y"));
}

// Brings angles from the 0 to 360 range into -180 to 180 before clamping. A pitch of 350 becomes
// -10 and stays within a limit of 60; clamped directly it would jump to 60.
float SimpleFirstPersonCamera::ClampAngle(float value, float min, float max) {
    if (value > 180) value -= 360;
    return std::clamp(value, min, max);
}

// Yaw turns about the world's up axis and pitch about the object's own left axis, so looking up or
// down does not tilt the horizon. Writing the angles back with z at 0 removes any roll left over.
void SimpleFirstPersonCamera::Turn(float horizontal, float vertical) {
    engine::Transform& t = transform();
    t.Rotate(Vector3::up(), horizontal * YawSpeed, engine::Space::World);
    t.Rotate(Vector3::left(), vertical * PitchSpeed, engine::Space::Self);
    const Vector3 e = t.localEulerAngles();
    t.SetLocalEulerAngles(Vector3(ClampAngle(e.x, -PitchMax, PitchMax), e.y, 0));
}

void SimpleFirstPersonCamera::Update() {
    // The view turns only while the cursor is locked, so moving a free pointer over menus does not
    // swing the camera.
    if (engine::Input::cursorLockState() != engine::Input::CursorLockMode::Locked) return;
    Turn(engine::Input::GetAxis(HorizontalAxis), engine::Input::GetAxis(VerticalAxis));
}

void SimpleFirstPersonMovement::Describe(engine::Settings<SimpleFirstPersonMovement>& s) {
    s.Field("PrimarySpeed", &SimpleFirstPersonMovement::PrimarySpeed, 5.0f);
    s.Field("SecondarySpeed", &SimpleFirstPersonMovement::SecondarySpeed, 8.0f);
    s.Field("JumpSpeed", &SimpleFirstPersonMovement::JumpSpeed, 12.0f);
    s.Field("Acceleration", &SimpleFirstPersonMovement::Acceleration, 20.0f).Min(0);
    s.Field("StickStrength", &SimpleFirstPersonMovement::StickStrength, 3.0f);
    s.Field("SecondaryButton", &SimpleFirstPersonMovement::SecondaryButton, std::string("Fire3"));
    s.Field("JumpButton", &SimpleFirstPersonMovement::JumpButton, std::string("Jump"));
    s.Field("HorizontalAxis", &SimpleFirstPersonMovement::HorizontalAxis, std::string("Horizontal"));
    s.Field("VerticalAxis", &SimpleFirstPersonMovement::VerticalAxis, std::string("Vertical"));
}

void SimpleFirstPersonMovement::Awake() {
    controller = GetComponent<engine::CharacterController>();
    if (!controller) engine::Log::Error("SimpleFirstPersonMovement on " + gameObject().name + " has no character controller");
}

void SimpleFirstPersonMovement::Update() {
    engine::CharacterController* cc = controller.Get();
    if (!cc) return;
    const float dt = world().time.deltaTime;
    const float speed = engine::Input::GetButton(SecondaryButton) ? SecondarySpeed : PrimarySpeed;
    Vector3 input(engine::Input::GetAxis(HorizontalAxis), 0, engine::Input::GetAxis(VerticalAxis));
    // Caps the length at 1, so diagonal input (1, 1), about 1.41 long, is no faster than straight
    // input. Shorter input is kept for slow walking.
    if (input.sqrMagnitude() > 1) input = input.normalized();
    const engine::Camera* cam = engine::Camera::main();
    Vector3 heading = cam ? cam->transform().forward() : transform().forward();
    // Flattened so that looking up or down does not change the walking speed. If the view is
    // vertical, almost nothing is left to normalise and the world's forward axis is used.
    heading.y = 0;
    heading = heading.sqrMagnitude() > 1e-8f ? heading.normalized() : Vector3::forward();
    input = Quaternion::LookRotation(heading) * input;
    const Vector3 gravity = engine::Physics::gravity();
    // Normalising a zero vector gives no direction, so without gravity the plain down axis stands
    // in.
    const Vector3 down = gravity.sqrMagnitude() > 0 ? gravity.normalized() : Vector3::down();
    physicsVelocity += gravity * dt;
    // Limits the change in speed per frame. From rest to 5 at an acceleration of 20 takes 0.25 s,
    // and stopping takes just as long.
    movementVelocity = Vector3::MoveTowards(movementVelocity, input * speed, Acceleration * dt);
    if (isGrounded) {
        // On the ground the gathered fall speed is replaced by a small constant push downwards,
        // which keeps contact so that the next move still reports Below.
        physicsVelocity = down * StickStrength;
        // Adding StickStrength cancels the push set just above: with 3 and 12, 3 down minus 15
        // down leaves 12 up, exactly JumpSpeed.
        if (engine::Input::GetButtonDown(JumpButton)) physicsVelocity -= down * (JumpSpeed + StickStrength);
    }
    const Vector3 n = isGrounded ? hitNormal : Vector3::up();
    // Tilts the horizontal velocity onto the ground's slope. In the air the normal is straight up
    // and the rotation changes nothing.
    const Vector3 motion = (Quaternion::FromToRotation(Vector3::up(), n) * movementVelocity + physicsVelocity) * dt;
    const engine::CollisionFlags flags = cc->Move(motion);
    // Taken from this move and used in the next Update, so ground contact and jumping lag by one
    // frame.
    isGrounded = engine::Any(flags & engine::CollisionFlags::Below);
}

void SimpleFirstPersonMovement::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    engine::CharacterController* cc = controller.Get();
    // Only surfaces flatter than the controller's slope limit count as ground. Walls and steep
    // slopes leave the stored normal and the fall speed untouched.
    if (cc && Vector3::Angle(hit.normal, Vector3::up()) < cc->slopeLimit) {
        hitNormal = hit.normal;
        physicsVelocity = Vector3();
    }
}

// ---- equipped-slot wheel -----------------------------------------------------------------

void ChangeEquippedUsingAxis::Describe(engine::Settings<ChangeEquippedUsingAxis>& s) {
    s.Field("TargetInventory", &ChangeEquippedUsingAxis::TargetInventory);
    s.Field("Axis", &ChangeEquippedUsingAxis::Axis, std::string("Mouse ScrollWheel"));
}

void ChangeEquippedUsingAxis::Start() { equipped = GetComponent<Demo::EquippedSlot>(); }

void ChangeEquippedUsingAxis::Update() { Step(engine::Input::GetAxis(Axis)); }

// Moves one slot per call whatever the size of the axis value; only its sign matters.
void ChangeEquippedUsingAxis::Step(float axis) {
    // Looks again if the component was not there at Start or has gone since.
    if (!equipped) equipped = GetComponent<Demo::EquippedSlot>();
    if (axis > 0) ++currentIndex;
    else if (axis < 0) --currentIndex;
    ChildSlotsInventory* inv = TargetInventory.Get();
    std::vector<ItemSlotComponent*> slots = inv ? inv->SlotComponents() : std::vector<ItemSlotComponent*>{};
    const int n = static_cast<int>(slots.size());
    // In C++ the remainder of a negative number is negative, hence the added n. With 4 slots, -1
    // becomes 3 and 4 becomes 0. Wrapping also brings the index back into range after slots were
    // removed.
    if (n > 0) currentIndex = ((currentIndex % n) + n) % n;
    if (Demo::EquippedSlot* e = equipped.Get()) {
        // Without slots the equipped slot is cleared. Otherwise it is set only when the index
        // differs from the last call, so an idle wheel does not set it again each frame.
        if (n == 0) e->SetSlot(nullptr);
        else if (currentIndex != lastIndex) e->SetSlot(slots[static_cast<std::size_t>(currentIndex)]);
    }
    lastIndex = currentIndex;
}

// ---- item models -------------------------------------------------------------------------

void DisplayItemModel::Describe(engine::Settings<DisplayItemModel>& s) {
    s.Field("MaxSize", &DisplayItemModel::MaxSize, 1.0f).Min(0);
    s.Field("DataSource", &DisplayItemModel::DataSource);
    s.Field("ModelParent", &DisplayItemModel::ModelParent);
    s.Field("AutoRemovePhysicsComponents", &DisplayItemModel::AutoRemovePhysicsComponents, true);
}

namespace {
std::unordered_map<const engine::Template*, engine::Bounds>& BoundsCache() {
    static std::unordered_map<const engine::Template*, engine::Bounds> cache;
    return cache;
}
} // namespace

// Drops the stored sizes, so templates are measured again on their next use.
void DisplayItemModel::ResetPrefabBounds() { BoundsCache().clear(); }

engine::Bounds DisplayItemModel::PrefabBounds(const engine::Template& prefab) {
    auto& cache = BoundsCache();
    if (auto it = cache.find(&prefab); it != cache.end()) return it->second;
    engine::World* w = engine::World::Current();
    // Stands for a template without mesh renderers: it counts as a unit cube and keeps a usable
    // size.
    engine::Bounds b(Vector3(), Vector3(1, 1, 1));
    if (w) {
        // Measured on a copy that never becomes active, so none of its behaviour runs.
        engine::GameObject& holder = w->CreateObject("BoundsProbe");
        holder.SetActive(false);
        engine::GameObject& copy = prefab.Instantiate(*w, &holder);
        bool first = true;
        // The copy sits under an inactive holder, so the search has to include inactive objects.
        for (auto* r : copy.GetComponentsInChildren<engine::MeshRenderer>(true)) {
            const engine::Transform& t = r->transform();
            const Vector3 size = t.lossyScale();
            // Each renderer counts as a box around its position, as large as its world scale;
            // rotation and mesh shape play no part. The absolute values cover mirrored, negative
            // scales.
            engine::Bounds rb(t.position(), Vector3(std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)));
            // The first box replaces the default cube instead of extending it, otherwise the
            // origin would always be part of the result. Boxes of size 1 at x = 0 and x = 2 then
            // span -0.5 to 2.5, a width of 3.
            if (first) b = rb;
            else {
                b.Encapsulate(rb.min());
                b.Encapsulate(rb.max());
            }
            first = false;
        }
        w->DestroyImmediate(&holder);
    }
    cache[&prefab] = b;
    return b;
}

void DisplayItemModel::Awake() {
    if (!ModelParent) ModelParent = &gameObject();
    if (auto* slot = GetComponent<ItemSlotComponent>()) {
        engine::Ref<ItemSlotComponent> ref(slot);
        // The listener holds the slot through a Ref and checks it on each call, so a slot that no
        // longer exists is skipped. It reads the current stack with Peek.
        subscription = slot->Changed().AddListener([this, ref] {
            if (auto* s = ref.Get()) CreateAndDisplay(s->Peek());
        });
    }
}

void DisplayItemModel::CleanupExistingModel() {
    if (engine::GameObject* m = created.Get()) world().Destroy(m);
    created.Reset();
}

void DisplayItemModel::CreateAndDisplay(ItemStack stack) {
    // The old model goes first, so an empty slot or an item without a template ends up showing
    // nothing.
    CleanupExistingModel();
    IItemWorld* w = World();
    std::shared_ptr<engine::Template> prefab;
    if (w && DataSource && !stack.IsEmpty())
        prefab = w->GetDataOrDefault<std::shared_ptr<engine::Template>>(DataSource->ID(), stack.itemID);
    // An empty stack, a missing DataSource or world and an item without a template all end here,
    // so listeners of OnModelFailed also hear of a slot that was merely emptied.
    if (!prefab) {
        OnModelFailed.Invoke(stack);
        return;
    }
    created = CreateModel(*prefab);
    OnModelSucceeded.Invoke(stack);
}

engine::GameObject* DisplayItemModel::CreateModel(const engine::Template& prefab) {
    // Falls back to its own object again, since the parent chosen in Awake may have been destroyed
    // in the meantime.
    engine::GameObject* parent = ModelParent ? ModelParent.Get() : &gameObject();
    engine::GameObject& model = AutoRemovePhysicsComponents
                                    ? Placement::InstantiateVisualizationSubtractively(world(), prefab, parent)
                                    : prefab.Instantiate(world(), parent);
    model.transform().localPosition = Vector3();
    model.transform().localRotation = Quaternion::identity();
    const Vector3 size = PrefabBounds(prefab).size();
    const float largest = std::max({size.x, size.y, size.z});
    // Scales the longest side to MaxSize and keeps the proportions: a 2 x 4 x 1 template with
    // MaxSize 1 is multiplied by 0.25 and becomes 0.5 x 1 x 0.25. The factor is applied to the
    // model's own scale, and the threshold avoids dividing by zero.
    if (largest > 1e-6f) model.transform().localScale = model.transform().localScale * (MaxSize / largest);
    else engine::Log::Warning("DisplayItemModel: the model has no size; its scale is kept");
    return &model;
}

} // namespace Kelvrin::Crafting
