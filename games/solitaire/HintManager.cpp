/*
 * Plays a show of possible moves, one after another, as a single action of the animation queue.
 * OnHint locks the board, collects the moves and starts the loop: DelayedHint shows one move, its
 * finish calls RunHint, and RunHint waits briefly before calling DelayedHint again. The loop
 * closes through EndHint when the moves run out or a tap has cleared isInHintMode. Callbacks carry
 * the serial of their show, so one left over from an earlier show does nothing.
 */
#include "games/solitaire/HintManager.h"
#include "games/solitaire/Autocomplete.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Input.h"
#include "games/solitaire/BehaviourSettings.h"
#include "games/solitaire/BoardManager.h"
#include "games/solitaire/Card.h"
#include "games/solitaire/CardTransform.h"
#include "games/solitaire/Constants.h"
#include "games/solitaire/DimScreen.h"
#include "games/solitaire/SoundManagerCard.h"
#include "games/solitaire/Stock.h"
#include "games/solitaire/Waste.h"

using engine::Transform;
using engine::Vector3;

// Without a board all lists stay empty; the stock list is filled only for the full search.
HintPossibilities::HintPossibilities(bool searchAllStockAndWaste)
{
    BoardManager* board = BoardManager::instance.Get();
    if (!board)
        return;
    possibleCardsTableau = board->GetTableauCards();
    // The return value lists cards, while the empty piles come back through the pointer argument.
    possibleCardsFoundation = board->GetFoundationCards(&possibleEmptyFoundation);
    possibleOnTopCardsTableau = board->GetOnTopTableauCards(&possibleEmptyTableau);
    possibleWasteCards = board->GetCurrentWasteCards(searchAllStockAndWaste);
    if (searchAllStockAndWaste)
        possibleStockCards = board->GetCurrentStockCards();
}

void HintPossibilities::DebugInfo() const
{
    auto cards = [](const char* title, const std::vector<Card*>& list) {
        std::string text = title;
        for (const Card* card : list)
            text += "\n" + card->name();
        engine::Log::Info(text);
    };
    auto piles = [](const char* title, const std::vector<Transform*>& list) {
        std::string text = title;
        for (const Transform* pile : list)
            text += "\n" + pile->name();
        engine::Log::Info(text);
    };
    cards("Possbile tableaus cards", possibleCardsTableau);
    piles("Possbile empty tableaus", possibleEmptyTableau);
    cards("Possbile foundation cards", possibleCardsFoundation);
    piles("Possbile empty founds", possibleEmptyFoundation);
    cards("Possbile waste card", possibleWasteCards);
    cards("Possbile stock card", possibleStockCards);
}

void HintManager::RegisterMessages(engine::MessageTable& table)
{
    table.Add("TryHint", &HintManager::TryHint);
    table.Add("ResetState", &HintManager::ResetState);
}

void HintManager::Awake()
{
    instance = this;
    // The buffer is handed to every search, so reserving once spares repeated growth.
    moves.reserve(64);
    FindObjects();
}

void HintManager::Start() { FindObjects(); }

void HintManager::OnDestroy()
{
    // A newer manager may already have taken the static reference, which must then survive this
    // one's end.
    if (instance.Get() == this)
        instance.Reset();
}

// Looks up only the references that are still empty, so it can be repeated; Awake, Start and
// OnHint all call it to pick up objects that appeared later.
void HintManager::FindObjects()
{
    if (!undoHolder)
        if (auto* holder = world().FindWithTag("UndoHolder"))
            undoHolder = &holder->transform();
    if (!stock)
        stock = world().FindObjectOfType<Stock>(true);
    if (!waste)
        waste = world().FindObjectOfType<Waste>(true);
    if (!animationQueueController)
        animationQueueController = world().FindObjectOfType<AnimationQueueController>(true);
    if (!dimScreen)
        dimScreen = world().FindObjectOfType<HintDimScreen>(true);
}

void HintManager::Update()
{
    if (isInHintMode && engine::Input::GetMouseButtonDown(0))
        EndShowOnTap();
}

// Clearing the flag cuts nothing short: the move on screen finishes, and the next DelayedHint then
// ends the show. For a show begun in frame 100, a press in frame 101 is ignored and one in frame
// 102 counts.
void HintManager::EndShowOnTap()
{
    // A quick click in the window brings the Hint button's press along with its release, and the
    // press reads as down in the frame after the show began: only later taps end it.
    if (isInHintMode && world().time.frameCount > showStartFrame + 1)
        isInHintMode = false;
}

void HintManager::TryHint()
{
    // A show already running or waiting covers this request; queuing each press would keep the
    // board dimmed and locked through one full show per press.
    // Auto-complete holds the board: a show would unlock it mid-run.
    if (Autocomplete::instance && Autocomplete::instance->IsRunning())
        return;
    if (auto* queue = animationQueueController.Get()) {
        if (isInHintMode || queue->HasAction("OnHint"))
            return;
        queue->AddActionToQueue("OnHint", [self = engine::Ref<HintManager>(this)] {
            if (self)
                self->OnHint();
        });
    }
}

// Brings the visible strip to the current scale; the scale is 1 when there are no settings.
float HintManager::CalculateCardsOffset(float cardHeight) const
{
    float scale = BehaviourSettings::instance ? BehaviourSettings::instance->GetScaleFactor() : 1.0f;
    return BehaviourSettings::CalculateCardsOffset(cardHeight) * scale;
}

// Translates the model's options, which name cards and piles by id, into scene objects to fly
// between. The previous list is dropped first, even when no board exists.
bool HintManager::SearchForPossibilitiesOfMove(bool searchAllStockAndWaste)
{
    hintMoves.clear();
    BoardManager* board = BoardManager::instance.Get();
    if (!board)
        return false;
    board->Model().SearchForPossibilitiesOfMove(searchAllStockAndWaste, moves);
    for (const MoveOption& option : moves) {
        HintMove move;
        move.card = board->CardById(option.card);
        int top = board->Model().Top(option.target);
        Card* topCard = board->CardById(top);
        // On a pile with cards the flight aims at the top card, shifted one strip down on a
        // tableau; on an empty pile it aims at the pile itself with no offset.
        if (topCard) {
            move.destParent = &topCard->transform();
            if (option.target.kind == PileKind::Tableau)
                move.offset = {0.0f, -CalculateCardsOffset(topCard->size.y), 0.0f};
        } else {
            move.destParent = board->PileNode(option.target);
        }
        // A tableau can receive a whole run, so the cards lying on the moved one go along; other
        // targets get the single card.
        move.parentCardsBelow = option.target.kind == PileKind::Tableau;
        hintMoves.push_back(std::move(move));
    }
    return !hintMoves.empty();
}

void HintManager::OnHint()
{
    FindObjects();
    AnimationQueueController* queue = animationQueueController.Get();
    // Kept for the whole show, because the queue is advanced with this ticket when the show ends.
    ticket = queue ? queue->CurrentTicket() : 0;
    BoardManager* board = BoardManager::instance.Get();
    if (!board) {
        if (queue)
            queue->CastNextAnimation(ticket);
        return;
    }
    // Both the branch without hints below and EndHint undo this lock.
    board->LockBoard();
    SearchForPossibilitiesOfMove(false);
    // With no move to show, the hint points at the stock: one of its cards if it has any,
    // otherwise its graphic, provided the waste still holds cards.
    if (hintMoves.empty()) {
        const auto& stockCards = board->Model().Cards(PileId::Stock());
        if (!stockCards.empty()) {
            HintMove move;
            move.card = board->CardById(stockCards.front());
            move.destParent = board->PileNode(PileId::Stock());
            hintMoves.push_back(std::move(move));
        } else if (!board->Model().IsEmpty(PileId::Waste()) && stock && stock->stockGraphics) {
            HintMove move;
            move.customHintElement = stock->stockGraphics;
            hintMoves.push_back(std::move(move));
        }
    }
    if (hintMoves.empty()) {
        engine::Log::Info("No hints!");
        board->UnlockBoard();
        if (queue)
            queue->CastNextAnimation(ticket);
        return;
    }
    if (auto* dim = dimScreen.Get())
        dim->MakeScreenDark(0.8f);
    if (queue)
        queue->SetAnimationStatus(AnimationStatus::inProgress);
    // Must be set before DelayedHint, which would otherwise take the show as ended and close it at
    // once.
    isInHintMode = true;
    showStartFrame = world().time.frameCount;
    ++showSerial;
    DelayedHint();
}

// The queue is advanced last, so the action it goes on to finds the board unlocked and this show's
// state cleared.
void HintManager::EndHint()
{
    if (auto* dim = dimScreen.Get())
        dim->MakeScreenLight(0.0f);
    if (BoardManager* board = BoardManager::instance.Get())
        board->UnlockBoard();
    isInHintMode = false;
    hintMoves.clear();
    currentCard.Reset();
    if (auto* queue = animationQueueController.Get())
        queue->CastNextAnimation(ticket);
}

void HintManager::DelayedHint()
{
    pendingTimer = 0;
    if (hintMoves.empty() || !isInHintMode) {
        EndHint();
        return;
    }
    // Taken off the list before it is shown, so each round shortens the list and the loop ends
    // even if a move cannot be displayed.
    HintMove move = hintMoves.front();
    hintMoves.pop_front();
    auto serial = showSerial;
    // Shared by both kinds of hint as their finish step; the serial is copied now and compared
    // when the step runs.
    auto next = [self = engine::Ref<HintManager>(this), serial] {
        if (self && self->showSerial == serial)
            self->RunHint();
    };
    if (Card* card = move.card.Get()) {
        currentCard = card;
        // Done before the card is lifted, while the cards lying on it are still its neighbours in
        // the pile.
        if (move.parentCardsBelow)
            card->ParentCardsBelow();
        // Read before the lift: afterwards the parent would be the undo holder, and the card would
        // lose its way back to its pile.
        Transform* pile = card->transform().parent();
        card->SetReturnPoint(pile, move.offset);
        CardTransform::SetParentKeepWorld(card->transform(), undoHolder.Get());
        if (SoundManagerCard::instance)
            SoundManagerCard::instance->PlayPickCardSound();
        // Set before the flight starts, so that the landing finds it; without it the loop would
        // stop after this card.
        card->SetOnAnimationFinish(next);
        card->MoveCard(Constants::HINT_ANIM_TIME, move.destParent.Get());
        return;
    }
    Transform* element = move.customHintElement.Get();
    auto* animator = TweenAnimator::instance.Get();
    // Nothing can be shown, so go straight to the pause and the next move instead of stalling the
    // queue.
    if (!element || !animator) {
        RunHint();
        return;
    }
    // Remembered before the lift, since the timer needs it to put the element back.
    engine::Ref<Transform> oldParent(element->parent());
    CardTransform::SetParentKeepWorld(*element, undoHolder.Get());
    if (SoundManagerCard::instance)
        SoundManagerCard::instance->PlayPickCardSound();
    engine::Ref<Transform> lifted(element);
    // The element does not fly; it stays raised for the length of one flight, then returns as the
    // first child of its old parent before the loop goes on.
    pendingTimer = animator->RunTimer(Constants::HINT_ANIM_TIME, [lifted, oldParent, next] {
        if (lifted) {
            CardTransform::SetParentKeepWorld(*lifted, oldParent.Get());
            lifted->SetAsFirstSibling();
        }
        next();
    });
}

void HintManager::RunHint()
{
    auto* animator = TweenAnimator::instance.Get();
    // Without an animator there is no pause; the direct call still ends, as every round removes a
    // move.
    if (!animator) {
        DelayedHint();
        return;
    }
    auto serial = showSerial;
    pendingTimer = animator->RunTimer(0.33f, [self = engine::Ref<HintManager>(this), serial] {
        if (self && self->showSerial == serial)
            self->DelayedHint();
    });
}

// Drops a show at once, without the closing steps of EndHint: neither the board's lock nor the
// queue is touched here.
void HintManager::ResetState()
{
    // Raised first because a card may still be in flight: if show 3 is dropped, the serial becomes
    // 4 and the landing that carries 3 is ignored.
    ++showSerial;
    if (auto* animator = TweenAnimator::instance.Get())
        animator->Kill(pendingTimer);
    pendingTimer = 0;
    isInHintMode = false;
    hintMoves.clear();
    currentCard.Reset();
    if (auto* dim = dimScreen.Get())
        dim->MakeScreenLight(0.0f);
}
