#pragma once
// The waste: the drawn cards, the top three fanned to the left; only the top one takes input.
// Its re-fan callback runs once, after the next re-fan, and is then forgotten.
#include "engine/scene/Settings.h"
#include "games/solitaire/DropZone.h"

#include <functional>

class Waste : public DropZone {
public:
    float offset = 50.0f; // fan step, reference pixels
    std::function<void()> OnRefreshWaste;

    static void Describe(engine::Settings<Waste>& s) { s.Field("offset", &Waste::offset, 50.0f); }
    static void RegisterMessages(engine::MessageTable& table);

    void AssignNewChild(engine::Transform& child) override;
    // No card is ever dropped on the waste.
    void OnDrop(engine::PointerEventData&) override {}
    void OnDrop(Card*) override {}
    void RefreshChildren();
    void RegisterOnRefreshWasteAction(std::function<void()> callback) { OnRefreshWaste = std::move(callback); }
    bool IsWasteEmpty() const;
    void Refresh();
    void RefreshCardsPos();
};
