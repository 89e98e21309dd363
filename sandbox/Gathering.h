/*
 * These components move item stacks into and out of slots, driven by engine callbacks. The timed
 * ones count seconds in Update, the ones that follow a slot hold a ScopedConnection to its
 * changes, and merging reacts to collision and trigger callbacks. GatherInteractable builds on
 * TransferOverTime, keeping one transfer per interactor so that the end of an interaction can find
 * the one its beginning made. Several classes write their own copy constructor: it takes over the
 * settings and leaves runtime state at its initial value.
 */
#pragma once
// Items entering and leaving slots over time: the timed transfer, gatherable resources, merging
// loose item objects on contact, the extract queue, generators, consumers, slots tied to item
// instance data, and the fill-fraction event.
#include <deque>
#include <unordered_map>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "sandbox/Commands.h"

namespace Kelvrin::Crafting::Demo {

// The first insert contract on object (or, when asked, its children, then its parents).
IInsert* InsertTargetOf(engine::GameObject& object, bool includeChildren);

class TransferOverTime : public KelvrinMono {
public:
    static void Describe(engine::Settings<TransferOverTime>& s);
    float tickSpeed = 0; // transfers a second
    int removeAmount = 1;
    // While this is false, items leave the source even when the destination takes none; a full
    // inventory then still empties the source.
    bool OnlyDrainIfTransferable = false;
    engine::Ref<BaseItemStackInventory> StartingDestination;
    engine::EventList<ItemStack> OnTransfer;

    // Zero maps to zero in both directions, so neither function divides by it. A tickSpeed of 4
    // gives 0.25 seconds, and SetTickDuration(0.25) gives 4 again.
    float TickDuration() const { return tickSpeed != 0 ? 1.0f / tickSpeed : 0.0f; }
    void SetTickDuration(float seconds) { tickSpeed = seconds != 0 ? 1.0f / seconds : 0.0f; }
    // Destination and source live on other components; set by whoever adds the transfer.
    std::function<IInsert*()> Destination;
    std::function<ISlot*()> Source;

    void Awake() override;
    void Update() override;
    void Tick();

private:
    float counter = 0;
};

class GatherInteractable : public BaseInteractable {
public:
    static void Describe(engine::Settings<GatherInteractable>& s);
    engine::EventList<ItemStack> OnTransferred;
    int RemoveAmount = 1;
    // Inside this class the member's name hides the class of the same name, which is why the map
    // below has to write "class TransferOverTime" for its value type.
    bool TransferOverTime = true;
    float TimeDelay = 1;
    bool DestroyOnEmpty = true;

    void BeginInteract(engine::GameObject& interactor) override;
    void EndInteract(engine::GameObject& interactor) override;
    void Update() override;
    void OnDestroy() override;

private:
    ISlot* source() const;
    // The key is the interactor, so several can gather from one object at once, each with a
    // transfer of its own.
    std::unordered_map<engine::Ref<engine::GameObject>, engine::Ref<class TransferOverTime>> transferers;
    // Carries the empty state from one frame to the next: an emptied object outlives the frame
    // that emptied it.
    bool emptyLastFrame = false;
};

class CombineSlotsOnCollide : public KelvrinMono {
public:
    static void Describe(engine::Settings<CombineSlotsOnCollide>& s);
    bool OtherNeedsCombineScript = true;
    void TryCombine(engine::Collider& other);
    void OnCollisionEnter(const engine::Collision& c) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Awake() override;
    std::uint64_t creationOrder() const { return order; }

    CombineSlotsOnCollide() = default;
    // The order stays 0 here, so a copy does not pass for as old as the object it was copied from.
    CombineSlotsOnCollide(const CombineSlotsOnCollide& o) : KelvrinMono(o), OtherNeedsCombineScript(o.OtherNeedsCombineScript) {}

private:
    std::uint64_t order = 0;
};

class ItemExtractQueue : public KelvrinMono {
public:
    static void Describe(engine::Settings<ItemExtractQueue>& s);
    std::vector<ObjectItemStack> InitialItems;
    void Start() override;
    void Swap();
    const std::deque<ItemStack>& queue() const { return itemQueue; }

    ItemExtractQueue() = default;
    // A copy gets the starting items but an empty queue, no slot and no subscription.
    ItemExtractQueue(const ItemExtractQueue& o) : KelvrinMono(o), InitialItems(o.InitialItems) {}

private:
    std::deque<ItemStack> itemQueue;
    engine::Ref<ItemSlotComponent> slot;
    bool updateWhenChanged = true;
    engine::ScopedConnection subscription;
};

class ItemGenerator : public KelvrinMono {
public:
    static void Describe(engine::Settings<ItemGenerator>& s);
    float CreationInterval = 1;
    ObjectItemStack Generated;
    void Update() override;

private:
    float time = 0;
};

class ItemConsumer : public KelvrinMono {
public:
    static void Describe(engine::Settings<ItemConsumer>& s);
    float ConsumeInterval = 0.5f;
    Quantity ConsumeAmount = 1;
    // With a ConsumeAmount of 2 and one item in the slot, true leaves the item there and false
    // consumes it.
    bool OnlyFullyConsume = true;
    engine::EventList<> OnConsumeBegin;
    engine::EventList<> OnConsumeEnd;
    engine::EventList<ItemStack> OnConsumed;
    bool successful() const { return wasSuccessful; }
    void Update() override;

private:
    bool wasSuccessful = false;
    float time = 0;
};

class LinkSlotsToInstanceValues : public ItemUserBase {
public:
    static void Describe(engine::Settings<LinkSlotsToInstanceValues>& s);
    engine::AssetRef<CategoryWithInt> MaximumSource;
    engine::AssetRef<CategoryWithInt> CurrentSource;
    engine::Ref<ItemSlotComponent> InstanceSlot;
    engine::Ref<ItemSlotComponent> AffectedSlot;
    engine::AssetRef<BaseItemObject> ItemType;
    void Start() override;
    // The two handlers work in opposite directions. An instance with a stored value of 3 fills
    // AffectedSlot with 3 items; taking one of them out writes 2 back to that instance.
    void InstanceChanged();
    void AffectedChanged();

    LinkSlotsToInstanceValues() = default;
    LinkSlotsToInstanceValues(const LinkSlotsToInstanceValues& o)
        : ItemUserBase(o), MaximumSource(o.MaximumSource), CurrentSource(o.CurrentSource), InstanceSlot(o.InstanceSlot),
          AffectedSlot(o.AffectedSlot), ItemType(o.ItemType) {}
    // The copy constructor takes over both slot references as they are, so they are handed to
    // remap to be redirected. The asset references do not point into the copied objects and stay
    // unchanged.
    void RemapReferences(const engine::ObjectRemap& remap) override {
        remap(InstanceSlot);
        remap(AffectedSlot);
    }

private:
    bool loading = false;
    engine::ScopedConnection instanceSub, affectedSub;
};

class AdditionalSlotEvents : public KelvrinMono {
public:
    static void Describe(engine::Settings<AdditionalSlotEvents>& s);
    engine::EventList<float> FillAmountAsFraction;
    void Start() override;
    void HandleChange();

    AdditionalSlotEvents() = default;
    // The listeners are copied, but the slot and the subscription start out empty.
    AdditionalSlotEvents(const AdditionalSlotEvents& o) : KelvrinMono(o), FillAmountAsFraction(o.FillAmountAsFraction) {}

private:
    engine::Ref<ItemSlotComponent> slot;
    engine::ScopedConnection subscription;
};

} // namespace Kelvrin::Crafting::Demo
