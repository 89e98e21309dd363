#pragma once
// A pile of the board whose children, bottom first, are its cards. Piles lay their cards out
// themselves; the pile rules are the logical board's.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventSystem.h"
#include "games/solitaire/BoardModel.h"

class Card;
namespace engine {
class CanvasGroup;
class GameObject;
}

class DropZone : public engine::Component, public engine::IDropHandler {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> raycastHelper;
    // Which pile of the logical board this is; set by the board.
    PileId pileId;

    static void RegisterMessages(engine::MessageTable& table);

    void Awake() override;
    virtual void AssignNewChild(engine::Transform& child);
    // The pointer drop; the engine delivers it before the end of the drag.
    void OnDrop(engine::PointerEventData& event) override;
    virtual void OnDrop(Card* card);
    float CalculateSpacing() const;
    // World offset from the pile to where a card of that height would land on top.
    engine::Vector3 CalculatePosition(float height) const;

    void LockZone(float unlockTime);
    void UnlockZone();
    void RefreshZone();
    void ActivateExtraZone();
    void DeactivateExtraZone();

protected:
    // Moves the card on this pile in the logical board; shared by the two pile kinds.
    bool TryMoveOnBoard(Card& card);
};
