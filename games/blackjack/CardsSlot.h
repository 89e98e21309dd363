#pragma once
// A hand: cards fanned out in arrival order, and their blackjack value.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Settings.h"
#include "games/blackjack/CardBJ.h"

class CardsSlot : public engine::Component {
public:
    std::vector<engine::Ref<CardBJ>> cards;
    std::vector<engine::Ref<CardBJ>> aList; // the aces, in arrival order

    // The fan, in the hand's local units: step to the right per card, height of the arc, tilt
    // per card in degrees; where cleared cards fly (world).
    float spacing = 20.0f;
    float arc = 30.0f;
    float tiltDegrees = 3.0f;
    engine::Vector3 discardPosition{800, 1000, 0};

    static void Describe(engine::Settings<CardsSlot>& s);

    void AddCard(CardBJ& card, bool flip);
    void Layout();
    // Value with aces lowered one at a time, in arrival order, while above 21.
    int GetPoint();
    int Point() { return GetPoint(); }
    int CalcPoint() const;
    void FlipAll();
    // Cards fly off the table and go back to the dealer; the hand is empty at once.
    void RemoveAll();
    int Count() const { return static_cast<int>(cards.size()); }
};
