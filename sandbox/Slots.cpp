/*
 * Implements item storage from single slots up to inventories. A plain slot holds one item id and
 * an amount; inserting returns the part that was not taken, and RemainderIfInserted answers the
 * same question without storing anything. ItemSlotComponent puts such a slot on a scene object,
 * builds it on first use with processors that limit what may enter, and announces changes made
 * through its insert and extract calls. Inventories keep a list of slots, spread offers over them
 * in order and pass the leftovers back, so callers must handle the returned stack or lose those
 * items.
 */
#include "sandbox/Slots.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/HandleCodecs.h"

namespace Kelvrin::Crafting {

namespace {
// Id 0 marks an empty slot, which takes whatever item comes first; after that only the same item
// fits.
bool Compatible(RuntimeID slotId, RuntimeID offered) { return slotId.val == 0 || slotId == offered; }
// The upper bound is raised to at least 0 because std::clamp requires its low bound not to exceed
// the high one. A negative request becomes 0.
std::int32_t Clamp(std::int32_t n, std::int32_t hi) { return std::clamp(n, 0, std::max(hi, 0)); }
} // namespace

// ---- plain slots -------------------------------------------------------------------------

ItemStack ItemStackSlot::Peek(Quantity limit) const { return ItemStack(id, Clamp(limit, amount)); }

ItemStack ItemStackSlot::ExtractAll() {
    ItemStack out(id, amount);
    id = RuntimeID{};
    amount = 0;
    return out;
}

ItemStack ItemStackSlot::ExtractAmount(Quantity n) {
    const std::int32_t take = Clamp(n, amount);
    // The id is saved first because emptying the slot clears it, and the returned stack still has
    // to name the item. Asking for 10 from a slot of 4 returns 4 and leaves the slot free for
    // another item.
    const RuntimeID old = id;
    amount = amount - take;
    if (amount <= 0) {
        amount = 0;
        id = RuntimeID{};
    }
    return ItemStack(old, take);
}

// An offer without an item (a missing asset) is never stored: it would give its amount to the
// next real item.
ItemStack ItemStackSlot::RemainderIfInserted(ItemStack s) const {
    if (s.itemID.val == 0 && s.quantity > 0) return s;
    return Compatible(id, s.itemID) ? ItemStack() : s;
}

ItemStack ItemStackSlot::InsertPossible(ItemStack s) {
    if (s.quantity < 1) return ItemStack();
    if (s.itemID.val == 0 || !Compatible(id, s.itemID)) return s;
    id = s.itemID;
    amount = amount + s.quantity;
    return ItemStack();
}

ItemStack ItemStackSlotWithCapacity::RemainderIfInserted(ItemStack s) const {
    if (s.itemID.val == 0 && s.quantity > 0) return s;
    if (!Compatible(id, s.itemID)) return s;
    // A slot already above a lowered capacity never gives back more than was offered.
    const std::int64_t over = static_cast<std::int64_t>(s.quantity) + amount - Capacity;
    return ItemStack(s.itemID, static_cast<std::int32_t>(std::clamp<std::int64_t>(over, 0, std::max(0, s.quantity.Value))));
}

ItemStack ItemStackSlotWithCapacity::InsertPossible(ItemStack s) {
    if (s.quantity < 1) return ItemStack();
    if (s.itemID.val == 0 || !Compatible(id, s.itemID)) return s;
    // The early return for quantities under 1 keeps these clamp bounds in order. A slot above its
    // capacity has negative room, which becomes 0.
    const std::int32_t put = std::clamp(Capacity - amount, 0, s.quantity.Value);
    // The id is set only when something goes in; otherwise an empty slot with no room would be
    // tied to an item it does not hold.
    if (put > 0) id = s.itemID;
    amount = amount + put;
    return ItemStack(s.itemID, s.quantity - put);
}

// Processors run in list order, each on the previous one's result, and see the total the slot
// would hold instead of the offer alone.
ItemStack ItemSlotWithProcessor::Processed(ItemStack combined) const {
    for (const auto& p : insertionProcessors)
        if (p) combined = p->Process(combined);
    return combined;
}

ItemStack ItemSlotWithProcessor::RemainderIfInserted(ItemStack s) const {
    if (s.itemID.val == 0 && s.quantity > 0) return s;
    if (!Compatible(id, s.itemID)) return s;
    const std::int64_t combined = static_cast<std::int64_t>(amount) + s.quantity;
    const ItemStack p = Processed(ItemStack(s.itemID, static_cast<std::int32_t>(std::min<std::int64_t>(combined, INT32_MAX))));
    if (p.IsEmpty() && s.quantity > 0 && amount == 0) return s;
    // What the processors allow of the total, less what is already held, is what can go in. With
    // 60 held, 10 offered and a limit of 64, the total 70 is cut to 64, so 4 go in and 6 come
    // back.
    const std::int64_t put = std::clamp<std::int64_t>(static_cast<std::int64_t>(p.quantity) - amount, 0, s.quantity);
    return ItemStack(s.itemID, static_cast<std::int32_t>(s.quantity - put));
}

ItemStack ItemSlotWithProcessor::InsertPossible(ItemStack s) {
    if (s.quantity < 1) return ItemStack();
    if (s.itemID.val == 0 || !Compatible(id, s.itemID)) return s;
    const std::int64_t combined = static_cast<std::int64_t>(amount) + s.quantity;
    // The sum is made in 64 bits and capped at INT32_MAX before it goes back into a stack's 32-bit
    // quantity.
    const ItemStack p = Processed(ItemStack(s.itemID, static_cast<std::int32_t>(std::min<std::int64_t>(combined, INT32_MAX))));
    // The slot keeps what it holds and takes what the processors let through on top of it.
    const std::int32_t put =
        p.itemID == s.itemID ? static_cast<std::int32_t>(std::clamp<std::int64_t>(static_cast<std::int64_t>(p.quantity) - amount, 0, s.quantity)) : 0;
    if (put > 0) {
        id = s.itemID;
        amount = amount + put;
    }
    return ItemStack(s.itemID, s.quantity - put);
}

// Passes a stack whole or rejects it whole. Without a world, membership cannot be looked up, so
// only an item whose id is the category's own passes. A rejected query calls onFail too, since
// RemainderIfInserted runs the same processors as a real insertion.
ItemStack CategoryConstraint::Process(ItemStack stack) {
    if (stack.IsEmpty()) return ItemStack();
    IItemWorld* w = world ? world() : nullptr;
    if (stack.itemID == category || (w && w->CategoryContains(category, stack.itemID))) return stack;
    if (onFail) onFail(stack);
    return ItemStack();
}

namespace {
// Asks the owner for its capacity at each call instead of storing a number, so changes to
// MaximumCapacity apply at once. The owner is held as a raw pointer and must outlive this
// processor.
class CapacityClamp : public IProcessor {
public:
    explicit CapacityClamp(const ItemSlotComponent& owner) : owner(&owner) {}
    ItemStack Process(ItemStack s) override {
        const std::int32_t q = std::min(owner->CapacityFor(s.itemID), s.quantity.Value);
        // An item with no room left is no stack at all.
        return q <= 0 ? ItemStack() : ItemStack(s.itemID, q);
    }

private:
    const ItemSlotComponent* owner;
};
} // namespace

// ---- the slot component ------------------------------------------------------------------

void ItemSlotComponent::Describe(engine::Settings<ItemSlotComponent>& s) {
    s.Field("AllowInsert", &ItemSlotComponent::AllowInsert, true);
    s.Field("AllowExtract", &ItemSlotComponent::AllowExtract, true);
    s.Field("instancesOnly", &ItemSlotComponent::instancesOnly, false);
    s.Field("MaximumCapacity", &ItemSlotComponent::MaximumCapacity, Quantity(64));
    s.Field("InitialObject", &ItemSlotComponent::InitialObject);
    s.Field("MemberRequirement", &ItemSlotComponent::MemberRequirement);
    s.Field("CapacitySource", &ItemSlotComponent::CapacitySource);
    s.Field("OnChanged", &ItemSlotComponent::OnChanged);
}

// Contents are copied but the processors are not: Slot() builds a new set from the settings just
// copied, so the capacity clamp points at the copy and not at the original. Processors added later
// through AddProcessor do not carry over.
ItemSlotComponent::ItemSlotComponent(const ItemSlotComponent& o)
    : ItemUserBase(o), AllowInsert(o.AllowInsert), AllowExtract(o.AllowExtract), instancesOnly(o.instancesOnly),
      MaximumCapacity(o.MaximumCapacity), InitialObject(o.InitialObject), MemberRequirement(o.MemberRequirement),
      CapacitySource(o.CapacitySource), OnChanged(o.OnChanged), RequiredCategory(o.RequiredCategory) {
    if (o.slot) {
        Slot().id = o.slot->id;
        Slot().amount = o.slot->amount;
    }
}

// Builds the slot on first use, even from const methods. instancesOnly and MemberRequirement are
// read only at that moment, so they must be set before the first call that touches the slot. The
// category checks come ahead of the capacity clamp, and processors added later run after it.
ItemSlotWithProcessor& ItemSlotComponent::Slot() const {
    if (!slot) {
        slot = std::make_unique<ItemSlotWithProcessor>();
        auto world = [this]() { return World(); };
        if (instancesOnly)
            slot->insertionProcessors.push_back(std::make_shared<CategoryConstraint>(StaticCategories::Archetypes, world));
        if (MemberRequirement)
            slot->insertionProcessors.push_back(std::make_shared<CategoryConstraint>(MemberRequirement->ID(), world));
        slot->insertionProcessors.push_back(std::make_shared<CapacityClamp>(*this));
    }
    return *slot;
}

// The source can lower the capacity but never raise it. If it gives Wood 10, a maximum of 64
// becomes 10 and a maximum of 5 stays 5. Items without a value there, or a missing world, use
// MaximumCapacity.
int ItemSlotComponent::CapacityFor(RuntimeID item) const {
    int capacity = MaximumCapacity;
    if (CapacitySource)
        if (ItemWorldReference* r = ItemWorldReference::Instance(); r && r->World)
            if (auto v = r->World->TryGet<int>(CapacitySource->ID(), item)) capacity = std::min(*v, capacity);
    return capacity;
}

void ItemSlotComponent::Announce() {
    changed.Invoke();
    OnChanged.Invoke();
}

ItemStack ItemSlotComponent::ExtractAll() {
    if (!AllowExtract) return ItemStack();
    ItemStack out = Slot().ExtractAll();
    Announce();
    return out;
}

ItemStack ItemSlotComponent::ExtractAmount(Quantity n) {
    if (!AllowExtract) return ItemStack();
    ItemStack out = Slot().ExtractAmount(n);
    if (!out.IsEmpty()) Announce();
    return out;
}

ItemStack ItemSlotComponent::RemainderIfInserted(ItemStack s) const {
    if (!AllowInsert) return s;
    return Slot().RemainderIfInserted(s);
}

ItemStack ItemSlotComponent::InsertPossible(ItemStack s) {
    if (!AllowInsert) return s;
    ItemStack remainder = Slot().InsertPossible(s);
    // An offer that comes back whole changed nothing, so listeners are not called.
    if (!(remainder == s)) Announce();
    return remainder;
}

// Ignores AllowExtract and announces nothing, unlike the component's own ExtractAll.
void ItemSlotComponent::Discard() { Slot().ExtractAll(); }

void ItemSlotComponent::AddProcessor(std::shared_ptr<IProcessor> p) { Slot().insertionProcessors.push_back(std::move(p)); }

void ItemSlotComponent::RemoveProcessor(const std::shared_ptr<IProcessor>& p) {
    auto& list = Slot().insertionProcessors;
    // Matches by pointer, so the caller must keep the same shared_ptr it added; an equal but
    // separate processor stays.
    list.erase(std::remove(list.begin(), list.end(), p), list.end());
}

void ItemSlotComponent::Awake() { RequiredCategory = MemberRequirement ? MemberRequirement->ID() : RuntimeID{}; }

void ItemSlotComponent::Start() {
    ItemUserBase::Start();
    ApplyInitialObject();
}

void ItemSlotComponent::ApplyInitialObject() {
    // Runs once, so a call made before Start turns the one in Start into a no-op.
    if (initialApplied) return;
    initialApplied = true;
    if (InitialObject.ID().val == 0) return;
    const bool was = AllowInsert;
    // Lets a slot that is closed to insertion still begin with contents. The processors apply as
    // usual, so capacity and category limits hold here too.
    AllowInsert = true;
    InsertPossible(InitialObject.ToStack());
    AllowInsert = was;
}

// ---- inventories -------------------------------------------------------------------------

ItemStack InventoryOps::InsertPossible(ItemStack offer, const std::vector<SlotEntry>& slots) {
    if (offer.quantity < 1) return ItemStack();
    // Slots already holding the item are topped up first, so a stack does not spread into empty
    // slots needlessly. With an empty slot followed by one holding 60 of 64, an offer of 10 puts 4
    // in the second, and the next pass puts 6 in the first.
    for (const auto& e : slots)
        if (ISlot* s = e.Get(); s && s->Peek().itemID == offer.itemID) {
            offer = s->InsertPossible(offer);
            if (offer.IsEmpty()) return offer;
        }
    for (const auto& e : slots)
        if (ISlot* s = e.Get()) {
            offer = s->InsertPossible(offer);
            if (offer.IsEmpty()) return offer;
        }
    return offer;
}

// Each slot is asked only about what the ones before it would leave. A slot listed twice would
// have its room counted twice, so the list must hold no duplicates.
ItemStack InventoryOps::RemainderAfterInsert(ItemStack offer, const std::vector<SlotEntry>& slots) {
    for (const auto& e : slots) {
        if (offer.IsEmpty()) break;
        if (ISlot* s = e.Get()) offer = s->RemainderIfInserted(offer);
    }
    return offer;
}

ItemStack SlottedInventory::InsertPossible(ItemStack stack) {
    ItemStack remainder = InventoryOps::InsertPossible(stack, SlotList);
    // The event carries the amount that went in: an offer of 10 with 4 left over reports 6.
    // Nothing is raised when the whole offer comes back.
    if (!(remainder == stack)) OnItemInsertedViaInventory.Invoke(ItemStack(stack.itemID, stack.quantity - remainder.quantity));
    return remainder;
}

std::vector<ItemStack> SlottedInventory::InsertPossible(const std::vector<ItemStack>& stacks) {
    std::vector<ItemStack> out;
    // Stacks go in one after another, so earlier ones get the room first. Only leftovers that are
    // not empty are returned.
    for (const auto& s : stacks) {
        ItemStack r = InsertPossible(s);
        if (!r.IsEmpty()) out.push_back(r);
    }
    return out;
}

ItemStack SlottedInventory::RemainderIfInserted(ItemStack stack) const {
    return InventoryOps::RemainderAfterInsert(stack, SlotList);
}

std::vector<ItemStack> SlottedInventory::PeekAll() const {
    std::vector<ItemStack> out;
    // Empty slots give an empty stack, so the result has one entry for each slot that still
    // exists.
    for (const auto& e : SlotList)
        if (ISlot* s = e.Get()) out.push_back(s->Peek());
    return out;
}

std::vector<ItemStack> SlottedInventory::ExtractEvery() {
    std::vector<ItemStack> out;
    for (const auto& e : SlotList)
        if (ISlot* s = e.Get()) out.push_back(s->ExtractAll());
    return out;
}

ItemStack BaseItemStackInventory::InsertPossible(ItemStack stack) {
    SlottedInventory* s = Slots();
    if (!s) {
        engine::Log::Error("Was null on " + gameObject().name);
        // Handing the stack back tells the caller that nothing was stored, so the items are not
        // lost.
        return stack;
    }
    return s->InsertPossible(stack);
}
std::vector<ItemStack> BaseItemStackInventory::InsertPossible(const std::vector<ItemStack>& stacks) {
    SlottedInventory* s = Slots();
    if (!s) {
        engine::Log::Error("Was null on " + gameObject().name);
        return stacks;
    }
    return s->InsertPossible(stacks);
}
ItemStack BaseItemStackInventory::RemainderIfInserted(ItemStack stack) const {
    const SlottedInventory* s = Slots();
    return s ? s->RemainderIfInserted(stack) : stack;
}
std::vector<ItemStack> BaseItemStackInventory::PeekAll() const {
    const SlottedInventory* s = Slots();
    return s ? s->PeekAll() : std::vector<ItemStack>{};
}
std::vector<ItemStack> BaseItemStackInventory::ExtractEvery() {
    SlottedInventory* s = Slots();
    return s ? s->ExtractEvery() : std::vector<ItemStack>{};
}

void ChildSlotsInventory::Describe(engine::Settings<ChildSlotsInventory>& s) {
    s.Field("GrabFromSubInventories", &ChildSlotsInventory::GrabFromSubInventories, false);
}

// Collects the slots on first use and reuses the list while initted stays true, so children added
// later are not picked up. The flag is set before collecting, so a call that comes back here
// during the walk gets the list as it stands instead of recursing.
SlottedInventory* ChildSlotsInventory::Slots() {
    if (initted) return &representativeInventory;
    initted = true;
    auto& list = representativeInventory.SlotList;
    list.clear();
    forwards.clear();
    auto add = [&](const SlotEntry& e) {
        // With sub-inventories, one slot can be reached by several routes. Skipping repeats keeps
        // its room from being counted twice and its changes from being forwarded twice.
        if (!e.Get() || std::find(list.begin(), list.end(), e) != list.end()) return;
        list.push_back(e);
        // Only slots backed by a component have a change event to forward; plain slots are listed
        // without one.
        if (auto* c = e.component.Get()) forwards.emplace_back(c->Changed().AddListener([this] { changed.Invoke(); }));
    };
    if (GrabFromSubInventories) {
        for (auto* inv : GetComponentsInChildren<BaseItemStackInventory>(true)) {
            // The search also finds this inventory, which has no slots of its own to add at this
            // point.
            if (inv == this) continue;
            if (SlottedInventory* sub = inv->Slots())
                for (const auto& e : sub->SlotList) add(e);
        }
    } else {
        for (auto* c : GetComponentsInChildren<ItemSlotComponent>(true)) add(SlotEntry{c, nullptr});
    }
    return &representativeInventory;
}

std::vector<ItemSlotComponent*> ChildSlotsInventory::SlotComponents() {
    std::vector<ItemSlotComponent*> out;
    // Entries without a component are left out, so an index here can differ from the one in
    // SlotList.
    for (const auto& e : Slots()->SlotList)
        if (auto* c = e.component.Get()) out.push_back(c);
    return out;
}

void DefaultInventory::Describe(engine::Settings<DefaultInventory>& s) { s.Field("ToInsert", &DefaultInventory::ToInsert); }

void DefaultInventory::Fill() {
    if (filled) return;
    // Set before the inventory is looked up, so a failed attempt logs its error once and is not
    // repeated.
    filled = true;
    auto* inv = GetComponent<BaseItemStackInventory>();
    if (!inv) {
        engine::Log::Error("DefaultInventory on " + gameObject().name + " has no inventory to fill");
        return;
    }
    std::vector<ItemStack> stacks;
    for (const auto& o : ToInsert) stacks.push_back(o.ToStack());
    inv->InsertPossible(stacks);
}

} // namespace Kelvrin::Crafting
