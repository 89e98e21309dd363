/*
 * Fills the engine's type registry with the sandbox's asset and component types, each under a
 * string name. It is one flat run of calls that creates no objects and keeps no state of its own.
 * Assets such as items, categories, recipes and port kinds are registered first, then the
 * components that sit on scene objects.
 */
#include "sandbox/SandboxComponents.h"

#include "engine/scene/TypeRegistry.h"
#include "sandbox/Gathering.h"
#include "sandbox/InventorySaver.h"
#include "sandbox/Movement.h"
#include "sandbox/Placement.h"
#include "sandbox/Players.h"
#include "sandbox/Ports.h"
#include "sandbox/DemoHelpers.h"

// The using directives let class names from three namespaces stand here unqualified. A class name
// present in more than one of them would be ambiguous in this function and need qualifying.
void RegisterSandboxComponents(engine::TypeRegistry& types) {
    using namespace Kelvrin::Crafting;
    using namespace Kelvrin::Crafting::Demo;
    using namespace Kelvrin::Crafting::Placement;
    // The string is separate from the C++ class name, and several differ, as here. Renaming a
    // class leaves its registered name as it was, while changing the string changes the name the
    // type is known by.
    types.AddAsset<BaseItemObject>("SandboxItem");
    types.AddAsset<CategoryObject>("SandboxCategory");
    types.AddAsset<RecipeCategoryObject>("SandboxRecipeCategory");
    types.AddAsset<CategoryWithFloat>("SandboxCategoryWithFloat");
    types.AddAsset<CategoryWithInt>("SandboxCategoryWithInt");
    types.AddAsset<CategoryWithText>("SandboxCategoryWithText");
    types.AddAsset<CategoryWithPrefab>("SandboxCategoryWithPrefab");
    types.AddAsset<IconsCategory>("SandboxIconsCategory");
    types.AddAsset<RecipeObject>("SandboxRecipe");
    types.AddAsset<TableRecipeObject>("SandboxTableRecipe");
    types.AddAsset<ItemWorldFragment>("ItemWorldFragment");
    types.AddAsset<PortIdentifier>("PortIdentifier");

    types.AddComponent<ItemWorldReference>("ItemWorldReference");
    types.AddComponent<ItemSlotComponent>("ItemSlotComponent");
    types.AddComponent<ChildSlotsInventory>("ChildSlotsInventory");
    // DefaultInventory holds no slots itself. It fills the inventory it finds on its own object,
    // so it is paired with a component such as ChildSlotsInventory.
    types.AddComponent<DefaultInventory>("DefaultInventory");
    types.AddComponent<InventorySaver>("InventorySaver");
    types.AddComponent<BaseInteractable>("BaseInteractable");
    types.AddComponent<EquippedSlot>("EquippedSlot");
    types.AddComponent<EquippableEvents>("EquippableEvents");
    types.AddComponent<FirstPersonCommandablePlayer>("FirstPersonCommandablePlayer");
    types.AddComponent<ThirdPersonCommandablePlayer>("ThirdPersonCommandablePlayer");
    types.AddComponent<PlayerCommander>("PlayerCommander");
    types.AddComponent<PlayerMover>("PlayerMover");
    types.AddComponent<InteractiveCursor>("InteractiveCursor");
    types.AddComponent<InteractOnClick>("InteractOnClick");
    types.AddComponent<FollowTarget>("FollowTarget");
    types.AddComponent<TransferOverTime>("TransferOverTime");
    types.AddComponent<GatherInteractable>("GatherInteractable");
    types.AddComponent<CombineSlotsOnCollide>("CombineSlotsOnCollide");
    types.AddComponent<ItemExtractQueue>("ItemExtractQueue");
    types.AddComponent<ItemGenerator>("ItemGenerator");
    types.AddComponent<ItemConsumer>("ItemConsumer");
    types.AddComponent<LinkSlotsToInstanceValues>("LinkSlotsToInstanceValues");
    types.AddComponent<AdditionalSlotEvents>("AdditionalSlotEvents");
    types.AddComponent<ConveyorBeltMovement>("ConveyorBeltMovement");
    types.AddComponent<ConnectorPort>("ConnectorPort");
    types.AddComponent<ConnectorPortGroup>("ConnectorPortGroup");
    // TransferPort and ReceiverPort work beside a ConnectorPort on the same object: the first
    // stays disabled until that port is connected, the second names the slot that takes the items.
    types.AddComponent<TransferPort>("TransferPort");
    types.AddComponent<ReceiverPort>("ReceiverPort");
    types.AddComponent<Placement_GridSnapper>("Placement_GridSnapper");
    types.AddComponent<Placement_SurfaceSnapper>("Placement_SurfaceSnapper");
    types.AddComponent<Placement_AxisRotationSnapper>("Placement_AxisRotationSnapper");
    types.AddComponent<Placement_PortSnapper>("Placement_PortSnapper");
    types.AddComponent<DynamicTrack>("DynamicTrack");
    types.AddComponent<Placement_TransformMatcher>("Placement_TransformMatcher");
    types.AddComponent<Placement_ChildMaterialReplacer>("Placement_ChildMaterialReplacer");
    types.AddComponent<InheritPlacedItem>("InheritPlacedItem");
    // The script command sandbox-place looks this type up in the scene, as sandbox-wait-navmesh
    // and sandbox-equip do with AutoUpdateSceneNavmesh and ChangeEquippedUsingAxis.
    types.AddComponent<ItemPlacer>("ItemPlacer");
    types.AddComponent<AutoUpdateSceneNavmesh>("AutoUpdateSceneNavmesh");
    types.AddComponent<SimpleFirstPersonCamera>("SimpleFirstPersonCamera");
    types.AddComponent<SimpleFirstPersonMovement>("SimpleFirstPersonMovement");
    types.AddComponent<ChangeEquippedUsingAxis>("ChangeEquippedUsingAxis");
    types.AddComponent<DisplayItemModel>("DisplayItemModel");
    types.AddComponent<SlotText>("SlotText");
    // Registering this type resets nothing by itself; it only makes the component available to
    // scenes.
    types.AddComponent<PortManagerReset>("PortManagerReset");
    types.AddComponent<ItemDropper>("ItemDropper");
    types.AddComponent<CollectOnContact>("CollectOnContact");
}
