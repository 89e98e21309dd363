/*
 * Carries an item from the equipped slot to an object in the world. While placing, ItemPlacer
 * keeps a vessel holding a stripped copy of the item's template, and each frame with a cursor
 * point it sends a fresh PlacementInfo through the processors on that vessel, then through the
 * postprocessors. Processors settle position, rotation and validity, while postprocessors act on
 * the outcome. Choices such as a rotation step or a track variant are stored in the info's generic
 * data, so the placed object's processors can repeat them. A confirmed info travels in a
 * PlaceCommand, whose callback joins the new object's ports to their neighbours.
 */
#include "sandbox/Placement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/ui/Graphic.h"
#include "sandbox/Movement.h"

namespace Kelvrin::Crafting::Placement {

using engine::Quaternion;
using engine::Vector3;

// ---- grid, surface, rotation -------------------------------------------------------------

void Placement_GridSnapper::Describe(engine::Settings<Placement_GridSnapper>& s) {
    s.Field("GridSize", &Placement_GridSnapper::GridSize, 1.0f);
    s.Field("SnapX", &Placement_GridSnapper::SnapX, true);
    s.Field("SnapY", &Placement_GridSnapper::SnapY, true);
    s.Field("SnapZ", &Placement_GridSnapper::SnapZ, true);
}

void Placement_GridSnapper::OnValidate() {
    if (!(GridSize > 0)) engine::Log::Warning("Placement_GridSnapper: a grid size of " + std::to_string(GridSize) + " does not snap");
}

void Placement_GridSnapper::ProcessPlacement(PlacementInfo& info) {
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // sizes, none of which can be divided by usefully.
    if (!(GridSize > 0)) return;
    // Rounds to the nearest multiple: with a grid of 0.5, 1.3 becomes 2.6 cells, rounds to 3 and
    // comes back as 1.5.
    auto snap = [this](float v) { return GridSize * engine::Mathf::Round(v / GridSize); };
    if (SnapX) info.Position.x = snap(info.Position.x);
    if (SnapY) info.Position.y = snap(info.Position.y);
    if (SnapZ) info.Position.z = snap(info.Position.z);
}

void Placement_SurfaceSnapper::Describe(engine::Settings<Placement_SurfaceSnapper>& s) {
    s.Field("SnapHeight", &Placement_SurfaceSnapper::SnapHeight, 2.0f).Min(0);
    s.Field("Mask", &Placement_SurfaceSnapper::Mask, ~0);
}

void Placement_SurfaceSnapper::ProcessPlacement(PlacementInfo& info) {
    const Vector3 gravity = engine::Physics::gravity();
    // Zero gravity has no direction to normalize, so the offset is then zero and the ray starts at
    // the position itself.
    const Vector3 g = gravity.sqrMagnitude() > 0 ? gravity.normalized() : Vector3();
    // Starting above the point lets the ray find a surface on either side of it. With gravity
    // pointing down, a height of 2 and a point at y = 1, the ray runs from 3 to -1. If nothing is
    // hit, the position stays as it was.
    const Vector3 origin = info.Position - g * SnapHeight;
    // The placed object's own colliders are not the surface it stands on.
    for (const auto& hit : engine::Physics::RaycastAll(origin, Vector3::down(), 2 * SnapHeight, Mask,
                                                       engine::QueryTriggerInteraction::Ignore)) {
        if (hit.collider && hit.collider->transform().IsChildOf(transform())) continue;
        info.Position = hit.point;
        return;
    }
}

const PlacementKey Placement_AxisRotationSnapper::OrientationKey{"AxisRotationOrientation"};

void Placement_AxisRotationSnapper::Describe(engine::Settings<Placement_AxisRotationSnapper>& s) {
    s.Field("SnapCount", &Placement_AxisRotationSnapper::SnapCount, 4);
    s.Field("RotationAxis", &Placement_AxisRotationSnapper::RotationAxis, Vector3::up());
    s.Field("InputAxis", &Placement_AxisRotationSnapper::InputAxis, std::string("Mouse ScrollWheel"));
}

void Placement_AxisRotationSnapper::OnValidate() {
    if (SnapCount < 1) {
        engine::Log::Warning("Placement_AxisRotationSnapper: a snap count of " + std::to_string(SnapCount) + " counts as 1");
        SnapCount = 1;
    }
    if (RotationAxis.sqrMagnitude() < 1e-12f) {
        engine::Log::Warning("Placement_AxisRotationSnapper: a zero rotation axis is taken as world up");
        RotationAxis = Vector3::up();
    }
}

// Uses just the sign of the axis, so a call moves one step at most however far the wheel turned. A
// reading of 0 changes no step and simply turns the current index into a rotation, which
// ProcessPlacement uses to replay a stored choice.
Quaternion Placement_AxisRotationSnapper::Step(float axis) {
    // SnapCount can be changed after validation, and a count of 0 would make the remainder below
    // undefined.
    const int n = std::max(SnapCount, 1);
    if (axis > 0) ++currentOrientation;
    else if (axis < 0) --currentOrientation;
    // The remainder of a negative number is negative in C++, so n is added and the remainder taken
    // again. With 4 steps, -1 gives -1, then 3, which is 270 degrees.
    currentOrientation = ((currentOrientation % n) + n) % n;
    const Vector3 a = RotationAxis.sqrMagnitude() > 1e-12f ? RotationAxis.normalized() : Vector3::up();
    return Quaternion::AngleAxis(static_cast<float>(currentOrientation) * 360.0f / static_cast<float>(n), a);
}

void Placement_AxisRotationSnapper::ProcessPlacement(PlacementInfo& info) {
    // The placed object takes the step its preview chose; only the preview reads the wheel.
    int chosen = 0;
    if (!isVisualization && info.TryGetGenericData(OrientationKey, chosen)) {
        currentOrientation = chosen;
        info.Rotation = Step(0);
        return;
    }
    info.Rotation = Step(engine::Input::GetAxis(InputAxis));
    // Stored after Step, so the info carries the wrapped index that matches the rotation just set.
    info.SetGenericData(OrientationKey, currentOrientation);
}

// ---- port snapping -----------------------------------------------------------------------

void Placement_PortSnapper::Describe(engine::Settings<Placement_PortSnapper>& s) {
    s.Field("PortSnapRange", &Placement_PortSnapper::PortSnapRange, 2.0f);
    s.Field("RequiresPort", &Placement_PortSnapper::RequiresPort, false);
    s.Field("BiasTowardsPreviousSnapTarget", &Placement_PortSnapper::BiasTowardsPreviousSnapTarget, 0.5f).Range(0, 1);
}

void Placement_PortSnapper::OnValidate() {
    if (!(PortSnapRange > 0))
        engine::Log::Warning("Placement_PortSnapper: a snap range of " + std::to_string(PortSnapRange) + " snaps to no port");
}

void Placement_PortSnapper::ProcessPlacement(PlacementInfo& info) {
    // The object's ports are gathered on the first call and kept, so ports added to it later are
    // not considered.
    if (!initted) {
        initted = true;
        for (ConnectorPort* p : GetComponentsInChildren<ConnectorPort>()) childPorts.emplace_back(p);
    }
    ConnectorPort* best = nullptr;
    ConnectorPort* own = nullptr;
    if (PortSnapRange > 0) {
        engine::Transform& t = transform();
        const Vector3 savedPos = t.position();
        const Quaternion savedRot = t.rotation();
        // Ports report world poses, so the object is moved to the proposed pose while candidates
        // are compared and put back afterwards.
        t.SetPositionAndRotation(info.Position, info.Rotation);
        float bestScore = 0;
        for (auto& ref : childPorts) {
            ConnectorPort* a = ref.Get();
            if (!a) continue;
            for (ConnectorPort* b : PortManager::EnumeratePotentialConnections(*a)) {
                // The object's own ports, registered once it is real, are not targets.
                if (b->transform().IsChildOf(t)) continue;
                // Distance and angle are weighed together, lower being better. With a range of 2,
                // a port 1 unit away and turned by 90 degrees scores 0.5 + 0.5 = 1.
                float score = Vector3::Distance(a->Position(), b->Position()) / PortSnapRange +
                              Quaternion::Angle(a->Rotation(), b->Rotation()) / 180.0f;
                // Favours the port chosen last time, so the preview does not flicker between two
                // near equals. With a bias of 0.5 an old target at 0.8 counts as 0.4 and still
                // beats a new one at 0.5. A bias of 1 brings its score to 0.
                if (b == lastSnapTarget.Get()) score *= 1 - BiasTowardsPreviousSnapTarget;
                if (!best || score < bestScore) {
                    best = b;
                    own = a;
                    bestScore = score;
                }
            }
        }
        // The range test is applied to the best scorer alone. It passes when the two ports are
        // close or when the proposed position itself is close to the target port.
        bool snap = best && (Vector3::Distance(own->Position(), best->Position()) <= PortSnapRange ||
                             Vector3::Distance(best->Position(), info.Position) <= PortSnapRange);
        if (snap) {
            // With the root at the origin and unrotated, the port's world pose is its offset from
            // the root, which the next lines invert to find the root pose that lays the port on
            // its target. For a port at (0, 0, 1), a target at (5, 0, 0) and no rotations, the
            // root goes to (5, 0, -1).
            t.SetPositionAndRotation(Vector3(), Quaternion::identity());
            const Vector3 pa = own->Position();
            const Quaternion ra = own->Rotation();
            info.Rotation = best->Rotation() * Quaternion::Inverse(ra);
            info.Position = best->Position() - info.Rotation * pa;
        } else {
            best = nullptr;
        }
        // The result belongs in info alone. Leaving the transform moved would also spoil the
        // smoothing of a Placement_TransformMatcher on the same object, which starts from the
        // current position.
        t.SetPositionAndRotation(savedPos, savedRot);
    }
    lastSnapTarget = best;
    // Written even when no port was found, so an earlier target cannot linger in the info and
    // DynamicTrack then falls back to its straight variant.
    info.SetGenericData(PlacementKeys::ConnectedPort, engine::Ref<ConnectorPort>(best));
    if (!best && RequiresPort) info.IsValid = false;
}

// ---- conveyor variants -------------------------------------------------------------------

void DynamicTrack::Describe(engine::Settings<DynamicTrack>& s) {
    s.Field("Straight", &DynamicTrack::Straight);
    s.Field("Left", &DynamicTrack::Left);
    s.Field("Right", &DynamicTrack::Right);
    s.Field("Up", &DynamicTrack::Up);
    s.Field("Down", &DynamicTrack::Down);
}

// Picks the bend from where the cursor pointed, in the port's local space. It uses InitialPosition
// because Position may already have been moved onto the port. An offset of (1, 0, 2) normalizes to
// x = 0.45 and gives 2, the right-hand variant, while (1, 0, 3) gives 0.32 and stays straight. The
// port is read from the info, so the port snapper has to run earlier.
int DynamicTrack::ChooseVariant(const PlacementInfo& info) {
    engine::Ref<ConnectorPort> port;
    info.TryGetGenericData(PlacementKeys::ConnectedPort, port);
    if (!port) return 0;
    const Vector3 local = port->transform().InverseTransformPoint(info.InitialPosition).normalized();
    if (local.x > 0.4f) return 2;
    if (local.x < -0.4f) return 1;
    return 0;
}

void DynamicTrack::Activate(int index) {
    // The order is the meaning of the index that ChooseVariant returns and the info carries, so it
    // must change together with both. Variants that are not set are skipped.
    engine::Ref<engine::GameObject>* variants[] = {&Straight, &Left, &Right, &Up, &Down};
    for (int i = 0; i < 5; ++i)
        if (engine::GameObject* v = variants[i]->Get()) v->SetActive(i == index);
}

void DynamicTrack::ProcessPlacement(PlacementInfo& info) {
    if (isVisualization) {
        const int index = ChooseVariant(info);
        Activate(index);
        info.SetGenericData(PlacementKeys::PlacedObjectIndex, index);
        return;
    }
    // Without a stored index the placed track shows variant 0, the straight one.
    int index = 0;
    info.TryGetGenericData(PlacementKeys::PlacedObjectIndex, index);
    Activate(index);
}

// ---- postprocessors ----------------------------------------------------------------------

void Placement_TransformMatcher::Describe(engine::Settings<Placement_TransformMatcher>& s) {
    s.Field("SmoothDuration", &Placement_TransformMatcher::SmoothDuration, 0.1f).Min(0);
}

// Glides the visible object towards the pose in info but leaves info itself alone, so a confirmed
// placement uses the exact pose and not the lagging one. The first call jumps straight there, as
// there is no earlier pose to glide from.
void Placement_TransformMatcher::PostprocessPlacement(PlacementInfo& info) {
    engine::Transform& t = transform();
    Vector3 targetForward = info.Rotation * Vector3::forward();
    const Vector3 targetUp = info.Rotation * Vector3::up();
    if (!started || SmoothDuration <= 0) {
        started = true;
        forward = targetForward;
        up = targetUp;
        t.SetPositionAndRotation(info.Position, info.Rotation);
        return;
    }
    const float dt = world().time.deltaTime;
    // Smoothing between opposite directions would pass through a zero vector and give no clear way
    // to turn. Tilting the target by one degree about the up axis picks a side.
    if (Vector3::Angle(forward, targetForward) > 179.0f)
        targetForward = Quaternion::AngleAxis(1.0f, up) * targetForward;
    const float inf = engine::Mathf::POSITIVE_INFINITY;
    // Forward and up are smoothed as separate vectors and joined into a rotation below. The
    // velocity members carry over between frames, which SmoothDamp needs for even motion.
    forward = Vector3::SmoothDamp(forward, targetForward, forwardVelocity, SmoothDuration, inf, dt);
    up = Vector3::SmoothDamp(up, targetUp, upVelocity, SmoothDuration, inf, dt);
    const Vector3 position = Vector3::SmoothDamp(t.position(), info.Position, positionVelocity, SmoothDuration, inf, dt);
    // A forward vector shrunk to almost nothing cannot define a look rotation, so the target
    // rotation is used directly.
    const Quaternion rotation = forward.sqrMagnitude() > 1e-8f ? Quaternion::LookRotation(forward, up) : info.Rotation;
    t.SetPositionAndRotation(position, rotation);
}

void Placement_ChildMaterialReplacer::Describe(engine::Settings<Placement_ChildMaterialReplacer>& s) {
    s.Field("ExcludeRenderersPresentInAwake", &Placement_ChildMaterialReplacer::ExcludeRenderersPresentInAwake, true);
    s.Field("ValidMaterial", &Placement_ChildMaterialReplacer::ValidMaterial, engine::Color(0.3f, 0.9f, 0.4f, 0.6f));
    s.Field("InvalidMaterial", &Placement_ChildMaterialReplacer::InvalidMaterial, engine::Color(0.95f, 0.25f, 0.2f, 0.6f));
}

// EnterPlacing creates the vessel before putting the preview copy inside it, so the vessel's own
// renderers can be recorded here and keep their colours while the item is tinted.
void Placement_ChildMaterialReplacer::Awake() {
    if (ExcludeRenderersPresentInAwake)
        for (auto* r : GetComponentsInChildren<engine::MeshRenderer>(true)) exclude.emplace_back(r);
}

void Placement_ChildMaterialReplacer::PostprocessPlacement(PlacementInfo& info) {
    for (auto* r : GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (std::find(exclude.begin(), exclude.end(), engine::Ref<engine::Component>(r)) != exclude.end()) continue;
        r->materialColor = info.IsValid ? ValidMaterial : InvalidMaterial;
    }
}

void InheritPlacedItem::Describe(engine::Settings<InheritPlacedItem>& s) {
    s.Field("MakePlacedItemIntoInstance", &InheritPlacedItem::MakePlacedItemIntoInstance, false);
}

// Puts the placed item into the inventory on this object. It returns quietly when the info has no
// stack, which is the case during a preview, since Preview adds the stack after its postprocessors
// have run.
void InheritPlacedItem::PostprocessPlacement(PlacementInfo& info) {
    ItemStack placed;
    if (!info.TryGetGenericData(PlacementKeys::PlacedItemStack, placed) || placed.IsEmpty()) return;
    auto* target = GetComponent<IInsert>();
    if (!target) {
        engine::Log::Error("InheritPlacedItem on " + gameObject().name + " has nothing to insert into");
        return;
    }
    IItemWorld* w = World();
    // Items that already are instances are not wrapped again. An id of 0 means no instance was
    // made, and the original stack is inserted instead.
    if (MakePlacedItemIntoInstance && w && !IsInstance(*w, placed.itemID)) {
        const RuntimeID instance = w->CreateInstance(placed.itemID);
        if (instance.val != 0) placed = ItemStack(instance, 1);
    }
    InsertCompletely(*target, placed);
}

// ---- preview copies ----------------------------------------------------------------------

namespace {
// Lists what a preview may keep: what is needed to draw it, plus components that opt in through
// IIncludeInVisualization. A new kind of visual component must be added here, or it vanishes from
// previews.
bool KeptInPreview(engine::Component& c) {
    return dynamic_cast<engine::Transform*>(&c) || dynamic_cast<engine::MeshRenderer*>(&c) ||
           dynamic_cast<engine::SpriteRenderer*>(&c) || dynamic_cast<engine::WorldText*>(&c) ||
           dynamic_cast<engine::LineRenderer*>(&c) || dynamic_cast<engine::Graphic*>(&c) ||
           dynamic_cast<IIncludeInVisualization*>(&c);
}

// Handles children first and walks both lists backwards, so an immediate removal does not shift
// the entries still to be visited. Opted-in components are collected for marking by the caller.
void Strip(engine::World& world, engine::GameObject& o, std::vector<IIncludeInVisualization*>& kept) {
    for (std::size_t i = o.childCount(); i-- > 0;) Strip(world, o.GetChild(i), kept);
    for (std::size_t i = o.componentCount(); i-- > 0;) {
        engine::Component& c = o.GetComponentAt(i);
        if (!KeptInPreview(c)) world.DestroyImmediate(&c);
        else if (auto* v = dynamic_cast<IIncludeInVisualization*>(&c)) kept.push_back(v);
    }
}

// Stripped templates by the address of their source template, so each is stripped once and later
// previews merely copy it. The entries live in one world and must not be used in another.
struct PreviewCache {
    engine::World* world = nullptr;
    engine::Ref<engine::GameObject> holder; // inactive, so the templates never run
    std::unordered_map<const engine::Template*, engine::Ref<engine::GameObject>> templates;
};
PreviewCache& Cache() {
    static PreviewCache cache;
    return cache;
}
} // namespace

engine::GameObject& InstantiateVisualizationSubtractively(engine::World& world, const engine::Template& prefab,
                                                          engine::GameObject* parent) {
    PreviewCache& cache = Cache();
    // Another world, or a holder that has been destroyed, makes every cached object useless, so
    // the whole cache is dropped at once.
    if (cache.world != &world || !cache.holder) {
        cache = PreviewCache{};
        cache.world = &world;
        engine::GameObject& holder = world.CreateObject("PreviewTemplates");
        // Must be switched off before anything is instantiated under it, or the full object's
        // scripts could start before Strip removes them.
        holder.SetActive(false);
        cache.holder = &holder;
    }
    engine::Ref<engine::GameObject>& slot = cache.templates[&prefab];
    if (!slot) {
        engine::GameObject& copy = prefab.Instantiate(world, cache.holder.Get());
        std::vector<IIncludeInVisualization*> kept;
        Strip(world, copy, kept);
        // The mark is set on the cached template and not on each copy, so it has to be carried
        // over when world.Instantiate copies the components.
        for (auto* v : kept) v->MarkIsVisualization();
        slot = &copy;
    }
    return world.Instantiate(*slot.Get(), parent);
}

// ---- the placer --------------------------------------------------------------------------

void ItemPlacer::Describe(engine::Settings<ItemPlacer>& s) {
    s.Field("DefaultVessel", &ItemPlacer::DefaultVessel);
    s.Field("PlaceableData", &ItemPlacer::PlaceableData);
    s.Field("VesselData", &ItemPlacer::VesselData);
    s.Field("OnPlacementActivated", &ItemPlacer::OnPlacementActivated);
    s.Field("OnPlacementDeactivated", &ItemPlacer::OnPlacementDeactivated);
    s.Field("HeightAdjustKey", &ItemPlacer::HeightAdjustKey, std::string("LeftShift"));
}

void ItemPlacer::Awake() {
    if (!PlaceableData) {
        engine::Log::Error("No PlaceableData has been specified on " + gameObject().name);
        return;
    }
    // Stays false without PlaceableData, which keeps Update from reaching the code that
    // dereferences it.
    ready = true;
    equippedSlot = GetComponent<Demo::EquippedSlot>();
    if (auto* eq = equippedSlot.Get()) {
        currentlyEquipped = eq->Slot() ? eq->Slot()->Peek() : ItemStack();
        equipSub = eq->OnEquippedChange.AddListener([this](ItemStack s) {
            // Compares ids and not amounts, so using up part of a stack keeps the placement going
            // while switching to a different item ends it.
            if (!(s.itemID == currentlyEquipped.itemID)) LeavePlacing();
            currentlyEquipped = s;
        });
    }
}

// Disabling and destroying may both arrive, which is harmless because LeavePlacing raises its
// event and restores the player just once per placement.
void ItemPlacer::OnDisable() { LeavePlacing(); }
void ItemPlacer::OnDestroy() { LeavePlacing(); }

void ItemPlacer::Update() {
    if (!ready) return;
    // Runs ahead of the button check below, so a click that leaves placing still gets this frame's
    // preview first.
    if (castData && placing) UpdatePlacement(*castData);
    if (engine::Input::GetMouseButtonDown(1)) {
        if (placing) LeavePlacing();
        else if (IItemWorld* w = World(); w && w->CategoryContains(PlaceableData->ID(), currentlyEquipped.itemID) &&
                                          !currentlyEquipped.IsEmpty())
            EnterPlacing();
    }
}

// Starts a placement if the equipped item has a template. The vessel is the item's own if
// VesselData names one, else the default, else a bare object. LeavePlacing undoes each step taken
// here, so the two must be changed together.
void ItemPlacer::EnterPlacing() {
    IItemWorld* w = World();
    if (!w || placing) return;
    auto prefab = w->GetDataOrDefault<std::shared_ptr<engine::Template>>(PlaceableData->ID(), currentlyEquipped.itemID);
    if (!prefab) return;
    std::shared_ptr<engine::Template> vessel;
    if (VesselData) vessel = w->GetDataOrDefault<std::shared_ptr<engine::Template>>(VesselData->ID(), currentlyEquipped.itemID);
    if (!vessel) vessel = DefaultVessel.Shared();
    engine::GameObject& container = vessel ? vessel->Instantiate(world()) : world().CreateObject("PlacementVessel");
    engine::GameObject& copy = InstantiateVisualizationSubtractively(world(), *prefab, &container);
    copy.transform().localPosition = Vector3();
    copy.transform().localRotation = Quaternion::identity();
    placing = &container;
    // The wheel also turns the preview through Placement_AxisRotationSnapper. Left enabled, it
    // would change the equipped item, and that would end the placement.
    if (auto* wheel = GetComponent<ChangeEquippedUsingAxis>()) wheel->SetEnabled(false);
    if (auto* p = GetComponent<Demo::CommandablePlayer>()) p->placementActive = true;
    if (Demo::InteractiveCursor* cursor = Demo::InteractiveCursor::Instance())
        cursorSub = cursor->CursorUpdate.AddListener([this](std::optional<Demo::CursorHit> hit) {
            engine::GameObject* p = placing.Get();
            if (!p) return;
            const bool world = hit && hit->fromWorld;
            // While the height is being adjusted the mouse often leaves the surface, so the
            // preview stays visible and the last world point is kept. Update needs that point to
            // go on calling UpdatePlacement.
            const bool show = world || verticalPlacementStart.has_value();
            p->SetActive(show);
            if (world) castData = hit->point;
            else if (!show) castData.reset();
        });
    OnPlacementActivated.Invoke();
}

void ItemPlacer::LeavePlacing() {
    engine::GameObject* p = placing.Get();
    // Read before the reference is cleared. The cleanup runs in any case, but the wheel, the
    // player flag and the event are touched only if a placement was in progress.
    const bool was = static_cast<bool>(placing) || p;
    if (p) world().Destroy(p);
    placing.Reset();
    cursorSub.Disconnect();
    castData.reset();
    verticalPlacementStart.reset();
    if (!was) return;
    if (auto* wheel = GetComponent<ChangeEquippedUsingAxis>()) wheel->SetEnabled(true);
    if (auto* pl = GetComponent<Demo::CommandablePlayer>()) pl->placementActive = false;
    OnPlacementDeactivated.Invoke();
}

void ItemPlacer::UpdatePlacement(Vector3 p) {
    if (!placing) return;
    // In height mode the mouse ray is cut with an upright plane that faces the camera and passes
    // through the start point. With the camera at (0, 2, -10) looking along z, a start at the
    // origin and a ray along (0, 0.1, 1), the hit is (0, 3, 0), which lifts the object by 3.
    if (verticalPlacementStart) {
        if (const engine::Camera* cam = engine::Camera::main()) {
            Vector3 normal = cam->transform().forward();
            normal.y = 0;
            // A camera looking straight down leaves no horizontal part, so world forward stands in
            // as the normal.
            normal = normal.sqrMagnitude() > 1e-8f ? normal.normalized() : Vector3::forward();
            const engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
            const float denom = Vector3::Dot(ray.direction, normal);
            // -1 marks a ray that runs along the plane. It is treated like a hit behind the
            // camera: an error is logged and p keeps the cursor's point.
            const float t = std::fabs(denom) > 1e-6f ? Vector3::Dot(*verticalPlacementStart - ray.origin, normal) / denom : -1;
            if (t >= 0) p = ray.origin + ray.direction * t;
            else engine::Log::Error("Mouse missed somehow");
        }
    }
    if (engine::Input::GetKey(HeightAdjustKey)) {
        // Remembers the point from the first frame the key is held, and the plane is used from the
        // next frame on. Releasing the key drops it and returns to the cursor's surface point.
        if (!verticalPlacementStart) verticalPlacementStart = p;
    } else {
        verticalPlacementStart.reset();
    }
    PlacementInfo info = Preview(p);
    if (engine::Input::GetMouseButtonUp(0) && info.IsValid) Confirm(std::move(info));
}

// Builds a new info on each call, so validity and generic data do not carry over from the previous
// frame. Inactive children are searched too, because the vessel can be hidden.
PlacementInfo ItemPlacer::Preview(Vector3 p) {
    PlacementInfo info;
    info.InitialPosition = info.Position = p;
    engine::GameObject* preview = placing.Get();
    if (!preview) {
        // Without a vessel nothing has checked the position, so the result must not be
        // confirmable.
        info.IsValid = false;
        return info;
    }
    for (auto* proc : preview->GetComponentsInChildren<IPlacementProcessor>(true)) proc->ProcessPlacement(info);
    for (auto* post : preview->GetComponentsInChildren<IPlacementPostprocessor>(true)) post->PostprocessPlacement(info);
    // Added last on purpose: an InheritPlacedItem in the preview would otherwise find the stack
    // and insert the item before anything is placed.
    info.SetGenericData(PlacementKeys::PlacedItemStack, ItemStack(currentlyEquipped.itemID, 1));
    return info;
}

// True means the command was handed to the player, not that the object exists already; that is
// reported later through Placed. Without a player component the command is cancelled.
bool ItemPlacer::Confirm(PlacementInfo info) {
    if (!info.IsValid) return false;
    info.ConfirmPlacement();
    auto command = std::make_shared<Demo::PlaceCommand>(std::move(info));
    // The command can outlive this component, so the callback holds a reference it can test
    // instead of a bare this.
    engine::Ref<ItemPlacer> self(this);
    command->OnPlaced = [self](engine::GameObject* o, ItemStack s) {
        if (auto* placer = self.Get()) placer->Placed(o, s);
    };
    if (auto* player = GetComponent<Demo::CommandablePlayer>()) {
        player->IssueCommand(command);
        return true;
    }
    command->Cancel();
    return false;
}

void ItemPlacer::Placed(engine::GameObject* object, ItemStack stack) {
    if (!object) {
        engine::Log::Error("ItemPlacer: the placed object is missing; its ports are not connected");
        return;
    }
    const engine::Transform& root = object->transform();
    for (ConnectorPort* port : object->GetComponentsInChildren<ConnectorPort>()) {
        // Connecting one port may already have settled another, so the state is checked again for
        // each.
        if (!port->isActiveAndEnabled() || PortManager::IsConnected(*port)) continue;
        // The filter leaves out the object's own ports, which may well be the nearest ones and
        // would join it to itself.
        PortManager::TryConnectToNearest(*port, [&root](ConnectorPort& other) { return !other.transform().IsChildOf(root); });
    }
    // Raised after the ports are joined, so listeners see the object with its connections in
    // place.
    if (OnStackPlacedAsObject) OnStackPlacedAsObject(stack, object);
    OnObjectPlaced.Invoke(object);
}

} // namespace Kelvrin::Crafting::Placement
