/*
 * Checks card identity, a single shuffle pass, the playable-deal rule and the repeated shuffle
 * with GoogleTest. Randomness enters through the RandomRange argument, as a seeded std::mt19937 or
 * a fixed lambda, so every run sees the same draws. Each test builds its own pools and generators
 * and shares nothing with the others.
 */
#include "games/solitaire/Deck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {
using Color = Enums::CardColor;
using Value = Enums::CardValue;

TEST(Deck, IdentityNamesAndSprites)
{
    struct Case {
        int id;
        Color color;
        Value value;
        bool red;
        const char* name;
        const char* sprite;
    };
    // The cases sit at the ends of the deck and at the step from 12 to 13, where the quotient goes
    // up and the remainder falls back to 0.
    const Case cases[] = {
        {0, Color::clubs, Value::Ace, false, "clubs_Ace", "Cards/clubs/clubs_Ace"},
        {12, Color::clubs, Value::King, false, "clubs_King", "Cards/clubs/clubs_King"},
        {13, Color::diamonds, Value::Ace, true, "diamonds_Ace", "Cards/diamonds/diamonds_Ace"},
        {37, Color::hearts, Value::Queen, true, "hearts_Queen", "Cards/hearts/hearts_Queen"},
        {51, Color::spades, Value::King, false, "spades_King", "Cards/spades/spades_King"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Deck::ColorOf(c.id), c.color);
        EXPECT_EQ(Deck::ValueOf(c.id), c.value);
        EXPECT_EQ(Deck::IsRed(c.id), c.red);
        EXPECT_EQ(Deck::CardName(c.id), c.name);
        EXPECT_EQ(Deck::FrontSpritePath(c.id), c.sprite);
        EXPECT_EQ(Deck::CardID(c.color, c.value), c.id);
    }
    // A set drops duplicates, so two cards sharing a name would leave fewer than 52 entries.
    std::set<std::string> names;
    for (int id = 0; id < 52; ++id)
        names.insert(Deck::CardName(id));
    EXPECT_EQ(names.size(), 52u);
}

TEST(Deck, ShufflePassDrawsPartnerBelowIndexAndMovesEveryCard)
{
    for (unsigned seed : {1u, 2u, 3u, 99u}) {
        std::mt19937 generator(seed);
        std::vector<std::pair<int, int>> calls;
        auto random = [&](int min, int max) {
            calls.emplace_back(min, max);
            // The standard distribution includes both ends, so max - 1 turns it into the half-open
            // range that RandomRange promises.
            return std::uniform_int_distribution<int>(min, max - 1)(generator);
        };
        DealPool pool = Deck::OrderedPool();
        Deck::ShufflePass(pool, random);
        ASSERT_EQ(calls.size(), 51u);
        // The expected bounds run from (0, 51) on the first draw down to (0, 1) on the last.
        for (std::size_t i = 0; i < calls.size(); ++i)
            EXPECT_EQ(calls[i], std::make_pair(0, 51 - static_cast<int>(i)));
        std::set<int> seen(pool.begin(), pool.end());
        EXPECT_EQ(seen.size(), 52u);
        // The ordered pool holds card i at position i, so an equal pair means a card that did not
        // move.
        for (int position = 0; position < 52; ++position)
            EXPECT_NE(pool[static_cast<std::size_t>(position)], position) << "seed " << seed;
    }
}

TEST(Deck, ShufflePassKeepsAnOutOfRangeGeneratorInsideThePool)
{
    DealPool pool = Deck::OrderedPool();
    // Each draw is too large: index 51 gets 58, which folds to 7, and index 1 gets 8, which folds
    // to 0. A lost or doubled card would shrink the set.
    Deck::ShufflePass(pool, [](int, int max) { return max + 7; });
    std::set<int> seen(pool.begin(), pool.end());
    EXPECT_EQ(seen.size(), 52u);
}

TEST(Deck, PlayableOnlyWithAnAceFaceUpOrInTheStock)
{
    // Every Ace at a face-down position (1, 3, 4, 6), then one moved to the position under test.
    auto poolWithAces = [](int acePosition) {
        DealPool pool = Deck::OrderedPool();
        const int aces[] = {0, 13, 26, 39};
        const int hidden[] = {1, 3, 4, 6};
        for (int k = 0; k < 4; ++k) {
            // Each Ace is looked up by value, so the swap does not rely on where earlier swaps
            // left it.
            auto from = std::find(pool.begin(), pool.end(), aces[k]);
            std::swap(*from, pool[static_cast<std::size_t>(hidden[k])]);
        }
        // Position 1 holds the Ace of clubs by now. The other three stay face down, so the verdict
        // depends on this Ace alone; -1 leaves all four hidden.
        if (acePosition >= 0)
            std::swap(pool[1], pool[static_cast<std::size_t>(acePosition)]);
        return pool;
    };
    struct Case {
        int position;
        bool playable;
    };
    // Positions 27 and 28 are the last face-up card and the first stock card, while 7 and 26 are
    // face down inside their columns.
    const Case cases[] = {{-1, false}, {0, true}, {2, true}, {27, true}, {28, true}, {51, true},
                          {7, false}, {26, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Deck::IsPlayable(poolWithAces(c.position)), c.playable) << "Ace at " << c.position;
}

TEST(Deck, ShuffleRedrawsAnUnplayableDealAndReplaysFromTheSameSeed)
{
    // The returned lambda refers to the caller's generator and counter, so both must outlive it.
    auto seeded = [](std::mt19937& generator, int& calls) {
        return [&](int min, int max) {
            ++calls;
            return std::uniform_int_distribution<int>(min, max - 1)(generator);
        };
    };
    int redrawn = 0;
    for (unsigned seed = 0; seed < 500; ++seed) {
        int calls = 0;
        std::mt19937 onePass(seed);
        DealPool single = Deck::OrderedPool();
        Deck::ShufflePass(single, seeded(onePass, calls));

        // The counter and the seed start over, so the first pass inside ShuffleCards repeats the
        // single pass above draw for draw.
        calls = 0;
        std::mt19937 generator(seed);
        DealPool pool = Deck::OrderedPool();
        ASSERT_TRUE(Deck::ShuffleCards(pool, seeded(generator, calls)));
        EXPECT_TRUE(Deck::IsPlayable(pool));
        // A playable first pass must be kept as it is, at a cost of 51 draws. A rejected one needs
        // at least a second pass, hence 102 or more.
        if (Deck::IsPlayable(single)) {
            EXPECT_EQ(pool, single) << "seed " << seed;
            EXPECT_EQ(calls, 51);
        } else {
            EXPECT_GE(calls, 102) << "seed " << seed;
            ++redrawn;
        }

        std::mt19937 again(seed);
        DealPool replay = Deck::OrderedPool();
        Deck::ShuffleCards(replay, seeded(again, calls));
        EXPECT_EQ(replay, pool);
    }
    // Proves that some seed took the redraw branch; otherwise the checks in it could pass by never
    // running.
    EXPECT_GT(redrawn, 0);
}
} // namespace
