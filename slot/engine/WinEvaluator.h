#pragma once
// The evaluation of one reel window, as a pure function of the symbol ids shown: best pay-table
// entry per selected line, scatter pay, jackpot, and the totals the spin pays. The spin flow and
// the designer's payout tools both call it, so they can never disagree.
//
// The best entry of every possible line reading is worked out once, when the evaluator is
// built, into small tables walked one reel at a time; evaluating a line then costs one table
// read per reel, with no scan of the pay table. Machines whose tables would be too large fall
// back to walking the pay table per line (same results, slower).
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "slot/engine/PayLine.h"

namespace Vexo {

inline constexpr int WINDOW_MAX_REELS = 8;
inline constexpr int WINDOW_MAX_ROWS = 8;
// A window cell without a tile under its probe.
inline constexpr int NO_SYMBOL = -1;

// Symbol ids per reel and row, row 0 at the bottom (probe order).
struct SlotWindow {
    int reels = 0;
    std::array<int, WINDOW_MAX_REELS> rows{};
    std::array<int, WINDOW_MAX_REELS * WINDOW_MAX_ROWS> cells{};

    SlotWindow() { cells.fill(NO_SYMBOL); }
    int At(int reel, int row) const { return cells[static_cast<std::size_t>(reel * WINDOW_MAX_ROWS + row)]; }
    void Set(int reel, int row, int id) { cells[static_cast<std::size_t>(reel * WINDOW_MAX_ROWS + row)] = id; }
};

// One pay line: the window row it reads on each reel, left to right.
struct LineRows {
    std::vector<int> rows;
};

struct JackpotRules {
    bool useMini = false, useMaxi = false, useMega = false;
    int miniCount = 7, maxiCount = 9, megaCount = 10;
    // -1: the symbol with the most tiles in the window.
    int symbolId = -1;
};

struct EvaluatorConfig {
    int reels = 0;
    int symbolsCount = 0;
    std::vector<PayLine> fullPayTable;
    std::vector<LineRows> lines;
    bool useScatter = false;
    int scatterId = -1;
    std::vector<ScatterPay> scatterPayTable;
    JackpotRules jackpot;
    // Largest line tables built; above it the evaluation walks the pay table per line.
    std::size_t maxTableEntries = std::size_t{1} << 24;
};

struct WindowResult {
    // Per line: index into the full pay table of its win, or -1.
    std::vector<int> lineEntry;
    int scatterEntry = -1;
    int scatterCount = 0;
    JackPotType jackPot = JackPotType::None;
    int jackPotSymbol = -1;
    int jackPotCount = 0;

    // Totals over the winning lines plus the scatter win, saturating at the 32-bit range.
    int winCoins = 0;
    int winSpins = 0;
    int payMultiplier = 1;
    int freeSpinsMultiplier = 1;
    int winLinesCount = 0;

    bool HasLineWin() const { return winLinesCount > 0; }
    bool HasScatterWin() const { return scatterEntry >= 0; }
    bool HasAnyWin() const { return HasLineWin() || HasScatterWin() || jackPot != JackPotType::None; }
};

class WinEvaluator {
public:
    // The config must be valid (ids inside 0..symbolsCount-1, rows inside the window); the
    // machine checks its document before building one.
    explicit WinEvaluator(EvaluatorConfig config);

    // Evaluates the first selectedLines lines; out is reused to avoid allocation.
    void Evaluate(const SlotWindow& window, int selectedLines, WindowResult& out) const;
    WindowResult Evaluate(const SlotWindow& window, int selectedLines) const;

    // The best entry for one line reading by walking the full table (the rule itself).
    int FindBestEntry(const int* symbols, int count) const;

    // Cells (reel, row) of a line win that show a symbol (the entry's "any" positions excluded).
    std::vector<std::pair<int, int>> WinningCells(int lineIndex, int entry) const;
    // Cells holding id, reel by reel left to right, rows bottom to top.
    static std::vector<std::pair<int, int>> CellsWithSymbol(const SlotWindow& window, int id);

    const EvaluatorConfig& Config() const { return config; }
    bool UsesLookupTable() const { return !lineTable.empty(); }
    std::size_t TableEntries() const { return lineTable.size(); }

private:
    EvaluatorConfig config;
    void BuildAutomaton();

    // The layered line tables (see BuildAutomaton); empty when the pay table is walked.
    std::vector<std::uint32_t> lineTable;
    // What entry k - 1 adds to the totals, multipliers already raised to 1; [0] adds nothing.
    struct EntryPay {
        int pay, freeSpins, payMult, freeSpinsMult;
    };
    std::vector<EntryPay> entryPay;
    // Smallest tile count of a jackpot in use; INT_MAX without one.
    int jackpotMinCount = INT_MAX;
    // Rows 0..rowsUsed-1 are all that the lines read.
    int rowsUsed = 0;
    // rowsUsed when windows of five reels showing that many rows take the unrolled passes, else 0.
    int fixedShapeRows = 0;
    // Per line, the window cell index read on each reel.
    std::vector<std::array<std::uint8_t, WINDOW_MAX_REELS>> lineCells;
    // Per scatter count 0..cells, the entry that pays it.
    std::vector<int> scatterByCount;

    // Five-reel machines also get the line tables with reels 1-2 and 4-5 fused into pair
    // columns, so a line costs two dependent reads instead of five; empty when too large.
    void BuildFusedTables(const std::vector<std::size_t>& layerBases);
    // State after reels 1-2, by pair column: offset into fusedMiddle.
    std::vector<std::uint32_t> fusedFirst;
    // State after reel 3: offset into fusedLast.
    std::vector<std::uint32_t> fusedMiddle;
    // Best entry + 1, by state after reel 3 and the pair column of reels 4-5.
    std::vector<std::uint32_t> fusedLast;
    // Per line: row pair index (first row * rowsUsed + second) of reels 1-2 and 4-5, and the
    // window cell read on reel 3.
    struct FusedLine {
        std::uint8_t firstPair, middleCell, lastPair;
    };
    std::vector<FusedLine> fusedLines;
};

} // namespace Vexo
