/*
 * Defines the commands as shared objects that an issuer creates and a receiver finishes, with
 * callbacks telling the issuer how it ended. The concrete commands add their data to a common base
 * that holds the callbacks and the finished flag. Interactables and equippables expose their
 * moments as event lists that scene settings can fill, and the equipped slot ties an item slot to
 * such events.
 */
#pragma once
// Commands handed to the player (move, interact, place, stop), each open until its first
// Complete or Cancel and finished for good after; the interactable base; the equipped slot.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "sandbox/PlacementInfo.h"
#include "sandbox/Slots.h"

namespace Kelvrin::Crafting::Demo {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void OnComplete(std::function<void()> h) = 0;
    virtual void OnCancel(std::function<void()> h) = 0;
    virtual void OnDone(std::function<void()> h) = 0;
    virtual void Complete() = 0;
    virtual void Cancel() = 0;
    virtual bool finished() const = 0;
    virtual std::string ToString() const = 0;
};

// Callbacks run after the command is marked finished, so a callback that touches the command
// (or re-issues it) sees it closed.
class BaseCommand : public ICommand {
public:
    explicit BaseCommand(const char* kind) : kind(kind) {}
    // Logs an error if the command is still open, so whoever takes a command must finish it before
    // the last reference goes.
    ~BaseCommand() override;
    std::string ToString() const override { return kind; }
    void OnComplete(std::function<void()> h) override;
    void OnCancel(std::function<void()> h) override;
    void OnDone(std::function<void()> h) override;
    void Complete() override;
    void Cancel() override;
    bool finished() const override { return isFinished; }

private:
    // Handlers waiting for one ending each; both lists are emptied when the command finishes.
    std::vector<std::function<void()>> onComplete;
    std::vector<std::function<void()>> onCancel;
    bool isFinished = false;
    // Borrowed, not copied, so it must outlive the command; the commands here pass string
    // literals.
    const char* kind;
};

class MoveCommand : public BaseCommand {
public:
    explicit MoveCommand(engine::Vector3 position) : BaseCommand("MoveCommand"), Position(position) {}
    engine::Vector3 Position;
};

class BaseInteractable;

class InteractCommand : public BaseCommand {
public:
    explicit InteractCommand(BaseInteractable* target);
    engine::Ref<BaseInteractable> Interactable;
};

// Info doubles as the return channel: the placed object and its stack are read from it on
// completion.
class PlaceCommand : public BaseCommand {
public:
    explicit PlaceCommand(PlacementInfo info);
    PlacementInfo Info;
    // The placed object and the stack it was made from, once the command completes.
    std::function<void(engine::GameObject*, ItemStack)> OnPlaced;
};

class StopCommand : public BaseCommand {
public:
    StopCommand() : BaseCommand("StopCommand") {}
};

class ICommandable {
public:
    virtual ~ICommandable() = default;
    // Shared ownership lets the issuer keep the command to watch or cancel it while the receiver
    // works on it.
    virtual void IssueCommand(std::shared_ptr<ICommand> command) = 0;
};

class BaseInteractable : public KelvrinMono {
public:
    static void Describe(engine::Settings<BaseInteractable>& s);
    engine::EventList<engine::GameObject*> OnBeginInteract;
    engine::EventList<engine::GameObject*> OnEndInteract;
    // An override that does not call this base version also silences the event.
    virtual void BeginInteract(engine::GameObject& interactor) { OnBeginInteract.Invoke(&interactor); }
    virtual void EndInteract(engine::GameObject& interactor) { OnEndInteract.Invoke(&interactor); }
};

class EquippableEvents : public KelvrinMono {
public:
    static void Describe(engine::Settings<EquippableEvents>& s);
    engine::EventList<> OnEquipped;
    engine::EventList<> OnUnequipped;
    void SendEquipped() { OnEquipped.Invoke(); }
    void SendUnequipped() { OnUnequipped.Invoke(); }
};

// Forwards the content changes of one item slot at a time. Use SetSlot to switch, since it moves
// the listener and sends the equip events; InitialSlot is read just once, in Awake.
class EquippedSlot : public KelvrinMono {
public:
    static void Describe(engine::Settings<EquippedSlot>& s);
    engine::Ref<ItemSlotComponent> InitialSlot;
    engine::EventList<ItemStack> OnEquippedChange;

    ItemSlotComponent* Slot() const { return slot.Get(); }
    void SetSlot(ItemSlotComponent* newSlot);
    void Awake() override;

    EquippedSlot() = default;
    // Copies the configuration but leaves slot and subscription empty, because the listener
    // captures the original's this. The copy connects its own when its Awake or SetSlot runs.
    EquippedSlot(const EquippedSlot& o) : KelvrinMono(o), InitialSlot(o.InitialSlot), OnEquippedChange(o.OnEquippedChange) {}

private:
    engine::Ref<ItemSlotComponent> slot;
    // Tied to the current slot: SetSlot disconnects it before connecting to the next one.
    engine::ScopedConnection subscription;
};

} // namespace Kelvrin::Crafting::Demo
