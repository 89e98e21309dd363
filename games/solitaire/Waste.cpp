/*
 * Re-fans the drawn cards in two delayed stages after a card lands. AssignNewChild schedules
 * Refresh, which removes old helper objects, lays out the pile and sets which card takes input;
 * Refresh then schedules RefreshCardsPos, which has each card record its state and runs the
 * one-time callback. Scheduling either stage again first cancels its pending call.
 */
#include "games/solitaire/Waste.h"

#include "engine/core/World.h"
#include "games/solitaire/BoardManager.h"
#include "games/solitaire/Card.h"

void Waste::RegisterMessages(engine::MessageTable& table)
{
    // The base class's messages are added as well. The two names below must match the strings
    // given to Invoke and CancelInvoke.
    DropZone::RegisterMessages(table);
    table.Add("Refresh", &Waste::Refresh);
    table.Add("RefreshCardsPos", &Waste::RefreshCardsPos);
}

void Waste::AssignNewChild(engine::Transform& child)
{
    DropZone::AssignNewChild(child);
    RefreshChildren();
}

void Waste::RefreshChildren()
{
    // Several landings in one frame give one re-fan.
    CancelInvoke("Refresh");
    Invoke("Refresh", world().time.fixedDeltaTime);
}

// A missing board counts as an empty waste.
bool Waste::IsWasteEmpty() const
{
    BoardManager* board = BoardManager::instance.Get();
    return !board || board->Model().IsEmpty(PileId::Waste());
}

void Waste::Refresh()
{
    // A second stage left from an earlier fan would otherwise record the cards and fire the
    // callback in the middle of this one.
    CancelInvoke("RefreshCardsPos");
    // Gathered first, because detaching a child changes the list this loop walks.
    std::vector<engine::GameObject*> helpers;
    for (engine::Transform* child : transform().children())
        if (child->gameObject().CompareTag("RaycastHelper"))
            helpers.push_back(&child->gameObject());
    for (auto* helper : helpers) {
        // Detached before being destroyed, so the later loop over the children no longer meets it.
        helper->transform().SetParent(nullptr, true);
        engine::Object::Destroy(helper);
    }
    raycastHelper.Reset();
    BoardManager* board = BoardManager::instance.Get();
    if (board)
        board->LayoutPile(PileId::Waste());
    // The card whose cardID equals top gets true and the others false; without a board the
    // comparison is with -1.
    int top = board ? board->Model().Top(PileId::Waste()) : -1;
    for (engine::Transform* child : transform().children())
        if (auto* card = child->gameObject().GetComponent<Card>())
            card->UnlockCard(card->cardID == top);
    // Waits one frame's length plus a fixed 0.0625 s, about 0.079 s at 60 frames per second.
    Invoke("RefreshCardsPos", world().time.deltaTime + 0.0625f);
}

void Waste::RefreshCardsPos()
{
    for (engine::Transform* child : transform().children())
        if (auto* card = child->gameObject().GetComponent<Card>())
            card->SetLastGoodParametres();
    // The member is emptied before the call, so a callback that registers a new one keeps it for
    // the next re-fan. The explicit nullptr is needed because a moved-from std::function has no
    // guaranteed state.
    if (auto callback = std::move(OnRefreshWaste)) {
        OnRefreshWaste = nullptr;
        callback();
    }
}
