#pragma once
// Everything that holds items: the three single-stack slots, the scene slot component, the
// multi-slot inventory with its merge-then-fill rule, and the filler of a default inventory.
#include <memory>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "sandbox/Framework.h"
#include "sandbox/ItemWorld.h"

namespace Kelvrin::Crafting {

// Any amount of one item.
class ItemStackSlot : public ISlot {
public:
    Quantity amount;
    RuntimeID id;
    ItemStack Peek() const override { return ItemStack(id, amount); }
    ItemStack Peek(Quantity limit) const override;
    ItemStack ExtractAll() override;
    bool CanExtract() const override { return id.val != 0; }
    ItemStack ExtractAmount(Quantity n) override;
    ItemStack RemainderIfInserted(ItemStack stack) const override;
    ItemStack InsertPossible(ItemStack stack) override;
};

// Up to Capacity of one item.
class ItemStackSlotWithCapacity : public ItemStackSlot {
public:
    explicit ItemStackSlotWithCapacity(Quantity capacity) : Capacity(capacity) {}
    const Quantity Capacity;
    ItemStack RemainderIfInserted(ItemStack stack) const override;
    ItemStack InsertPossible(ItemStack stack) override;
};

// What its processors let through (run in list order over the would-be content).
class ItemSlotWithProcessor : public ItemStackSlot {
public:
    std::vector<std::shared_ptr<IProcessor>> insertionProcessors;
    ItemStack Processed(ItemStack combined) const;
    ItemStack RemainderIfInserted(ItemStack stack) const override;
    ItemStack InsertPossible(ItemStack stack) override;
};

class ItemSlotComponent;

// Passes only members of a category (an empty stack passes as empty).
class CategoryConstraint : public IProcessor {
public:
    CategoryConstraint(RuntimeID category, std::function<IItemWorld*()> world, std::function<void(ItemStack)> onFail = {})
        : category(category), world(std::move(world)), onFail(std::move(onFail)) {}
    ItemStack Process(ItemStack stack) override;

private:
    RuntimeID category;
    std::function<IItemWorld*()> world;
    std::function<void(ItemStack)> onFail;
};

class ItemSlotComponent : public ItemUserBase, public ISlot, public IChangeable {
public:
    static void Describe(engine::Settings<ItemSlotComponent>& s);

    bool AllowInsert = true;
    bool AllowExtract = true;
    bool instancesOnly = false;
    Quantity MaximumCapacity = 64;
    ObjectItemStack InitialObject;
    engine::AssetRef<CategoryObject> MemberRequirement;
    engine::AssetRef<CategoryWithInt> CapacitySource;
    engine::EventList<> OnChanged;
    RuntimeID RequiredCategory;

    bool IsReadonly() const { return !AllowExtract; }
    void SetReadonly(bool v) { AllowExtract = !v; }

    ItemStack Peek() const override { return Slot().Peek(); }
    ItemStack Peek(Quantity limit) const override { return Slot().Peek(limit); }
    ItemStack Contained() const { return Peek(); }
    ItemStack ExtractAll() override;
    bool CanExtract() const override { return AllowExtract && !Peek().IsEmpty(); }
    ItemStack ExtractAmount(Quantity n) override;
    ItemStack RemainderIfInserted(ItemStack stack) const override;
    ItemStack InsertPossible(ItemStack stack) override;
    // Empties the slot without announcing it.
    void Discard();
    void AddProcessor(std::shared_ptr<IProcessor> p);
    void RemoveProcessor(const std::shared_ptr<IProcessor>& p);
    KelvrinChangeEvent& Changed() override { return changed; }
    // The capacity the clamp allows for item.
    int CapacityFor(RuntimeID item) const;
    // Puts InitialObject in, once (the inventory file loads after it).
    void ApplyInitialObject();

    void Awake() override;
    void Start() override;

    ItemSlotComponent() = default;
    ItemSlotComponent(const ItemSlotComponent& o);

private:
    ItemSlotWithProcessor& Slot() const;
    void Announce();

    mutable std::unique_ptr<ItemSlotWithProcessor> slot;
    KelvrinChangeEvent changed;
    bool initialApplied = false;
};

// A slot held by an inventory: a scene slot component (by handle) or a plain slot object.
struct SlotEntry {
    engine::Ref<ItemSlotComponent> component;
    std::shared_ptr<ISlot> plain;
    ISlot* Get() const { return plain ? plain.get() : static_cast<ISlot*>(component.Get()); }
    friend bool operator==(const SlotEntry& a, const SlotEntry& b) { return a.component == b.component && a.plain == b.plain; }
};

namespace InventoryOps {
// Merge into slots already holding the item, then fill the rest, in list order.
ItemStack InsertPossible(ItemStack stack, const std::vector<SlotEntry>& slots);
ItemStack RemainderAfterInsert(ItemStack stack, const std::vector<SlotEntry>& slots);
} // namespace InventoryOps

class SlottedInventory : public IInsert, public IInsertMany, public IPeekMany, public IExtractMany {
public:
    std::vector<SlotEntry> SlotList;
    engine::EventList<ItemStack> OnItemInsertedViaInventory;

    using IInsert::InsertPossible;
    ItemStack InsertPossible(ItemStack stack) override;
    std::vector<ItemStack> InsertPossible(const std::vector<ItemStack>& stacks) override;
    ItemStack RemainderIfInserted(ItemStack stack) const override;
    std::vector<ItemStack> PeekAll() const override;
    std::vector<ItemStack> ExtractEvery() override;
    void Add(SlotEntry s) { SlotList.push_back(std::move(s)); }
    std::size_t Count() const { return SlotList.size(); }
    ISlot* operator[](std::size_t i) const { return i < SlotList.size() ? SlotList[i].Get() : nullptr; }
};

// Forwards every contract to its slotted inventory.
class BaseItemStackInventory : public KelvrinMono, public IInsert, public IInsertMany, public IPeekMany, public IExtractMany {
public:
    using IInsert::InsertPossible;
    ItemStack InsertPossible(ItemStack stack) override;
    std::vector<ItemStack> InsertPossible(const std::vector<ItemStack>& stacks) override;
    ItemStack RemainderIfInserted(ItemStack stack) const override;
    std::vector<ItemStack> PeekAll() const override;
    std::vector<ItemStack> ExtractEvery() override;
    // Null when the implementation is missing.
    virtual SlottedInventory* Slots() = 0;
    const SlottedInventory* Slots() const { return const_cast<BaseItemStackInventory*>(this)->Slots(); }
};

class ChildSlotsInventory : public BaseItemStackInventory, public IChangeable {
public:
    static void Describe(engine::Settings<ChildSlotsInventory>& s);
    bool GrabFromSubInventories = false;
    SlottedInventory* Slots() override;
    KelvrinChangeEvent& Changed() override { return changed; }
    // Slot components in slot order (plain slots are skipped).
    std::vector<ItemSlotComponent*> SlotComponents();

    ChildSlotsInventory() = default;
    ChildSlotsInventory(const ChildSlotsInventory& o) : BaseItemStackInventory(o), GrabFromSubInventories(o.GrabFromSubInventories) {}

private:
    SlottedInventory representativeInventory;
    bool initted = false;
    KelvrinChangeEvent changed;
    std::vector<engine::ScopedConnection> forwards;
};

class DefaultInventory : public KelvrinMono {
public:
    static void Describe(engine::Settings<DefaultInventory>& s);
    std::vector<ObjectItemStack> ToInsert;
    void Start() override { Fill(); }
    // Inserts ToInsert once (remainders are dropped).
    void Fill();

private:
    bool filled = false;
};

} // namespace Kelvrin::Crafting
