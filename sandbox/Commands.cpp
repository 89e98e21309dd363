/*
 * Implements the life of a command, from subscription to its single Complete or Cancel, and the
 * slot that tracks which item is equipped. Handlers wait in two lists, and finishing runs one list
 * and drops the other. The equipped slot listens to its current item slot and passes changes on,
 * moving that listener whenever the slot is switched.
 */
#include "sandbox/Commands.h"

#include "engine/log/Log.h"
#include "engine/scene/HandleCodecs.h"

namespace Kelvrin::Crafting::Demo {

BaseCommand::~BaseCommand() {
    if (!isFinished)
        engine::Log::Error(std::string(kind) + " was finalized without being cancelled or completed. Make sure to invoke "
                           "Complete or Cancel on all created commands.");
}

void BaseCommand::OnComplete(std::function<void()> h) {
    if (isFinished) {
        engine::Log::Error("Trying to subscribe to an already finished command.");
        h();
        return;
    }
    onComplete.push_back(std::move(h));
}

void BaseCommand::OnCancel(std::function<void()> h) {
    if (isFinished) {
        engine::Log::Error("Trying to subscribe to an already finished command.");
        h();
        return;
    }
    onCancel.push_back(std::move(h));
}

void BaseCommand::OnDone(std::function<void()> h) {
    if (isFinished) {
        engine::Log::Error("Trying to subscribe to an already finished command.");
        h();
        return;
    }
    // The handler goes into both lists, but finishing runs just one of them, so it is called once.
    onComplete.push_back(h);
    onCancel.push_back(std::move(h));
}

void BaseCommand::Complete() {
    if (isFinished) {
        engine::Log::Error("Trying to complete an already finished task.");
        return;
    }
    isFinished = true;
    // The list is moved to a local before the calls, so handlers do not run from a member they
    // could affect. Clearing both members also releases whatever the unused handlers captured.
    auto callbacks = std::move(onComplete);
    onComplete.clear();
    onCancel.clear();
    for (auto& c : callbacks) c();
}

void BaseCommand::Cancel() {
    if (isFinished) {
        engine::Log::Error("Trying to cancel an already finished task.");
        return;
    }
    isFinished = true;
    auto callbacks = std::move(onCancel);
    onComplete.clear();
    onCancel.clear();
    for (auto& c : callbacks) c();
}

InteractCommand::InteractCommand(BaseInteractable* target) : BaseCommand("InteractCommand"), Interactable(target) {}

PlaceCommand::PlaceCommand(PlacementInfo info) : BaseCommand("PlaceCommand"), Info(std::move(info)) {
    // Subscribed in the constructor, so OnPlaced runs before handlers added by callers. Whoever
    // fulfils the command must store the placed object in Info before calling Complete.
    BaseCommand::OnComplete([this] {
        ItemStack stack;
        Info.TryGetGenericData(PlacementKeys::PlacedItemStack, stack);
        engine::Ref<engine::GameObject> placed;
        Info.TryGetGenericData(PlacementKeys::PlacedGameObject, placed);
        if (!placed) {
            engine::Log::Error("The placed object was not set before the PlaceCommand completed; OnPlaced is skipped");
            return;
        }
        if (OnPlaced) OnPlaced(placed.Get(), stack);
    });
}

void BaseInteractable::Describe(engine::Settings<BaseInteractable>& s) {
    s.Field("OnBeginInteract", &BaseInteractable::OnBeginInteract);
    s.Field("OnEndInteract", &BaseInteractable::OnEndInteract);
}

void EquippableEvents::Describe(engine::Settings<EquippableEvents>& s) {
    s.Field("OnEquipped", &EquippableEvents::OnEquipped);
    s.Field("OnUnequipped", &EquippableEvents::OnUnequipped);
}

void EquippedSlot::Describe(engine::Settings<EquippedSlot>& s) {
    s.Field("InitialSlot", &EquippedSlot::InitialSlot);
    s.Field("OnEquippedChange", &EquippedSlot::OnEquippedChange);
}

void EquippedSlot::Awake() {
    if (InitialSlot) SetSlot(InitialSlot.Get());
}

void EquippedSlot::SetSlot(ItemSlotComponent* newSlot) {
    ItemSlotComponent* old = slot.Get();
    // The old listener goes first, so nothing the unequip handlers do to the old slot is reported
    // as an equipped change.
    subscription.Disconnect();
    if (old)
        if (auto* ev = old->GetComponent<EquippableEvents>()) ev->SendUnequipped();
    slot = newSlot;
    if (newSlot) {
        // Reads the slot at call time and reports an empty stack if it is gone.
        subscription = newSlot->Changed().AddListener([this] {
            ItemSlotComponent* s = slot.Get();
            OnEquippedChange.Invoke(s ? s->Peek() : ItemStack());
        });
        if (auto* ev = newSlot->GetComponent<EquippableEvents>()) ev->SendEquipped();
    }
    // Setting the same slot again repeats the unequipped and equipped events but not this one.
    // Clearing the slot reports an empty stack.
    if (old != newSlot) OnEquippedChange.Invoke(newSlot ? newSlot->Peek() : ItemStack());
}

} // namespace Kelvrin::Crafting::Demo
