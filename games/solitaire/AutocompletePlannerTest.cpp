/*
 * Plays boards built by hand against the planner and checks how each run ends. Play takes the
 * place of the coroutine: it applies each fit and draw to the model before it asks for the next
 * step. Piles are listed from bottom to top, and the optional last argument of SetPile is the
 * number of face-down cards.
 */
#include "games/solitaire/AutocompletePlanner.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using Color = Enums::CardColor;
constexpr int C(Color color, int value) { return Deck::CardID(color, static_cast<Enums::CardValue>(value)); }

// Both ends are included, so Suit(H, 1, 4) gives the Ace to the 4, with the Ace at the bottom.
std::vector<int> Suit(Color color, int from, int to)
{
    std::vector<int> cards;
    for (int v = from; v <= to; ++v)
        cards.push_back(C(color, v));
    return cards;
}

// Runs the planner the way the routine does; returns the last step and counts the draws.
AutocompletePlanner::Step Play(BoardModel& board, bool draw3, int& draws, int& fits)
{
    AutocompletePlanner planner;
    planner.Begin();
    draws = fits = 0;
    // Bounds the loop, so that a planner that keeps returning draws fails the test and does not
    // hang it.
    for (int guard = 0; guard < 2000; ++guard) {
        auto step = planner.Next(board);
        switch (step.kind) {
        case AutocompletePlanner::StepKind::Fit:
            ++fits;
            // The planner only proposes: the model must accept the drop by its own rules, and the
            // drop changes the board that the next call reads.
            EXPECT_EQ(board.Drop(step.card, step.target).outcome, DropOutcome::Accepted);
            break;
        case AutocompletePlanner::StepKind::Draw:
            ++draws;
            board.GetCard(draw3, false);
            break;
        default: return step;
        }
    }
    // An empty step has the kind Stuck, so without this failure an endless run would look like a
    // planner that gave up.
    ADD_FAILURE() << "the planner never ended";
    return {};
}

TEST(AutocompletePlanner, FinishesAnOpenBoardFromTableauWasteAndStock)
{
    const Color H = Color::hearts;
    struct Case {
        bool draw3;
        std::vector<int> tableau2, waste, stock;
    };
    const Case cases[] = {
        // Draw one: the 9 waits under the 11 on the waste until the 8 comes.
        {false, {}, {C(H, 6)}, {C(H, 11), C(H, 9), C(H, 8), C(H, 10)}},
        // Draw three: the waste is recycled first, then the tableau empties.
        {true, {C(H, 11), C(H, 10), C(H, 9), C(H, 8)}, {C(H, 6)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "draw3 " << c.draw3);
        BoardModel board;
        board.ClearPiles();
        board.SetPile(PileId::Foundation(0), Suit(Color::clubs, 1, 13));
        board.SetPile(PileId::Foundation(1), Suit(Color::diamonds, 1, 13));
        board.SetPile(PileId::Foundation(2), Suit(Color::spades, 1, 13));
        board.SetPile(PileId::Foundation(3), Suit(H, 1, 4));
        board.SetPile(PileId::Tableau(0), {C(H, 7), C(H, 5)});
        board.SetPile(PileId::Tableau(1), {C(H, 13), C(H, 12)});
        board.SetPile(PileId::Tableau(2), c.tableau2);
        board.SetPile(PileId::Waste(), c.waste);
        board.SetPile(PileId::Stock(), c.stock, static_cast<int>(c.stock.size()));
        int draws = 0;
        int fits = 0;
        EXPECT_EQ(Play(board, c.draw3, draws, fits).kind, AutocompletePlanner::StepKind::Won);
        EXPECT_TRUE(board.IsComplete());
        // Hearts 5 to 13 start off the foundations, which is 13 - 4 = 9 cards, so each moves
        // exactly once.
        EXPECT_EQ(fits, 9);
    }
}

TEST(AutocompletePlanner, GivesUpWhenAStockCycleBringsNothing)
{
    BoardModel board;
    board.ClearPiles();
    board.SetPile(PileId::Foundation(0), Suit(Color::clubs, 1, 13));
    board.SetPile(PileId::Foundation(1), Suit(Color::diamonds, 1, 13));
    board.SetPile(PileId::Foundation(2), Suit(Color::spades, 1, 13));
    // The Ace of hearts is buried under the 3 and the 2, and nothing can take them.
    board.SetPile(PileId::Tableau(0), {C(Color::hearts, 1), C(Color::hearts, 3), C(Color::hearts, 2)});
    board.SetPile(PileId::Tableau(1), {C(Color::hearts, 13)});
    board.SetPile(PileId::Waste(), Suit(Color::hearts, 4, 8));
    board.SetPile(PileId::Stock(), Suit(Color::hearts, 9, 12), 4);
    int draws = 0;
    int fits = 0;
    EXPECT_EQ(Play(board, false, draws, fits).kind, AutocompletePlanner::StepKind::Stuck);
    EXPECT_EQ(fits, 0);
    // Stock and waste hold 4 + 5 = 9 cards throughout, so the planner stops once its count of
    // fruitless draws passes 10. That happens after draw 11, within the limit of 12.
    EXPECT_LE(draws, 12);
}

TEST(AutocompletePlanner, StopsWhenATableauCardIsFaceDownAgain)
{
    BoardModel board;
    board.ClearPiles();
    board.SetPile(PileId::Tableau(0), {C(Color::hearts, 5), C(Color::hearts, 3)}, 1);
    AutocompletePlanner planner;
    planner.Begin();
    // The first step is a draw whatever the board looks like; face-down cards are checked at the
    // end of a pass, which the second call reaches.
    EXPECT_EQ(planner.Next(board).kind, AutocompletePlanner::StepKind::Draw);
    EXPECT_EQ(planner.Next(board).kind, AutocompletePlanner::StepKind::Stuck);
}
} // namespace
