#pragma once
// The commandable players (first person: carries commands out at once; third person: walks on
// the navigation mesh first), the shared pointer cursor, and the components that issue commands
// from the interface and from clicks in the world.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/EventList.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/Input.h"
#include "sandbox/Commands.h"

namespace Kelvrin::Crafting::Demo {

// What the pointer is over this frame.
struct CursorHit {
    bool fromWorld = false; // a physics hit (else an interface element)
    engine::Vector3 point;
    engine::Vector3 normal;
    engine::Ref<engine::GameObject> object;
};

// One per scene: casts the pointer each frame (interface first, then the world through the main
// camera) and tells its subscribers what it hit, or that it hit nothing.
class InteractiveCursor : public KelvrinMono {
public:
    static void Describe(engine::Settings<InteractiveCursor>& s);
    std::int32_t Mask = ~0;
    float MaxDistance = 500;
    engine::EventList<std::optional<CursorHit>> CursorUpdate;
    const std::optional<CursorHit>& last() const { return lastHit; }
    static InteractiveCursor* Instance();
    void Update() override;

private:
    std::optional<CursorHit> lastHit;
};

class CommandablePlayer : public ItemUserBase, public ICommandable {
public:
    static void Describe(engine::Settings<CommandablePlayer>& s);
    engine::EventList<BaseInteractable*> OnStartInteract;
    engine::EventList<> OnStopInteract;
    engine::AssetRef<CategoryWithPrefab> PlaceableData;
    std::function<void(engine::GameObject*)> onPlaceComplete;

    void InteractWith(BaseInteractable* target);
    void StopInteracting();
    // The created object, or null when the equipped item does not match or cannot be placed.
    engine::GameObject* ExecutePlace(PlacementInfo& info);
    bool interacting() const { return interactingLastFrame; }
    // Set by the item placer while a preview is shown, so world clicks place instead of walking.
    bool placementActive = false;
    BaseInteractable* target() const { return interactTarget.Get(); }

    void Start() override;
    void Update() override;

protected:
    bool interactingLastFrame = false;
    engine::Ref<EquippedSlot> equippedSlot;
    engine::Ref<BaseInteractable> interactTarget;
};

class FirstPersonCommandablePlayer : public CommandablePlayer {
public:
    static void Describe(engine::Settings<FirstPersonCommandablePlayer>& s);
    std::string MouseLockButton = "E"; // a key name
    bool LockCursor = true;
    void IssueCommand(std::shared_ptr<ICommand> command) override;
    void ToggleLock() { LockCursor = !LockCursor; }
    void Start() override;
    void Update() override;

private:
    engine::ScopedConnection started, stopped;
};

class ThirdPersonCommandablePlayer : public CommandablePlayer {
public:
    static void Describe(engine::Settings<ThirdPersonCommandablePlayer>& s);
    engine::Ref<BaseItemStackInventory> TargetInventory;
    float InteractDistance = 1;
    float WalkSpeed = 1.5f;
    float RunSpeed = 5;
    float VerticalReach = 3;

    void IssueCommand(std::shared_ptr<ICommand> command) override;
    bool IsInRangeOf(engine::Vector3 target) const;
    void SetDestination(engine::Vector3 point);
    void MoveTo(engine::Vector3 point);
    void StopMoving();
    const std::shared_ptr<ICommand>& current() const { return currentCommand; }

    void Start() override;
    void Update() override;
    // A command still open when the player goes is cancelled, so whoever waits on it hears.
    void OnDestroy() override;

    ThirdPersonCommandablePlayer() = default;
    ThirdPersonCommandablePlayer(const ThirdPersonCommandablePlayer& o)
        : CommandablePlayer(o), TargetInventory(o.TargetInventory), InteractDistance(o.InteractDistance),
          WalkSpeed(o.WalkSpeed), RunSpeed(o.RunSpeed), VerticalReach(o.VerticalReach) {}

private:
    void ChainThroughMove(const std::shared_ptr<ICommand>& c, engine::Vector3 where);
    std::shared_ptr<ICommand> currentCommand;
    engine::Ref<engine::NavMeshAgent> _agent;
    std::optional<engine::Vector3> lastSetDest;
};

// Sends commands to the scene's player from interface events (buttons, pointer events).
class PlayerCommander : public KelvrinMono {
public:
    static void RegisterMessages(engine::MessageTable& table);
    void MoveTo(engine::Vector3 point);
    void MoveToObject(engine::Transform& target) { MoveTo(target.position()); }
    void InteractWith(BaseInteractable* interactable);
    void StopInteracting();
    void Start() override;

private:
    engine::Ref<CommandablePlayer> player;
};

// Left clicks on the world (not on interactables) walk the player there.
class PlayerMover : public KelvrinMono {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::ScopedConnection subscription;
    std::optional<CursorHit> pending;
};

// A left click on this object's collider asks the scene's player to interact with the
// interactable on it (or on a parent).
class InteractOnClick : public KelvrinMono {
public:
    void OnMouseUpAsButton() override;
};

// Keeps the camera at a fixed offset from its target, looking at it.
class FollowTarget : public KelvrinMono {
public:
    static void Describe(engine::Settings<FollowTarget>& s);
    engine::Ref<engine::GameObject> Target;
    engine::Vector3 Offset{0, 8, -7};
    float SmoothTime = 0.15f;
    void LateUpdate() override;

private:
    engine::Vector3 velocity;
};

} // namespace Kelvrin::Crafting::Demo
