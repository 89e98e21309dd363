#pragma once
// Card identity and the shuffle of the deal pool. A card is its position 0..51 in the unshuffled
// deck: 0-12 clubs, 13-25 diamonds, 26-38 hearts, 39-51 spades, each Ace to King.
#include "games/solitaire/Enums.h"

#include <array>
#include <functional>
#include <string>

using DealPool = std::array<int, 52>;
// Uniform integer in [min, max), max excluded.
using RandomRange = std::function<int(int min, int max)>;

namespace Deck {
constexpr int CardID(Enums::CardColor color, Enums::CardValue value)
{
    return static_cast<int>(color) * 13 + static_cast<int>(value) - 1;
}
Enums::CardColor ColorOf(int cardID);
Enums::CardValue ValueOf(int cardID);
bool IsRed(int cardID);
// "clubs_Ace", "hearts_Queen".
std::string CardName(int cardID);
// "Cards/spades/spades_King".
std::string FrontSpritePath(int cardID);
inline constexpr const char* BACK_SPRITE_PATH = "Cards/covers/Cover";

// Pool in deck order 0..51.
DealPool OrderedPool();
// One Sattolo pass: every entry leaves its place.
void ShufflePass(DealPool& pool, const RandomRange& random);
// An Ace at a face-up deal position or anywhere in the stock.
bool IsPlayable(const DealPool& pool);
// Passes until the deal is playable. Gives up after a bounded number of passes (only an injected
// generator that cycles can reach it) and keeps the last order; returns false then.
bool ShuffleCards(DealPool& pool, const RandomRange& random);
} // namespace Deck
