/*
 * Takes a card node out of its pile, moves it with the pointer or a tween, and lands it under
 * parentToReturnTo. A release runs OnEndDrag, MoveCard and Land, and Land leaves the layout and
 * the waiting finishers to a deferred call. Comparing previousParent with parentToReturnTo tells
 * whether the card changed piles, and lastDrop names the cards the move affected. Moves and flips
 * counted with AddMovingCard are paid back by a finisher that calls FinishCardMoving. Input stays
 * off during a flight and afterwards follows the card's face.
 */
#include "games/solitaire/Draggable.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "games/solitaire/AnimationQueueController.h"
#include "games/solitaire/ApplicationPauseWatcher.h"
#include "games/solitaire/BehaviourSettings.h"
#include "games/solitaire/BoardManager.h"
#include "games/solitaire/Card.h"
#include "games/solitaire/CardTransform.h"
#include "games/solitaire/Constants.h"
#include "games/solitaire/DropZone.h"
#include "games/solitaire/MatchStatistics.h"
#include "games/solitaire/SaveManager.h"
#include "games/solitaire/SoundManagerCard.h"
#include "games/solitaire/Stock.h"
#include "games/solitaire/Waste.h"

using engine::Transform;
using engine::Vector3;

void Draggable::RegisterMessages(engine::MessageTable& table)
{
    table.Add("SetLastGoodParametres", &Draggable::SetLastGoodParametres);
    table.Add("StopCardAnim", &Draggable::StopCardAnimMessage);
    table.Add("UnlockCard", &Draggable::UnlockCard);
    table.Add("RefreshThisZone", &Draggable::RefreshThisZone);
}

void Draggable::Awake()
{
    if (auto* holder = world().FindWithTag("UndoHolder"))
        draggableParent = &holder->transform();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    // Both dimensions must be positive, or the size keeps its earlier value.
    if (auto* element = GetComponent<engine::LayoutElement>())
        if (element->minWidth > 0.0f && element->minHeight > 0.0f)
            size = {element->minWidth, element->minHeight};
    stock = world().FindObjectOfType<Stock>(true);
    animationQueueController = world().FindObjectOfType<AnimationQueueController>(true);
    ApplicationPauseWatcher::RegisterOnAppPauseCB(this, [self = engine::Ref<Draggable>(this)] {
        if (self)
            self->ForceStopDrag();
    });
}

void Draggable::OnDestroy()
{
    // The pause list must never call into a card that is gone.
    ApplicationPauseWatcher::UnregisterOnAppPauseCB(this);
    KillAnimations();
}

// The cast is unchecked, so it is valid only when this object really is a Card.
Card& Draggable::SelfCard() { return static_cast<Card&>(*this); }

// Forgets the tween handles even without an animator; 0 in moveTween or shakeTween means none.
// Waiting finishers are left in place, and Card::ResetState clears them itself.
void Draggable::KillAnimations()
{
    if (auto* animator = TweenAnimator::instance.Get()) {
        for (auto handle : animations)
            animator->Kill(handle);
        animator->Kill(moveTween);
        animator->Kill(shakeTween);
    }
    animations.clear();
    moveTween = 0;
    shakeTween = 0;
}

// A null event marks a move started by code. The card is lifted and the game saved as usual, but
// there is no enlarging, no pointer offset and no extra zone, and isOnDrag is not set.
void Draggable::OnBeginDrag(engine::PointerEventData* event)
{
    BoardManager* board = BoardManager::instance.Get();
    Transform* parent = transform().parent();
    previousParent = parent;
    canDrag = board && board->PileOfNode(parent);
    if (!canDrag)
        return;
    // Clears the previous result, so that UncoverAfterRelease cannot turn up a card left over from
    // an earlier drop.
    lastDrop = {};
    if (SoundManagerCard::instance)
        SoundManagerCard::instance->PlayPickCardSound();
    // The source pile is the default destination: unless another return point is set before the
    // release, the card goes home. The offset is its place relative to the pile. With the pile at
    // y 500 and the card at 276 it is -224, which leads back to 276.
    parentToReturnTo = parent;
    offsetToMove = transform().position() - parent->position();
    CardTransform::SetParentKeepWorld(transform(), draggableParent.Get());
    if (event) {
        isOnDrag = true;
        if (auto* animator = TweenAnimator::instance.Get())
            animations.push_back(animator->RunScaleAnimation(transform(), {1.1f, 1.1f, 0.0f},
                                                             Constants::CARD_SIZE_ANIM_SPEED, 0.0f));
        transform().root().gameObject().BroadcastMessage("ActivateExtraZone");
    }
    // With raycasts off, the pointer reaches what lies under the held card.
    UnlockCard(false);
    Vector3 position = transform().position();
    screenPoint = {position.x, position.y};
    // Keeps the grabbed spot under the pointer. A card at (300, 400) pressed at (310, 380) gives
    // (-10, 20), which OnDrag adds to each new pointer position.
    if (event)
        offset = screenPoint - event->position;
    // Saved for every pick-up; UncoverAfterRelease removes the save again if the card returns to
    // the same pile.
    if (SaveManager::instance)
        SaveManager::instance->Save();
}

void Draggable::OnDrag(engine::PointerEventData* event)
{
    if (!canDrag || !event)
        return;
    engine::Vector2 point = event->position + offset;
    CardTransform::SetPosition(transform(), {point.x, point.y, 0.0f});
}

void Draggable::OnEndDrag(engine::PointerEventData* event)
{
    if (!canDrag)
        return;
    // One release per pick-up: a pause and the pointer may both end the same drag.
    canDrag = false;
    isOnDrag = false;
    if (auto* animator = TweenAnimator::instance.Get())
        animations.push_back(animator->RunScaleAnimation(transform(), Vector3::one(), Constants::CARD_SIZE_ANIM_SPEED, 0.0f));
    if (event)
        transform().root().gameObject().BroadcastMessage("DeactivateExtraZone");
    MoveCard(Constants::MOVE_ANIM_TIME);
    UncoverAfterRelease();
}

// Settles the outcome of a release. A card that changed piles turns up the one it uncovered, if
// there is one, and the statistics are refreshed. A card going home registers its return flight
// with the queue instead.
void Draggable::UncoverAfterRelease()
{
    BoardManager* board = BoardManager::instance.Get();
    AnimationQueueController* queue = animationQueueController.Get();
    // The ticket is read now, because another action may be current by the time the flip or flight
    // ends. Ticket 0 falls back to the call without an argument.
    auto finisher = [queue = animationQueueController, ticket = queue ? queue->CurrentTicket() : 0] {
        if (!queue)
            return;
        if (ticket)
            queue->FinishCardMoving(ticket);
        else
            queue->FinishCardMoving();
    };
    if (previousParent != parentToReturnTo) {
        lastGoodParametres.lastCardAbove = board ? board->CardById(lastDrop.cardAbove) : nullptr;
        if (Card* below = board ? board->CardById(lastDrop.turnedUp) : nullptr) {
            if (queue)
                queue->AddMovingCard();
            // The finisher must be attached before RotateCard. Without an animator the flip ends
            // inside that call, and a finisher added afterwards would wait for a later flip.
            below->AddOnReverseFinish(finisher);
            below->RotateCard(Constants::STOCK_ANIM_TIME);
            if (SoundManagerCard::instance)
                SoundManagerCard::instance->PlayReverseCardSound();
        }
        if (MatchStatistics::instance)
            MatchStatistics::instance->RefreshTexts();
    } else {
        if (queue)
            queue->AddMovingCard();
        SetOnAnimationFinish(finisher);
        if (SaveManager::instance)
            SaveManager::instance->RemoveLastSave();
    }
}

void Draggable::SetOnAnimationFinish(std::function<void()> callback)
{
    if (!callback)
        return;
    if (!OnAnimationFinishCB) {
        OnAnimationFinishCB = std::move(callback);
        return;
    }
    // New finishers are appended, not swapped in. StartAutoFit relies on this when
    // UncoverAfterRelease has already left one for the same landing.
    OnAnimationFinishCB = [first = std::move(OnAnimationFinishCB), then = std::move(callback)] {
        first();
        then();
    };
}

void Draggable::SetReturnPoint(Transform* parentToReturn, Vector3 worldOffset)
{
    parentToReturnTo = parentToReturn;
    offsetToMove = worldOffset;
}

void Draggable::MoveCard(float time) { MoveCard(time, nullptr); }

// Flies to the destination if one is given, else to the return parent, adding offsetToMove either
// way. With neither, the card moves by the offset from where it is. The destination only steers
// the flight: Land still attaches the card to parentToReturnTo.
void Draggable::MoveCard(float time, Transform* destination)
{
    // On an inactive object no flight starts, and finishers already set keep waiting.
    if (!gameObject().activeInHierarchy())
        return;
    StopCardAnim();
    // A card in flight lets taps through to what lies under it (a second tap on the stock);
    // its landing gives it input again by its face.
    UnlockCard(false);
    Transform* target = parentToReturnTo.Get();
    // The zone is handed nine tenths of the flight time, 0.297 for a 0.33 second move, so a lock
    // of that length is over before the card lands.
    if (target)
        target->gameObject().SendMessage("LockZone", time * 0.9f);
    Transform* aim = destination ? destination : target;
    Vector3 to = (aim ? aim->position() : transform().position()) + offsetToMove;
    auto* animator = TweenAnimator::instance.Get();
    if (animator) {
        // A card has one flight at a time; the older tween must not pull against the new one.
        animator->Kill(moveTween);
        moveTween = animator->RunMoveAnimation(transform(), to, time, 0.0f,
                                               [self = engine::Ref<Draggable>(this)] {
                                                   if (self)
                                                       self->Land();
                                               });
    } else {
        CardTransform::SetPosition(transform(), to);
        Land();
    }
    BoardManager* board = BoardManager::instance.Get();
    if (board && previousParent && previousParent != parentToReturnTo &&
        board->PileOfNode(previousParent.Get()).kind == PileKind::Waste) {
        // The waste closes its fan behind the card; its pending re-fan callback stays with the
        // action that set it.
        if (auto* w = board->waste.Get())
            w->RefreshChildren();
        if (stock)
            stock->RefreshStockRefreshImage();
    }
}

void Draggable::Land()
{
    moveTween = 0;
    Transform* parent = parentToReturnTo.Get();
    BoardManager* board = BoardManager::instance.Get();
    if (parent) {
        // A DropZone takes the card in through its own method; a plain node just becomes the
        // parent.
        if (auto* zone = parent->gameObject().GetComponent<DropZone>())
            zone->AssignNewChild(transform());
        else
            CardTransform::SetParentKeepWorld(transform(), parent);
        // A card returned to the stock becomes the first sibling and turns face down. This has to
        // come before UnlockCard below, which reads the face to decide on input.
        if (board && board->PileOfNode(parent).kind == PileKind::Stock) {
            transform().SetAsFirstSibling();
            SelfCard().SetIsReversed(true);
        }
    }
    // Carried cards are handed to this card's current parent, so this must come after the card has
    // joined its pile, or they would stay in the node used for dragging.
    ReleaseCarriedCards();
    UnlockCard(!_isReversed);
    // The finishers go with this landing; a flight started before the deferred refresh runs
    // reports its own landing later.
    auto landed = std::move(OnAnimationFinishCB);
    OnAnimationFinishCB = nullptr;
    // The pile is laid out before the finishers run, so they see the cards in their final places.
    // They are called even if the reference to this card has become empty.
    Invoke([self = engine::Ref<Draggable>(this), landed = std::move(landed)] {
        if (self)
            self->RefreshZoneLayout();
        if (landed)
            landed();
    }, 0.0f);
}

void Draggable::ReleaseCarriedCards()
{
    // The cards are collected first, because re-parenting changes the child list being walked.
    std::vector<Card*> carried;
    for (Transform* child : transform().children())
        if (auto* card = child->gameObject().GetComponent<Card>())
            carried.push_back(card);
    Transform* parent = transform().parent();
    for (Card* card : carried) {
        CardTransform::SetParentKeepWorld(card->transform(), parent);
        card->SetLastGoodParametres();
    }
}

// Does at once what Land defers: the layout, then the waiting finishers. It is registered as a
// message, so it can be run by name.
void Draggable::RefreshThisZone()
{
    RefreshZoneLayout();
    // Once only: a later landing of this card belongs to another action.
    if (auto callback = std::move(OnAnimationFinishCB)) {
        OnAnimationFinishCB = nullptr;
        callback();
    }
}

void Draggable::RefreshZoneLayout()
{
    if (BoardManager* board = BoardManager::instance.Get()) {
        board->CheckIfGameCanBeAutocomplete();
        PileId pile = board->PileOfNode(transform().parent());
        if (pile)
            board->LayoutPile(pile);
    }
    // Recorded after the layout, so the stored position and order are those of the settled pile.
    SetLastGoodParametres();
}

void Draggable::SetLastGoodParametres()
{
    BoardManager* board = BoardManager::instance.Get();
    Transform* parent = transform().parent();
    // Only a direct child of a pile is recorded. While the card hangs under the drag node or
    // another card, the values of its last place in a pile are kept.
    if (!board || !board->PileOfNode(parent))
        return;
    lastGoodParametres.isReverse = _isReversed;
    lastGoodParametres.lastChildOrder = transform().GetSiblingIndex();
    lastGoodParametres.lastParent = parent;
    lastGoodParametres.lastPosition = transform().localPosition;
}

void Draggable::ParentCardsBelow()
{
    Transform* parent = transform().parent();
    if (!parent)
        return;
    // Gathered before any is moved, because re-parenting shifts the sibling indexes. With five
    // cards in a pile and this one at index 2, the cards at 3 and 4 are attached one and two steps
    // below it.
    std::vector<Card*> above;
    for (std::size_t i = static_cast<std::size_t>(transform().GetSiblingIndex()) + 1; i < parent->childCount(); ++i)
        if (auto* card = parent->GetChild(i).gameObject().GetComponent<Card>())
            above.push_back(card);
    int k = 0;
    for (Card* card : above) {
        CardTransform::SetParentKeepWorld(card->transform(), &transform());
        card->StopCardAnim();
        // Placed after StopCardAnim, so that a position changed by ending a shake is overwritten.
        CardTransform::SetLocalPosition(card->transform(), GetLocalPosition(++k, card->size.y));
    }
}

Vector3 Draggable::GetLocalPosition(int cardOrder, float cardHeight) const
{
    // Carried cards hang downwards: with an offset of 30, the second one sits at y = -60.
    return {0.0f, -static_cast<float>(cardOrder) * BehaviourSettings::CalculateCardsOffset(cardHeight), 0.0f};
}

// Returns true only if a shake was running, which Card::TryStopParentAnimation passes on to the
// tap check. A move in flight is not stopped.
bool Draggable::StopCardAnim()
{
    if (!isShaking)
        return false;
    if (auto* animator = TweenAnimator::instance.Get())
        animator->Kill(shakeTween);
    shakeTween = 0;
    FinishShake();
    return true;
}

void Draggable::FinishShake()
{
    isShaking = false;
    // The carried cards must be back in the pile before its layout runs, or they would be left out
    // of it.
    ReleaseCarriedCards();
    RestorePosition();
}

void Draggable::RestorePosition()
{
    if (BoardManager* board = BoardManager::instance.Get()) {
        PileId pile = board->PileOfNode(transform().parent());
        if (pile)
            board->LayoutPile(pile);
    }
}

void Draggable::ShakeCardAnim()
{
    // A repeated shake first goes back to rest. The carried cards rejoin the pile and positions
    // are restored, so the new shake starts from the laid-out place and not from a displaced one.
    if (isShaking) {
        isShaking = false;
        if (auto* animator = TweenAnimator::instance.Get())
            animator->Kill(shakeTween);
        shakeTween = 0;
        ReleaseCarriedCards();
        RestorePosition();
    }
    auto* animator = TweenAnimator::instance.Get();
    // Without an animator there is no shake, and isShaking must stay false because no callback
    // would clear it.
    if (!animator)
        return;
    isShaking = true;
    // The cards lying on this one are attached so that the whole run shakes together.
    ParentCardsBelow();
    shakeTween = animator->RunShakeAnimation(transform(), 0.5f, [self = engine::Ref<Draggable>(this)] {
        if (self) {
            self->shakeTween = 0;
            self->FinishShake();
        }
    });
}

// Sends a move started by code through the normal release. OnBeginDrag must have accepted the
// card, since OnEndDrag does nothing without canDrag, and the return point must already be the new
// pile.
void Draggable::StartAutoFit()
{
    OnEndDrag(nullptr);
    AnimationQueueController* queue = animationQueueController.Get();
    if (!queue)
        return;
    queue->SetAnimationStatus(AnimationStatus::inProgress);
    // This count stands for the flight. If the move also turns up a card, UncoverAfterRelease has
    // counted that flip separately, and each count has its own finisher.
    queue->AddMovingCard();
    SetOnAnimationFinish([queue = animationQueueController, ticket = queue->CurrentTicket()] {
        if (!queue)
            return;
        if (ticket)
            queue->FinishCardMoving(ticket);
        else
            queue->FinishCardMoving();
    });
}

void Draggable::UnlockCard(bool state)
{
    if (auto* group = canvasGroup.Get())
        group->blocksRaycasts = state;
}

void Draggable::ForceStopDrag()
{
    // Only pointer drags set isOnDrag, so a pause leaves automatic flights alone.
    if (isOnDrag)
        OnEndDrag(nullptr);
}

// Returns the card without a flight. Land attaches it to the return parent, and its deferred step
// lays out the pile and runs the finishers still waiting.
void Draggable::BackCardToParent()
{
    ReleaseCarriedCards();
    UnlockCard(!_isReversed);
    Land();
}
