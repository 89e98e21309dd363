/*
 * Checks what ClassifySprite reads out of sample names and what the result's helpers then say. A
 * table of names covers the kind and, where they count, the suit, rank and symbol; a second test
 * covers colour, rank labels, the suit glyph, the blur flag and chip values. Nothing is drawn and
 * the tests share no state, so they can run in either order.
 */
#include "engine/frontend/SpriteArt.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Kind = SpriteArt::Kind;
using Suit = SpriteArt::Suit;

TEST(SpriteArtTest, NamesTellCardsSymbolsAndCoins) {
    struct Case {
        const char* name;
        Kind kind;
        Suit suit = Suit::Clubs;
        int rank = 0;
        const char* symbol = "";
    };
    // The suit letters follow the order of the Suit enum: CA is Clubs, CB Diamonds, CD Spades. CE
    // lies past the last suit, so that row expects None.
    const Case cases[] = {
        {"Cards/spades/spades_King", Kind::CardFace, Suit::Spades, 13},
        {"Cards/hearts/hearts_Ace", Kind::CardFace, Suit::Hearts, 1},
        {"Cards/diamonds/diamonds_Seven", Kind::CardFace, Suit::Diamonds, 7},
        {"hearts_10", Kind::CardFace, Suit::Hearts, 10},
        {"Queen of Clubs", Kind::CardFace, Suit::Clubs, 12},
        {"cards/CA1", Kind::CardFace, Suit::Clubs, 1},
        {"cards/CD13", Kind::CardFace, Suit::Spades, 13},
        {"cards/CB10", Kind::CardFace, Suit::Diamonds, 10},
        {"Cards/covers/Cover", Kind::CardBack},
        {"card_back", Kind::CardBack},
        {"cherry", Kind::ReelSymbol, Suit::Clubs, 0, "cherry"},
        {"slot/seven_blur", Kind::ReelSymbol, Suit::Clubs, 0, "seven"},
        {"diamond", Kind::ReelSymbol, Suit::Clubs, 0, "diamond"}, // a suit without a rank is the symbol
        {"ui/coin_big", Kind::Coin},
        {"chip_25", Kind::Chip},
        // Not pictures of ours: a back button is not a card back, a lone rank is not a card.
        {"ui/back", Kind::None},
        {"King", Kind::None},
        {"cards/CE1", Kind::None},
        {"", Kind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpriteArt art = ClassifySprite(c.name);
        EXPECT_EQ(art.kind, c.kind);
        // Suit and rank are compared for card faces alone; in the other rows they hold the
        // struct's defaults (Clubs, 0) and make no statement about the name.
        if (c.kind == Kind::CardFace) {
            EXPECT_EQ(art.suit, c.suit);
            EXPECT_EQ(art.rank, c.rank);
        }
        if (c.kind == Kind::ReelSymbol) {
            EXPECT_EQ(art.symbol, c.symbol);
        }
    }
}

TEST(SpriteArtTest, CardLabelsAndColours) {
    EXPECT_TRUE(ClassifySprite("Cards/hearts/hearts_Queen").red());
    EXPECT_TRUE(ClassifySprite("cards/CB3").red());
    EXPECT_FALSE(ClassifySprite("Cards/clubs/clubs_Two").red());
    EXPECT_EQ(ClassifySprite("Cards/spades/spades_Ten").RankLabel(), "10");
    EXPECT_EQ(ClassifySprite("Cards/spades/spades_Jack").RankLabel(), "J");
    EXPECT_EQ(ClassifySprite("Cards/spades/spades_Ace").SuitGlyph(), "\u2660");
    EXPECT_TRUE(ClassifySprite("bell_blur").blurred);
    EXPECT_EQ(ClassifySprite("chip_25").value, 25);
}

} // namespace
} // namespace engine
