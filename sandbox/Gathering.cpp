/*
 * Moves item stacks between slots and inventories on a timer, through interaction, on contact or
 * when a slot changes. Destinations are mostly reached through the IInsert contract, and several
 * paths do a dry run before they extract. A gathering interaction can attach a timed transfer for
 * each interactor and destroys it when that interactor stops. Timed components add up frame time
 * and act at most once per frame. Components that alter a slot they also listen to hold a flag
 * meanwhile, so their own changes do not trigger them again.
 */
#include "sandbox/Gathering.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/HandleCodecs.h"

namespace Kelvrin::Crafting::Demo {

// The object itself wins, then its children if requested, then its parents. The result is null
// when none of them accepts items.
IInsert* InsertTargetOf(engine::GameObject& object, bool includeChildren) {
    if (auto* i = object.GetComponent<IInsert>()) return i;
    if (includeChildren)
        if (auto* i = object.GetComponentInChildren<IInsert>()) return i;
    return object.GetComponentInParent<IInsert>();
}

// ---- timed transfer ----------------------------------------------------------------------

void TransferOverTime::Describe(engine::Settings<TransferOverTime>& s) {
    s.Field("tickSpeed", &TransferOverTime::tickSpeed, 0.0f).Min(0);
    s.Field("removeAmount", &TransferOverTime::removeAmount, 1).Min(0);
    s.Field("OnlyDrainIfTransferable", &TransferOverTime::OnlyDrainIfTransferable, false);
    s.Field("StartingDestination", &TransferOverTime::StartingDestination);
}

// Fills in only the functions that are still unset. BeginInteract assigns its own right after
// adding the component, so those win whether this runs before or after the assignment.
void TransferOverTime::Awake() {
    if (!Source) {
        engine::Ref<ItemSlotComponent> own = GetComponent<ItemSlotComponent>();
        Source = [own]() -> ISlot* { return own.Get(); };
    }
    if (!Destination) {
        engine::Ref<BaseItemStackInventory> dest = StartingDestination;
        Destination = [dest]() -> IInsert* { return dest.Get(); };
    }
}

void TransferOverTime::Update() {
    // tickSpeed is in ticks per second, and 0 never ticks. At speed 2, frames of 0.3 seconds add
    // 0.6 each: the second reaches 1.2, ticks once and carries 0.2 over.
    counter += world().time.deltaTime * tickSpeed;
    if (counter >= 1) {
        counter -= 1;
        Tick();
    }
}

void TransferOverTime::Tick() {
    ISlot* source = Source ? Source() : nullptr;
    if (!source) {
        engine::Log::Error("Source was default");
        return;
    }
    IInsert* destination = Destination ? Destination() : nullptr;
    if (OnlyDrainIfTransferable) {
        if (!destination) return;
        // All or nothing: with a removeAmount of 5 and room for 3, nothing leaves the source on
        // this tick.
        const ItemStack peek = source->Peek(removeAmount);
        if (!CanInsertCompletely(*destination, peek)) return;
        const ItemStack moved = source->ExtractAmount(removeAmount);
        InsertCompletely(*destination, moved);
        OnTransfer.Invoke(moved);
        return;
    }
    // Draining: what the destination cannot take is lost.
    const ItemStack moved = source->ExtractAmount(removeAmount);
    // The source drains even without a destination. The event below reports what left the source,
    // not what was accepted.
    if (destination) destination->InsertPossible(moved);
    if (!moved.IsEmpty()) OnTransfer.Invoke(moved);
}

// ---- gathering ---------------------------------------------------------------------------

void GatherInteractable::Describe(engine::Settings<GatherInteractable>& s) {
    s.Inherit<BaseInteractable>();
    s.Field("RemoveAmount", &GatherInteractable::RemoveAmount, 1).Min(0);
    s.Field("TransferOverTime", &GatherInteractable::TransferOverTime, true);
    s.Field("TimeDelay", &GatherInteractable::TimeDelay, 1.0f).Min(0);
    s.Field("DestroyOnEmpty", &GatherInteractable::DestroyOnEmpty, true);
}

ISlot* GatherInteractable::source() const { return GetComponent<ItemSlotComponent>(); }

// Timed mode leaves a transfer running until EndInteract, while the other mode moves one portion
// and ends the interaction within this call.
void GatherInteractable::BeginInteract(engine::GameObject& interactor) {
    engine::Ref<engine::GameObject> who(&interactor);
    if (TransferOverTime) {
        // Beginning again keeps a transfer that is still running. An entry whose component no
        // longer exists is replaced. Testing count() first avoids creating an empty entry just by
        // looking.
        if (!transferers.count(who) || !transferers[who]) {
            // The word class is needed because the bool member TransferOverTime hides the type of
            // the same name here.
            auto& t = gameObject().AddComponent<class TransferOverTime>();
            t.removeAmount = RemoveAmount;
            t.SetTickDuration(TimeDelay);
            // The destination is looked up on every tick, so a change in what the interactor
            // carries is followed during a long transfer.
            t.Destination = [who]() -> IInsert* {
                engine::GameObject* o = who.Get();
                return o ? InsertTargetOf(*o, true) : nullptr;
            };
            engine::Ref<ItemSlotComponent> own = GetComponent<ItemSlotComponent>();
            t.Source = [own]() -> ISlot* { return own.Get(); };
            engine::Ref<GatherInteractable> self(this);
            t.OnTransfer.AddListener([self](ItemStack moved) {
                if (auto* g = self.Get()) g->OnTransferred.Invoke(moved);
            });
            transferers[who] = &t;
        }
    } else {
        ISlot* src = source();
        IInsert* target = InsertTargetOf(interactor, true);
        if (src && target) {
            const ItemStack peek = src->Peek(RemoveAmount);
            const ItemStack remainder = target->RemainderIfInserted(peek);
            // Extracts only what the target has room for. With RemoveAmount 5, 4 items in the
            // source and room for 3, the peek gives 4, the remainder is 1 and 3 are taken, so the
            // insertion below should leave nothing over.
            const ItemStack moved = src->ExtractAmount(peek.quantity - remainder.quantity);
            if (!moved.IsEmpty()) {
                InsertCompletely(*target, moved);
                OnTransferred.Invoke(moved);
            }
        }
    }
    BaseInteractable::BeginInteract(interactor);
    // The instant mode has nothing to keep open, so the end follows the begin directly and the
    // base class sees both calls in order.
    if (!TransferOverTime) EndInteract(interactor);
}

// Stops this interactor's transfer only, and others continue. The base call is made even when
// there is no entry, which is the normal case in instant mode.
void GatherInteractable::EndInteract(engine::GameObject& interactor) {
    auto it = transferers.find(engine::Ref<engine::GameObject>(&interactor));
    if (it != transferers.end()) {
        if (auto* t = it->second.Get()) world().Destroy(t);
        transferers.erase(it);
    }
    BaseInteractable::EndInteract(interactor);
}

void GatherInteractable::OnDestroy() {
    // EndInteract erases from transferers, which would invalidate the loop's iterator, so the loop
    // walks a copy. Entries whose interactor is gone are skipped there and dropped by the final
    // clear().
    auto open = transferers;
    for (auto& [who, t] : open)
        if (engine::GameObject* o = who.Get()) EndInteract(*o);
    transferers.clear();
}

void GatherInteractable::Update() {
    if (!DestroyOnEmpty) return;
    ISlot* src = source();
    const bool empty = !src || src->Peek().IsEmpty();
    // Two empty frames in a row are required, so a slot that is refilled by the next check
    // survives. An object with no slot counts as empty.
    if (empty && emptyLastFrame) world().Destroy(&gameObject());
    emptyLastFrame = empty;
}

// ---- combining on contact ----------------------------------------------------------------

namespace {
std::uint64_t nextCreation = 1;
}

void CombineSlotsOnCollide::Describe(engine::Settings<CombineSlotsOnCollide>& s) {
    s.Field("OtherNeedsCombineScript", &CombineSlotsOnCollide::OtherNeedsCombineScript, true);
}

// Numbers rise with each component that wakes, which gives any two of them a fixed order for
// TryCombine.
void CombineSlotsOnCollide::Awake() { order = nextCreation++; }

void CombineSlotsOnCollide::OnCollisionEnter(const engine::Collision& c) {
    if (c.collider) TryCombine(*c.collider);
}
void CombineSlotsOnCollide::OnTriggerEnter(engine::Collider& other) { TryCombine(other); }

// Both partners may get a contact call, and the order decides which one acts. With orders 1 and 2,
// the call on 1 returns early and the call on 2 hands its content over, so the stacks do not swap
// places.
void CombineSlotsOnCollide::TryCombine(engine::Collider& other) {
    auto* mine = GetComponent<ItemSlotComponent>();
    if (!mine) return;
    engine::GameObject& o = other.gameObject();
    auto* theirs = o.GetComponentInParent<CombineSlotsOnCollide>();
    if (OtherNeedsCombineScript && !theirs) return;
    // Of two touching item objects only the one created later gives its content away.
    if (theirs && theirs->order > order) return;
    if (theirs == this) return;
    IInsert* target = o.GetComponentInParent<IInsert>();
    // The search through the parents can lead back to this object's own slot. The cast makes both
    // sides pointers to the same base, so the comparison is between like addresses.
    if (!target || target == static_cast<IInsert*>(mine)) return;
    const ItemStack content = mine->Peek();
    // The whole stack must fit, otherwise both sides stay as they are.
    if (content.IsEmpty() || !CanInsertCompletely(*target, content)) return;
    InsertCompletely(*target, mine->ExtractAll());
}

// ---- extract queue, generator, consumer --------------------------------------------------

void ItemExtractQueue::Describe(engine::Settings<ItemExtractQueue>& s) {
    s.Field("InitialItems", &ItemExtractQueue::InitialItems);
}

void ItemExtractQueue::Start() {
    slot = GetComponent<ItemSlotComponent>();
    if (!slot) {
        engine::Log::Error("ItemExtractQueue on " + gameObject().name + " has no slot");
        return;
    }
    subscription = slot->Changed().AddListener([this] { Swap(); });
    for (const auto& o : InitialItems) itemQueue.push_back(o.ToStack());
    // Puts the first queued stack into the slot without waiting for a change. Anything already in
    // the slot joins the back of the queue.
    Swap();
}

// Rotates the queue through the slot: with Wood in the slot and Stone, Iron waiting, the slot gets
// Stone and the queue becomes Iron, Wood. If the queue is empty, the extracted stack goes straight
// back.
void ItemExtractQueue::Swap() {
    ItemSlotComponent* s = slot.Get();
    if (!updateWhenChanged || !s) return;
    // Extracting and inserting below can raise Changed, which calls this method again. The flag
    // turns those nested calls into no-ops.
    updateWhenChanged = false;
    ItemStack out = s->ExtractAll();
    if (!out.IsEmpty()) itemQueue.push_back(out);
    if (!itemQueue.empty()) {
        ItemStack next = itemQueue.front();
        itemQueue.pop_front();
        InsertCompletely(*s, next);
    }
    updateWhenChanged = true;
}

void ItemGenerator::Describe(engine::Settings<ItemGenerator>& s) {
    s.Field("CreationInterval", &ItemGenerator::CreationInterval, 1.0f).Min(0.01f);
    s.Field("Generated", &ItemGenerator::Generated);
}

void ItemGenerator::Update() {
    time += world().time.deltaTime;
    if (time > CreationInterval) {
        time -= CreationInterval;
        // The returned remainder is ignored, so whatever a full slot cannot take is not saved for
        // later.
        if (auto* slot = GetComponent<ItemSlotComponent>()) slot->InsertPossible(Generated.ToStack());
    }
}

void ItemConsumer::Describe(engine::Settings<ItemConsumer>& s) {
    s.Field("ConsumeInterval", &ItemConsumer::ConsumeInterval, 0.5f).Min(0.01f);
    s.Field("ConsumeAmount", &ItemConsumer::ConsumeAmount, Quantity(1));
    s.Field("OnlyFullyConsume", &ItemConsumer::OnlyFullyConsume, true);
    s.Field("OnConsumeBegin", &ItemConsumer::OnConsumeBegin);
    s.Field("OnConsumeEnd", &ItemConsumer::OnConsumeEnd);
}

void ItemConsumer::Update() {
    time += world().time.deltaTime;
    if (time <= ConsumeInterval) return;
    time -= ConsumeInterval;
    auto* slot = GetComponent<ItemSlotComponent>();
    if (!slot) return;
    const ItemStack peek = slot->Peek(ConsumeAmount);
    const bool enough = peek.quantity >= ConsumeAmount;
    // With ConsumeAmount 3 and 2 items present, the round fails under OnlyFullyConsume. Without it
    // the 2 are consumed, and only an empty slot fails.
    const bool possible = enough || (!OnlyFullyConsume && !peek.IsEmpty());
    if (!possible) {
        // Begin and end events mark changes of state only: a run of failures ends once, and a run
        // of successes begins once, while OnConsumed fires for each successful round.
        if (wasSuccessful) {
            engine::Log::Error("Failure");
            wasSuccessful = false;
            OnConsumeEnd.Invoke();
        }
        return;
    }
    const ItemStack consumed = slot->ExtractAmount(ConsumeAmount);
    // A ConsumeAmount of 0 passes the test above but extracts nothing, so it leaves the state and
    // the events alone.
    if (consumed.IsEmpty()) return;
    if (!wasSuccessful) OnConsumeBegin.Invoke();
    wasSuccessful = true;
    OnConsumed.Invoke(consumed);
}

// ---- instance values and fill fraction ---------------------------------------------------

void LinkSlotsToInstanceValues::Describe(engine::Settings<LinkSlotsToInstanceValues>& s) {
    s.Field("MaximumSource", &LinkSlotsToInstanceValues::MaximumSource);
    s.Field("CurrentSource", &LinkSlotsToInstanceValues::CurrentSource);
    s.Field("InstanceSlot", &LinkSlotsToInstanceValues::InstanceSlot);
    s.Field("AffectedSlot", &LinkSlotsToInstanceValues::AffectedSlot);
    s.Field("ItemType", &LinkSlotsToInstanceValues::ItemType);
}

void LinkSlotsToInstanceValues::Start() {
    ItemUserBase::Start();
    if (InstanceSlot) instanceSub = InstanceSlot->Changed().AddListener([this] { InstanceChanged(); });
    if (AffectedSlot) affectedSub = AffectedSlot->Changed().AddListener([this] { AffectedChanged(); });
}

void LinkSlotsToInstanceValues::InstanceChanged() {
    ItemSlotComponent* inst = InstanceSlot.Get();
    ItemSlotComponent* affected = AffectedSlot.Get();
    IItemWorld* w = World();
    if (!inst || !affected || !w) return;
    const RuntimeID instance = inst->Peek().itemID;
    const bool has = !inst->Peek().IsEmpty();
    // InstanceSlot already holds the new instance. Without this flag, a change raised by the
    // clearing below could make AffectedChanged store 0 as that instance's current value.
    loading = true;
    // The slot shows the new instance's value only, never the old one's on top of it.
    const bool hadContent = !affected->Peek().IsEmpty();
    affected->Discard();
    // The capacity is set before the insertion, which is thus measured against the new instance's
    // maximum. With no instance or no source it becomes 0.
    affected->MaximumCapacity = has && MaximumSource ? w->GetDataOrDefault<int>(MaximumSource->ID(), instance) : 0;
    const int current = has && CurrentSource ? w->GetDataOrDefault<int>(CurrentSource->ID(), instance) : 0;
    const RuntimeID type = ItemType ? ItemType->ID() : RuntimeID{};
    if (current > 0 && type.val != 0) InsertCompletely(*affected, ItemStack(type, current));
    else if (hadContent) {
        // Raised by hand, since no insertion follows that could announce the new content. The flag
        // is still set, so AffectedChanged ignores it.
        affected->Changed().Invoke();
        affected->OnChanged.Invoke();
    }
    loading = false;
}

// The way back: a change made in play is stored under the identifier of the instance now in
// InstanceSlot, for InstanceChanged to load later.
void LinkSlotsToInstanceValues::AffectedChanged() {
    if (loading) return;
    ItemSlotComponent* inst = InstanceSlot.Get();
    ItemSlotComponent* affected = AffectedSlot.Get();
    IItemWorld* w = World();
    if (!inst || !affected || !w || inst->Peek().IsEmpty() || !CurrentSource) return;
    w->SetInstanceData(CurrentSource->ID(), inst->Peek().itemID, static_cast<int>(affected->Peek().quantity));
}

void AdditionalSlotEvents::Describe(engine::Settings<AdditionalSlotEvents>& s) {
    s.Field("FillAmountAsFraction", &AdditionalSlotEvents::FillAmountAsFraction);
}

void AdditionalSlotEvents::Start() {
    slot = GetComponent<ItemSlotComponent>();
    if (slot) subscription = slot->Changed().AddListener([this] { HandleChange(); });
}

void AdditionalSlotEvents::HandleChange() {
    ItemSlotComponent* s = slot.Get();
    if (!s) return;
    // Converted before dividing, so 5 of 20 gives 0.25 and not an integer 0.
    const float capacity = static_cast<float>(s->MaximumCapacity.Value);
    // With no capacity there is nothing to fill.
    FillAmountAsFraction.Invoke(capacity > 0 ? static_cast<float>(s->Peek().quantity.Value) / capacity : 0.0f);
}

} // namespace Kelvrin::Crafting::Demo
