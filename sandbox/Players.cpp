/*
 * Turns pointer input into commands and carries them out on a player. InteractiveCursor finds what
 * lies under the mouse, PlayerMover and InteractOnClick make commands from clicks, and
 * PlayerCommander does so for other callers. IssueCommand then decides: the first-person player
 * finishes or cancels a command at once, while the third-person player first walks into range and
 * keeps that walk in currentCommand. Both use InteractWith, StopInteracting and ExecutePlace from
 * CommandablePlayer. Finishing a command runs its listeners, which may issue the next one, so
 * state is cleared before Complete or Cancel is called on a current command.
 */
#include "sandbox/Players.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/ui/EventSystem.h"

namespace Kelvrin::Crafting::Demo {

using engine::Vector3;

// ---- pointer cursor ----------------------------------------------------------------------

void InteractiveCursor::Describe(engine::Settings<InteractiveCursor>& s) {
    s.Field("Mask", &InteractiveCursor::Mask, ~0);
    s.Field("MaxDistance", &InteractiveCursor::MaxDistance, 500.0f).Min(0);
}

// Searches the current world on each call and keeps nothing, so a cursor created later is still
// found. Callers must handle null.
InteractiveCursor* InteractiveCursor::Instance() {
    engine::World* w = engine::World::Current();
    return w ? w->FindObjectOfType<InteractiveCursor>() : nullptr;
}

void InteractiveCursor::Update() {
    // Without this, a pointer over nothing would go on reporting the hit of an earlier frame.
    lastHit.reset();
    const Vector3 mouse = engine::Input::mousePosition();
    // UI comes first and suppresses the raycast, so a click on a panel does not also reach the
    // world behind it. Such a hit has fromWorld false and no usable point.
    if (auto* es = engine::EventSystem::Current())
        if (engine::GameObject* ui = es->HitTest(engine::Vector2(mouse.x, mouse.y))) {
            lastHit = CursorHit{false, Vector3(), Vector3(), ui};
        }
    if (!lastHit)
        if (const engine::Camera* cam = engine::Camera::main()) {
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(cam->ScreenPointToRay(mouse), hit, MaxDistance, Mask,
                                         engine::QueryTriggerInteraction::Ignore) &&
                hit.collider)
                lastHit = CursorHit{true, hit.point, hit.normal, &hit.collider->gameObject()};
        }
    // Sent even when the hit is empty, so that listeners learn that the pointer has left
    // everything.
    CursorUpdate.Invoke(lastHit);
}

// ---- players -----------------------------------------------------------------------------

void CommandablePlayer::Describe(engine::Settings<CommandablePlayer>& s) {
    s.Field("PlaceableData", &CommandablePlayer::PlaceableData);
    s.Field("OnStopInteract", &CommandablePlayer::OnStopInteract);
}

void CommandablePlayer::Start() {
    ItemUserBase::Start();
    equippedSlot = GetComponent<EquippedSlot>();
}

void CommandablePlayer::Update() {
    // The target can vanish without StopInteracting being called. The flag remembers that an
    // interaction was running, so its stop event is still sent.
    if (interactingLastFrame && !interactTarget) StopInteracting();
}

void CommandablePlayer::InteractWith(BaseInteractable* target) {
    // Interacting with the current target again ends the interaction, like a toggle. This has to
    // be worked out before StopInteracting clears interactTarget.
    const bool same = target && interactTarget.Get() == target;
    StopInteracting();
    if (same || !target) return;
    interactTarget = target;
    target->BeginInteract(gameObject());
    OnStartInteract.Invoke(target);
    interactingLastFrame = true;
}

void CommandablePlayer::StopInteracting() {
    if (BaseInteractable* t = interactTarget.Get()) t->EndInteract(gameObject());
    interactTarget.Reset();
    interactingLastFrame = false;
    // Fires even if nothing was being interacted with, for instance just before each new
    // interaction starts, so listeners must cope with repeated stops.
    OnStopInteract.Invoke();
}

// Returns null whenever placing is refused, and the IssueCommand methods turn that into Cancel.
// The caller's record is changed by the processors that run on the new object.
engine::GameObject* CommandablePlayer::ExecutePlace(PlacementInfo& info) {
    if (!equippedSlot) equippedSlot = GetComponent<EquippedSlot>();
    ItemSlotComponent* slot = equippedSlot ? equippedSlot->Slot() : nullptr;
    const RuntimeID equipped = slot ? slot->Peek(1).itemID : RuntimeID{};
    ItemStack toPlace;
    info.TryGetGenericData(PlacementKeys::PlacedItemStack, toPlace);
    // The slot may have changed since the command was made, for instance during the walk, so the
    // item equipped now must still be the one in the record.
    if (!slot || equipped.val == 0 || !(equipped == toPlace.itemID)) return nullptr;
    // The template is looked up before anything leaves the slot, so a failure loses nothing.
    IItemWorld* w = World();
    std::shared_ptr<engine::Template> prefab;
    if (w && PlaceableData) prefab = w->GetDataOrDefault<std::shared_ptr<engine::Template>>(PlaceableData->ID(), equipped);
    if (!prefab) return nullptr;
    const ItemStack taken = slot->ExtractAmount(1);
    // Checked before Instantiate, so no object appears without an item having been taken for it.
    if (taken.IsEmpty()) return nullptr;
    engine::GameObject& created = prefab->Instantiate(world(), nullptr, info.Position, info.Rotation);
    // Stored before the processors run, so they can reach the new object through the record.
    info.SetGenericData(PlacementKeys::PlacedGameObject, engine::Ref<engine::GameObject>(&created));
    // All processors finish before the first postprocessor starts, so postprocessors see the
    // record in its final shape.
    for (auto* p : created.GetComponentsInChildren<IPlacementProcessor>(true)) p->ProcessPlacement(info);
    for (auto* p : created.GetComponentsInChildren<IPlacementPostprocessor>(true)) p->PostprocessPlacement(info);
    if (onPlaceComplete) onPlaceComplete(&created);
    return &created;
}

void FirstPersonCommandablePlayer::Describe(engine::Settings<FirstPersonCommandablePlayer>& s) {
    s.Inherit<CommandablePlayer>();
    s.Field("MouseLockButton", &FirstPersonCommandablePlayer::MouseLockButton, std::string("E"));
    s.Field("LockCursor", &FirstPersonCommandablePlayer::LockCursor, true);
}

void FirstPersonCommandablePlayer::Start() {
    CommandablePlayer::Start();
    // When an interaction replaces another, the stop event sets the flag to true and the start
    // event then sets it to false, so the pointer ends up free.
    started = OnStartInteract.AddListener([this](BaseInteractable*) { LockCursor = false; });
    stopped = OnStopInteract.AddListener([this] { LockCursor = true; });
}

void FirstPersonCommandablePlayer::Update() {
    CommandablePlayer::Update();
    if (engine::Input::GetKeyDown(MouseLockButton)) ToggleLock();
    // Applied every frame from LockCursor, so a lock state set elsewhere lasts only until the next
    // Update.
    engine::Input::SetCursorLockState(LockCursor ? engine::Input::CursorLockMode::Locked : engine::Input::CursorLockMode::None);
}

// Nothing is queued: each command is completed or cancelled before this returns. A MoveCommand has
// no branch here and is cancelled. An interact command with an empty target ends the current
// interaction and completes.
void FirstPersonCommandablePlayer::IssueCommand(std::shared_ptr<ICommand> c) {
    if (!c) return;
    if (auto* i = dynamic_cast<InteractCommand*>(c.get())) {
        InteractWith(i->Interactable.Get());
        c->Complete();
    } else if (auto* p = dynamic_cast<PlaceCommand*>(c.get())) {
        if (ExecutePlace(p->Info)) c->Complete();
        else c->Cancel();
    } else if (dynamic_cast<StopCommand*>(c.get())) {
        StopInteracting();
        c->Complete();
    } else {
        c->Cancel();
    }
}

void ThirdPersonCommandablePlayer::Describe(engine::Settings<ThirdPersonCommandablePlayer>& s) {
    s.Inherit<CommandablePlayer>();
    s.Field("TargetInventory", &ThirdPersonCommandablePlayer::TargetInventory);
    s.Field("InteractDistance", &ThirdPersonCommandablePlayer::InteractDistance, 1.0f).Min(0);
    s.Field("WalkSpeed", &ThirdPersonCommandablePlayer::WalkSpeed, 1.5f).Min(0);
    s.Field("RunSpeed", &ThirdPersonCommandablePlayer::RunSpeed, 5.0f).Min(0);
    s.Field("VerticalReach", &ThirdPersonCommandablePlayer::VerticalReach, 3.0f).Min(0);
}

void ThirdPersonCommandablePlayer::Start() {
    CommandablePlayer::Start();
    _agent = GetComponent<engine::NavMeshAgent>();
    if (!TargetInventory) {
        engine::Log::Error("No target inventory for CommandablePlayer on " + gameObject().name + ".");
        SetEnabled(false);
    }
}

bool ThirdPersonCommandablePlayer::IsInRangeOf(Vector3 target) const {
    const Vector3 offset = target - transform().position();
    float vertical = offset.y;
    const Vector3 horizontal(offset.x, 0, offset.z);
    // Height above the player is forgiven up to VerticalReach, height below is not. With a reach
    // of 3 and an InteractDistance of 1, a target 0.6 to the side and 3.5 up counts as 0.5 up,
    // about 0.78 away and in range; the same target 3.5 down is out of range.
    if (vertical > 0) vertical = std::max(0.0f, vertical - VerticalReach);
    return (horizontal + Vector3(0, vertical, 0)).magnitude() < InteractDistance;
}

void ThirdPersonCommandablePlayer::SetDestination(Vector3 point) {
    engine::NavMeshAgent* agent = _agent.Get();
    // A second order within half a unit of the last one makes the player run. After (3, 0, 2), an
    // order to (3.2, 0, 2.1) is about 0.22 away and uses RunSpeed. No time limit applies.
    const bool again = lastSetDest && Vector3::Distance(*lastSetDest, point) <= 0.5f;
    lastSetDest = point;
    if (!agent) {
        engine::Log::Error("ThirdPersonCommandablePlayer on " + gameObject().name + " has no navigation agent to walk with");
        return;
    }
    agent->speed = again ? RunSpeed : WalkSpeed;
    // The agent may halt this far from the point, so InteractDistance has to stay larger, or a
    // move could end without IsInRangeOf ever completing its command.
    agent->stoppingDistance = 0.5f;
    agent->SetDestination(point);
}

// Walks without a command, so currentCommand is neither set nor cancelled here.
void ThirdPersonCommandablePlayer::MoveTo(Vector3 point) {
    StopInteracting();
    SetDestination(point);
}

void ThirdPersonCommandablePlayer::StopMoving() {
    // Sending the agent to where it already is ends the walk.
    if (engine::NavMeshAgent* agent = _agent.Get()) agent->SetDestination(agent->nextPosition());
}

void ThirdPersonCommandablePlayer::Update() {
    CommandablePlayer::Update();
    // Only moves are watched over several frames; the cast also yields null when there is no
    // current command.
    if (auto* move = dynamic_cast<MoveCommand*>(currentCommand.get()); move && IsInRangeOf(move->Position)) {
        // Cleared first: the completion may issue a new command that becomes current.
        auto done = std::move(currentCommand);
        currentCommand.reset();
        done->Complete();
    }
}

void ThirdPersonCommandablePlayer::OnDestroy() {
    // Cancelling the walk also cancels a command chained behind it, so whoever waits for either
    // gets an answer while this player still exists.
    if (auto cur = std::move(currentCommand); cur && !cur->finished()) cur->Cancel();
}

// Only the walk becomes current; c waits in its callbacks. For a target 5 away with an
// InteractDistance of 1, the walk completes once the player is less than 1 away, and c is issued
// again. The range is then checked afresh, so a target that has moved on leads to another walk.
void ThirdPersonCommandablePlayer::ChainThroughMove(const std::shared_ptr<ICommand>& c, Vector3 where) {
    auto move = std::make_shared<MoveCommand>(where);
    std::weak_ptr<ICommand> weak = c;
    std::shared_ptr<ICommand> keep = c;
    move->OnComplete([this, keep] { IssueCommand(keep); });
    move->OnCancel([keep] {
        // The waiting command may have been finished from elsewhere during the walk.
        if (!keep->finished()) keep->Cancel();
    });
    IssueCommand(move);
}

void ThirdPersonCommandablePlayer::IssueCommand(std::shared_ptr<ICommand> c) {
    if (!c) return;
    // The callback is stored in the command itself, so a strong pointer there would keep the
    // command alive through its own listener.
    std::weak_ptr<ICommand> weak = c;
    c->OnDone([this, weak] {
        // Compares before clearing, so a finished command does not remove a newer one that has
        // taken its place.
        if (auto cur = weak.lock(); cur && currentCommand == cur) currentCommand.reset();
    });
    auto cancelCurrent = [this] {
        if (auto cur = currentCommand; cur && !cur->finished()) {
            // Cleared before Cancel, so listeners find no current command; the local copy keeps
            // the command alive meanwhile.
            currentCommand.reset();
            cur->Cancel();
        }
    };
    if (auto* m = dynamic_cast<MoveCommand*>(c.get())) {
        // Replacing a walk cancels the old one and with it the interact or place command waiting
        // behind it. An interact or place already in range does not come through here and leaves a
        // running walk alone.
        cancelCurrent();
        StopInteracting();
        SetDestination(m->Position);
        currentCommand = c;
    } else if (auto* i = dynamic_cast<InteractCommand*>(c.get())) {
        BaseInteractable* target = i->Interactable.Get();
        if (!target) {
            c->Cancel();
            return;
        }
        // Something attached to the player moves along with it, so it counts as reachable whatever
        // its offset.
        const bool carried = target->transform().IsChildOf(transform());
        if (carried || IsInRangeOf(target->transform().position())) {
            InteractWith(target);
            c->Complete();
        } else {
            ChainThroughMove(c, target->transform().position());
        }
    } else if (auto* p = dynamic_cast<PlaceCommand*>(c.get())) {
        if (IsInRangeOf(p->Info.Position)) {
            if (ExecutePlace(p->Info)) c->Complete();
            else c->Cancel();
        } else {
            ChainThroughMove(c, p->Info.Position);
        }
    } else if (dynamic_cast<StopCommand*>(c.get())) {
        cancelCurrent();
        StopInteracting();
        // Cancelling the command does not halt the agent, which would otherwise walk on to its
        // last destination.
        StopMoving();
        c->Complete();
    } else {
        // An unknown command is cancelled rather than dropped, so its listeners still hear that it
        // ended.
        c->Cancel();
    }
}

// ---- command sources ---------------------------------------------------------------------

void PlayerCommander::RegisterMessages(engine::MessageTable& table) {
    table.Add("StopInteracting", &PlayerCommander::StopInteracting);
}

void PlayerCommander::Start() {
    player = world().FindObjectOfType<CommandablePlayer>();
    if (!player) {
        engine::Log::Error("There is no player with an attached CommandablePlayer in the scene, which is necessary for "
                           "PlayerCommander scripts.");
        SetEnabled(false);
    }
}

void PlayerCommander::MoveTo(Vector3 point) {
    if (auto* p = player.Get()) p->IssueCommand(std::make_shared<MoveCommand>(point));
}
void PlayerCommander::InteractWith(BaseInteractable* interactable) {
    if (auto* p = player.Get()) p->IssueCommand(std::make_shared<InteractCommand>(interactable));
}
// Issues a general stop: a third-person player also gives up its walk and any command chained to
// it.
void PlayerCommander::StopInteracting() {
    if (auto* p = player.Get()) p->IssueCommand(std::make_shared<StopCommand>());
}

void PlayerMover::OnEnable() {
    if (InteractiveCursor* cursor = InteractiveCursor::Instance())
        subscription = cursor->CursorUpdate.AddListener([this](std::optional<CursorHit> hit) { pending = hit; });
}

void PlayerMover::OnDisable() { subscription.Disconnect(); }

void PlayerMover::Update() {
    // Tries again each frame until there is a cursor, since it may not exist yet when this
    // component is enabled.
    if (!subscription.connected()) OnEnable();
    std::optional<CursorHit> hit;
    if (InteractiveCursor* cursor = InteractiveCursor::Instance()) hit = cursor->last();
    // Hits on UI are ignored here, so pressing a button on a panel does not send the player
    // walking.
    if (!hit || !hit->fromWorld || !engine::Input::GetMouseButtonDown(0)) return;
    auto* player = GetComponent<CommandablePlayer>();
    // While placement is active the click belongs to it and must not start a walk as well.
    if (!player || player->placementActive) return;
    engine::GameObject* o = hit->object.Get();
    // Clicks on interactables, including their child objects, are left to InteractOnClick;
    // otherwise one click could issue both a move and an interact command.
    if (!o || o->GetComponentInParent<BaseInteractable>()) return;
    player->IssueCommand(std::make_shared<MoveCommand>(hit->point));
}

void InteractOnClick::OnMouseUpAsButton() {
    // Looks through the parents too, so the clicked collider may sit on a child of the
    // interactable.
    auto* interactable = gameObject().GetComponentInParent<BaseInteractable>();
    auto* p = world().FindObjectOfType<CommandablePlayer>();
    if (interactable && p) p->IssueCommand(std::make_shared<InteractCommand>(interactable));
}

void FollowTarget::Describe(engine::Settings<FollowTarget>& s) {
    s.Field("Target", &FollowTarget::Target);
    s.Field("Offset", &FollowTarget::Offset, Vector3(0, 8, -7));
    s.Field("SmoothTime", &FollowTarget::SmoothTime, 0.15f).Min(0);
}

void FollowTarget::LateUpdate() {
    engine::GameObject* t = Target.Get();
    if (!t) return;
    const Vector3 goal = t->transform().position() + Offset;
    const float dt = world().time.deltaTime;
    // SmoothDamp keeps its speed in velocity from one frame to the next. A SmoothTime of 0 skips
    // it and jumps straight to the goal.
    transform().SetPosition(SmoothTime > 0 ? Vector3::SmoothDamp(transform().position(), goal, velocity, SmoothTime,
                                                                 engine::Mathf::POSITIVE_INFINITY, dt)
                                           : goal);
    // Done after the move, because the viewing direction depends on the new position.
    transform().LookAt(t->transform().position());
}

} // namespace Kelvrin::Crafting::Demo
