/*
 * Derives suit, value, name and sprite path from a card number, and shuffles the deal pool with a
 * generator supplied by the caller. ShuffleCards repeats ShufflePass until IsPlayable accepts the
 * order. Nothing is stored here, so the same pool and the same draws give the same deal.
 */
#include "games/solitaire/Deck.h"

#include "engine/log/Log.h"
#include "games/solitaire/Constants.h"

#include <algorithm>
#include <utility>

namespace Deck {

Enums::CardColor ColorOf(int cardID)
{
    // Card 37 gives 37 / 13 = 2, the hearts.
    return static_cast<Enums::CardColor>(cardID / Constants::CARDS_IN_COLOR);
}

Enums::CardValue ValueOf(int cardID)
{
    // Values count from Ace = 1, so card 37 gives 37 % 13 + 1 = 12, the Queen.
    return static_cast<Enums::CardValue>(cardID % Constants::CARDS_IN_COLOR + 1);
}

bool IsRed(int cardID)
{
    auto color = ColorOf(cardID);
    return color == Enums::CardColor::diamonds || color == Enums::CardColor::hearts;
}

std::string CardName(int cardID)
{
    std::string name{Enums::Name(ColorOf(cardID))};
    name += '_';
    name += Enums::Name(ValueOf(cardID));
    return name;
}

std::string FrontSpritePath(int cardID)
{
    std::string path = "Cards/";
    path += Enums::Name(ColorOf(cardID));
    path += '/';
    path += CardName(cardID);
    return path;
}

DealPool OrderedPool()
{
    DealPool pool{};
    for (int i = 0; i < Constants::CARDS_IN_DECK; ++i)
        pool[static_cast<std::size_t>(i)] = i;
    return pool;
}

void ShufflePass(DealPool& pool, const RandomRange& random)
{
    for (int index = Constants::CARDS_IN_DECK - 1; index >= 1; --index) {
        // The upper bound is excluded, so a position never draws itself. Stray draws are folded
        // back below index: at index 5, both 12 and -3 become 2.
        int partner = random(0, index);
        // A generator that breaks its range would corrupt the pool; keep the partner below index.
        if (partner < 0 || partner >= index)
            partner = ((partner % index) + index) % index;
        std::swap(pool[static_cast<std::size_t>(index)], pool[static_cast<std::size_t>(partner)]);
    }
}

bool IsPlayable(const DealPool& pool)
{
    auto isAce = [&](int position) {
        return ValueOf(pool[static_cast<std::size_t>(position)]) == Enums::CardValue::Ace;
    };
    // Columns hold one to seven cards, so their last cards fall at 0, 2, 5, 9, 14, 20 and 27.
    for (int position : Constants::availableCardsIndexes)
        if (isAce(position))
            return true;
    for (int position = Constants::STOCK_START_INDEX; position < Constants::CARDS_IN_DECK; ++position)
        if (isAce(position))
            return true;
    return false;
}

bool ShuffleCards(DealPool& pool, const RandomRange& random)
{
    constexpr int MAX_PASSES = 10000;
    for (int pass = 0; pass < MAX_PASSES; ++pass) {
        // Each further pass shuffles the rejected order, not a fresh deck.
        ShufflePass(pool, random);
        if (IsPlayable(pool))
            return true;
    }
    engine::Log::Warning("ShuffleCards: no playable deal found, keeping the last order");
    return false;
}

} // namespace Deck
