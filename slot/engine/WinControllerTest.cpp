/*
 * Checks that a win controller's results agree with its evaluator on the symbols a test scene
 * shows after a spin. The tests build a scene, start a lines controller on its machine, hand both
 * to a WinController, spin to chosen stops and call SearchWinSymbols before reading results.
 * Paying stops come from a seeded random search, so no winning positions are written by hand.
 * Expected values come from evaluating the scene's logical window again, not from stored numbers.
 */
#include "slot/engine/WinController.h"

#include <gtest/gtest.h>

#include <vector>

#include "slot/engine/RandomMT.h"
#include "slot/engine/SlotTestScene.h"

namespace Vexo {
namespace {

std::vector<engine::Ref<SlotGroupBehavior>> Handles(const std::vector<SlotGroupBehavior*>& reels)
{
    return {reels.begin(), reels.end()};
}

// Stops whose window pays on some line, found with the evaluator itself.
std::vector<int> WinningStops(const fixtures::SlotTestScene& scene, const WinEvaluator& ev, bool scatter)
{
    // The fixed seed makes the tried stops repeatable, so a failing run can be reproduced.
    RandomMT mt(21);
    for (int tries = 0; tries < 100000; ++tries) {
        std::vector<int> stops;
        SlotWindow w;
        w.reels = 5;
        for (int r = 0; r < 5; ++r) {
            const auto& strip = scene.machine.reels[static_cast<std::size_t>(r)].symbOrder;
            stops.push_back(mt.RandomRange(0, static_cast<int>(strip.size()) - 1));
            w.rows[static_cast<std::size_t>(r)] = 3;
            for (int j = 0; j < 3; ++j) {
                // Row j shows the strip symbol j places after the stop, wrapping at the end: on a
                // strip of 20, stop 19 shows positions 19, 0 and 1.
                w.Set(r, j, strip[static_cast<std::size_t>((stops.back() + j) % strip.size())]);
            }
        }
        const auto result = ev.Evaluate(w, 20);
        // A line search asks for at least two winning lines, which the calling test asserts again
        // after the real spin.
        if (scatter ? result.HasScatterWin() : result.winLinesCount >= 2) {
            return stops;
        }
    }
    ADD_FAILURE() << "no winning stops";
    return {0, 0, 0, 0, 0};
}

TEST(WinControllerTest, WinsCarryTheTilesUnderTheProbes)
{
    fixtures::SlotTestScene scene;
    LinesController lines;
    lines.Start(scene.machine);
    WinController wins(scene.machine, Handles(scene.reels), lines);
    std::vector<int> events;
    wins.lineEvent = [&](int entry) { events.push_back(entry); };

    scene.SpinTo(WinningStops(scene, wins.Evaluator(), false));
    wins.SearchWinSymbols();
    const auto expected = wins.Evaluator().Evaluate(scene.LogicalWindow(), 20);
    EXPECT_EQ(wins.Result().lineEntry, expected.lineEntry);
    EXPECT_EQ(wins.GetWinCoins(), expected.winCoins);
    ASSERT_GE(wins.GetWinLinesCount(), 2);

    const auto& table = wins.Evaluator().Config().fullPayTable;
    int winning = 0;
    for (std::size_t l = 0; l < wins.LineWins().size(); ++l) {
        const WinData& w = wins.LineWins()[l];
        // A negative eventIndex marks a line without a win, and the lines controller has to agree
        // with it line by line.
        EXPECT_EQ(lines.Lines()[l].IsWinningLine(), w.eventIndex >= 0);
        if (w.eventIndex < 0) {
            continue;
        }
        ++winning;
        const PayLine& entry = table[static_cast<std::size_t>(expected.lineEntry[l])];
        // k counts only the positions the entry constrains, because w.symbols holds no tile for an
        // ANY_SYMBOL reel. For an entry such as {4, 4, 4, ANY, ANY}, k ends at 3.
        std::size_t k = 0;
        for (int r = 0; r < 5; ++r) {
            if (entry.line[static_cast<std::size_t>(r)] == ANY_SYMBOL) {
                continue;
            }
            ASSERT_LT(k, w.symbols.size());
            // The tile of this line's row on reel r shows the entry's symbol (or the wild).
            const int row = scene.machine.lines[l][static_cast<std::size_t>(r)];
            EXPECT_EQ(w.symbols[k]->IconID, scene.reels[static_cast<std::size_t>(r)]->Reel()->LogicalSymbol(row));
            EXPECT_EQ(w.symbols[k]->IconID, entry.line[static_cast<std::size_t>(r)]);
            ++k;
        }
        EXPECT_EQ(k, w.symbols.size());
        EXPECT_NE(w.ToString().find("; pay: " + std::to_string(entry.pay)), std::string::npos);
    }
    EXPECT_EQ(winning, wins.GetWinLinesCount());
    wins.StartLineEvents();
    EXPECT_EQ(static_cast<int>(events.size()), winning);

    // Starts as the opposite of the expected answer, so a call that left it untouched would fail
    // the check below.
    bool lineWin = false;
    bool scatterWin = true;
    JackPotType jackPot = JackPotType::Mega;
    EXPECT_TRUE(wins.HasAnyWinn(lineWin, scatterWin, jackPot));
    EXPECT_TRUE(lineWin);
    EXPECT_EQ(scatterWin, wins.HasScatterWin());

    wins.ClearWins();
    EXPECT_FALSE(lines.Lines()[0].IsWinningLine());
    EXPECT_EQ(wins.GetWinCoins(), 0);
}

// Lines built by the lines controller itself (every row combination) are the lines evaluated:
// each line's result lands on that line, none on another.
TEST(WinControllerTest, EvaluatesTheLinesTheControllerShows)
{
    fixtures::SlotTestScene scene;
    ASSERT_FALSE(scene.machine.createAllPossibleLines);
    LinesController lines;
    // Set on the controller and not on the machine, so the two sources of lines differ. It has to
    // come before Start, and the WinController is built after that.
    lines.createAllPossibleLines = true;
    lines.Start(scene.machine);
    // Three visible rows on five reels give 3 * 3 * 3 * 3 * 3 = 243 lines.
    ASSERT_EQ(lines.LinesCount(), 243);
    WinController wins(scene.machine, Handles(scene.reels), lines);
    EXPECT_EQ(wins.Evaluator().Config().lines.size(), 243u);

    scene.SpinTo({0, 5, 10, 15, 20});
    wins.SearchWinSymbols();
    EvaluatorConfig all = scene.machine.MakeEvaluatorConfig();
    // The machine's configuration carries its own lines, so the reference evaluator gets the
    // controller's rows instead.
    all.lines = lines.Rows();
    const WindowResult expected = WinEvaluator(all).Evaluate(scene.LogicalWindow(), 243);
    EXPECT_EQ(wins.Result().lineEntry, expected.lineEntry);
    EXPECT_EQ(wins.GetWinCoins(), expected.winCoins);
    for (int l = 0; l < lines.LinesCount(); ++l) {
        EXPECT_EQ(lines.Lines()[static_cast<std::size_t>(l)].winEntry, expected.lineEntry[static_cast<std::size_t>(l)])
            << "line " << l + 1;
    }
}

TEST(WinControllerTest, ScatterWinListsEveryScatterTile)
{
    fixtures::SlotTestScene scene;
    LinesController lines;
    lines.Start(scene.machine);
    WinController wins(scene.machine, Handles(scene.reels), lines);
    scene.SpinTo(WinningStops(scene, wins.Evaluator(), true));
    wins.SearchWinSymbols();
    ASSERT_NE(wins.ScatterWin(), nullptr);
    EXPECT_EQ(static_cast<int>(wins.ScatterWinSymbols().size()), wins.Result().scatterCount);
    for (const auto& s : wins.ScatterWinSymbols()) {
        EXPECT_EQ(s->IconID, scene.machine.scatter_id);
    }
}

} // namespace
} // namespace Vexo
