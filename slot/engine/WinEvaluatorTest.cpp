/*
 * Checks how pay tables are expanded with wilds and how windows are evaluated, first on small
 * hand-made machines and then on random windows. Rules() gives the wild settings, Machine()
 * expands the designer entries with them into an evaluator config, Window() lays out the tiles,
 * and the tests compare the evaluation's result with figures worked out by hand. The last two
 * tests load a machine file and take the walk over the pay table as the reference for the lookup
 * tables. Their random seeds are fixed, so a failing window comes up again on the next run.
 */
#include "slot/engine/WinEvaluator.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "slot/engine/PayLine.h"
#include "slot/engine/RandomMT.h"
#include "slot/engine/SlotMachineConfig.h"
#include "slot/engine/SlotTestScene.h"

namespace Vexo {
namespace {

// Ids have to stay below the symbolsCount of 5 that Machine() sets. Rules() makes W the wild and
// Machine() makes S the scatter.
constexpr int A = 0, B = 1, W = 2, S = 3, C = 4;
constexpr int X = ANY_SYMBOL;

// One character per position, which works because the ids used here are single digits: {A, W, A,
// X, X} becomes "020--".
std::string Text(const PayLine& p)
{
    std::string s;
    for (int v : p.line) {
        s += v == X ? "-" : std::to_string(v);
    }
    return s;
}

std::vector<std::string> Texts(const std::vector<PayLine>& lines)
{
    std::vector<std::string> out;
    for (const auto& l : lines) {
        out.push_back(Text(l));
    }
    return out;
}

// The substitute flags are indexed by symbol id, so the first and the fifth belong to A and C.
// With reels below 5, the last positions of a pay line lie beyond the machine.
WildRules Rules(bool firstPosition, int reels = 5)
{
    WildRules r;
    r.useWild = true;
    r.wildId = W;
    r.useWildInFirstPosition = firstPosition;
    r.reelsCount = reels;
    r.useWildSubstitute = {true, false, false, false, true}; // A and C take wilds, B does not
    return r;
}

// Five reels, three rows, one line on the middle row unless told otherwise.
EvaluatorConfig Machine(std::vector<PayLine> designer, bool firstPosition = false,
                        std::vector<LineRows> lines = {LineRows{{1, 1, 1, 1, 1}}})
{
    EvaluatorConfig c;
    c.reels = 5;
    c.symbolsCount = 5;
    // The wild variants are inserted behind their designer entry here, so a lineEntry index counts
    // positions in the expanded table, not in the designer's list.
    c.fullPayTable = CreateFullPaytable(designer, Rules(firstPosition));
    c.lines = std::move(lines);
    // Scatters are switched on but their pay table stays empty, so a test sees a scatter win only
    // after filling that table in.
    c.useScatter = true;
    c.scatterId = S;
    return c;
}

// A window whose middle row reads `middle`; the other rows hold C.
SlotWindow Window(std::vector<int> middle, int rows = 3)
{
    SlotWindow w;
    w.reels = static_cast<int>(middle.size());
    for (int r = 0; r < w.reels; ++r) {
        w.rows[static_cast<std::size_t>(r)] = rows;
        for (int j = 0; j < rows; ++j) {
            w.Set(r, j, C);
        }
        // Written after the fill so that it replaces the C in row 1. That row must exist, so rows
        // has to be at least 2.
        w.Set(r, 1, middle[static_cast<std::size_t>(r)]);
    }
    return w;
}

// The number of variants follows from the open positions. With the first position closed, A A A A
// has three that may turn wild, so 2^3 - 1 = 7 variants, counted up in binary with the rightmost
// position as the lowest digit. With it open, A A has 2^2 - 1 = 3, less the all-wild one, which
// leaves 2.
TEST(WinEvaluatorTest, WildVariantsComeInCounterOrder)
{
    PayLine entry({A, A, A, A, X}, 10, 0);
    EXPECT_EQ(Texts(GetWildLines(entry, Rules(false))),
              (std::vector<std::string>{"0002-", "0020-", "0022-", "0200-", "0202-", "0220-", "0222-"}));
    // With the first position open, every candidate may take a wild but never all of them.
    EXPECT_EQ(Texts(GetWildLines(PayLine({A, A, X, X, X}, 1, 0), Rules(true))),
              (std::vector<std::string>{"02---", "20---"}));
    // "any", the wild itself, symbols without substitution and reels beyond the machine stay.
    EXPECT_EQ(Texts(GetWildLines(PayLine({A, W, B, X, A}, 1, 0), Rules(true, 4))), (std::vector<std::string>{}));
    // The candidates are the second and fourth positions: B and the wild stay as they are, and the
    // last A lies beyond the fourth reel. Two candidates give 2^2 - 1 = 3 variants.
    EXPECT_EQ(Texts(GetWildLines(PayLine({B, A, W, A, A}, 1, 0), Rules(false, 4))),
              (std::vector<std::string>{"10220", "12200", "12220"}));
    WildRules off = Rules(false);
    off.useWild = false;
    EXPECT_TRUE(GetWildLines(entry, off).empty());

    // Each designer entry is clamped and followed at once by its own variants.
    auto full = CreateFullPaytable({PayLine({A, A, X, X, X}, 5, 0), PayLine({C, C, C, C, C}, 9, 0)}, Rules(false, 3));
    // A A has one variant; the five C are cut to three reels and have three. Index 3 is thus the
    // first variant of the second designer entry, and its sourceIndex leads back to position 1 of
    // the designer's list.
    ASSERT_EQ(full.size(), 1u + 1u + 1u + 3u);
    EXPECT_EQ(Texts(full), (std::vector<std::string>{"00---", "02---", "444--", "442--", "424--", "422--"}));
    EXPECT_EQ(full[3].sourceIndex, 1);
}

// Pays of 50 and 7 tell which of the two designer entries won, and 0 means no line matched. The
// cases pair the same tiles with both first-position settings where the answer depends on them.
TEST(WinEvaluatorTest, LineMatchesAnyPositionsAndWildRules)
{
    struct Case {
        const char* name;
        bool firstPosition;
        std::vector<int> middle;
        int expectedPay;
    };
    const Case cases[] = {
        {"A A A, last two anything", false, {A, A, A, B, C}, 50},
        {"A A A, last two other", false, {A, A, A, S, S}, 50},
        {"wild in the middle", false, {A, W, A, B, B}, 50},
        {"wild first, not allowed", false, {W, A, A, B, B}, 0},
        {"wild first, allowed", true, {W, A, A, B, B}, 50},
        {"wild in the middle, allowed", true, {A, W, A, B, B}, 50},
        {"all wild never from A's entry", true, {W, W, W, B, B}, 0},
        {"B takes no wild", false, {B, W, B, A, A}, 0},
        {"B plain", false, {B, B, B, A, A}, 7},
        {"no line", false, {A, B, A, A, A}, 0},
    };
    for (const auto& c : cases) {
        // The evaluator is rebuilt for each case because the wild rule is applied when the pay
        // table is expanded, not during evaluation.
        WinEvaluator ev(Machine({PayLine({A, A, A, X, X}, 50, 0), PayLine({B, B, B, X, X}, 7, 0)}, c.firstPosition));
        auto result = ev.Evaluate(Window(c.middle), 1);
        EXPECT_EQ(result.winCoins, c.expectedPay) << c.name;
        EXPECT_EQ(result.winLinesCount, c.expectedPay > 0 ? 1 : 0) << c.name;
    }
}

// While walking the table, a matching entry replaces the kept one if it pays more coins or gives
// more free spins, even when it is worse in the other figure. In the last case 50 coins give way
// to 10 coins with 5 spins, and these to 40 coins without spins, so entry 2 wins although entry 0
// pays most.
TEST(WinEvaluatorTest, BestEntryPrefersHigherPayOrMoreFreeSpinsNeverAnEqualLaterOne)
{
    const PayLine high({A, A, A, X, X}, 50, 0);
    const PayLine spins({A, A, X, X, X}, 10, 5);
    const PayLine same({A, A, A, X, X}, 50, 0);
    const PayLine low({A, A, X, X, X}, 40, 0);
    struct Case {
        const char* name;
        std::vector<PayLine> table;
        int pay;
        int freeSpins;
        int entry;
    };
    const Case cases[] = {
        {"more free spins later replaces", {high, spins}, 10, 5, 1},
        {"higher pay later replaces", {spins, high}, 50, 0, 1},
        {"equal later keeps the first", {high, same}, 50, 0, 0},
        {"worse later keeps the first", {high, low}, 50, 0, 0},
        // Each step compares with the kept entry only, so the walk may end below the highest pay.
        {"spins then pay, walked in order", {high, spins, low}, 40, 0, 2},
    };
    for (const auto& c : cases) {
        auto config = Machine(c.table);
        WildRules none;
        none.reelsCount = 5;
        // Replaces the table from Machine(), where wild variants would sit between the designer
        // entries and shift the expected indexes.
        config.fullPayTable = CreateFullPaytable(c.table, none);
        WinEvaluator ev(config);
        auto result = ev.Evaluate(Window({A, A, A, B, B}), 1);
        EXPECT_EQ(result.winCoins, c.pay) << c.name;
        EXPECT_EQ(result.winSpins, c.freeSpins) << c.name;
        EXPECT_EQ(result.lineEntry[0], c.entry) << c.name;
        const int symbols[] = {A, A, A, B, B};
        // The direct walk has to name the same entry as Evaluate, which may have read it from the
        // tables.
        EXPECT_EQ(ev.FindBestEntry(symbols, 5), c.entry) << c.name;
    }
}

// A scatter entry pays for its exact count, not for that count or more: five scatters win nothing
// here because the table stops at four.
TEST(WinEvaluatorTest, ScatterCountsExactlyAndTheLastEqualEntryPays)
{
    auto config = Machine({});
    // The fields are count, coins, free spins and the two multipliers. Two entries share count 3,
    // and the later one with 8 coins pays. The entry for count 0 must stay without effect, or
    // every window without scatters would win 99.
    config.scatterPayTable = {{3, 5, 10, 1, 1}, {3, 8, 0, 3, 1}, {4, 20, 0, 1, 1}, {0, 99, 99, 1, 1}};
    WinEvaluator ev(config);
    struct Case {
        int scatters;
        int pay;
    };
    for (const Case c : {Case{0, 0}, Case{2, 0}, Case{3, 8}, Case{4, 20}, Case{5, 0}}) {
        SlotWindow w = Window({C, C, C, C, C});
        for (int i = 0; i < c.scatters; ++i) {
            // One scatter per reel, on rows 0, 1, 2, 0, 1, so they are found off the pay line as
            // well.
            w.Set(i, i % 3, S);
        }
        auto result = ev.Evaluate(w, 1);
        EXPECT_EQ(result.scatterCount, c.scatters);
        EXPECT_EQ(result.winCoins, c.pay) << c.scatters << " scatters";
        EXPECT_EQ(result.HasScatterWin(), c.pay > 0);
        EXPECT_EQ(result.winLinesCount, 0);
    }
    // The evaluator holds its own config, so this change needs a new one. Three scatters would pay
    // by the table, and the switch alone has to stop them.
    config.useScatter = false;
    SlotWindow w = Window({S, S, S, C, C});
    EXPECT_FALSE(WinEvaluator(config).Evaluate(w, 1).HasAnyWin());
}

// Coins and free spins of the winning lines and the scatter are added, while their multipliers are
// multiplied with each other. Multipliers below 1 count as 1, so a zero or negative one cannot
// wipe out or turn round a win.
TEST(WinEvaluatorTest, TotalsMultiplyAndSaturate)
{
    PayLine a({A, A, A, X, X}, 10, 2);
    a.payMult = 3;
    a.freeSpinsMult = 0; // counts as 1
    PayLine b({B, B, B, X, X}, INT_MAX - 5, 4);
    b.payMult = -2; // below 1 counts as 1
    b.freeSpinsMult = 5;
    auto config = Machine({a, b}, false, {LineRows{{1, 1, 1, 1, 1}}, LineRows{{0, 0, 0, 0, 0}}, LineRows{{2, 2, 2, 2, 2}}});
    config.scatterPayTable = {{2, 7, 1, 2, 0}};
    WinEvaluator ev(config);

    // Only the middle line wins, as the other two read rows full of C. Coins are 10 + 7 from the
    // two scatters, spins 2 + 1, and the pay multiplier is 3 x 2 = 6.
    SlotWindow w = Window({A, A, A, S, S});
    auto result = ev.Evaluate(w, 3);
    EXPECT_EQ(result.winLinesCount, 1);
    EXPECT_EQ(result.winCoins, 17);
    EXPECT_EQ(result.winSpins, 3);
    EXPECT_EQ(result.payMultiplier, 6);
    EXPECT_EQ(result.freeSpinsMultiplier, 1);

    // Rows 0 and 2 now win with B on the other two lines. Two pays of INT_MAX - 5 go past the int
    // range and stop at INT_MAX, and the free spin multiplier becomes 5 x 5 = 25.
    for (int r = 0; r < 3; ++r) {
        w.Set(r, 0, B);
        w.Set(r, 2, B);
    }
    result = ev.Evaluate(w, 3);
    EXPECT_EQ(result.winLinesCount, 3);
    EXPECT_EQ(result.winCoins, INT_MAX);
    EXPECT_EQ(result.winSpins, 2 + 4 + 4 + 1);
    EXPECT_EQ(result.freeSpinsMultiplier, 25);
    // Only the selected lines count.
    EXPECT_EQ(ev.Evaluate(w, 1).winLinesCount, 1);
    // Zero selected lines is a valid request.
    EXPECT_EQ(ev.Evaluate(w, 0).winLinesCount, 0);
}

// The highest jackpot in use whose count is reached is given, so ten tiles with mega switched off
// fall back to maxi. With a fixed symbol its own tiles alone count: ten B do nothing for a jackpot
// on W.
TEST(WinEvaluatorTest, JackpotCountsOneSymbolOverTheWindow)
{
    struct Case {
        const char* name;
        int symbolId;
        int tiles;
        bool mini, maxi, mega;
        JackPotType expected;
    };
    const Case cases[] = {
        {"ten tiles, all in use", -1, 10, true, true, true, JackPotType::Mega},
        {"eight tiles", -1, 8, true, true, true, JackPotType::Mini},
        {"nine tiles", -1, 9, true, true, true, JackPotType::Maxi},
        {"ten tiles, mega off", -1, 10, true, true, false, JackPotType::Maxi},
        {"six tiles", -1, 6, true, true, true, JackPotType::None},
        {"none in use", -1, 15, false, false, false, JackPotType::None},
        {"fixed symbol absent", W, 10, true, true, true, JackPotType::None},
        {"fixed symbol present", B, 10, true, true, true, JackPotType::Mega},
    };
    for (const auto& c : cases) {
        auto config = Machine({});
        config.jackpot = {c.mini, c.maxi, c.mega, 7, 9, 10, c.symbolId};
        WinEvaluator ev(config);
        // c.tiles of B, the rest spread over three other symbols so none of them leads.
        SlotWindow w = Window({A, A, A, A, A});
        const int filler[] = {A, C, S};
        int placed = 0;
        for (int r = 0; r < 5; ++r) {
            for (int j = 0; j < 3; ++j, ++placed) {
                // Cells are filled reel by reel, B first. With six B the other nine cells hold
                // three each of A, C and S, so B still leads but stays below the mini count of 7.
                w.Set(r, j, placed < c.tiles ? B : filler[placed % 3]);
            }
        }
        auto result = ev.Evaluate(w, 1);
        EXPECT_EQ(result.jackPot, c.expected) << c.name;
        if (c.expected != JackPotType::None) {
            EXPECT_EQ(result.jackPotSymbol, B) << c.name;
            EXPECT_EQ(result.jackPotCount, c.tiles) << c.name;
            EXPECT_EQ(WinEvaluator::CellsWithSymbol(w, B).size(), static_cast<std::size_t>(c.tiles));
        }
    }

    // A taller window (more cells than the quick count takes) counts the same way.
    {
        auto config = Machine({});
        config.jackpot = {true, true, true, 7, 9, 10, -1};
        SlotWindow tall;
        tall.reels = 5;
        for (int r = 0; r < 5; ++r) {
            tall.rows[static_cast<std::size_t>(r)] = 4;
            for (int j = 0; j < 4; ++j) {
                // The first 16 of the 20 cells hold C and the last reel holds A.
                tall.Set(r, j, r * 4 + j < 16 ? C : A);
            }
        }
        auto result = WinEvaluator(config).Evaluate(tall, 1);
        EXPECT_EQ(result.jackPot, JackPotType::Mega);
        EXPECT_EQ(result.jackPotSymbol, C);
        EXPECT_EQ(result.jackPotCount, 16);
    }

    // Among equal counts the first seen (reels left to right, rows bottom up) is taken.
    auto config = Machine({});
    // A mini count of 1 makes any window with tiles a jackpot, so the result shows which symbol
    // was chosen.
    config.jackpot = {true, false, false, 1, 9, 10, -1};
    // Ids are listed in the order of the search, three per reel from the bottom up, so the order
    // in the list decides a tie.
    auto fill = [](std::vector<int> ids) {
        SlotWindow w;
        w.reels = 5;
        for (int i = 0; i < 15; ++i) {
            w.rows[static_cast<std::size_t>(i / 3)] = 3;
            w.Set(i / 3, i % 3, ids[static_cast<std::size_t>(i)]);
        }
        return w;
    };
    WinEvaluator ev(config);
    EXPECT_EQ(ev.Evaluate(fill({C, B, A, B, C, A, C, B, A, B, C, A, S, S, S}), 1).jackPotSymbol, C);
    EXPECT_EQ(ev.Evaluate(fill({B, C, A, B, C, A, C, B, A, B, C, A, S, S, S}), 1).jackPotSymbol, B);
    EXPECT_EQ(ev.Evaluate(fill({S, C, A, B, C, A, C, B, A, B, C, A, S, S, S}), 1).jackPotSymbol, S); // S, C, A 4 each
}

// A line needs a tile on every reel, even where its entry accepts anything. Scatter and jackpot
// counts pass over the empty cell: one scatter remains, too few for a pay, while the three A still
// make a mini jackpot.
TEST(WinEvaluatorTest, ProbesWithoutATileWinNothingAndAreSkippedInCounts)
{
    auto config = Machine({PayLine({A, A, A, X, X}, 50, 0)});
    config.scatterPayTable = {{2, 5, 0, 1, 1}};
    config.jackpot = {true, false, false, 3, 9, 10, A};
    WinEvaluator ev(config);
    SlotWindow w = Window({A, A, A, S, S});
    w.Set(4, 1, NO_SYMBOL); // under an "any" position
    auto result = ev.Evaluate(w, 1);
    EXPECT_EQ(result.winLinesCount, 0);
    EXPECT_EQ(result.scatterCount, 1);
    EXPECT_EQ(result.jackPot, JackPotType::Mini);

    // The same through the table-free path.
    auto wide = config;
    wide.maxTableEntries = 0; // no tables: walk the pay table
    WinEvaluator slow(wide);
    ASSERT_FALSE(slow.UsesLookupTable());
    EXPECT_EQ(slow.Evaluate(w, 1).winLinesCount, 0);
    // With the tile back in place the line pays 50 and the two scatters pay 5.
    EXPECT_EQ(slow.Evaluate(Window({A, A, A, S, S}), 1).winCoins, 50 + 5);
}

// Real strip windows give likely combinations and free ids give rare ones, such as several wilds
// on a line. Both wild settings are run because they lead to different pay tables.
TEST(WinEvaluatorTest, TableAgreesWithWalkingThePayTableOnTheSmallMachine)
{
    auto loaded = LoadSlotMachineFile(fixtures::SourceFile("assets/slot/SmallMachine.json"));
    ASSERT_TRUE(loaded) << loaded.Error();
    for (bool firstPosition : {false, true}) {
        SlotMachineConfig machine = loaded.Value();
        machine.useWildInFirstPosition = firstPosition;
        WinEvaluator ev(machine.MakeEvaluatorConfig());
        // Without tables Evaluate would walk the pay table too, and the comparison would prove
        // nothing.
        ASSERT_TRUE(ev.UsesLookupTable());
        RandomMT mt(2024);
        SlotWindow w;
        w.reels = 5;
        // Reused for all windows, so an entry left over from an earlier window would show up as a
        // mismatch.
        WindowResult result;
        for (int n = 0; n < 5000; ++n) {
            for (int r = 0; r < 5; ++r) {
                w.rows[static_cast<std::size_t>(r)] = 3;
                const auto& strip = machine.reels[static_cast<std::size_t>(r)].symbOrder;
                // Either a real strip window or any symbols at all, wilds included.
                const int stop = mt.RandomRange(0, static_cast<int>(strip.size()) - 1);
                // The row index wraps round the end of the strip, as a stop near its end shows
                // symbols from its start.
                for (int j = 0; j < 3; ++j) {
                    w.Set(r, j, n % 2 == 0 ? strip[static_cast<std::size_t>((stop + j) % strip.size())]
                                           : mt.RandomRange(0, 9));
                }
            }
            ev.Evaluate(w, 20, result);
            for (int l = 0; l < 20; ++l) {
                int symbols[5];
                for (int r = 0; r < 5; ++r) {
                    symbols[r] = w.At(r, machine.lines[static_cast<std::size_t>(l)][static_cast<std::size_t>(r)]);
                }
                ASSERT_EQ(result.lineEntry[static_cast<std::size_t>(l)], ev.FindBestEntry(symbols, 5))
                    << "window " << n << " line " << l;
            }
        }
    }
}

// Odd shapes (short or tall reels, missing tiles, ids outside the icon list, a sixth reel) take
// the slower passes; every field must still match the evaluator that walks the pay table.
TEST(WinEvaluatorTest, EveryWindowShapeAgreesWithTheTableFreeEvaluator)
{
    auto loaded = LoadSlotMachineFile(fixtures::SourceFile("assets/slot/SmallMachine.json"));
    ASSERT_TRUE(loaded) << loaded.Error();
    EvaluatorConfig config = loaded.Value().MakeEvaluatorConfig();
    config.jackpot = {true, true, true, 4, 5, 6, -1}; // low counts, so jackpots do happen
    WinEvaluator fast(config);
    // The first evaluator was built from its own copy, so it keeps its tables. The second one
    // differs in this limit alone.
    config.maxTableEntries = 0;
    WinEvaluator slow(config);
    ASSERT_TRUE(fast.UsesLookupTable());
    ASSERT_FALSE(slow.UsesLookupTable());
    RandomMT mt(77);
    WindowResult a;
    for (int n = 0; n < 4000; ++n) {
        // A new window starts with NO_SYMBOL in all cells, so the rows a short reel leaves
        // unwritten read as missing tiles.
        SlotWindow w;
        const int shape = n % 4; // 0: usual 5x3, 1: one short or tall reel, 2: odd ids, 3: six reels
        w.reels = shape == 3 ? 6 : 5;
        for (int r = 0; r < w.reels; ++r) {
            int rows = 3;
            // The odd reel changes with n: windows 1, 5, 9, 13 and 17 alter reels 1, 0, 4, 3 and
            // 2. Zero rows leaves a reel with no tiles at all.
            if (shape == 1 && r == n % 5) {
                rows = mt.RandomRange(0, 5);
            }
            w.rows[static_cast<std::size_t>(r)] = rows;
            for (int j = 0; j < rows; ++j) {
                int id = mt.RandomRange(0, 9);
                if (shape == 2 && mt.RandomRange(0, 4) == 0) {
                    id = mt.RandomRange(0, 1) == 0 ? NO_SYMBOL : 10 + mt.RandomRange(0, 5);
                }
                w.Set(r, j, id);
            }
        }
        // One result is reused and the other is new each time, so the comparison also covers the
        // reset of every field between windows.
        fast.Evaluate(w, 20, a);
        const WindowResult b = slow.Evaluate(w, 20);
        ASSERT_EQ(a.lineEntry, b.lineEntry) << "window " << n;
        ASSERT_EQ(a.scatterEntry, b.scatterEntry) << "window " << n;
        ASSERT_EQ(a.scatterCount, b.scatterCount) << "window " << n;
        ASSERT_EQ(a.jackPot, b.jackPot) << "window " << n;
        ASSERT_EQ(a.jackPotSymbol, b.jackPotSymbol) << "window " << n;
        ASSERT_EQ(a.jackPotCount, b.jackPotCount) << "window " << n;
        ASSERT_EQ(a.winCoins, b.winCoins) << "window " << n;
        ASSERT_EQ(a.winSpins, b.winSpins) << "window " << n;
        ASSERT_EQ(a.payMultiplier, b.payMultiplier) << "window " << n;
        ASSERT_EQ(a.freeSpinsMultiplier, b.freeSpinsMultiplier) << "window " << n;
        ASSERT_EQ(a.winLinesCount, b.winLinesCount) << "window " << n;
    }
}

} // namespace
} // namespace Vexo
