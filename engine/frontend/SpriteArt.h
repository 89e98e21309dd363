#pragma once
// What a sprite name says when there is no picture for it: a playing card's face or back, a reel
// symbol, a coin or chip, or nothing known. The games' own naming is read:
//   "Cards/spades/spades_King", "hearts_10", "Queen of Hearts"   card faces (suit and rank words)
//   "cards/CA1" .. "cards/CD13"                                  card faces (suit code, rank 1..13)
//   "Cards/covers/Cover", "card_back"                            card backs
//   "cherry", "seven_blur", "slot/bar"                          reel symbols ("_blur" = moving)
//   "coin", "ui/coin_big", "chip_25"                            coins and chips
#include <string>
#include <string_view>

namespace engine {

struct SpriteArt {
    enum class Kind { None, CardFace, CardBack, ReelSymbol, Coin, Chip };
    enum class Suit { Clubs, Diamonds, Hearts, Spades };

    Kind kind = Kind::None;
    Suit suit = Suit::Clubs;
    int rank = 0;         // 1 ace .. 13 king
    std::string symbol;   // reel symbol name, lower case, without "_blur"
    bool blurred = false; // a reel symbol shown while its reel turns fast
    int value = 0;        // chip value when the name carries one

    bool red() const { return suit == Suit::Diamonds || suit == Suit::Hearts; }
    // "A", "2" .. "10", "J", "Q", "K".
    std::string RankLabel() const;
    // The suit's character (UTF-8).
    std::string_view SuitGlyph() const;
};

SpriteArt ClassifySprite(std::string_view spriteName);

} // namespace engine
