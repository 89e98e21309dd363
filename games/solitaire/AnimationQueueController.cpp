#include "games/solitaire/AnimationQueueController.h"

#include <utility>

void AnimationQueueController::AddActionToQueue(std::string name, std::function<void()> run)
{
    // Behind any that already wait, so actions run in the order they were pressed.
    actionQueue.push_back({std::move(name), std::move(run)});
    if (IsIdle())
        RunNext();
}

void AnimationQueueController::SetAnimationStatus(AnimationStatus status)
{
    animationStatus = status;
    // A hold without an action of its own (the deal) lets the actions pressed meanwhile start.
    if (status == AnimationStatus::none && IsIdle())
        RunNext();
}

bool AnimationQueueController::IsIdle() const
{
    return animationStatus != AnimationStatus::inProgress && cardsInMove <= 0 && lastRunAnimation.empty();
}

void AnimationQueueController::RunNext()
{
    if (actionQueue.empty())
        return;
    Action next = std::move(actionQueue.front());
    actionQueue.pop_front();
    Run(std::move(next));
}

void AnimationQueueController::Run(Action action)
{
    // Flights still counted for the action that ended report under its old ticket and are
    // ignored; they must not hold the new action open.
    cardsInMove = 0;
    ++ticket;
    lastRunAnimation = action.name.empty() ? "action" : action.name;
    if (action.run)
        action.run();
}

void AnimationQueueController::CastNextAnimation()
{
    animationStatus = AnimationStatus::none;
    lastRunAnimation.clear();
    RunNext();
}

void AnimationQueueController::CastNextAnimation(Ticket t)
{
    if (IsRunning(t))
        CastNextAnimation();
}

void AnimationQueueController::FinishCardMoving()
{
    if (--cardsInMove <= 0) {
        cardsInMove = 0;
        CastNextAnimation();
    }
}

void AnimationQueueController::FinishCardMoving(Ticket t)
{
    if (IsRunning(t))
        FinishCardMoving();
}

bool AnimationQueueController::HasAction(const std::string& name) const
{
    if (lastRunAnimation == name)
        return true;
    for (const Action& action : actionQueue)
        if (action.name == name)
            return true;
    return false;
}

void AnimationQueueController::ResetState()
{
    lastRunAnimation.clear();
    animationStatus = AnimationStatus::none;
    cardsInMove = 0;
    actionQueue.clear();
    ++ticket;
}
