/*
 * Runs a tap on the stock as one queued action: the logical board settles the draw at once, and
 * the cards on screen then catch up with flips and flights. GetCard adds up the completions to
 * wait for and gives each the same callback; FinishReturnWasteAnimation counts them down and, at
 * the last one, refreshes the stock and releases the queue. Two numbers keep actions apart: ticket
 * filters out callbacks of earlier draws, while queueTicket tells the queue which action has
 * ended.
 */
#include "games/solitaire/Stock.h"

#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "games/solitaire/BoardManager.h"
#include "games/solitaire/Card.h"
#include "games/solitaire/CardTransform.h"
#include "games/solitaire/Constants.h"
#include "games/solitaire/MatchStatistics.h"
#include "games/solitaire/SaveManager.h"
#include "games/solitaire/SoundManagerCard.h"
#include "games/solitaire/Waste.h"

#include <utility>

using engine::Vector3;

void Stock::RegisterMessages(engine::MessageTable& table)
{
    table.Add("ResetState", &Stock::ResetState);
    table.Add("GetCard", &Stock::GetCard);
}

void Stock::Awake() { FindObjects(); }

// Fills in only references that are still unset, so it can run repeatedly and keeps those already
// assigned. GetCard calls it again to pick up objects that did not exist at Awake.
void Stock::FindObjects()
{
    if (!waste)
        waste = world().FindObjectOfType<Waste>(true);
    if (!stockImage)
        stockImage = GetComponent<engine::Image>();
    if (!animationQueueController)
        animationQueueController = world().FindObjectOfType<AnimationQueueController>(true);
    if (engine::Transform* parent = transform().parent()) {
        if (!stockGraphics)
            stockGraphics = parent->Find("Graphics");
        if (!refreshImage)
            if (engine::Transform* icon = parent->Find("ResetStock"))
                refreshImage = &icon->gameObject();
    }
    if (!undoHolder)
        if (auto* holder = world().FindWithTag("UndoHolder"))
            undoHolder = &holder->transform();
}

void Stock::Start()
{
    FindObjects();
    ResetState();
}

// The limit lives in the board's model, not here; without a board it reads as 0 and setting it
// does nothing.
int Stock::stockLimit() const
{
    BoardManager* board = BoardManager::instance.Get();
    return board ? board->Model().stockLimit : 0;
}

void Stock::SetStockLimit(int value)
{
    if (BoardManager* board = BoardManager::instance.Get())
        board->Model().stockLimit = value;
}

void Stock::ResetState()
{
    ++ticket; // completions of a draw from the last game are ignored
    noOfAnimations = 0;
    sortStock = false;
    _stockState = !IsStockEmpty();
    RefreshStockState(true, true);
    bool draw3 = MatchStatistics::instance && MatchStatistics::instance->isDraw3;
    SetStockLimit(draw3 ? 3 : 1);
}

// A missing board counts as an empty stock.
bool Stock::IsStockEmpty() const
{
    BoardManager* board = BoardManager::instance.Get();
    return !board || board->Model().IsEmpty(PileId::Stock());
}

void Stock::OnPointerClick(engine::PointerEventData&)
{
    // The action may run after the stock is gone, so it holds a Ref and checks it instead of
    // capturing this.
    if (auto* queue = animationQueueController.Get())
        queue->AddActionToQueue("GetCard", [self = engine::Ref<Stock>(this)] {
            if (self)
                self->GetCard();
        });
}

void Stock::GetCard()
{
    BoardManager* board = BoardManager::instance.Get();
    if (!board)
        return;
    FindObjects();
    AnimationQueueController* queue = animationQueueController.Get();
    // The draw may also run outside the queue (auto-complete); it then ends nothing there.
    queueTicket = queue ? queue->CurrentTicket() : 0;
    std::uint64_t draw = ++ticket;
    // Bound to this draw's number: if the draw took ticket 5, its callbacks count only while
    // ticket is still 5.
    auto finish = [self = engine::Ref<Stock>(this), draw] {
        if (self && self->ticket == draw)
            self->FinishReturnWasteAnimation();
    };
    bool draw3 = MatchStatistics::instance && MatchStatistics::instance->isDraw3;
    bool vegas = MatchStatistics::instance && MatchStatistics::instance->IsVegasGame();
    // The model changes here, before any card moves, so IsStockEmpty below already describes the
    // stock after the draw.
    DrawResult result = board->Model().GetCard(draw3, vegas);
    if (MatchStatistics::instance)
        MatchStatistics::instance->RefreshTexts();

    // Nothing will animate and call finish, so the action has to be ended here.
    if (result.outcome == DrawOutcome::Refused) {
        RefreshStockState(false, true);
        EndAction();
        return;
    }
    // Only a draw the queue started may hold it; auto-complete's draws run beside it.
    if (queue && queueTicket != 0)
        queue->SetAnimationStatus(AnimationStatus::inProgress);
    if (SoundManagerCard::instance)
        SoundManagerCard::instance->PlayPickCardSound();
    engine::Transform* wasteNode = waste ? &waste->transform() : nullptr;
    if (result.outcome == DrawOutcome::Drew) {
        // Each card found adds a flip and a flight, so a three-card draw waits for 1 + 3 x 2 = 7
        // calls.
        noOfAnimations = 1; // the waste's re-fan
        if (waste)
            waste->RegisterOnRefreshWasteAction(finish);
        for (int id : result.cards) {
            Card* card = board->CardById(id);
            if (!card)
                continue;
            // When the draw takes the last cards, the empty look appears as they leave, not after
            // they land.
            if (IsStockEmpty())
                RefreshStockState(false, true);
            CardTransform::SetParentKeepWorld(card->transform(), undoHolder.Get());
            card->SetReturnPoint(wasteNode, Vector3());
            card->AddOnReverseFinish(finish);
            // Counted before the flip starts, so even an immediate completion has its share in the
            // total.
            noOfAnimations += 1;
            card->RotateCard(Constants::STOCK_ANIM_TIME);
            card->SetOnAnimationFinish(finish);
            noOfAnimations += 1;
            card->MoveCard(0.25f);
        }
        return;
    }
    // A recycle: the waste's cards go back face down, the oldest first drawn next pass.
    wasteOrderList.clear();
    // Tells the last completion to lay out the stock pile again, which a plain draw does not need.
    sortStock = true;
    noOfAnimations = 0;
    engine::Transform* stockParent = transform().parent();
    for (int id : result.cards) {
        Card* card = board->CardById(id);
        if (!card)
            continue;
        wasteOrderList.emplace_back(&card->transform());
        CardTransform::SetParentKeepWorld(card->transform(), stockParent);
        card->SetReturnPoint(&transform(), Vector3());
        card->AddOnReverseFinish(finish);
        noOfAnimations += 1;
        card->RotateCard(Constants::STOCK_ANIM_TIME);
        card->SetOnAnimationFinish(finish);
        noOfAnimations += 1;
        card->MoveCard(0.25f);
    }
    // With no card to move no callback would come, so the action is finished directly; the count
    // drops to -1 and passes the check there.
    if (noOfAnimations <= 0)
        FinishReturnWasteAnimation();
}

void Stock::ReturnCardsFromWasteToStock()
{
    // The logical board recycles inside a draw on an empty stock.
    GetCard();
}

void Stock::FinishReturnWasteAnimation()
{
    // Flips, flights and the re-fan may end in any order; only the call that brings the count to
    // zero goes on.
    noOfAnimations -= 1;
    if (noOfAnimations > 0)
        return;
    noOfAnimations = 0;
    RefreshStockState(false, true);
    if (sortStock) {
        sortStock = false;
        if (BoardManager* board = BoardManager::instance.Get())
            board->LayoutPile(PileId::Stock());
        // Comes after the layout, so the children end at the stock's origin whatever offsets the
        // layout gave them.
        ResetStockCardsPos();
    }
    // Retires this draw's number before EndAction. That call may start the next GetCard, and
    // raising the ticket afterwards would make the new draw's callbacks look outdated.
    ++ticket;
    EndAction();
}

void Stock::EndAction()
{
    // The next action may start inside this call and take a ticket of its own.
    auto finished = std::exchange(queueTicket, 0);
    if (auto* queue = animationQueueController.Get())
        queue->CastNextAnimation(finished);
}

// The image is repainted only when the state changes, but an empty stock overrides the request:
// passing true then still ends in false and a transparent image. The result is copied to the model
// before the icon is worked out from it.
void Stock::RefreshStockState(bool state, bool shouldRefreshImage)
{
    if (state != _stockState) {
        _stockState = state;
        if (auto* image = stockImage.Get())
            image->color = engine::Color(1.0f, 1.0f, 1.0f, state ? 1.0f : 0.0f);
    }
    if (IsStockEmpty()) {
        if (auto* image = stockImage.Get())
            image->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
        _stockState = false;
    }
    if (BoardManager* board = BoardManager::instance.Get())
        board->Model().stockState = _stockState;
    if (shouldRefreshImage)
        RefreshStockRefreshImage();
}

void Stock::RefreshStockRefreshImage()
{
    engine::GameObject* icon = refreshImage.Get();
    if (!icon)
        return;
    bool vegas = MatchStatistics::instance && MatchStatistics::instance->IsVegasGame();
    // In a Vegas game the icon needs a limit above 1, so it can show when drawing three but not
    // when drawing one.
    bool show = !_stockState && (!vegas || stockLimit() > 1);
    BoardManager* board = BoardManager::instance.Get();
    // With stock and waste both empty there is nothing to turn over, so the icon is hidden in
    // every mode.
    if (IsStockEmpty() && (!board || board->Model().IsEmpty(PileId::Waste())))
        show = false;
    icon->SetActive(show);
}

void Stock::ResetStockCardsPos()
{
    for (engine::Transform* child : transform().children())
        CardTransform::SetLocalPosition(*child, Vector3());
}

// Takes the size from the layout element's minimums when both it and a RectTransform are present;
// the position is reset either way.
void Stock::RefreshStockSize()
{
    if (auto* element = GetComponent<engine::LayoutElement>())
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform()))
            rect->sizeDelta = {element->minWidth, element->minHeight};
    CardTransform::SetLocalPosition(transform(), Vector3());
}
