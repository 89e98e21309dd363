#pragma once
// The deck: draws cards at random from 52, without replacement while they are in play, and
// keeps every card object in a pool under itself for the next rounds.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Random.h"
#include "engine/scene/Settings.h"
#include "games/blackjack/CardBJ.h"

class Dealer : public engine::Component {
public:
    std::string cardPrefab = "blackjack/Card";
    std::map<int, engine::Ref<CardBJ>> cardsMap;
    // Draws come from here; the engine's generator unless a test sets one.
    engine::IRandomSource* random = nullptr;

    static void Describe(engine::Settings<Dealer>& s);

    // Flip sound, then a card; nullptr (logged) when every card is in play or none can be made.
    CardBJ* Deal();
    CardBJ* GetRandomCard();
    void Recycle(CardBJ& card);
    int InPlay() const;

private:
    CardBJ* Create(int id);
    bool IsFree(int id) const;
    engine::IRandomSource& Source() const { return random ? *random : engine::Random::Source(); }
};
