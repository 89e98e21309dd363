/*
 * Takes the board back one snapshot and animates the scene to match. Undo restores the model
 * first, then compares each card's parent node and face with it, and starts a flight or flip for
 * what differs. Each finish callback lowers noOfAnimations; the last one leads to EndUndo, by way
 * of a waste refresh when the stock was involved. EndUndo syncs the cards and lets the animation
 * queue go on. undoSerial identifies the running undo, so callbacks belonging to an earlier one do
 * nothing.
 */
#include "games/solitaire/SaveManager.h"
#include "games/solitaire/Autocomplete.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "games/solitaire/BoardManager.h"
#include "games/solitaire/Card.h"
#include "games/solitaire/CardTransform.h"
#include "games/solitaire/Constants.h"
#include "games/solitaire/MatchStatistics.h"
#include "games/solitaire/SoundManagerCard.h"
#include "games/solitaire/Stock.h"
#include "games/solitaire/Waste.h"

#include <map>

using engine::Transform;
using engine::Vector3;

void SaveManager::RegisterMessages(engine::MessageTable& table)
{
    table.Add("TryUndo", &SaveManager::TryUndo);
    table.Add("ResetState", &SaveManager::ResetState);
}

void SaveManager::Awake()
{
    instance = this;
    FindObjects();
}

void SaveManager::Start() { FindObjects(); }

void SaveManager::OnDestroy()
{
    if (instance.Get() == this)
        instance.Reset();
}

// Only empty references are looked up, so calling it again from Undo is cheap and picks up objects
// that did not exist at Awake.
void SaveManager::FindObjects()
{
    if (!stock)
        stock = world().FindObjectOfType<Stock>(true);
    if (!waste)
        waste = world().FindObjectOfType<Waste>(true);
    if (!undoHolder)
        if (auto* holder = world().FindWithTag("UndoHolder"))
            undoHolder = &holder->transform();
    if (!animationQueueController)
        animationQueueController = world().FindObjectOfType<AnimationQueueController>(true);
}

void SaveManager::Save()
{
    if (BoardManager* board = BoardManager::instance.Get())
        board->Model().Save();
}

void SaveManager::RemoveLastSave()
{
    if (BoardManager* board = BoardManager::instance.Get())
        board->Model().RemoveLastSave();
}

std::size_t SaveManager::SaveCount() const
{
    BoardManager* board = BoardManager::instance.Get();
    return board ? board->Model().SaveCount() : 0;
}

void SaveManager::SetGameCardsSet(const std::vector<engine::Ref<engine::GameObject>>& cards)
{
    gameCardsSet.clear();
    for (const auto& object : cards)
        if (auto* o = object.Get())
            if (auto* card = o->GetComponent<Card>())
                gameCardsSet.emplace_back(card);
}

void SaveManager::ClearSaveList()
{
    if (BoardManager* board = BoardManager::instance.Get())
        board->Model().ClearSaveList();
    for (auto& card : gameCardsSet)
        if (card)
            card->SetLastGoodParametres();
}

void SaveManager::ResetState()
{
    // Callbacks of flights still in the air hold the old number and will no longer match.
    ++undoSerial;
    noOfAnimations = 0;
    allMovesSet = false;
    refreshWaste = false;
}

void SaveManager::TryUndo()
{
    // Auto-complete's moves are the game's end, not the player's to take back mid-run; a won game
    // stays won until a new game or a replay.
    if (Autocomplete::instance && Autocomplete::instance->IsRunning())
        return;
    if (BoardManager* board = BoardManager::instance.Get(); board && board->isGameWon)
        return;
    // Undo waits its turn in the queue, and the captured reference turns it into a no-op if this
    // component is gone by then.
    if (auto* queue = animationQueueController.Get())
        queue->AddActionToQueue("Undo", [self = engine::Ref<SaveManager>(this)] {
            if (self)
                self->Undo();
        });
}

void SaveManager::Undo()
{
    FindObjects();
    AnimationQueueController* queue = animationQueueController.Get();
    // Kept until the undo is over: both the early return below and EndUndo pass it to
    // CastNextAnimation.
    ticket = queue ? queue->CurrentTicket() : 0;
    std::uint64_t serial = ++undoSerial;
    noOfAnimations = 0;
    allMovesSet = false;
    refreshWaste = false;
    if (queue)
        queue->SetAnimationStatus(AnimationStatus::inProgress);
    BoardManager* board = BoardManager::instance.Get();
    // The model changes here, before anything moves on screen. When it has no snapshot, the queue
    // still has to be moved on, since the action was just marked as in progress.
    if (!board || !board->Model().Undo()) {
        engine::Log::Info("No moves to undo");
        if (queue)
            queue->CastNextAnimation(ticket);
        return;
    }
    if (MatchStatistics::instance)
        MatchStatistics::instance->RefreshTexts();
    const BoardModel& model = board->Model();
    auto finish = [self = engine::Ref<SaveManager>(this), serial] {
        if (self && self->undoSerial == serial)
            self->FinishUndoAnimation();
    };

    // The cards whose pile changed, and the ones whose face changed.
    std::vector<Card*> movers;
    std::vector<Card*> toRotate;
    for (auto& ref : gameCardsSet) {
        Card* card = ref.Get();
        if (!card)
            continue;
        card->gameObject().SetActive(true);
        // Drops a callback left from an earlier flip, so that it cannot run along with the finish
        // added below.
        card->OnReverseAnimationFinishCB = nullptr;
        // The scene still shows the position before the undo, while the model already holds the
        // one after it; the difference is what gets animated.
        PileId now = board->PileOfNode(card->transform().parent());
        PileId target = model.PileOf(card->cardID);
        if (card->isReversed() != model.IsFaceDown(card->cardID))
            toRotate.push_back(card);
        if (now != target)
            movers.push_back(card);
    }
    // A run that went to another pile flies back as one stack, carried by its lowest card.
    std::vector<Card*> flights;
    for (Card* card : movers) {
        PileId target = model.PileOf(card->cardID);
        Transform* parent = card->transform().parent();
        bool carried = false;
        // Waste and stock cards fly singly. Elsewhere a card is carried if another mover with the
        // same parent and target lies lower both in the scene and in the model. When 7, 6, 5 go
        // back to one column, only the 7 gets a flight.
        if (target.kind != PileKind::Waste && target.kind != PileKind::Stock && parent) {
            for (Card* other : movers)
                if (other != card && other->transform().parent() == parent && model.PileOf(other->cardID) == target &&
                    other->transform().GetSiblingIndex() < card->transform().GetSiblingIndex() &&
                    model.OrderOf(other->cardID) < model.OrderOf(card->cardID))
                    carried = true;
        }
        if (!carried)
            flights.push_back(card);
    }
    // The flights are counted before the first one starts, so an early finish cannot take the
    // count below what is still to come.
    noOfAnimations += static_cast<float>(flights.size());
    for (Card* card : flights) {
        PileId now = board->PileOfNode(card->transform().parent());
        PileId target = model.PileOf(card->cardID);
        Transform* node = board->PileNode(target);
        if (!node) {
            // A card without a target node never flies, so its share is taken back; otherwise the
            // count would not reach zero.
            noOfAnimations -= 1;
            continue;
        }
        int count = static_cast<int>(model.Cards(target).size());
        // The slot is a world position, while the return point is passed as an offset from the
        // pile's node, hence the subtraction below.
        Vector3 slot = node->TransformPoint(board->SlotPosition(target, model.OrderOf(card->cardID), count));
        card->SetReturnPoint(node, slot - node->position());
        card->SetOnAnimationFinish(finish);
        float time = Constants::MOVE_ANIM_TIME;
        if (target.kind == PileKind::Stock || now.kind == PileKind::Stock) {
            refreshWaste = true;
            time = 0.25f;
        } else {
            // Only the cards that go back with it ride along.
            bool runMoves = true;
            if (Transform* parent = card->transform().parent())
                for (std::size_t i = static_cast<std::size_t>(card->transform().GetSiblingIndex()) + 1;
                     i < parent->childCount(); ++i)
                    if (auto* above = parent->GetChild(i).gameObject().GetComponent<Card>())
                        if (model.PileOf(above->cardID) != target)
                            runMoves = false;
            // One card further up with a different target is enough to prevent this, as it would
            // be lifted along with the run.
            if (runMoves)
                card->ParentCardsBelow();
        }
        if (SoundManagerCard::instance)
            SoundManagerCard::instance->PlayPickCardSound();
        // Reparenting changes parents and sibling indexes, which the search for carried cards
        // relies on; that is why it ran as a separate pass before. The world position is kept, so
        // the card does not jump.
        CardTransform::SetParentKeepWorld(card->transform(), undoHolder.Get());
        card->MoveCard(time);
    }
    for (Card* card : toRotate) {
        if (SoundManagerCard::instance)
            SoundManagerCard::instance->PlayReverseCardSound();
        // Flips share the counter with flights, so a card that both moves and turns over counts
        // twice.
        card->AddOnReverseFinish(finish);
        noOfAnimations += 1;
        card->RotateCard(Constants::STOCK_ANIM_TIME);
    }
    if (stock)
        stock->RefreshStockState(model.stockState, false);
    // Until now a finish could only lower the count, not end the undo. If nothing needed
    // animating, or all of it finished during the setup, no callback is left to end it, so that is
    // done here.
    allMovesSet = true;
    if (noOfAnimations <= 0)
        EndUndo();
}

void SaveManager::FinishUndoAnimation()
{
    noOfAnimations -= 1;
    if (noOfAnimations > 0 || !allMovesSet)
        return;
    if (!refreshWaste) {
        EndUndo();
        return;
    }
    // The undo stays open until the waste has settled. The action is registered before
    // RefreshChildren, so a refresh that completes at once is not missed, and the serial is
    // checked again because a reset may come in between.
    auto serial = undoSerial;
    if (auto* w = waste.Get()) {
        w->RegisterOnRefreshWasteAction([self = engine::Ref<SaveManager>(this), serial] {
            if (self && self->undoSerial == serial)
                self->EndUndo();
        });
        w->RefreshChildren();
    } else {
        EndUndo();
    }
    if (stock)
        stock->ResetStockCardsPos();
}

void SaveManager::EndUndo()
{
    noOfAnimations = 0;
    // Retires this undo's remaining callbacks, so a late one cannot end it a second time.
    ++undoSerial;
    if (BoardManager* board = BoardManager::instance.Get())
        board->SyncAllCards();
    if (stock)
        stock->RefreshStockState(false, true);
    if (auto* queue = animationQueueController.Get())
        queue->CastNextAnimation(ticket);
}
