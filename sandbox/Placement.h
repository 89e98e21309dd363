/*
 * Declares the components that take a PlacementInfo by reference and change it in turn, so what
 * one of them writes into the record the next can read. Types deriving from IPlacementProcessor
 * shape the record, and those deriving from IPlacementPostprocessor act once that shaping is over.
 * Types that also derive from IIncludeInVisualization stay in a preview copy and are told there
 * that they are one. ItemPlacer owns the preview, turns pointer points into records through
 * Preview and hands a valid record on through Confirm.
 */
#pragma once
// Placement: the processors that shape a placement record (grid, surface, rotation steps, port
// snapping, conveyor variants, smoothing, validity colours, inheriting the placed item), the
// preview copies they run on, and the placer that drives it all from the mouse.
#include <optional>
#include <unordered_map>

#include "engine/math/Color.h"
#include "sandbox/Players.h"
#include "sandbox/Ports.h"

namespace Kelvrin::Crafting::Placement {

class Placement_GridSnapper : public KelvrinMono, public IPlacementProcessor, public IIncludeInVisualization {
public:
    static void Describe(engine::Settings<Placement_GridSnapper>& s);
    // Edge length of a grid cell. Halves go to the even cell, so at size 1 both 2.5 and 1.5 lead
    // to 2, while 3.5 leads to 4. At size 0 the position is left as it is and OnValidate logs it.
    float GridSize = 1;
    // An axis that is switched off keeps its coordinate: with GridSize 0.5 and SnapY false, (0.8,
    // 0.8, 0.2) becomes (1.0, 0.8, 0.0).
    bool SnapX = true, SnapY = true, SnapZ = true;
    void ProcessPlacement(PlacementInfo& info) override;
    // Empty because this class keeps no preview flag; deriving from the interface is what keeps it
    // in the preview.
    void MarkIsVisualization() override {}
    void OnValidate() override;
};

class Placement_SurfaceSnapper : public KelvrinMono, public IPlacementProcessor, public IIncludeInVisualization {
public:
    static void Describe(engine::Settings<Placement_SurfaceSnapper>& s);
    float SnapHeight = 2;
    std::int32_t Mask = ~0;
    void ProcessPlacement(PlacementInfo& info) override;
    void MarkIsVisualization() override {}
};

class Placement_AxisRotationSnapper : public KelvrinMono, public IPlacementProcessor, public IIncludeInVisualization {
public:
    static void Describe(engine::Settings<Placement_AxisRotationSnapper>& s);
    // Keys are compared by address, so there must be exactly one such object; a copy with the same
    // name would find nothing in the record.
    static const PlacementKey OrientationKey; // int: the step the preview chose
    // Steps in one full turn, so 4 makes each step 90 degrees. OnValidate raises 0 to 1, which
    // leaves a single orientation.
    int SnapCount = 4;
    engine::Vector3 RotationAxis = engine::Vector3::up();
    std::string InputAxis = "Mouse ScrollWheel";
    // Stays from 0 to SnapCount - 1 and wraps both ways: with four steps, three down from 0 pass
    // through 3 and 2 to 1.
    int currentOrientation = 0;
    void ProcessPlacement(PlacementInfo& info) override;
    void MarkIsVisualization() override { isVisualization = true; }
    void OnValidate() override;
    // Applies one axis reading (positive steps up, negative down) and returns the rotation.
    engine::Quaternion Step(float axis);

private:
    bool isVisualization = false;
};

class Placement_PortSnapper : public KelvrinMono, public IPlacementProcessor, public IIncludeInVisualization {
public:
    static void Describe(engine::Settings<Placement_PortSnapper>& s);
    // With 2, a port 1.5 away snaps and one 2.5 away does not. With 0 nothing snaps.
    float PortSnapRange = 2;
    // When set, an attempt that finds no port leaves the record with IsValid false.
    bool RequiresPort = false;
    // A different port takes over only if its score is below this share of the previous target's
    // score. At 0.5, a score of 0.3 does not beat 0.5, since the limit is 0.25; a smaller value
    // makes the old target hold longer.
    float BiasTowardsPreviousSnapTarget = 0.5f;
    void ProcessPlacement(PlacementInfo& info) override;
    void MarkIsVisualization() override {}
    void OnValidate() override;
    // Null as long as no attempt has snapped to a port.
    ConnectorPort* lastTarget() const { return lastSnapTarget.Get(); }

private:
    std::vector<engine::Ref<ConnectorPort>> childPorts;
    engine::Ref<ConnectorPort> lastSnapTarget;
    bool initted = false;
};

class DynamicTrack : public KelvrinMono, public IPlacementProcessor, public IIncludeInVisualization {
public:
    static void Describe(engine::Settings<DynamicTrack>& s);
    // A variant may stay unset: a track with only Straight and Right can still switch to Right.
    engine::Ref<engine::GameObject> Straight, Left, Right, Up, Down;
    void ProcessPlacement(PlacementInfo& info) override;
    void MarkIsVisualization() override { isVisualization = true; }
    // 0 Straight, 1 Left, 2 Right (Up and Down are never chosen).
    static int ChooseVariant(const PlacementInfo& info);
    // An object reference added to this class needs its own line here, or it is not passed through
    // the remap.
    void RemapReferences(const engine::ObjectRemap& remap) override {
        remap(Straight);
        remap(Left);
        remap(Right);
        remap(Up);
        remap(Down);
    }

private:
    // Takes the same numbering as ChooseVariant: 2 shows Right and hides Straight.
    void Activate(int index);
    bool isVisualization = false;
};

class Placement_TransformMatcher : public KelvrinMono, public IPlacementPostprocessor, public IIncludeInVisualization {
public:
    static void Describe(engine::Settings<Placement_TransformMatcher>& s);
    float SmoothDuration = 0.1f;
    void PostprocessPlacement(PlacementInfo& info) override;
    void MarkIsVisualization() override {}

private:
    engine::Vector3 positionVelocity, forwardVelocity, upVelocity;
    // The axes of an unrotated object; the two directions together stand for a rotation.
    engine::Vector3 forward{0, 0, 1}, up{0, 1, 0};
    bool started = false;
};

class Placement_ChildMaterialReplacer : public KelvrinMono, public IPlacementPostprocessor, public IIncludeInVisualization {
public:
    static void Describe(engine::Settings<Placement_ChildMaterialReplacer>& s);
    bool ExcludeRenderersPresentInAwake = true;
    // Both values are colours, not materials, despite their names; the fourth number is the alpha.
    engine::Color ValidMaterial{0.3f, 0.9f, 0.4f, 0.6f};
    engine::Color InvalidMaterial{0.95f, 0.25f, 0.2f, 0.6f};
    void Awake() override;
    void PostprocessPlacement(PlacementInfo& info) override;
    void MarkIsVisualization() override {}

    Placement_ChildMaterialReplacer() = default;
    // Leaves out exclude, because its entries refer to components of the source object. A new
    // setting must be added to this list by hand, or copies fall back to its default.
    Placement_ChildMaterialReplacer(const Placement_ChildMaterialReplacer& o)
        : KelvrinMono(o), ExcludeRenderersPresentInAwake(o.ExcludeRenderersPresentInAwake), ValidMaterial(o.ValidMaterial),
          InvalidMaterial(o.InvalidMaterial) {}

private:
    std::vector<engine::Ref<engine::Component>> exclude;
};

// Puts the stack found under PlacedItemStack into the object's own item slot. It does not derive
// from IIncludeInVisualization, so it is not among the components kept for a preview.
class InheritPlacedItem : public ItemUserBase, public IPlacementPostprocessor {
public:
    static void Describe(engine::Settings<InheritPlacedItem>& s);
    // When set, the slot receives a new instance whose archetype is the placed item, instead of
    // the shared item id.
    bool MakePlacedItemIntoInstance = false;
    void PostprocessPlacement(PlacementInfo& info) override;
};

// A preview copy of template: only what draws and what is meant to run in a preview is kept.
engine::GameObject& InstantiateVisualizationSubtractively(engine::World& world, const engine::Template& prefab,
                                                          engine::GameObject* parent);

class ItemPlacer : public ItemUserBase {
public:
    static void Describe(engine::Settings<ItemPlacer>& s);
    engine::AssetRef<engine::Template> DefaultVessel;
    engine::AssetRef<CategoryWithPrefab> PlaceableData;
    engine::AssetRef<CategoryWithPrefab> VesselData;
    engine::EventList<> OnPlacementActivated;
    engine::EventList<> OnPlacementDeactivated;
    engine::EventList<engine::GameObject*> OnObjectPlaced;
    std::function<void(ItemStack, engine::GameObject*)> OnStackPlacedAsObject;
    std::string HeightAdjustKey = "LeftShift";

    // The preview object is itself the state, so there is no separate flag that could disagree
    // with it.
    bool isPlacing() const { return static_cast<bool>(placing); }
    engine::GameObject* preview() const { return placing.Get(); }
    void EnterPlacing();
    void LeavePlacing();
    // One placement update with a pointer hit (what the frame does while placing).
    void UpdatePlacement(engine::Vector3 hitPoint);
    // Runs the preview's processors for a pointer point and returns the record.
    PlacementInfo Preview(engine::Vector3 point);
    // Sends the player a place command with the record (it must be valid).
    bool Confirm(PlacementInfo info);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    ItemPlacer() = default;
    // Copies settings only. The copy starts without a preview, listeners or subscriptions, so two
    // placers never drive the same preview object; a new setting has to be added here.
    ItemPlacer(const ItemPlacer& o)
        : ItemUserBase(o), DefaultVessel(o.DefaultVessel), PlaceableData(o.PlaceableData), VesselData(o.VesselData),
          HeightAdjustKey(o.HeightAdjustKey) {}

private:
    void Placed(engine::GameObject* object, ItemStack stack);
    bool ready = false;
    engine::Ref<Demo::EquippedSlot> equippedSlot;
    engine::Ref<engine::GameObject> placing;
    std::optional<engine::Vector3> verticalPlacementStart;
    std::optional<engine::Vector3> castData;
    ItemStack currentlyEquipped;
    engine::ScopedConnection equipSub, cursorSub;
};

} // namespace Kelvrin::Crafting::Placement
