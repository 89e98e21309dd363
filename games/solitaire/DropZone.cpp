/*
 * Connects a pile on screen to the same pile in the logical board, which alone decides whether a
 * card may land. A pointer drop goes through the virtual card overload; a pile kind that calls
 * TryMoveOnBoard changes the model first and then gives the card its landing place. Positions are
 * worked out from the model's card count, so that order matters. The pile can also be shut to the
 * pointer for a time, and can grow a temporary drop target that the next drop removes.
 */
#include "games/solitaire/DropZone.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "games/solitaire/BehaviourSettings.h"
#include "games/solitaire/BoardManager.h"
#include "games/solitaire/Card.h"
#include "games/solitaire/CardTransform.h"
#include "games/solitaire/Constants.h"
#include "games/solitaire/MatchStatistics.h"
#include "games/solitaire/ScreenOrientationSwitcher.h"
#include "games/solitaire/SoundManagerCard.h"

using engine::Transform;
using engine::Vector3;

void DropZone::RegisterMessages(engine::MessageTable& table)
{
    // Invoke and BroadcastMessage in this file pass such names as plain strings, so renaming one
    // means changing both places.
    table.Add("LockZone", &DropZone::LockZone);
    table.Add("UnlockZone", &DropZone::UnlockZone);
    table.Add("RefreshZone", &DropZone::RefreshZone);
    table.Add("ActivateExtraZone", &DropZone::ActivateExtraZone);
    table.Add("DeactivateExtraZone", &DropZone::DeactivateExtraZone);
}

void DropZone::Awake() { canvasGroup = GetComponent<engine::CanvasGroup>(); }

void DropZone::AssignNewChild(Transform& child)
{
    if (SoundManagerCard::instance)
        SoundManagerCard::instance->PlayDropCardSound();
    // Keeping the world position stops the card from jumping on screen when its parent changes.
    CardTransform::SetParentKeepWorld(child, &transform());
}

void DropZone::OnDrop(engine::PointerEventData& event)
{
    engine::GameObject* dragged = event.pointerDrag.Get();
    Card* card = dragged ? dragged->GetComponent<Card>() : nullptr;
    // Sent before the card is examined, so the extra targets under this root go away even when the
    // drop is then ignored.
    transform().root().gameObject().BroadcastMessage("DeactivateExtraZone");
    // A card whose pick-up was refused, or whose drag a pause already ended, never left its
    // pile: the pointer's drop must not move it on the board.
    if (card && !card->isOnDrag)
        return;
    OnDrop(card);
}

void DropZone::OnDrop(Card* card)
{
    if (!card)
        return;
    // Only the return point is set here; the card itself is not moved.
    card->parentToReturnTo = &transform();
    card->offsetToMove = CalculatePosition(card->size.y);
}

bool DropZone::TryMoveOnBoard(Card& card)
{
    BoardManager* board = BoardManager::instance.Get();
    if (!board)
        return false;
    // The result is stored on the card even when the drop is refused, because the release reads it
    // afterwards.
    card.lastDrop = board->Model().Drop(card.cardID, pileId);
    if (card.lastDrop.outcome != DropOutcome::Accepted)
        return false;
    if (MatchStatistics::instance)
        MatchStatistics::instance->RefreshTexts();
    // The qualified call bypasses the override; a virtual call from a pile whose OnDrop came here
    // would recurse without end.
    DropZone::OnDrop(&card);
    return true;
}

float DropZone::CalculateSpacing() const
{
    if (pileId.kind == PileKind::Tableau)
        return ScreenOrientationSwitcher::isPortrait ? Constants::TABLEAU_SPACING : Constants::LANDSCAPE_TABLEAU_SPACING;
    return 0.0f;
}

Vector3 DropZone::CalculatePosition(float height) const
{
    (void)height;
    BoardManager* board = BoardManager::instance.Get();
    if (!board)
        return {};
    // The slot the card now holds in the logical board, as a world offset from the pile.
    const auto& cards = board->Model().Cards(pileId);
    int count = static_cast<int>(cards.size());
    if (count == 0)
        return {};
    // The model already holds the dropped card, so its slot is the last one: with five cards,
    // index 4 of 5.
    Vector3 local = board->SlotPosition(pileId, count - 1, count);
    return transform().TransformPoint(local) - transform().position();
}

void DropZone::LockZone(float unlockTime)
{
    if (auto* group = canvasGroup.Get())
        group->blocksRaycasts = false;
    // A second lock replaces the first one's timer: locks of 1.0 at time 0 and at 0.5 open the
    // pile at 1.5, not at 1.0.
    CancelInvoke("UnlockZone");
    Invoke("UnlockZone", unlockTime);
}

void DropZone::UnlockZone()
{
    if (auto* group = canvasGroup.Get())
        group->blocksRaycasts = true;
}

void DropZone::RefreshZone()
{
    if (BoardManager* board = BoardManager::instance.Get())
        board->LayoutPile(pileId);
}

void DropZone::ActivateExtraZone()
{
    if (raycastHelper)
        return;
    // An invisible target half a strip below the last card widens the pile's drop area.
    float spacing = pileId.kind == PileKind::Tableau
                        ? BehaviourSettings::CalculateCardsOffset(Constants::BASE_CARD_HEIGHT)
                        : 0.0f;
    // Stays at the pile's origin when the pile is empty or there is no board.
    Vector3 local;
    if (BoardManager* board = BoardManager::instance.Get()) {
        int count = static_cast<int>(board->Model().Cards(pileId).size());
        if (count > 0)
            local = board->SlotPosition(pileId, count - 1, count);
    }
    engine::GameObject& helper = world().CreateRectObject("RaycastHelper", &gameObject());
    helper.tag = "RaycastHelper";
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&helper.transform()))
        rect->sizeDelta = {Constants::BASE_CARD_WIDTH, Constants::BASE_CARD_HEIGHT};
    // With a strip of 40, the target's centre lies 20 below the last card's slot.
    CardTransform::SetLocalPosition(helper.transform(), local - Vector3(0.0f, spacing * 0.5f, 0.0f));
    auto& image = helper.AddComponent<engine::Image>();
    image.color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    raycastHelper = &helper;
}

void DropZone::DeactivateExtraZone()
{
    engine::GameObject* helper = raycastHelper.Get();
    if (!helper)
        return;
    // Off the pile first, so its child count is right at once.
    helper->transform().SetParent(nullptr, true);
    engine::Object::Destroy(helper);
    raycastHelper.Reset();
}
