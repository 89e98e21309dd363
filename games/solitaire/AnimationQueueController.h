#pragma once
// Serialises the player's actions (card tap, stock tap, hint, undo): one runs at a time, the
// others wait in arrival order until the running one declares itself over. Each run gets a
// ticket so a late finisher of an action that was reset or already ended cannot end another.
#include "engine/core/Component.h"
#include "games/solitaire/Enums.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

class AnimationQueueController : public engine::Component {
public:
    void Awake() override { ResetState(); }

    using Ticket = std::uint64_t;
    struct Action {
        std::string name; // the method it runs ("GetCard", "Undo", ...)
        std::function<void()> run;
    };

    // Runs it now when idle, else queues it.
    void AddActionToQueue(std::string name, std::function<void()> run);
    // The running action is over; the next waiting one starts.
    void CastNextAnimation();
    // Ends the running action only if it is still the one that ticket started.
    void CastNextAnimation(Ticket ticket);
    void AddMovingCard() { ++cardsInMove; }
    void FinishCardMoving();
    void FinishCardMoving(Ticket ticket);

    // inProgress holds the queue; none while no action runs starts the next waiting one.
    void SetAnimationStatus(AnimationStatus status);
    bool IsBusy() const { return animationStatus == AnimationStatus::inProgress; }
    // Nothing runs, holds the queue or is still flying for an action.
    bool IsIdle() const;
    const std::string& GetFirstActionName() const { return lastRunAnimation; }
    bool IsCurrentActionUndoOrGetCard() const { return lastRunAnimation == "GetCard" || lastRunAnimation == "Undo"; }
    // Ticket of the action now running; 0 when none.
    Ticket CurrentTicket() const { return lastRunAnimation.empty() ? 0 : ticket; }
    bool IsRunning(Ticket t) const { return t != 0 && t == CurrentTicket(); }
    int CardsInMove() const { return cardsInMove; }
    std::size_t WaitingCount() const { return actionQueue.size(); }
    // An action of that name is running or waiting.
    bool HasAction(const std::string& name) const;

    // Drops every waiting action and forgets the running one.
    void ResetState();

private:
    void Run(Action action);
    void RunNext();

    std::deque<Action> actionQueue;
    std::string lastRunAnimation;
    AnimationStatus animationStatus = AnimationStatus::none;
    int cardsInMove = 0;
    Ticket ticket = 0;
};
