#include "games/solitaire/AnimationQueueController.h"

#include <utility>

void AnimationQueueController::AddActionToQueue(std::string name, std::function<void()> run)
{
    if (animationStatus == AnimationStatus::inProgress || cardsInMove > 0 || !lastRunAnimation.empty()) {
        actionQueue.push_back({std::move(name), std::move(run)});
        return;
    }
    cardsInMove = 0;
    Run({std::move(name), std::move(run)});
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
    if (actionQueue.empty())
        return;
    Action next = std::move(actionQueue.front());
    actionQueue.pop_front();
    Run(std::move(next));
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
