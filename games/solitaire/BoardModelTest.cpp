/*
 * Checks the board's rules through its public members: dealing, pile rules, scoring, draws and
 * passes, undo, hints and tap-to-move. Positions come either from Deal with a pool of known order
 * or from ClearPiles followed by SetPile, which places just the cards a test needs. The tests then
 * drive the board and compare piles, face-down flags and counters with exact values. GetCard
 * records its own undo step, but Drop leaves that to the caller, so a test that undoes a Drop
 * calls Save first.
 */
#include "games/solitaire/BoardModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
using Color = Enums::CardColor;
using Value = Enums::CardValue;
constexpr int C(Color color, int value) { return Deck::CardID(color, static_cast<Value>(value)); }
constexpr Color CL = Color::clubs;
constexpr Color DI = Color::diamonds;
constexpr Color HE = Color::hearts;
constexpr Color SP = Color::spades;
constexpr PileId T(int i) { return PileId::Tableau(i); }
constexpr PileId F(int i) { return PileId::Foundation(i); }
constexpr PileId W = PileId::Waste();
constexpr PileId S = PileId::Stock();

// Position i holds card 51 - i, so position 28 holds card 23. As 51 is odd, no position holds a
// card of its own number, and a mix-up of the two shows as a wrong card.
DealPool ReversedPool()
{
    DealPool pool{};
    for (int i = 0; i < 52; ++i)
        pool[static_cast<std::size_t>(i)] = 51 - i;
    return pool;
}

// Half-open like the iterators: Range(pool, 28, 31) gives positions 28, 29 and 30, and Range(pool,
// 28, 52) gives the 24 cards left once the columns have taken 1 + 2 + ... + 7 = 28.
std::vector<int> Range(const DealPool& pool, int first, int last)
{
    return {pool.begin() + first, pool.begin() + last};
}

TEST(BoardModel, DealLaysColumnsOneAfterAnotherAndKeepsTheRestInStockOrder)
{
    DealPool pool = ReversedPool();
    BoardModel board;
    board.Deal(pool, true);
    // The index runs on across columns instead of starting again: column 2 begins after 1 + 2 = 3
    // cards and takes positions 3, 4 and 5, of which only the last is face up.
    int index = 0;
    for (int column = 0; column < 7; ++column) {
        const auto& cards = board.Cards(T(column));
        ASSERT_EQ(cards.size(), static_cast<std::size_t>(column + 1));
        for (int row = 0; row <= column; ++row, ++index) {
            EXPECT_EQ(cards[static_cast<std::size_t>(row)], pool[static_cast<std::size_t>(index)]);
            EXPECT_EQ(board.IsFaceDown(cards[static_cast<std::size_t>(row)]), row != column);
        }
    }
    EXPECT_EQ(board.Cards(S), Range(pool, 28, 52));
    EXPECT_TRUE(board.IsFaceDown(pool[28]));
    EXPECT_TRUE(board.IsEmpty(W));
    EXPECT_EQ(board.counters, (Counters{0, -52, 0}));
    EXPECT_EQ(board.stockLimit, 3);
    EXPECT_TRUE(board.stockState);
    EXPECT_EQ(board.SaveCount(), 0u);

    board.Deal(pool, false);
    EXPECT_EQ(board.stockLimit, 1);
    BoardModel replay;
    replay.Deal(pool, false);
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(replay.Cards(T(column)), board.Cards(T(column)));
}

TEST(BoardModel, PileRules)
{
    BoardModel board;
    board.ClearPiles();
    board.SetPile(T(0), {});
    board.SetPile(T(1), {C(SP, 8)});
    board.SetPile(T(2), {C(HE, 3), C(HE, 8)}, 1);
    board.SetPile(T(3), {C(CL, 5)}, 1); // face down on top: takes nothing
    board.SetPile(F(0), {});
    // A foundation's suit comes from the cards on it, not from its index: here F(1) collects
    // diamonds and takes just their 3 next, neither the 3 of hearts nor the 4 of diamonds.
    board.SetPile(F(1), {C(DI, 1), C(DI, 2)});
    struct Case {
        PileId target;
        int card;
        bool accepted;
    };
    const Case cases[] = {
        {T(0), C(HE, 13), true},  {T(0), C(HE, 12), false},
        {T(1), C(HE, 7), true},   {T(1), C(DI, 7), true},   {T(1), C(CL, 7), false},
        {T(1), C(HE, 6), false},  {T(1), C(HE, 9), false},
        {T(2), C(SP, 7), true},   {T(2), C(HE, 7), false},
        {T(3), C(DI, 4), false},
        {F(0), C(SP, 1), true},   {F(0), C(SP, 2), false},
        {F(1), C(DI, 3), true},   {F(1), C(HE, 3), false},  {F(1), C(DI, 4), false},
        {W, C(CL, 2), false},     {S, C(CL, 2), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(board.Accepts(c.target, c.card), c.accepted)
            << Deck::CardName(c.card) << " on pile " << static_cast<int>(c.target.kind) << "/" << c.target.index;
}

TEST(BoardModel, ScoringTable)
{
    struct Case {
        const char* name;
        PileId from;
        int card;
        PileId to;
        Counters delta;
    };
    // Each case starts from the same board; only the move differs.
    const Case cases[] = {
        {"waste to tableau", W, C(HE, 7), T(1), {5, 0, 1}},
        {"foundation to tableau", F(0), C(HE, 7), T(1), {-15, -5, 1}},
        {"tableau to tableau", T(2), C(HE, 7), T(1), {0, 0, 1}},
        {"waste to foundation", W, C(HE, 7), F(0), {15, 5, 1}},
        {"tableau to foundation", T(2), C(HE, 7), F(0), {10, 5, 1}},
        {"foundation to empty foundation", F(0), C(HE, 7), F(1), {0, 5, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BoardModel board;
        board.ClearPiles();
        board.SetPile(T(1), {C(SP, 8)});
        board.SetPile(T(2), {C(CL, 2)}); // face up below: no uncovering points
        board.SetPile(F(0), {});
        board.SetPile(F(1), {});
        if (c.to == F(0))
            board.SetPile(F(0), {C(HE, 1), C(HE, 2), C(HE, 3), C(HE, 4), C(HE, 5), C(HE, 6)});
        int card = c.card;
        // Only an Ace may open an empty foundation, so this row swaps the table's 7 of hearts for
        // the Ace. It must be tested before the plain foundation case, which would otherwise catch
        // the row and lay out seven hearts.
        if (c.from == F(0) && c.to == F(1)) {
            card = C(HE, 1);
            board.SetPile(F(0), {card});
        } else if (c.from == F(0)) {
            std::vector<int> hearts;
            for (int v = 1; v <= 7; ++v)
                hearts.push_back(C(HE, v));
            board.SetPile(F(0), hearts);
        } else if (c.from == T(2)) {
            board.SetPile(T(2), {C(CL, 2), card});
        } else {
            board.SetPile(W, {card});
        }
        // The Vegas score starts at 0 here instead of -52, so its delta is compared directly,
        // while score and moves get the bases 100 and 10: foundation to tableau must end at 85, -5
        // and 11.
        board.counters = {100, 0, 10};
        auto result = board.Drop(card, c.to);
        ASSERT_EQ(result.outcome, DropOutcome::Accepted);
        EXPECT_EQ(board.counters, (Counters{100 + c.delta.score, c.delta.vegasScore, 10 + c.delta.moves}));
        EXPECT_EQ(board.PileOf(card), c.to);
    }
}

TEST(BoardModel, FoundationToTableauAndBackNetsMinusFivePoints)
{
    BoardModel board;
    board.ClearPiles();
    board.SetPile(F(0), {C(HE, 1), C(HE, 2)});
    board.SetPile(T(0), {C(SP, 3)});
    // Taking the 2 down costs 15 and putting it back earns 10, so the score ends at -5; a floor at
    // zero would leave 10 instead. The Vegas score loses 5 and regains it.
    board.Drop(C(HE, 2), T(0));
    board.Drop(C(HE, 2), F(0));
    EXPECT_EQ(board.counters, (Counters{-5, -52, 2}));
}

TEST(BoardModel, UncoveringTurnsTheCardBelowOrRecordsTheFaceUpOne)
{
    BoardModel board;
    board.ClearPiles();
    // The 9 of clubs lies face down below the red 6, so moving the 6 away turns it up for 5
    // points; a tableau move alone earns nothing.
    board.SetPile(T(0), {C(CL, 9), C(HE, 6)}, 1);
    board.SetPile(T(1), {C(SP, 7)});
    board.SetPile(T(2), {C(CL, 7), C(DI, 6)});
    board.SetPile(T(3), {C(CL, 8)});
    auto turned = board.Drop(C(HE, 6), T(1));
    EXPECT_EQ(turned.turnedUp, C(CL, 9));
    EXPECT_FALSE(board.IsFaceDown(C(CL, 9)));
    EXPECT_EQ(board.counters.score, 5);
    EXPECT_EQ(board.LastCardAbove(C(HE, 6)), -1);

    auto leftFaceUp = board.Drop(C(DI, 6), T(0)); // nothing fits the 9, just a face-up move
    EXPECT_EQ(leftFaceUp.outcome, DropOutcome::Refused);
    board.SetPile(T(4), {C(SP, 7)});
    leftFaceUp = board.Drop(C(DI, 6), T(4));
    EXPECT_EQ(leftFaceUp.turnedUp, -1);
    EXPECT_EQ(leftFaceUp.cardAbove, C(CL, 7));
    EXPECT_EQ(board.LastCardAbove(C(DI, 6)), C(CL, 7));
    EXPECT_EQ(board.counters.score, 5);
}

TEST(BoardModel, ReturnsAndRefusalsChangeNothing)
{
    BoardModel board;
    board.ClearPiles();
    board.SetPile(T(0), {C(SP, 9), C(HE, 8), C(CL, 7), C(DI, 6)});
    board.SetPile(T(1), {C(HE, 10)});
    board.SetPile(F(0), {C(HE, 1)});
    board.SetPile(W, {C(SP, 5)});
    board.counters = {10, -47, 3};
    struct Case {
        int card;
        PileId target;
        DropOutcome outcome;
    };
    const Case cases[] = {
        {C(HE, 1), F(0), DropOutcome::Returned}, // back on its own foundation
        {C(HE, 8), T(0), DropOutcome::Returned},
        {C(SP, 5), W, DropOutcome::Returned},
        {C(HE, 8), F(1), DropOutcome::Refused},  // a stack of three never goes to a foundation
        {C(SP, 5), T(1), DropOutcome::Refused},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(board.Drop(c.card, c.target).outcome, c.outcome) << Deck::CardName(c.card);
        EXPECT_EQ(board.counters, (Counters{10, -47, 3}));
    }
    auto run = board.Drop(C(SP, 9), T(1));
    ASSERT_EQ(run.outcome, DropOutcome::Accepted);
    EXPECT_EQ(board.Cards(T(1)), (std::vector<int>{C(HE, 10), C(SP, 9), C(HE, 8), C(CL, 7), C(DI, 6)}));
    EXPECT_TRUE(board.IsEmpty(T(0)));
    EXPECT_EQ(board.counters.moves, 4);
}

TEST(BoardModel, DrawOneAndThreeAndTheShortLastDraw)
{
    DealPool pool = ReversedPool();
    BoardModel board;
    board.Deal(pool, true);
    auto first = board.GetCard(true, false);
    EXPECT_EQ(first.outcome, DrawOutcome::Drew);
    EXPECT_EQ(first.cards, Range(pool, 28, 31));
    EXPECT_EQ(board.Cards(W), Range(pool, 28, 31)); // first drawn ends lowest
    EXPECT_EQ(board.Top(W), pool[30]);
    EXPECT_FALSE(board.IsFaceDown(pool[29]));
    EXPECT_EQ(board.counters.moves, 1);
    EXPECT_FALSE(board.stockState);
    // One draw is done, and six more make 7 * 3 = 21 of the 24 stock cards, which leaves three.
    for (int i = 0; i < 6; ++i)
        board.GetCard(true, false);
    ASSERT_EQ(board.Cards(S).size(), 3u);
    // 24 divides by three, so drawing straight through never ends on a short draw; a stock of two
    // set by hand forces one, and the draw must give both cards.
    board.SetPile(S, {pool[49], pool[50]}, 2);
    board.SetPile(W, Range(pool, 28, 49));
    EXPECT_EQ(board.GetCard(true, false).cards, Range(pool, 49, 51));
    EXPECT_EQ(board.GetCard(true, false).outcome, DrawOutcome::Recycled);

    board.Deal(pool, false);
    EXPECT_EQ(board.GetCard(false, false).cards, Range(pool, 28, 29));
}

TEST(BoardModel, RecycleRestoresTheDrawOrderAndCountsNoMove)
{
    DealPool pool = ReversedPool();
    BoardModel board;
    board.Deal(pool, false);
    for (int i = 0; i < 24; ++i)
        board.GetCard(false, false);
    EXPECT_EQ(board.counters.moves, 24);
    auto recycle = board.GetCard(false, false);
    EXPECT_EQ(recycle.outcome, DrawOutcome::Recycled);
    EXPECT_EQ(board.Cards(S), Range(pool, 28, 52));
    EXPECT_TRUE(board.IsFaceDown(pool[28]));
    EXPECT_TRUE(board.IsEmpty(W));
    EXPECT_EQ(board.counters.moves, 24);
    EXPECT_EQ(board.GetCard(false, false).cards, std::vector<int>{pool[28]});
}

TEST(BoardModel, VegasPassLimits)
{
    struct Case {
        bool draw3;
        bool vegas;
        int recyclesAllowed; // of the five tried
    };
    // In Vegas the first run through the stock counts as a pass: draw three starts with 3, which
    // leaves two recycles, and draw one starts with 1, which leaves none. Outside Vegas all five
    // succeed.
    const Case cases[] = {{false, false, 5}, {true, false, 5}, {false, true, 0}, {true, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "draw3 " << c.draw3 << " vegas " << c.vegas);
        BoardModel board;
        board.Deal(ReversedPool(), c.draw3);
        int recycles = 0;
        for (int pass = 0; pass < 5; ++pass) {
            // After a refusal the stock stays empty, so this loop does nothing and the later
            // passes repeat the refused tap, which must leave the limit at zero or above however
            // often it comes.
            while (!board.IsEmpty(S))
                board.GetCard(c.draw3, c.vegas);
            // Taken after the draws, so that only the recycling tap is measured: it must leave all
            // counters alone, whether it succeeds or is refused.
            Counters before = board.counters;
            std::size_t saves = board.SaveCount();
            auto result = board.GetCard(c.draw3, c.vegas);
            if (result.outcome == DrawOutcome::Recycled) {
                ++recycles;
                EXPECT_EQ(board.SaveCount(), saves + 1);
            } else {
                EXPECT_EQ(result.outcome, DrawOutcome::Refused);
                EXPECT_EQ(board.SaveCount(), saves);
                EXPECT_EQ(board.Cards(W).size(), 24u);
                EXPECT_GE(board.stockLimit, 0);
            }
            EXPECT_EQ(board.counters, before);
        }
        EXPECT_EQ(recycles, c.recyclesAllowed);
    }
}

TEST(BoardModel, TapOnEmptyStockAndWasteTakesAPassButNoMoveOrUndoStep)
{
    BoardModel board;
    board.ClearPiles();
    board.stockLimit = 3;
    auto result = board.GetCard(true, true);
    EXPECT_EQ(result.outcome, DrawOutcome::Refused);
    EXPECT_EQ(board.stockLimit, 2);
    EXPECT_EQ(board.counters.moves, 0);
    EXPECT_EQ(board.SaveCount(), 0u);
}

// Stock and waste together always hold the undealt cards in ascending deal order.
void ExpectDealOrder(const BoardModel& board, const DealPool& pool)
{
    // The waste's top is its back and the stock's next card is its front, so joining them needs no
    // reversal: after one draw of three they hold positions 28 to 30 and 31 to 51.
    std::vector<int> both = board.Cards(W);
    both.insert(both.end(), board.Cards(S).begin(), board.Cards(S).end());
    EXPECT_EQ(both, Range(pool, 28, 52));
    for (int card : board.Cards(S))
        EXPECT_TRUE(board.IsFaceDown(card));
    for (int card : board.Cards(W))
        EXPECT_FALSE(board.IsFaceDown(card));
}

TEST(BoardModel, UndoOfDrawsAndRecyclesKeepsStockAndWasteInDealOrder)
{
    DealPool pool = ReversedPool();
    for (bool vegas : {false, true}) {
        BoardModel board;
        board.Deal(pool, true);
        // Eight draws of three use up all 24 cards, so the ninth tap below must recycle.
        for (int i = 0; i < 8; ++i) {
            board.GetCard(true, vegas);
            ExpectDealOrder(board, pool);
        }
        Counters beforeRecycle = board.counters;
        int limitBefore = board.stockLimit;
        ASSERT_EQ(board.GetCard(true, vegas).outcome, DrawOutcome::Recycled);
        // The limit drops from 3 to 2 in both modes; outside Vegas it is counted too, though it
        // stops nothing.
        EXPECT_EQ(board.stockLimit, limitBefore - 1);
        ExpectDealOrder(board, pool);
        ASSERT_TRUE(board.Undo());
        EXPECT_EQ(board.stockLimit, limitBefore); // the pass is given back
        EXPECT_EQ(board.counters, beforeRecycle);
        EXPECT_EQ(board.Cards(W).size(), 24u);
        ExpectDealOrder(board, pool);

        Counters beforeUndo = board.counters;
        ASSERT_TRUE(board.Undo()); // a three-card draw
        EXPECT_EQ(board.Cards(S), Range(pool, 49, 52));
        EXPECT_EQ(board.counters.moves, beforeUndo.moves - 1);
        ExpectDealOrder(board, pool);
        // Nine taps made nine undo steps and two are spent, so the loop undoes the other seven
        // draws, back to the fresh deal.
        while (board.Undo())
            ExpectDealOrder(board, pool);
        EXPECT_EQ(board.Cards(S), Range(pool, 28, 52));
        EXPECT_EQ(board.counters, (Counters{0, -52, 0}));
    }
}

TEST(BoardModel, UndoOfAnUncoveringMoveAndOfAFourCardRun)
{
    BoardModel board;
    board.ClearPiles();
    board.SetPile(T(0), {C(CL, 2), C(SP, 9), C(HE, 8), C(CL, 7), C(DI, 6)}, 1);
    board.SetPile(T(1), {C(DI, 11), C(HE, 10)}, 1);
    board.SetPile(T(2), {C(HE, 4), C(SP, 3)}, 1);
    board.SetPile(F(0), {C(SP, 1), C(SP, 2)});

    // Drop records no undo step of its own, so the snapshot must be taken before each move;
    // without it Undo would skip back past the move or find nothing.
    board.Save();
    ASSERT_EQ(board.Drop(C(SP, 3), F(0)).turnedUp, C(HE, 4));
    board.Save();
    ASSERT_EQ(board.Drop(C(SP, 9), T(1)).turnedUp, C(CL, 2));
    // The 3 of spades earns 10 for the foundation and 5 for uncovering the red 4; the run of four
    // earns 5 for uncovering the 2 of clubs, 20 in all. Only the first move adds 5 to the Vegas
    // score.
    EXPECT_EQ(board.counters, (Counters{20, -47, 2}));

    ASSERT_TRUE(board.Undo());
    EXPECT_EQ(board.Cards(T(0)), (std::vector<int>{C(CL, 2), C(SP, 9), C(HE, 8), C(CL, 7), C(DI, 6)}));
    EXPECT_TRUE(board.IsFaceDown(C(CL, 2)));
    EXPECT_EQ(board.Cards(T(1)), (std::vector<int>{C(DI, 11), C(HE, 10)}));
    EXPECT_EQ(board.counters, (Counters{15, -47, 1}));

    ASSERT_TRUE(board.Undo());
    EXPECT_TRUE(board.IsFaceDown(C(HE, 4)));
    EXPECT_EQ(board.Top(T(2)), C(SP, 3));
    EXPECT_EQ(board.counters, (Counters{0, -52, 0}));
    EXPECT_FALSE(board.Undo());
}

TEST(BoardModel, HintSearchOrder)
{
    BoardModel board;
    board.ClearPiles();
    board.SetPile(W, {C(HE, 2), C(DI, 5)});
    board.SetPile(S, {C(CL, 1), C(SP, 13)}, 2);
    board.SetPile(F(0), {C(DI, 1), C(DI, 2), C(DI, 3), C(DI, 4)});
    // The Ace of hearts would fit the 2 of spades in T(2) by rank and colour, yet neither list
    // below names it: cards on foundations are not offered as hints.
    board.SetPile(F(1), {C(HE, 1)});
    board.SetPile(F(2), {});
    board.SetPile(F(3), {C(SP, 1)});
    board.SetPile(T(0), {C(CL, 6)});
    board.SetPile(T(1), {C(SP, 6)});
    board.SetPile(T(2), {C(CL, 9), C(SP, 2)}, 1);
    board.SetPile(T(3), {C(HE, 13), C(CL, 12)}); // King at the bottom: never to an empty column
    board.SetPile(T(4), {});
    board.SetPile(T(5), {C(HE, 12), C(SP, 11)}, 1);
    board.SetPile(T(6), {C(CL, 4), C(HE, 10)}, 1);

    std::vector<MoveOption> moves;
    ASSERT_TRUE(board.SearchForPossibilitiesOfMove(false, moves));
    EXPECT_EQ(moves, (std::vector<MoveOption>{
                         {C(DI, 5), F(0)},                   // top waste card to a foundation
                         {C(DI, 5), T(0)}, {C(DI, 5), T(1)}, // to a tableau, both columns in order
                         {C(SP, 2), F(3)},                   // tableau tops to a foundation
                         {C(HE, 10), T(5)},                  // face-up tableau cards to a tableau
                     }));

    ASSERT_TRUE(board.SearchForPossibilitiesOfMove(true, moves));
    EXPECT_EQ(moves, (std::vector<MoveOption>{
                         {C(HE, 2), F(1)}, {C(DI, 5), F(0)}, // every waste card
                         {C(DI, 5), T(0)}, {C(DI, 5), T(1)},
                         {C(CL, 1), F(2)},                   // stock cards to a foundation
                         {C(SP, 13), T(4)},                  // a stock King to the empty column
                         {C(SP, 2), F(3)},
                         {C(HE, 10), T(5)},
                     }));

    // A lone King at the bottom of a column has no move to offer, even with six empty columns. The
    // vector still holds the eight moves of the last search, so finding it empty shows that the
    // search clears it.
    board.ClearPiles();
    board.SetPile(T(0), {C(HE, 13)});
    EXPECT_FALSE(board.SearchForPossibilitiesOfMove(true, moves));
    EXPECT_TRUE(moves.empty());
}

TEST(BoardModel, HintExclusions)
{
    // Shared so that both boards start from the same position: the first gets the red 6 onto T(0)
    // by a real Drop, the second by SetPile, which leaves no record of an earlier place.
    auto layout = [](BoardModel& board) {
        board.ClearPiles();
        board.SetPile(T(0), {C(CL, 7)});
        board.SetPile(T(1), {C(SP, 8)});
        board.SetPile(T(2), {C(SP, 7), C(DI, 6)});
        board.SetPile(T(3), {C(HE, 13)}); // a King at the bottom of a column
        board.SetPile(T(5), {C(HE, 9)});
        board.SetPile(T(6), {C(DI, 9)});
        board.SetPile(W, {C(CL, 13)});    // a King alone on the waste
    };
    BoardModel board;
    layout(board);
    ASSERT_EQ(board.Drop(C(DI, 6), T(0)).cardAbove, C(SP, 7));

    std::vector<MoveOption> moves;
    board.SearchForPossibilitiesOfMove(false, moves);
    EXPECT_EQ(moves, (std::vector<MoveOption>{
                         {C(CL, 13), T(4)},                  // the waste King goes to the empty column
                         {C(SP, 8), T(5)}, {C(SP, 8), T(6)}, // one card, two places, in tableau order
                     })); // and the red 6 is not sent back onto the 7 it just left

    BoardModel placed;
    layout(placed);
    // The cards lie just as after the Drop above, but the 6 of diamonds has no last card above it
    // on record, so its move to the 7 of spades is offered. The exclusion depends on how the card
    // got there.
    placed.SetPile(T(0), {C(CL, 7), C(DI, 6)});
    placed.SetPile(T(2), {C(SP, 7)});
    placed.SearchForPossibilitiesOfMove(false, moves);
    EXPECT_NE(std::find(moves.begin(), moves.end(), MoveOption{C(DI, 6), T(2)}), moves.end());
}

TEST(BoardModel, TapToMoveOrder)
{
    BoardModel board;
    board.ClearPiles();
    board.SetPile(F(0), {C(CL, 1)});
    board.SetPile(F(1), {});
    board.SetPile(F(2), {C(HE, 1)});
    board.SetPile(F(3), {});
    board.SetPile(T(0), {C(SP, 3)});
    board.SetPile(T(1), {C(HE, 13)});
    board.SetPile(T(2), {});
    // The face-down 9 under the King of spades sets it apart from the King of hearts, which is the
    // bottom card of T(1) and would uncover nothing by moving.
    board.SetPile(T(3), {C(DI, 9), C(SP, 13), C(HE, 12), C(CL, 11), C(DI, 10)}, 1);
    board.SetPile(T(4), {C(HE, 2)});
    board.SetPile(T(5), {C(SP, 12)});
    board.SetPile(T(6), {C(DI, 1), C(SP, 5)}, 1);
    board.SetPile(W, {C(DI, 4), C(CL, 2)});
    struct Case {
        int card;
        std::optional<PileId> target;
    };
    const Case cases[] = {
        {C(CL, 2), F(0)},          // waste card onto its Ace
        {C(HE, 2), F(2)},          // foundation first, though the black 3 takes it too
        {C(HE, 13), std::nullopt}, // a King at the bottom stays
        {C(SP, 13), T(2)},         // a King with cards under it goes to the empty column
        {C(HE, 12), std::nullopt}, // mid-run: never to a foundation; no black King top free
        {C(CL, 11), std::nullopt},
        {C(DI, 10), std::nullopt},
        {C(SP, 5), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(board.FindAutoFit(c.card), c.target) << Deck::CardName(c.card);

    board.SetPile(T(6), {C(DI, 1)});
    board.SetPile(F(0), {});
    EXPECT_EQ(board.FindAutoFit(C(DI, 1)), F(0)); // leftmost empty foundation
    board.SetPile(T(5), {C(SP, 12)});
    board.SetPile(T(0), {C(DI, 11)}, 0);
    // With the 10 of clubs on it the red jack goes to no foundation, so the queen of spades in
    // T(5) is found by the tableau search, which accepts a card with others on it.
    board.SetPile(T(3), {C(DI, 9), C(HE, 11), C(CL, 10)}, 1);
    EXPECT_EQ(board.FindAutoFit(C(HE, 11)), T(5)); // mid-run card with its run
}

TEST(BoardModel, AutocompleteStockConditionAndCompletion)
{
    struct Case {
        bool draw3;
        bool vegas;
        int stockAndWaste;
        bool allowed;
    };
    // Draw three and Vegas each allow at most one card in stock and waste together: 1 and 0 pass,
    // 2 does not. Plain draw one has no such bound, as 20 passes.
    const Case cases[] = {{false, false, 20, true}, {true, false, 2, false}, {true, false, 1, true},
                          {false, true, 2, false},  {true, true, 0, true},   {false, true, 1, true}};
    for (const auto& c : cases)
        EXPECT_EQ(BoardModel::CheckDraw3OrVegasStockState(c.draw3, c.vegas, c.stockAndWaste), c.allowed);

    BoardModel board;
    board.ClearPiles();
    for (int f = 0; f < 4; ++f) {
        std::vector<int> suit;
        for (int v = 1; v <= 13; ++v)
            suit.push_back(C(static_cast<Color>(f), v));
        board.SetPile(F(f), suit);
    }
    EXPECT_TRUE(board.IsComplete());
    // The King must be read before the next line shortens F(3), since Top(F(3)) would then give
    // the queen.
    board.SetPile(T(0), {board.Top(F(3))});
    // The shorter suit is copied into its own vector before SetPile runs, so the pile is not
    // overwritten while it is being read. The foundations then hold 51 cards.
    board.SetPile(F(3), std::vector<int>(board.Cards(F(3)).begin(), board.Cards(F(3)).end() - 1));
    EXPECT_FALSE(board.IsComplete());
    EXPECT_FALSE(board.HasFaceDownTableauCard());
}
} // namespace
