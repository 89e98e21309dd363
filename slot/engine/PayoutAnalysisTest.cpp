/*
 * Checks the payout tools against an independent reference: a small triple loop that builds each
 * window from the strips and values it with WinEvaluator and PayWin. JSON machines small enough to
 * enumerate feed the exact payout, the triples and the sampler. The five-reel scene and randomly
 * drawn machines then compare the folded walk and the table-driven sampler with their
 * window-by-window twins. The remaining tests pin refusals, table cells, payment arithmetic, the
 * odometer and the timing text by worked figures. Generators run from fixed seeds, so a failure
 * can be repeated, and log checks read a LogCapture created before the calls that log.
 */
#include "slot/engine/PayoutAnalysis.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>

#include "engine/log/Log.h"
#include "slot/engine/SlotTestScene.h"

namespace Vexo {
namespace {

// Loads through the game's own loader, so a test machine passes the same reading as a real one. A
// refused machine marks the test failed and comes back as an empty config.
SlotMachineConfig Machine(const std::string& json, const std::string& name = "Test")
{
    auto doc = engine::ParseDocument(json, name);
    EXPECT_TRUE(doc) << doc.Error();
    auto machine = LoadSlotMachine(*doc, name);
    EXPECT_TRUE(machine) << machine.Error();
    return machine ? machine.Value() : SlotMachineConfig{};
}

// Three reels, strips of 4-6, no free spins: small enough to value every window by hand.
const char* const PLAIN = R"({
  "slotIcons": [{"iconSprite": "a"}, {"iconSprite": "b"}, {"iconSprite": "c"}, {"iconSprite": "d"}],
  "reels": [{"symbOrder": [0, 1, 2, 0]}, {"symbOrder": [0, 0, 3, 1, 2]}, {"symbOrder": [2, 0, 1, 0, 3, 0]}],
  "payTable": [{"line": [0, 0, 0], "pay": 5}, {"line": [1, 1], "pay": 2}, {"line": [2, 2, 2], "pay": 10},
               {"line": [0, 0], "pay": 1}],
  "lines": [[1, 1, 1], [0, 0, 0], [2, 2, 2]]
})";

// Wild, scatter, multipliers and window heights that differ by reel; still no free spins.
const char* const RICH = R"({
  "slotIcons": [{"iconSprite": "a", "useWildSubstitute": true}, {"iconSprite": "b", "useWildSubstitute": true},
                {"iconSprite": "w"}, {"iconSprite": "s"}],
  "reels": [{"symbOrder": [0, 1, 2, 3, 0]}, {"symbOrder": [1, 0, 3, 2], "windowSize": 2},
            {"symbOrder": [3, 0, 1, 0, 2, 1]}],
  "payTable": [{"line": [0, 0, 0], "pay": 8, "payMult": 2}, {"line": [1, 1, 1], "pay": 6}, {"line": [0, 0], "pay": 1},
               {"line": [2, 2, 2], "pay": 50}],
  "scatterPayTable": [{"scattersCount": 2, "pay": 3}, {"scattersCount": 3, "pay": 4, "payMult": 3}],
  "lines": [[1, 1, 1], [0, 0, 0], [2, 1, 2], [0, 1, 0], [2, 0, 1]],
  "useWild": true, "wild_id": 2, "useScatter": true, "scatter_id": 3
})";

// Sums over one full enumeration. Coins are 64-bit because a window's int pay is added once per
// window.
struct BruteForce {
    std::uint64_t windows = 0, wins = 0;
    std::int64_t coins = 0;
    double squares = 0;
};

// Every window valued by the game's evaluation and payment, with the window the reels show:
// row j of a reel at stop s is strip[(s + j) mod length].
BruteForce ValueEveryWindow(const SlotMachineConfig& m, int lines)
{
    // Built once for the whole walk, since the evaluator depends on the machine and not on the
    // window.
    const WinEvaluator evaluator(m.MakeEvaluatorConfig());
    BruteForce out;
    // The three nested loops fix this reference at three reels. PLAIN gives 4 x 5 x 6 = 120
    // windows and RICH 5 x 4 x 6 = 120.
    const auto& a = m.reels[0].symbOrder;
    const auto& b = m.reels[1].symbOrder;
    const auto& c = m.reels[2].symbOrder;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) {
            for (std::size_t k = 0; k < c.size(); ++k) {
                SlotWindow w;
                w.reels = 3;
                const std::size_t stops[3] = {i, j, k};
                for (int r = 0; r < 3; ++r) {
                    const auto& strip = m.reels[static_cast<std::size_t>(r)].symbOrder;
                    // The height is set per reel because RICH has a two-row reel between two
                    // taller ones.
                    w.rows[static_cast<std::size_t>(r)] = m.reels[static_cast<std::size_t>(r)].windowSize;
                    for (int row = 0; row < m.reels[static_cast<std::size_t>(r)].windowSize; ++row) {
                        // The modulo carries the window past the strip's end: on strip {1, 0, 3,
                        // 2} at stop 3, row 1 is position (3 + 1) mod 4 = 0, symbol 1.
                        w.Set(r, row, strip[(stops[r] + static_cast<std::size_t>(row)) % strip.size()]);
                    }
                }
                const WindowResult result = evaluator.Evaluate(w, lines);
                // Line bet 1 and default rules match the defaults of PayoutOptions, so the sums
                // compare directly with a tool run on default options.
                const SpinWin paid = PayWin(result, 1, LineBetRules{});
                ++out.windows;
                // A win is judged on the evaluation's coins or spins before payment, the same rule
                // as WindowWin::IsWin, so a window winning just free spins counts too.
                out.wins += (result.winCoins > 0 || result.winSpins > 0) ? 1 : 0;
                out.coins += paid.coins;
                // The cast comes before the product, so a large pay is squared in double and not
                // in int.
                out.squares += static_cast<double>(paid.coins) * paid.coins;
            }
        }
    }
    return out;
}

// Runs the reference once per case and holds both the folded and the one-by-one walk to it, with
// the full line set and with a few lines.
TEST(PayoutAnalysisTest, TheExactPayoutIsTheGamesPaymentOverEveryWindow)
{
    engine::LogCapture log;
    struct Case {
        const char* what;
        const char* json;
        int lines;
    };
    const Case cases[] = {
        {"plain, every line", PLAIN, -1}, {"plain, one line", PLAIN, 1}, {"rich, every line", RICH, -1},
        {"rich, two lines", RICH, 2},
    };
    for (const Case& c : cases) {
        const SlotMachineConfig m = Machine(c.json);
        // The tools read -1 as every line, but the reference and the percentage need the real
        // count.
        const int lines = c.lines < 0 ? static_cast<int>(m.lines.size()) : c.lines;
        const BruteForce expected = ValueEveryWindow(m, lines);
        PayoutOptions options;
        options.selectedLines = c.lines;
        // CalcWin is overloaded. The second pointer has a single type, which settles the list's
        // type and so picks the overload that walks all windows. Default arguments do not pass
        // through a pointer, hence the explicit options.
        for (auto run : {&CalcWin, &CalcWinWindowByWindow}) {
            auto got = run(m, options);
            // ASSERT leaves the test on an error, before the result is dereferenced below.
            ASSERT_TRUE(got) << c.what << ": " << got.Error();
            EXPECT_EQ(got->windows, expected.windows) << c.what;
            EXPECT_EQ(got->wins, expected.wins) << c.what;
            EXPECT_EQ(got->coins, expected.coins) << c.what;
            EXPECT_EQ(got->lines, lines) << c.what;
            // Each window bets one coin on each selected line, so the coins bet are windows x
            // lines.
            EXPECT_DOUBLE_EQ(got->payoutPercent,
                             100.0 * static_cast<double>(expected.coins) / (static_cast<double>(expected.windows) * lines))
                << c.what;
        }
    }
    // Both machines have 120 windows, so this text fits any of the four cases.
    EXPECT_TRUE(log.Contains("calcs: 120 ; wins: "));
    EXPECT_TRUE(log.Contains("CalcWin- elapsed time: 00:00:"));
}

// A window given reel by reel as triples is valued as the walk values it: summed over every
// combination of the reels' triples it is the exact payout, with lines and scatter apart.
TEST(PayoutAnalysisTest, TriplesOfEveryStopValueTheWindowsOfTheWalk)
{
    // RICH is used because its reels differ in height and it has a wild, a scatter and
    // multipliers, so a triple tied to the wrong reel would show.
    const SlotMachineConfig m = Machine(RICH);
    std::vector<std::vector<Triple>> reels;
    for (int r = 0; r < m.ReelsCount(); ++r) {
        reels.push_back(CreateTriples(m, r));
    }
    ASSERT_EQ(reels[1].size(), 4u);
    EXPECT_EQ(reels[1][3].ordering, (std::vector<int>{2, 1})) << "a window of two rows wraps round the strip";
    // The number is the strip length less one, 4 - 1 = 3, whatever the stop.
    EXPECT_EQ(reels[1][3].number, 3);
    // Stop 4 is the last position of {0, 1, 2, 3, 0}, so the rows come from positions 4, 0 and 1.
    EXPECT_EQ(reels[0][4].ToString(), "0, 0, 1");
    // Reels count from 0, so 3 is one past the last and yields an empty list instead of an error.
    EXPECT_TRUE(CreateTriples(m, 3).empty());

    std::int64_t coins = 0;
    std::uint64_t wins = 0;
    for (const auto& a : reels[0]) {
        for (const auto& b : reels[1]) {
            for (const auto& c : reels[2]) {
                // This overload takes one triple per reel and values a single window, unlike the
                // two-argument one that walks them all.
                auto got = CalcWin(m, {a, b, c}, PayoutOptions{});
                ASSERT_TRUE(got) << got.Error();
                coins += got->paid.coins;
                wins += got->IsWin() ? 1 : 0;
            }
        }
    }
    // Default options on both sides: every line at line bet 1.
    auto exact = CalcWin(m);
    ASSERT_TRUE(exact);
    EXPECT_EQ(coins, exact->coins);
    EXPECT_EQ(wins, exact->wins);

    // Three scatters (x3, pay 4) and "a a a" (8, x2) on the last line: (lines + 4) x 2 x 3 at line bet 2.
    PayoutOptions bet2;
    bet2.lineBet = 2;
    // From the bottom up the reels show w s a, then a s, then s a b. Line {2, 0, 1} therefore
    // reads a a a, and one scatter shows on each reel.
    auto one = CalcWin(m, {reels[0][2], reels[1][1], reels[2][0]}, bet2);
    ASSERT_TRUE(one) << one.Error();
    EXPECT_EQ(one->scatter.symbols, 3);
    EXPECT_EQ(one->scatter.pay, 4);
    EXPECT_EQ(one->scatter.payMult, 3);
    // Index 4 is the line {2, 0, 1}; results stand in the order of the machine's lines.
    EXPECT_EQ(one->lines[4].symbols, 3);
    EXPECT_EQ(one->lines[4].pay, 8);
    EXPECT_EQ(one->linePayMult, 2);
    // Line pay and scatter pay are added first. The sum is then multiplied by the lines'
    // multiplier 2, the scatter's 3 and the line bet 2, so each multiplier also raises the other
    // part's pay.
    EXPECT_EQ(one->paid.coins, (one->linePay + 4) * 2 * 3 * 2);

    // Two triples for three reels are refused.
    EXPECT_FALSE(CalcWin(m, {reels[0][0], reels[1][0]}, PayoutOptions{}));
    EXPECT_FALSE(CalcWin(m, {reels[0][0], reels[0][0], reels[2][0]}, PayoutOptions{})) << "three rows on a two-row reel";
    Triple unknown = reels[2][0];
    // Icon ids run from 0 to 3 here, so 9 names no icon.
    unknown.ordering[0] = 9;
    EXPECT_FALSE(CalcWin(m, {reels[0][0], reels[1][0], unknown}, PayoutOptions{}));

    engine::ScriptedRandomSource random;
    random.PushInt(2);
    // Comparing addresses proves that the drawn index 2 selects the element and that the reference
    // points into the caller's list, which must outlive it.
    EXPECT_EQ(&GetRandomTriple(reels[0], random), &reels[0][2]);
}

// Compares a long sample with the enumerated mean, then checks that a seed fixes the whole run and
// that the table-driven sampler equals the evaluating one.
TEST(PayoutAnalysisTest, TheSampledPayoutConvergesAndRepeatsForASeed)
{
    engine::LogCapture log;
    const SlotMachineConfig m = Machine(RICH);
    const int lines = static_cast<int>(m.lines.size());
    const BruteForce exact = ValueEveryWindow(m, lines);
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    // Only optimised builds without the address sanitizer take the long run; the bound below
    // scales with the spin count, so both sizes are valid.
    const std::uint64_t spins = 10'000'000;
#else
    const std::uint64_t spins = 1'000'000;
#endif
    auto sampled = TestWin(m, {}, spins, 2024);
    ASSERT_TRUE(sampled) << sampled.Error();
    EXPECT_EQ(sampled->spins, spins);
    EXPECT_EQ(sampled->sumBets, static_cast<std::int64_t>(spins) * lines) << "no free spins: every spin is bet";
    const double n = static_cast<double>(spins);
    const double mean = static_cast<double>(sampled->payout) / n;
    // The variance is the mean square less the squared mean; dividing by n before the root gives
    // the standard error of the mean.
    const double stdError = std::sqrt((sampled->payoutSquares / n - mean * mean) / n);
    const double exactMean = static_cast<double>(exact.coins) / static_cast<double>(exact.windows);
    // Four standard errors leave room for chance, and the fixed seed keeps the outcome from
    // changing between runs of the same build.
    EXPECT_LT(std::abs(mean - exactMean), 4 * stdError) << "sampled " << mean << ", exact " << exactMean;

    auto again = TestWin(m, {}, 50'000, 7);
    auto same = TestWin(m, {}, 50'000, 7);
    auto other = TestWin(m, {}, 50'000, 8);
    ASSERT_TRUE(again && same && other);
    EXPECT_EQ(again->payout, same->payout);
    EXPECT_EQ(again->wins, same->wins);
    // Exact equality of doubles is right here: the same seed adds the same squares in the same
    // order.
    EXPECT_EQ(again->payoutSquares, same->payoutSquares);
    EXPECT_NE(again->payout, other->payout);
    // The tables sample the very windows a full evaluation would, and pay them alike.
    auto evaluated = TestWinWindowByWindow(m, {}, 50'000, 7);
    ASSERT_TRUE(evaluated);
    EXPECT_EQ(evaluated->payout, again->payout);
    EXPECT_EQ(evaluated->wins, again->wins);
    // 50000 spins on five lines at line bet 1 bet 250000 coins.
    EXPECT_TRUE(log.Contains("calcs: 50000 ;payout: " + std::to_string(again->payout) + " ; sumBets: 250000; wins: " +
                             std::to_string(again->wins) + " ;pOUt,%"));
}

// Adds free spins to the plain machine to check the sampler's bets and both exact walks.
TEST(PayoutAnalysisTest, FreeSpinsWonArePlayedBeforeTheNextBet)
{
    SlotMachineConfig m = Machine(PLAIN);
    m.payTable[1].freeSpins = 2; // "b b" wins two free spins
    auto sampled = TestWin(m, {}, 20'000, 3);
    ASSERT_TRUE(sampled);
    EXPECT_GT(sampled->freeSpinsPlayed, 0u);
    // The spin count includes free spins, which bet nothing, so the paid spins are the difference,
    // each betting one coin on three lines.
    EXPECT_EQ(sampled->sumBets, static_cast<std::int64_t>(sampled->spins - sampled->freeSpinsPlayed) * 3);
    auto exact = CalcWin(m);
    auto slow = CalcWinWindowByWindow(m);
    ASSERT_TRUE(exact && slow);
    EXPECT_EQ(exact->freeSpins, slow->freeSpins);
    // Without this, the equality above would also hold if both walks counted no free spins at all.
    EXPECT_GT(exact->freeSpins, 0u);
}

// The five-reel machine of the game: the windows the tools value are the ones its reels show,
// and the folded walk pays each exactly as the evaluation does (strips cut short to keep the
// walk small; its pay table, wilds, scatter multiplier and free spins stay).
TEST(PayoutAnalysisTest, OnTheFiveReelMachineTheFiguresMatchTheSpinFlow)
{
    // The scene spins the game's reels, so its window is a reference that does not rest on the
    // tools' stop arithmetic.
    fixtures::SlotTestScene scene;
    const std::vector<std::vector<int>> stopSets = {{0, 0, 0, 0, 0}, {29, 1, 15, 7, 28}, {3, 27, 9, 20, 11}};
    for (const auto& stops : stopSets) {
        // The spin has to finish on the stops before the logical window is read for comparison.
        scene.SpinTo(stops);
        const SlotWindow shown = scene.LogicalWindow();
        const SlotWindow valued = WindowAtStops(scene.machine, stops);
        EXPECT_EQ(valued.reels, shown.reels);
        EXPECT_EQ(valued.rows, shown.rows);
        EXPECT_EQ(valued.cells, shown.cells) << "stops " << stops[0] << " " << stops[1];
    }

    // A copy, because the uncut machine is sampled at the end of this test.
    SlotMachineConfig cut = scene.machine;
    for (auto& reel : cut.reels) {
        // Seven stops on each of five reels leave 7^5 = 16807 windows, few enough to evaluate one
        // by one three times.
        reel.symbOrder.resize(7);
    }
    // Keep some of every paying feature in the cut strips.
    cut.reels[0].symbOrder[6] = cut.wild_id;
    cut.reels[1].symbOrder[6] = cut.wild_id;
    cut.reels[2].symbOrder[6] = cut.wild_id;
    cut.reels[3].symbOrder[5] = cut.wild_id;
    cut.reels[4].symbOrder[5] = cut.wild_id;
    for (auto& reel : cut.reels) {
        // Position 3 is clear of the wilds at 5 and 6, so each reel keeps both symbols.
        reel.symbOrder[3] = cut.scatter_id;
    }
    // Fewer lines change which wins can occur, so the folded walk is tried at several counts.
    for (int lines : {20, 7, 1}) {
        PayoutOptions options;
        options.selectedLines = lines;
        auto folded = CalcWin(cut, options);
        auto oneByOne = CalcWinWindowByWindow(cut, options);
        ASSERT_TRUE(folded && oneByOne);
        EXPECT_EQ(folded->windows, 16807u);
        EXPECT_EQ(folded->coins, oneByOne->coins) << lines << " lines";
        EXPECT_EQ(folded->wins, oneByOne->wins) << lines << " lines";
        EXPECT_EQ(folded->freeSpins, oneByOne->freeSpins) << lines << " lines";
        EXPECT_GT(folded->freeSpins, 0u);
    }
    // Sampling the full machine through the tables spins and pays as the evaluation does,
    // free spins played before bets included.
    auto sampled = TestWin(scene.machine, {}, 100'000, 99);
    // Same seed and spin count, so both samplers must meet the same windows, including the free
    // spins between bets.
    auto evaluated = TestWinWindowByWindow(scene.machine, {}, 100'000, 99);
    ASSERT_TRUE(sampled && evaluated);
    EXPECT_EQ(sampled->payout, evaluated->payout);
    EXPECT_EQ(sampled->sumBets, evaluated->sumBets);
    EXPECT_EQ(sampled->wins, evaluated->wins);
    EXPECT_GT(sampled->freeSpinsPlayed, 0u);
}

// Random small machines with every paying feature, negative and huge pays among them: the folded
// walk and the table-driven sampler give what evaluating each window gives.
TEST(PayoutAnalysisTest, RandomMachinesAgreeWithWindowByWindowEvaluation)
{
    // The engine's sequence is fixed by the standard, but the distribution's mapping is not, so
    // another standard library may draw other machines. The final check is therefore a loose
    // minimum and not an exact count.
    std::mt19937 random(5);
    // Both bounds are inclusive, so draw(0, 4) == 0 holds one time in five.
    auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    int checked = 0;
    for (int round = 0; round < 300; ++round) {
        SlotMachineConfig m;
        m.name = "random " + std::to_string(round);
        const int icons = draw(2, 6);
        for (int i = 0; i < icons; ++i) {
            SlotIcon icon;
            icon.iconSprite = "i" + std::to_string(i);
            icon.useWildSubstitute = draw(0, 1) == 1;
            m.slotIcons.push_back(icon);
        }
        const int reels = draw(2, 5);
        for (int r = 0; r < reels; ++r) {
            ReelSettings reel;
            reel.windowSize = draw(1, 4);
            // The length is drawn once, in the loop's start. A strip may come out shorter than the
            // window height, in which case the modulo shows a position more than once.
            for (int k = draw(1, 7); k > 0; --k) {
                reel.symbOrder.push_back(draw(0, icons - 1));
            }
            m.reels.push_back(reel);
        }
        for (int e = draw(0, 8); e > 0; --e) {
            PayLineSettings entry;
            for (int r = draw(1, reels); r > 0; --r) {
                // Entries may cover fewer symbols than there are reels, and -1 lies below the icon
                // ids.
                entry.line.push_back(draw(-1, icons - 1));
            }
            const int kind = draw(0, 9);
            // One entry in ten pays -1 to -5, and one in ten pays INT_MAX, a half or a third of
            // it. Sums over several lines and products with multipliers can then pass the int
            // range, where both ways must still agree.
            entry.pay = kind == 0 ? -draw(1, 5) : kind == 1 ? INT_MAX / draw(1, 3) : draw(0, 20);
            entry.payMult = draw(0, 4) == 0 ? draw(2, 3) : 1;
            entry.freeSpins = draw(0, 4) == 0 ? draw(1, 3) : 0;
            entry.freeSpinsMult = draw(0, 6) == 0 ? 2 : 1;
            m.payTable.push_back(entry);
        }
        m.useWild = draw(0, 1) == 1;
        // -1 stands for no icon when the feature is off. Wild and scatter are drawn independently,
        // so both may name the same icon.
        m.wild_id = m.useWild ? draw(0, icons - 1) : -1;
        m.useScatter = draw(0, 1) == 1;
        m.scatter_id = m.useScatter ? draw(0, icons - 1) : -1;
        for (int e = m.useScatter ? draw(0, 3) : 0; e > 0; --e) {
            ScatterPaySettings sp;
            // The count can exceed the number of reels, since a reel may show several scatters in
            // one window.
            sp.scattersCount = draw(1, 6);
            sp.pay = draw(0, 9) == 0 ? INT_MAX / 2 : draw(0, 10);
            sp.payMult = draw(1, 3);
            sp.freeSpins = draw(0, 2);
            m.scatterPayTable.push_back(sp);
        }
        for (int l = draw(1, 6); l > 0; --l) {
            std::vector<int> rows;
            for (const auto& reel : m.reels) {
                // The row is drawn within its own reel's height, as heights differ between reels.
                rows.push_back(draw(0, reel.windowSize - 1));
            }
            m.lines.push_back(rows);
        }
        // Draws that break the game's rules are skipped, so the comparisons below run on machines
        // that can be built.
        if (!CheckSlotMachine(m).empty()) {
            continue;
        }
        ++checked;
        PayoutOptions options;
        options.lineBet = draw(1, 3);
        options.rules.useLineBetMultiplier = draw(0, 1) == 1;
        options.selectedLines = draw(0, 2) == 0 ? 1 : -1;
        auto folded = CalcWin(m, options);
        auto each = CalcWinWindowByWindow(m, options);
        // Both ways must also agree on whether they give an error; figures are compared only when
        // there are some.
        ASSERT_EQ(bool(folded), bool(each)) << m.name;
        if (folded) {
            EXPECT_EQ(folded->coins, each->coins) << m.name;
            EXPECT_EQ(folded->wins, each->wins) << m.name;
            EXPECT_EQ(folded->freeSpins, each->freeSpins) << m.name;
        }
        // The round number seeds both samplers, so each machine gets its own spins and the two
        // runs share them.
        auto sampled = TestWin(m, options, 3000, static_cast<std::uint64_t>(round));
        auto evaluated = TestWinWindowByWindow(m, options, 3000, static_cast<std::uint64_t>(round));
        ASSERT_EQ(bool(sampled), bool(evaluated)) << m.name;
        if (sampled) {
            EXPECT_EQ(sampled->payout, evaluated->payout) << m.name;
            EXPECT_EQ(sampled->wins, evaluated->wins) << m.name;
            EXPECT_EQ(sampled->sumBets, evaluated->sumBets) << m.name;
        }
    }
    EXPECT_GT(checked, 100) << "the machines drawn are mostly ones the game builds";
}

// Each refused input must fail in both the exact and the sampled payout and say why.
TEST(PayoutAnalysisTest, MachinesWithoutABetOrThatTheGameRefusesAreErrors)
{
    const SlotMachineConfig plain = Machine(PLAIN);
    SlotMachineConfig noLines = plain;
    noLines.lines.clear();
    SlotMachineConfig broken = plain;
    // PLAIN has icons 0 to 3, so 17 on a strip is out of range.
    broken.reels[1].symbOrder[2] = 17;
    PayoutOptions noneSelected;
    noneSelected.selectedLines = 0;
    PayoutOptions noBet;
    noBet.lineBet = 0;
    struct Case {
        const char* what;
        const SlotMachineConfig* machine;
        PayoutOptions options;
        std::string message;
    };
    const Case cases[] = {
        {"no lines", &noLines, {}, "has no pay line selected"},
        {"no line selected", &plain, noneSelected, "has no pay line selected"},
        {"no line bet", &plain, noBet, "line bet must be at least 1"},
        {"refused by the game", &broken, {}, CheckSlotMachine(broken).front()},
    };
    // The refused machine's expected text is taken from CheckSlotMachine itself, which ties the
    // tools to the game's own wording.
    for (const Case& c : cases) {
        auto exact = CalcWin(*c.machine, c.options);
        auto sampled = TestWin(*c.machine, c.options, 100, 1);
        ASSERT_FALSE(exact) << c.what;
        ASSERT_FALSE(sampled) << c.what;
        // A substring match, so the error may carry more text around the reason.
        EXPECT_NE(exact.Error().find(c.message), std::string::npos) << c.what << ": " << exact.Error();
        EXPECT_NE(sampled.Error().find(c.message), std::string::npos) << c.what << ": " << sampled.Error();
    }
}

TEST(PayoutAnalysisTest, SharesPayTableAndWindowCount)
{
    engine::LogCapture log;
    SlotMachineConfig m = Machine(PLAIN);
    // Removes the sprite name of "d" to exercise the fallback name.
    m.slotIcons[3].iconSprite.clear();
    m.payTable[2].freeSpins = 4;
    const TextTable shares = CreatePropabilityTable(m);
    // Three reels under a header row, and four icons beside a label column.
    ASSERT_EQ(shares.Rows(), 4);
    ASSERT_EQ(shares.Columns(), 5);
    EXPECT_EQ(shares.Cell(0, 0), "reel / icon");
    EXPECT_EQ(shares.Cell(0, 1), "a");
    EXPECT_EQ(shares.Cell(0, 4), "3") << "an icon without a sprite is named by its index";
    EXPECT_EQ(shares.Cell(1, 0), "reel #1");
    // "a" fills two of the four stops on the first reel: 2 / 4 = 0.5.
    EXPECT_EQ(shares.Cell(1, 1), "0.500000");
    // "d" fills one of the six stops on the third reel: 1 / 6.
    EXPECT_EQ(shares.Cell(3, 4), "0.166667");

    double sum = 0, withFreeSpins = 0;
    const TextTable pays = CreatePayTable(m, sum, withFreeSpins);
    ASSERT_EQ(pays.Rows(), 5);
    EXPECT_EQ(pays.Cell(0, 4), "Payout");
    EXPECT_EQ(pays.Cell(0, 5), "Payout, %");
    EXPECT_EQ(pays.Cell(1, 0), "Payline #1");
    // "a a a" pays 5: (2/4) x (2/5) x (3/6) x 100 x 5 = 50.
    EXPECT_EQ(pays.Cell(1, 3), "a");
    EXPECT_EQ(pays.Cell(1, 5), "50.000000");
    // "b b" names two symbols, so its third reel accepts anything and adds no factor to the
    // probability.
    EXPECT_EQ(pays.Cell(2, 3), "any");
    // The four shares are 50, 10, 8.3333 and 20, which sum to 88.3333.
    const double entries[] = {50, (1.0 / 4) * (1.0 / 5) * 100 * 2, (1.0 / 4) * (1.0 / 5) * (1.0 / 6) * 100 * 10,
                              (2.0 / 4) * (2.0 / 5) * 100 * 1};
    EXPECT_NEAR(sum, entries[0] + entries[1] + entries[2] + entries[3], 1e-9);
    // "c c c" comes up once in 120 windows and wins 4 spins, each valued at the sum without free
    // spins: 88.3333 x (1 + 4 / 120) = 91.2778. Spins won during free spins are not counted again.
    EXPECT_NEAR(withFreeSpins, sum + sum * (1.0 / 4) * (1.0 / 5) * (1.0 / 6) * 4, 1e-9);
    EXPECT_TRUE(log.Contains("sum (without free spins) % = "));
    EXPECT_TRUE(log.Contains("sum (with free spins) % = "));

    SlotMachineConfig withMissing = m;
    // "d" is missing from the first reel's strip, so no window can show this entry there and its
    // cell reads "failed".
    withMissing.payTable[0].line = {3, 3, 3};
    double ignored = 0, ignored2 = 0;
    EXPECT_EQ(CreatePayTable(withMissing, ignored, ignored2).Cell(1, 1), "failed");

    EXPECT_EQ(CreatTripleCombos(m), 4u * 5u * 6u);
    EXPECT_TRUE(log.Contains("tripleCombos.Count 120"));
}

TEST(PayoutAnalysisTest, TheWinIsPaidWithItsMultipliersAndTheLineBetWhereTheRulesSay)
{
    // The fields follow PayWin's arguments. The first rule flag lets the line bet scale the coins,
    // the second the free spins.
    struct Case {
        int coins, payMult, spins, spinsMult, lineBet;
        LineBetRules rules;
        SpinWin expected;
    };
    // With both flags on, coins are 5 x 2 x 4 = 40 and spins 3 x 2 x 4 = 24; a flag turned off
    // drops its factor 4, giving 10 or 6. In the last two rows the coin product passes INT_MAX and
    // is held there instead of wrapping.
    const Case cases[] = {
        {5, 2, 3, 2, 4, {true, true}, {40, 24}},
        {5, 2, 3, 2, 4, {false, true}, {10, 24}},
        {5, 2, 3, 2, 4, {true, false}, {40, 6}},
        {INT_MAX, 2, 0, 1, 3, {true, true}, {INT_MAX, 0}},
        {70000, 70000, 1, 1, 70000, {true, true}, {INT_MAX, 70000}},
    };
    for (const Case& c : cases) {
        const SpinWin got = PayWin(c.coins, c.payMult, c.spins, c.spinsMult, c.lineBet, c.rules);
        EXPECT_EQ(got.coins, c.expected.coins) << c.coins << " x " << c.payMult << " x " << c.lineBet;
        EXPECT_EQ(got.freeSpins, c.expected.freeSpins) << c.spins << " x " << c.spinsMult << " x " << c.lineBet;
    }
}

TEST(PayoutAnalysisTest, OdometerTablesAndTiming)
{
    ComboCounterT odometer({2, 3});
    // The starting zeros are recorded before the loop, because Next moves on before its digits can
    // be read.
    std::vector<std::vector<int>> seen{odometer.Digits()};
    std::vector<int> changed;
    int from = -1;
    while (odometer.Next(&from)) {
        seen.push_back(odometer.Digits());
        changed.push_back(from);
    }
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}));
    // Five moves for six combinations. The third goes from 0 2 to 1 0 and moves both digits, so it
    // reports the leftmost, 0.
    EXPECT_EQ(changed, (std::vector<int>{1, 1, 0, 1, 1}));

    TextTable table(2, 3);
    table.SetRow(0, 1, {"x", "y", "dropped"});
    // A row outside the table is ignored, as are items past the last column.
    table.SetRow(5, 0, {"no such row"});
    EXPECT_EQ(table.Cell(0, 1), "x");
    EXPECT_EQ(table.Cell(0, 2), "y");
    // The empty first column has no width, leaving just the two-space gaps, and the blank second
    // row keeps no trailing spaces.
    EXPECT_EQ(table.Format(), "  x  y\n\n");

    using namespace std::chrono;
    // Hundredths are cut, not rounded: 456 ms gives 45, and 9 ms below gives 00.
    EXPECT_EQ(FormatElapsed(hours(1) + minutes(2) + seconds(3) + milliseconds(456)), "01:02:03.45");
    EXPECT_EQ(FormatElapsed(milliseconds(9)), "00:00:00.00");
    engine::LogCapture log;
    Measure("Thing", [] {});
    // The hundredths are left out of the match because even an empty action takes a varying time.
    EXPECT_TRUE(log.Contains("Thing- elapsed time: 00:00:00."));
}

} // namespace
} // namespace Vexo
