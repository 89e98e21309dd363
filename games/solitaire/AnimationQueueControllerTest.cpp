/*
 * Drives the queue by hand, with lambdas that log or count in place of real moves, and checks
 * which action has started after each call. Actions start synchronously inside the call that lets
 * them run, so the expectations can follow at once. An action does not end when its lambda
 * returns: its name stays as the running one until something declares it over.
 */
#include "games/solitaire/AnimationQueueController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
TEST(AnimationQueueController, RunsOneActionAtATimeInArrivalOrder)
{
    AnimationQueueController queue;
    std::vector<std::string> log;
    queue.AddActionToQueue("GetCard", [&] {
        log.push_back("GetCard");
        queue.SetAnimationStatus(AnimationStatus::inProgress);
    });
    // Would wait even without the inProgress status, since the name of the running action alone
    // keeps the queue from being idle.
    queue.AddActionToQueue("Undo", [&] { log.push_back("Undo"); });
    queue.AddActionToQueue("OnHint", [&] { log.push_back("OnHint"); });
    EXPECT_EQ(log, std::vector<std::string>{"GetCard"});
    EXPECT_TRUE(queue.IsCurrentActionUndoOrGetCard());
    queue.CastNextAnimation();
    EXPECT_EQ(log, (std::vector<std::string>{"GetCard", "Undo"}));
    EXPECT_EQ(queue.GetFirstActionName(), "Undo");
    queue.CastNextAnimation();
    EXPECT_EQ(queue.GetFirstActionName(), "OnHint");
    EXPECT_FALSE(queue.IsCurrentActionUndoOrGetCard());
    queue.CastNextAnimation();
    EXPECT_EQ(queue.GetFirstActionName(), "");
    EXPECT_FALSE(queue.IsBusy());
}

// The deal holds the queue with no action of its own: presses made meanwhile wait, later ones
// queue behind them, and the deal's end starts them in the order pressed.
TEST(AnimationQueueController, ActionsPressedDuringAHoldRunInOrderWhenItEnds)
{
    AnimationQueueController queue;
    std::vector<std::string> log;
    queue.SetAnimationStatus(AnimationStatus::inProgress);
    queue.AddActionToQueue("OnHint", [&] { log.push_back("OnHint"); });
    queue.AddActionToQueue("Undo", [&] { log.push_back("Undo"); });
    EXPECT_TRUE(log.empty());
    queue.SetAnimationStatus(AnimationStatus::none);
    EXPECT_EQ(log, std::vector<std::string>{"OnHint"});
    // A press now waits behind the one still waiting.
    queue.AddActionToQueue("GetCard", [&] { log.push_back("GetCard"); });
    EXPECT_EQ(log, std::vector<std::string>{"OnHint"});
    // The first call ends OnHint and starts Undo, the second ends Undo and starts GetCard, which
    // then runs until the third.
    queue.CastNextAnimation();
    queue.CastNextAnimation();
    EXPECT_EQ(log, (std::vector<std::string>{"OnHint", "Undo", "GetCard"}));
    queue.CastNextAnimation();
    EXPECT_TRUE(queue.IsIdle());
    EXPECT_EQ(queue.WaitingCount(), 0u);
}

TEST(AnimationQueueController, MovingCardsEndTheActionWhenTheLastLands)
{
    AnimationQueueController queue;
    int second = 0;
    // Run zeroes the count before it calls the lambda, so both cards belong to this action: 2,
    // then 1 after the first landing, then 0, which starts the second action.
    queue.AddActionToQueue("ClickOnCard", [&] {
        queue.AddMovingCard();
        queue.AddMovingCard();
    });
    queue.AddActionToQueue("ClickOnCard", [&] { ++second; });
    queue.FinishCardMoving();
    EXPECT_EQ(second, 0);
    queue.FinishCardMoving();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(queue.CardsInMove(), 0);
}

TEST(AnimationQueueController, LateFinishersOfAnEndedOrResetActionAreIgnored)
{
    AnimationQueueController queue;
    AnimationQueueController::Ticket first = 0;
    int started = 0;
    queue.AddActionToQueue("GetCard", [&] { first = queue.CurrentTicket(); });
    queue.AddActionToQueue("Undo", [&] { ++started; });
    queue.AddActionToQueue("OnHint", [&] { ++started; });
    // GetCard ran under ticket 1, so this ends it and Undo starts under ticket 2; the same call
    // again no longer matches.
    queue.CastNextAnimation(first);
    EXPECT_EQ(started, 1);
    queue.CastNextAnimation(first); // a second re-fan of the old draw must not end the undo
    EXPECT_EQ(queue.GetFirstActionName(), "Undo");

    auto undo = queue.CurrentTicket();
    queue.ResetState();
    EXPECT_EQ(queue.WaitingCount(), 0u);
    // After the reset no action runs, so the current ticket reads 0 and the old ticket 2 matches
    // nothing.
    queue.FinishCardMoving(undo);
    EXPECT_EQ(started, 1);
    queue.AddActionToQueue("GetCard", [&] { ++started; });
    EXPECT_EQ(started, 2);
}
} // namespace
