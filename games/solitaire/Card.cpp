/*
 * Gives a card its identity from its deck number, turns it over in two tween halves, and answers
 * drags and taps. A flip goes through RotateCard, FlipCard when the card is edge-on, and
 * FinishFlipCardAnim, which hands the waiting finishers to a deferred call. A tap is queued as an
 * action, and ClickOnCard later asks the board to move the card or shakes it. The board model
 * decides what may be picked or played, while the transforms only show it.
 */
#include "games/solitaire/Card.h"

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/ui/Graphic.h"
#include "games/solitaire/AnimationQueueController.h"
#include "games/solitaire/BoardManager.h"
#include "games/solitaire/Deck.h"
#include "games/solitaire/Stock.h"

using engine::Vector3;

void Card::Describe(engine::Settings<Card>& s) { s.Field("cardImage", &Card::cardImage); }

void Card::RegisterMessages(engine::MessageTable& table)
{
    Draggable::RegisterMessages(table);
    table.Add("ResetState", &Card::ResetState);
    table.Add("RunOnReverseCallback", &Card::RunOnReverseCallback);
}

void Card::SetUp(int id)
{
    cardID = id;
    cardColor = Deck::ColorOf(id);
    cardValue = Deck::ValueOf(id);
    isRed = Deck::IsRed(id);
    // An image already assigned, for instance through the settings field, is kept.
    if (!cardImage)
        cardImage = GetComponent<engine::Image>();
    cardFrontSprite = engine::Sprite(Deck::FrontSpritePath(id));
    cardBackSprite = engine::Sprite(Deck::BACK_SPRITE_PATH);
    setUpDone = true;
    // This has to follow the sprite assignments, because ResetState shows the back by copying
    // cardBackSprite into the image.
    ResetState();
}

void Card::Start()
{
    if (!setUpDone)
        SetUp(cardID);
}

std::string Card::CardName() const { return Deck::CardName(cardID); }

void Card::SetIsReversed(bool value)
{
    _isReversed = value;
    if (auto* image = cardImage.Get())
        image->sprite = value ? cardBackSprite : cardFrontSprite;
}

// Returns the card to a centred, face-down state with input off. Waiting finishers are dropped
// without being called, so code that counts on their report must not depend on a card that gets
// reset.
void Card::ResetState()
{
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) {
        rect->pivot = {0.5f, 0.5f};
        rect->anchorMin = {0.5f, 0.5f};
        rect->anchorMax = {0.5f, 0.5f};
    }
    SetIsReversed(true);
    lastGoodParametres.lastCardAbove.Reset();
    KillAnimations();
    CancelInvoke();
    isShaking = false;
    isOnDrag = false;
    canDrag = false;
    transform().localScale = Vector3::one();
    transform().SetLocalEulerAngles(Vector3());
    previousParent = stock ? &stock->transform() : nullptr;
    UnlockCard(false);
    OnAnimationFinishCB = nullptr;
    OnReverseAnimationFinishCB = nullptr;
}

void Card::RotateCard(float time)
{
    // Both halves start from zero angles and unit scale. With time 0.125 the first half reaches 90
    // degrees at 0.125 seconds, and the second, delayed by the same time, reaches 180 at 0.25.
    ResetCardPositionAndRotation();
    auto* animator = TweenAnimator::instance.Get();
    if (!animator) {
        FlipCard();
        FinishFlipCardAnim();
        return;
    }
    engine::Ref<Card> self(this);
    animations.push_back(animator->RunRotationAnimation(transform(), {0.0f, 90.0f, 0.0f}, time, 0.0f, [self] {
        if (self)
            self->FlipCard();
    }));
    animations.push_back(animator->RunRotationAnimation(transform(), {0.0f, 180.0f, 0.0f}, time, time, [self] {
        if (self)
            self->FinishFlipCardAnim();
    }));
}

void Card::FlipCard()
{
    SetIsReversed(!_isReversed);
    // The far side of the turn would show the picture backwards, so x is mirrored until
    // ResetCardPositionAndRotation restores scale and angles.
    transform().localScale = {-1.0f, 1.0f, 1.0f};
}

void Card::FinishFlipCardAnim()
{
    ResetCardPositionAndRotation();
    // The finishers go with this flip; one added before the deferred call belongs to a later flip.
    auto flipped = std::move(OnReverseAnimationFinishCB);
    OnReverseAnimationFinishCB = nullptr;
    Invoke([flipped = std::move(flipped)] {
        if (flipped)
            flipped();
    }, 0.0f);
}

void Card::RunOnReverseCallback()
{
    // A moved-from std::function has an unspecified value, hence the explicit null. Clearing
    // before the call lets the callback add a new finisher without losing it.
    if (auto callback = std::move(OnReverseAnimationFinishCB)) {
        OnReverseAnimationFinishCB = nullptr;
        callback();
    }
}

void Card::AddOnReverseFinish(std::function<void()> callback)
{
    if (!callback)
        return;
    if (!OnReverseAnimationFinishCB) {
        OnReverseAnimationFinishCB = std::move(callback);
        return;
    }
    // Finishers run in the order they were added: A, B and C nest as (A, B), then C.
    OnReverseAnimationFinishCB = [first = std::move(OnReverseAnimationFinishCB), then = std::move(callback)] {
        first();
        then();
    };
}

void Card::ResetCardPositionAndRotation()
{
    transform().localScale = Vector3::one();
    transform().SetLocalEulerAngles(Vector3());
    UnlockCard(!_isReversed);
    SetLastGoodParametres();
}

void Card::OnBeginDrag(engine::PointerEventData* event)
{
    BoardManager* board = BoardManager::instance.Get();
    engine::Transform* parent = transform().parent();
    Card* parentCard = parent ? parent->gameObject().GetComponent<Card>() : nullptr;
    // The parent can also be another card, which carries this one while it shakes. Stopping that
    // shake below puts this card back in the pile before the model is asked.
    bool inPile = board && board->PileOfNode(parent);
    if (!board || (!inPile && !parentCard)) {
        canDrag = false;
        return;
    }
    if (inPile && animationQueueController && animationQueueController->IsCurrentActionUndoOrGetCard()) {
        canDrag = false;
        return;
    }
    if (parentCard && parentCard->isShaking)
        parentCard->StopCardAnim();
    StopCardAnim();
    // The parent is read again because ending a shake may have changed it. The pile shown must
    // also agree with the model's pile, or the pick-up is refused.
    if (!board->Model().CanPick(cardID) || board->PileOfNode(transform().parent()) != board->Model().PileOf(cardID)) {
        canDrag = false;
        return;
    }
    // The cards below are found by sibling index, so they must be attached before the base class
    // takes this node out of the pile.
    ParentCardsBelow();
    Draggable::OnBeginDrag(event);
}

void Card::BackCardToParent()
{
    StopCardAnim();
    ResetCardPositionAndRotation();
    ReleaseCarriedCards();
    UnlockCard(!_isReversed);
    Land();
}

bool Card::CheckIfCardHasProperParent() const
{
    BoardManager* board = BoardManager::instance.Get();
    if (!board || board->Model().IsFaceDown(cardID))
        return false;
    PileId pile = board->Model().PileOf(cardID);
    return (pile.kind == PileKind::Waste && ItIsTopWasteCard()) || pile.kind == PileKind::Tableau;
}

bool Card::ItIsTopWasteCard() const
{
    BoardManager* board = BoardManager::instance.Get();
    return board && board->Model().Top(board->Model().PileOf(cardID)) == cardID;
}

bool Card::TryStopParentAnimation()
{
    engine::Transform* parent = transform().parent();
    Card* parentCard = parent ? parent->gameObject().GetComponent<Card>() : nullptr;
    return parentCard && parentCard->StopCardAnim();
}

void Card::OnPointerClick(engine::PointerEventData&)
{
    // The model check comes first, so a parent's shake is stopped only when that check fails.
    // ClickOnCard checks again, since the board may have changed before the queued action runs.
    if (!CheckIfCardHasProperParent() && !TryStopParentAnimation())
        return;
    if (auto* queue = animationQueueController.Get())
        queue->AddActionToQueue("ClickOnCard", [self = engine::Ref<Card>(this)] {
            if (self)
                self->ClickOnCard();
        });
}

void Card::ClickOnCard()
{
    AnimationQueueController* queue = animationQueueController.Get();
    auto ticket = queue ? queue->CurrentTicket() : 0;
    BoardManager* board = BoardManager::instance.Get();
    // A card still in flight has no place to start from yet.
    if (!board || !CheckIfCardHasProperParent() || IsFlying()) {
        if (queue)
            queue->CastNextAnimation(ticket);
        return;
    }
    // When no move is found the queue is passed on before the shake starts, so the shake does not
    // hold up the next action.
    if (!board->TryAutoFitCard(*this)) {
        if (queue)
            queue->CastNextAnimation(ticket);
        ShakeCardAnim();
    }
}
