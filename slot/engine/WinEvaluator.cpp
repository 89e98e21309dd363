/*
 * Works out what a slot window pays: line wins, scatter wins and a jackpot. The constructor turns
 * the configuration into lookup tables, and Evaluate then makes one pass over the window,
 * converting cells to table columns and counting symbols, before it reads the selected lines.
 * Lines go through the fused tables if these were built, else through the layered line table, else
 * through FindBestEntry, and the three routes have to give the same entry. Scatter pay is added to
 * the line totals afterwards, and the jackpot is decided last from the symbol counts. Evaluate is
 * const and keeps its working data in locals and in the caller's result.
 */
#include "slot/engine/WinEvaluator.h"

#include <algorithm>
#include <climits>
#include <map>

namespace Vexo {

namespace {

constexpr int JACKPOT_MAX_SYMBOLS = 256;

int SaturatingAdd(int a, int b)
{
    // The sum is formed in 64 bits, where two ints cannot overflow, and then clamped: INT_MAX + 1
    // gives INT_MAX.
    std::int64_t s = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(s, INT_MIN, INT_MAX));
}

int SaturatingMul(int a, int b)
{
    std::int64_t p = static_cast<std::int64_t>(a) * b;
    return static_cast<int>(std::clamp<std::int64_t>(p, INT_MIN, INT_MAX));
}

// Window shapes with these row counts on five reels get the unrolled passes below.
constexpr int FIXED_MAX_ROWS = 3;

// Every cell as its table column, with the symbol counts as 4-bit fields (15 cells at most,
// so no field overflows).
template <int ROWS>
std::uint64_t PackColumns(const SlotWindow& window, std::uint32_t dead, std::uint32_t* column)
{
    std::uint64_t packed = 0;
    for (int r = 0; r < PAYLINE_MAX_LENGTH; ++r) {
        for (int j = 0; j < ROWS; ++j) {
            const auto at = static_cast<std::size_t>(r * WINDOW_MAX_ROWS + j);
            const auto u = static_cast<std::uint32_t>(window.cells[at]);
            // The unsigned compare sends negative ids and ids past the last symbol to the dead
            // column in one test.
            const std::uint32_t c = u < dead ? u : dead;
            column[at] = c;
            // Adds one to the field of column c. Three cells of symbol 2 add 3 << 8, or 0x300. The
            // shift needs c to be at most 15, which the callers ensure by limiting the symbol
            // count.
            packed += std::uint64_t{1} << (4 * c);
        }
    }
    return packed;
}

// PackColumns plus the states after reels 1-2 and the pair columns of reels 4-5, per row
// pair, for the five-reel line tables: the cells stay in
// registers, and only the middle reel's columns, which the lines read one by one, are stored.
template <int ROWS>
std::uint64_t FixedPass(const SlotWindow& window, std::uint32_t dead, const std::uint32_t* fusedFirst,
                        std::uint32_t columns, std::uint32_t* column, std::uint32_t* first, std::uint32_t* last)
{
    std::uint32_t c[PAYLINE_MAX_LENGTH][ROWS];
    std::uint64_t packed = 0;
    for (int r = 0; r < PAYLINE_MAX_LENGTH; ++r) {
        for (int j = 0; j < ROWS; ++j) {
            const auto u = static_cast<std::uint32_t>(window.cells[static_cast<std::size_t>(r * WINDOW_MAX_ROWS + j)]);
            c[r][j] = u < dead ? u : dead;
            packed += std::uint64_t{1} << (4 * c[r][j]);
        }
    }
    for (int j = 0; j < ROWS; ++j) {
        column[2 * WINDOW_MAX_ROWS + j] = c[2][j];
    }
    for (int a = 0; a < ROWS; ++a) {
        for (int b = 0; b < ROWS; ++b) {
            // Index a * ROWS + b must match the firstPair and lastPair numbers made in
            // BuildFusedTables. That holds because ROWS equals rowsUsed whenever this pass runs.
            first[a * ROWS + b] = fusedFirst[c[0][a] * columns + c[1][b]];
            // Reels 4-5 are kept as one column number: with 11 columns, columns 2 and 3 become 2 *
            // 11 + 3 = 25.
            last[a * ROWS + b] = c[3][a] * columns + c[4][b];
        }
    }
    return packed;
}

// One larger value is enough, so two entries can each be better than the other: pay 10 with 0
// spins against pay 5 with 3 spins. The later one in table order then stays, so any search using
// this has to walk the entries in the same order as the others.
bool Better(const PayLine& candidate, const PayLine& kept)
{
    return candidate.pay > kept.pay || candidate.freeSpins > kept.freeSpins;
}

} // namespace

WinEvaluator::WinEvaluator(EvaluatorConfig cfg) : config(std::move(cfg))
{
    const int reels = config.reels;
    const int symbols = config.symbolsCount;
    for (const auto& l : config.lines) {
        std::array<std::uint8_t, WINDOW_MAX_REELS> cells{};
        for (int r = 0; r < reels && r < WINDOW_MAX_REELS; ++r) {
            // A line with fewer rows than reels reads row 0 on the reels it does not list.
            const int row = r < static_cast<int>(l.rows.size()) ? l.rows[static_cast<std::size_t>(r)] : 0;
            cells[static_cast<std::size_t>(r)] = static_cast<std::uint8_t>(r * WINDOW_MAX_ROWS + row);
        }
        lineCells.push_back(cells);
    }

    // Indexed by the number of scatters, with -1 for counts that pay nothing. Index 0 keeps its -1
    // because only counts from 1 up are entered.
    scatterByCount.assign(WINDOW_MAX_REELS * WINDOW_MAX_ROWS + 1, -1);
    for (std::size_t i = 0; i < config.scatterPayTable.size(); ++i) {
        const int count = config.scatterPayTable[i].scattersCount;
        if (count >= 1 && count < static_cast<int>(scatterByCount.size())) {
            scatterByCount[static_cast<std::size_t>(count)] = static_cast<int>(i); // the last one counts
        }
    }

    // No jackpot is possible unless some count reaches the smallest count in use.
    const JackpotRules& jp = config.jackpot;
    // A tier with a count below 1 is ignored here, as it is in the tier choice at the end of
    // Evaluate. The two conditions have to stay alike, or the early exit could hide a jackpot.
    if (jp.useMini && jp.miniCount >= 1) {
        jackpotMinCount = std::min(jackpotMinCount, jp.miniCount);
    }
    if (jp.useMaxi && jp.maxiCount >= 1) {
        jackpotMinCount = std::min(jackpotMinCount, jp.maxiCount);
    }
    if (jp.useMega && jp.megaCount >= 1) {
        jackpotMinCount = std::min(jackpotMinCount, jp.megaCount);
    }

    // Slot 0 stands for no win, so pay table entry e sits in slot e + 1. This is the same
    // numbering as the last table layer, whose values can index entryPay directly.
    entryPay.push_back({0, 0, 1, 1});
    for (const auto& e : config.fullPayTable) {
        // Multipliers are raised to at least 1, so an entry with 0 leaves the total unchanged. The
        // multiplier shortcut in Evaluate relies on this too.
        entryPay.push_back({e.pay, e.freeSpins, std::max(1, e.payMult), std::max(1, e.freeSpinsMult)});
    }
    for (const auto& l : config.lines) {
        for (int row : l.rows) {
            // Highest row read by a line, plus one, capped at the window's limit. Evaluate fills
            // the columns up to this row even where a reel shows fewer.
            rowsUsed = std::max(rowsUsed, std::min(row + 1, WINDOW_MAX_ROWS));
        }
    }
    // Sixteen columns of 4 bits fill the 64-bit count, and the dead column needs one of them, so
    // at most 15 symbols qualify. Three rows on five reels give the 15 cells a field can still
    // count.
    if (symbols >= 1 && symbols + 1 <= 16 && rowsUsed >= 1 && rowsUsed <= FIXED_MAX_ROWS) {
        fixedShapeRows = rowsUsed;
    }
    // Entries have five positions; a line over more reels never wins, so no table is needed.
    if (reels < 1 || reels > PAYLINE_MAX_LENGTH || symbols < 1 || symbols > JACKPOT_MAX_SYMBOLS) {
        return;
    }
    BuildAutomaton();
}

// The line tables form a layered automaton: after reading the symbols of the first k reels, a
// line is in the state "these entries still match". Prefixes with the same set of entries
// share a state, so the tables stay small (they fit the first-level cache for usual machines).
// Column `symbols` of every state stands for a probe without a usable symbol and leads to the
// dead state. The last layer holds the best entry + 1 of the set, by the same rule as
// FindBestEntry, walked in table order.
void WinEvaluator::BuildAutomaton()
{
    const int reels = config.reels;
    const int symbols = config.symbolsCount;
    const std::size_t columns = static_cast<std::size_t>(symbols) + 1;
    using Set = std::vector<std::uint32_t>;
    // The first layer has one state, the start state with all entries, at offset 0. It is the one
    // layer whose state 0 is not dead.
    std::vector<Set> layer{Set{}};
    for (std::uint32_t e = 0; e < config.fullPayTable.size(); ++e) {
        layer[0].push_back(e);
    }
    std::vector<std::uint32_t> table;
    std::size_t layerBase = 0;
    std::vector<std::size_t> layerBases;
    for (int r = 0; r < reels; ++r) {
        layerBases.push_back(layerBase);
        const bool last = r == reels - 1;
        // State 0 of every layer is the dead state (no entry left).
        std::map<Set, std::uint32_t> nextIds{{Set{}, 0}};
        std::vector<Set> nextLayer{Set{}};
        const std::size_t nextBase = layerBase + layer.size() * columns;
        // Checked before the table grows. A layer that is not the last leads to at least the dead
        // state of the next one, so room for one more row is asked for.
        if (nextBase + (last ? 0 : columns) > config.maxTableEntries) {
            // The member lineTable is assigned only after the loop, so leaving here keeps it
            // empty, which is what Evaluate tests.
            return; // too large: Evaluate walks the pay table instead
        }
        table.resize(nextBase, 0);
        for (std::size_t st = 0; st < layer.size(); ++st) {
            for (int c = 0; c <= symbols; ++c) {
                Set kept;
                // For the extra column nothing is kept, not even entries with ANY_SYMBOL at this
                // position: a wildcard still needs a usable symbol under it. FindBestEntry rejects
                // such a line as well.
                if (c < symbols) {
                    for (std::uint32_t e : layer[st]) {
                        const int want = config.fullPayTable[e].line[static_cast<std::size_t>(r)];
                        if (want == ANY_SYMBOL || want == c) {
                            kept.push_back(e);
                        }
                    }
                }
                std::uint32_t value = 0;
                if (last) {
                    int best = -1;
                    for (std::uint32_t e : kept) {
                        if (best < 0 || Better(config.fullPayTable[e], config.fullPayTable[static_cast<std::size_t>(best)])) {
                            best = static_cast<int>(e);
                        }
                    }
                    // Stored as best + 1 so that 0 can mean no win; an empty set has best -1 and
                    // gives 0.
                    value = static_cast<std::uint32_t>(best + 1);
                } else {
                    // The new id is the current size of nextLayer, so an id is also the position
                    // of its set there. The map copies the key, which leaves kept free to be moved
                    // into nextLayer below.
                    auto [it, added] = nextIds.try_emplace(kept, static_cast<std::uint32_t>(nextLayer.size()));
                    if (added) {
                        nextLayer.push_back(std::move(kept));
                    }
                    // States are stored as absolute offsets of their rows, not as ids, so a lookup
                    // needs just table[at + column]. With nextBase 11 and 11 columns, state 2 is
                    // stored as 33.
                    value = static_cast<std::uint32_t>(nextBase + it->second * columns);
                }
                table[layerBase + st * columns + static_cast<std::size_t>(c)] = value;
            }
        }
        layerBase = nextBase;
        layer = std::move(nextLayer);
    }
    lineTable = std::move(table);
    if (reels == PAYLINE_MAX_LENGTH) {
        BuildFusedTables(layerBases);
    }
}

// Pair columns: reels 1-2 read together index a symbols+1 square, as do reels 4-5. The middle
// layer's states are renumbered to offsets into the last table.
void WinEvaluator::BuildFusedTables(const std::vector<std::size_t>& layerBases)
{
    // Expects exactly the bases of a five-reel table. Leaving early keeps fusedLast empty, and
    // Evaluate then uses lineTable.
    const std::size_t columns = static_cast<std::size_t>(config.symbolsCount) + 1;
    const std::size_t square = columns * columns;
    const std::size_t b2 = layerBases[2], b3 = layerBases[3], b4 = layerBases[4];
    // The layer read with reel 4 lies between b3 and b4, so its length divided by the row width is
    // its number of states.
    const std::size_t middleStates = (b4 - b3) / columns;
    // Size of the three fused tables together, tested before any of them is allocated. With 11
    // columns a square is 121 entries, and the last table needs one square per middle state.
    if (square + (b3 - b2) + middleStates * square > config.maxTableEntries || rowsUsed < 1) {
        return;
    }
    std::vector<FusedLine> linesFused;
    for (const auto& l : config.lines) {
        int rows[PAYLINE_MAX_LENGTH];
        for (std::size_t r = 0; r < PAYLINE_MAX_LENGTH; ++r) {
            rows[r] = r < l.rows.size() ? l.rows[r] : 0;
            // A row outside 0 to rowsUsed - 1 would give a pair number belonging to another pair,
            // so one such line turns the fused tables off for all lines.
            if (rows[r] < 0 || rows[r] >= rowsUsed) {
                return;
            }
        }
        // With three rows used, rows 2 and 1 give pair 2 * 3 + 1 = 7. The middle reel keeps its
        // plain cell index because it is read alone.
        linesFused.push_back({static_cast<std::uint8_t>(rows[0] * rowsUsed + rows[1]),
                              static_cast<std::uint8_t>(2 * WINDOW_MAX_ROWS + rows[2]),
                              static_cast<std::uint8_t>(rows[3] * rowsUsed + rows[4])});
    }
    const std::vector<std::uint32_t>& t = lineTable;
    fusedFirst.resize(square);
    for (std::size_t c0 = 0; c0 < columns; ++c0) {
        for (std::size_t c1 = 0; c1 < columns; ++c1) {
            // Follows reels 1 and 2 through the line table, then removes the base of layer 2,
            // since fusedMiddle starts counting at 0.
            fusedFirst[c0 * columns + c1] = static_cast<std::uint32_t>(t[t[c0] + c1] - b2);
        }
    }
    fusedMiddle.resize(b3 - b2);
    for (std::size_t i = 0; i < fusedMiddle.size(); ++i) {
        // Turns a row offset into a state number and then into the start of that state's square:
        // with 11 columns, b3 + 22 is state 2 and becomes 242. The division is exact because
        // stored offsets are whole rows from b3.
        fusedMiddle[i] = static_cast<std::uint32_t>((t[b2 + i] - b3) / columns * square);
    }
    fusedLast.resize(middleStates * square);
    for (std::size_t st = 0; st < middleStates; ++st) {
        for (std::size_t c3 = 0; c3 < columns; ++c3) {
            for (std::size_t c4 = 0; c4 < columns; ++c4) {
                // Two reads of the line table for reels 4 and 5, so the value is again the best
                // entry + 1, or 0.
                fusedLast[st * square + c3 * columns + c4] = t[t[b3 + st * columns + c3] + c4];
            }
        }
    }
    fusedLines = std::move(linesFused);
}

// Slow route for when no line table exists: tests the symbols against the whole pay table. Its
// results define what the tables have to reproduce, including the dead column and the order in
// which entries replace each other.
int WinEvaluator::FindBestEntry(const int* symbols, int count) const
{
    if (count > PAYLINE_MAX_LENGTH) {
        return -1;
    }
    for (int p = 0; p < count; ++p) {
        if (symbols[p] < 0 || symbols[p] >= config.symbolsCount) {
            return -1; // no tile, or none of ours, under the probe: the line does not win
        }
    }
    int kept = -1;
    for (std::size_t e = 0; e < config.fullPayTable.size(); ++e) {
        const PayLine& entry = config.fullPayTable[e];
        bool match = true;
        for (int p = 0; p < count && match; ++p) {
            const int s = entry.line[static_cast<std::size_t>(p)];
            match = s == ANY_SYMBOL || s == symbols[p];
        }
        if (match && (kept < 0 || Better(entry, config.fullPayTable[static_cast<std::size_t>(kept)]))) {
            kept = static_cast<int>(e);
        }
    }
    return kept;
}

// Overwrites the whole result, so a caller can pass the same object again and reuse the storage of
// lineEntry. Lines beyond selectedLines get -1, and a selection outside the line count is clamped.
void WinEvaluator::Evaluate(const SlotWindow& window, int selectedLines, WindowResult& out) const
{
    const int reels = std::min(config.reels, window.reels);
    const int lines = static_cast<int>(lineCells.size());
    const int selected = std::clamp(selectedLines, 0, lines);
    // Lines past the selection have no win; the selected ones are all written below.
    const bool readLines = reels == config.reels && reels <= PAYLINE_MAX_LENGTH;
    out.lineEntry.resize(static_cast<std::size_t>(lines));
    std::fill(out.lineEntry.begin() + (readLines ? selected : 0), out.lineEntry.end(), -1);
    out.scatterEntry = -1;
    out.scatterCount = 0;
    out.jackPot = JackPotType::None;
    out.jackPotSymbol = -1;
    out.jackPotCount = 0;
    out.winCoins = 0;
    out.winSpins = 0;
    out.payMultiplier = 1;
    out.freeSpinsMultiplier = 1;
    out.winLinesCount = 0;

    // One pass over the window: each cell as a column of the line tables (unusable cells take
    // the dead column), and the scatter and symbol counts, which skip cells without a tile.
    const JackpotRules& jp = config.jackpot;
    const bool useJackpot = jp.useMini || jp.useMaxi || jp.useMega;
    const int symbols = std::clamp(config.symbolsCount, 0, JACKPOT_MAX_SYMBOLS);
    const auto dead = static_cast<std::uint32_t>(symbols);
    // A negative scatter id is replaced by INT_MIN, so that with id -1, for example, cells holding
    // -1 are not counted as scatters.
    const int scatterKey = config.scatterId >= 0 ? config.scatterId : INT_MIN;
    // The spare last counter takes the cells without a usable symbol. With up to 15 counters
    // and 15 cells the counts live as 4-bit fields of one register, which keeps the pass free
    // of store-to-load chains; larger machines count in memory.
    std::array<std::uint8_t, JACKPOT_MAX_SYMBOLS + 1> counts;
    const int windowReels = std::min(window.reels, WINDOW_MAX_REELS);
    // Five reels all showing the rows the lines read, few enough to pack: the usual shape.
    int fixedRows = 0;
    if (fixedShapeRows != 0 && window.reels == PAYLINE_MAX_LENGTH) {
        fixedRows = fixedShapeRows;
        for (int r = 0; r < PAYLINE_MAX_LENGTH; ++r) {
            // One reel with another row count sets this to 0, and it stays 0 for the remaining
            // reels, which selects the general loop below.
            fixedRows = window.rows[static_cast<std::size_t>(r)] == fixedShapeRows ? fixedRows : 0;
        }
    }
    int cellsTotal = PAYLINE_MAX_LENGTH * fixedRows;
    for (int r = 0; r < windowReels && fixedRows == 0; ++r) {
        cellsTotal += std::clamp(window.rows[static_cast<std::size_t>(r)], 0, WINDOW_MAX_ROWS);
    }
    const bool packed = symbols + 1 <= 16 && cellsTotal <= 15;
    if (!packed) {
        std::fill_n(counts.begin(), symbols + 1, std::uint8_t{0});
    }
    std::uint64_t packedCounts = 0;
    std::array<std::uint32_t, WINDOW_MAX_REELS * WINDOW_MAX_ROWS> column;
    // A usable scatter id is read back from the counts; any other id is compared cell by cell.
    const bool scatterCounted = scatterKey >= 0 && scatterKey < symbols;
    std::array<std::uint32_t, WINDOW_MAX_ROWS * WINDOW_MAX_ROWS> first;
    std::array<std::uint32_t, WINDOW_MAX_ROWS * WINDOW_MAX_ROWS> last;
    const auto columns = static_cast<std::uint32_t>(symbols) + 1;
    const bool pairsReady = fixedRows != 0 && !fusedLast.empty();
    if (pairsReady) {
        const std::uint32_t* ff = fusedFirst.data();
        switch (fixedRows) {
        case 1: packedCounts = FixedPass<1>(window, dead, ff, columns, column.data(), first.data(), last.data()); break;
        case 2: packedCounts = FixedPass<2>(window, dead, ff, columns, column.data(), first.data(), last.data()); break;
        default: packedCounts = FixedPass<3>(window, dead, ff, columns, column.data(), first.data(), last.data()); break;
        }
    } else {
        switch (fixedRows) {
        case 1: packedCounts = PackColumns<1>(window, dead, column.data()); break;
        case 2: packedCounts = PackColumns<2>(window, dead, column.data()); break;
        case 3: packedCounts = PackColumns<3>(window, dead, column.data()); break;
        default: break;
        }
    }
    for (int r = 0; r < windowReels && fixedRows == 0; ++r) {
        const int rows = std::clamp(window.rows[static_cast<std::size_t>(r)], 0, WINDOW_MAX_ROWS);
        const int base = r * WINDOW_MAX_ROWS;
        for (int j = 0; j < rows; ++j) {
            // A negative id wraps to a huge unsigned value and fails the bound too.
            const auto u = static_cast<std::uint32_t>(window.cells[static_cast<std::size_t>(base + j)]);
            const std::uint32_t c = u < dead ? u : dead;
            column[static_cast<std::size_t>(base + j)] = c;
            if (packed) {
                packedCounts += std::uint64_t{1} << (4 * c);
            } else {
                ++counts[c];
            }
        }
        // Rows that a line may read but this reel does not show are marked dead. Without this the
        // line loops would read uninitialised columns.
        for (int j = rows; j < rowsUsed; ++j) {
            column[static_cast<std::size_t>(base + j)] = dead;
        }
    }
    int scatters = 0;
    if (scatterCounted) {
        scatters = packed ? static_cast<int>((packedCounts >> (4 * scatterKey)) & 15u)
                          : counts[static_cast<std::size_t>(scatterKey)];
    } else if (config.useScatter) {
        for (int r = 0; r < windowReels; ++r) {
            const int rows = std::clamp(window.rows[static_cast<std::size_t>(r)], 0, WINDOW_MAX_ROWS);
            for (int j = 0; j < rows; ++j) {
                scatters += window.At(r, j) == scatterKey ? 1 : 0;
            }
        }
    }
    const int minJackpot = jackpotMinCount;
    bool jackpotPossible = false;
    if (useJackpot && packed) {
        // Every 4-bit count spread to a byte of its own; adding 0x80 - min to each byte sets
        // its top bit exactly when the count reaches min (counts stay below 16, so no carry).
        if (minJackpot <= 15) {
            // Masks out the dead column, which would otherwise count unusable cells towards a
            // jackpot. With 10 symbols the low 40 bits remain.
            const std::uint64_t real = packedCounts & ((std::uint64_t{1} << (4 * symbols)) - 1);
            const std::uint64_t lanes = 0x0F0F0F0F0F0F0F0Full;
            // For a minimum of 8 each byte gets 0x78: a count of 8 gives 0x80 and sets the top
            // bit, a count of 7 gives 0x7F and does not. Even and odd symbols are handled
            // separately to give each count a full byte.
            const std::uint64_t add = static_cast<std::uint64_t>(0x80 - minJackpot) * 0x0101010101010101ull;
            const std::uint64_t even = (real & lanes) + add;
            const std::uint64_t odd = ((real >> 4) & lanes) + add;
            jackpotPossible = ((even | odd) & 0x8080808080808080ull) != 0;
        }
    } else if (useJackpot) {
        for (int s = 0; s < symbols; ++s) {
            jackpotPossible |= counts[static_cast<std::size_t>(s)] >= minJackpot;
        }
    }
    if (useJackpot && jackpotPossible) {
        // Unpacking is put off until some count reaches the smallest tier, because only the
        // jackpot code below reads counts in the packed case.
        if (packed) {
            for (int s = 0; s < symbols; ++s) {
                counts[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>((packedCounts >> (4 * s)) & 15u);
            }
        }
    }

    if (readLines && selected > 0) {
        std::int64_t coins = 0;
        std::int64_t spins = 0;
        std::int64_t payMult = 1;
        std::int64_t spinsMult = 1;
        int winning = 0;
        // Takes entry + 1, the slot in entryPay. Sums are kept in 64 bits and clamped once after
        // the loop, while multipliers are capped at each step so that the next product still fits.
        auto add = [&](int slot) {
            const EntryPay& p = entryPay[static_cast<std::size_t>(slot)];
            coins += p.pay;
            spins += p.freeSpins;
            ++winning;
            // Most entries multiply by 1; skipping them keeps the multiply chain off the line loop.
            if ((p.payMult | p.freeSpinsMult) != 1) {
                payMult = std::min<std::int64_t>(payMult * p.payMult, INT_MAX);
                spinsMult = std::min<std::int64_t>(spinsMult * p.freeSpinsMult, INT_MAX);
            }
        };
        if (!fusedLast.empty()) {
            // Fills the pair arrays from the columns when FixedPass has not done so, for example
            // when one reel shows another number of rows.
            for (int a = 0; a < rowsUsed && !pairsReady; ++a) {
                for (int b = 0; b < rowsUsed; ++b) {
                    const auto i = static_cast<std::size_t>(a * rowsUsed + b);
                    const auto ca = static_cast<std::size_t>(a), cb = static_cast<std::size_t>(WINDOW_MAX_ROWS + b);
                    first[i] = fusedFirst[column[ca] * columns + column[cb]];
                    last[i] = column[3 * WINDOW_MAX_ROWS + ca] * columns + column[3 * WINDOW_MAX_ROWS + cb];
                }
            }
            const std::uint32_t* middle = fusedMiddle.data();
            const std::uint32_t* final = fusedLast.data();
            const FusedLine* fl = fusedLines.data();
            int* entries = out.lineEntry.data();
#pragma GCC unroll 4
            for (int l = 0; l < selected; ++l) {
                const FusedLine& f = fl[l];
                // Three table steps replace five: reels 1-2 give an offset into the middle table,
                // reel 3 gives the start of a square, and reels 4-5 pick the cell in it.
                const std::uint32_t m = middle[first[f.firstPair] + column[f.middleCell]];
                const std::uint32_t at = final[m + last[f.lastPair]];
                entries[l] = static_cast<int>(at) - 1;
                if (at != 0) {
                    add(static_cast<int>(at));
                }
            }
        } else if (!lineTable.empty()) {
            const std::uint32_t* table = lineTable.data();
            const std::uint32_t* col = column.data();
            if (reels == PAYLINE_MAX_LENGTH) {
                for (int l = 0; l < selected; ++l) {
                    const auto& c = lineCells[static_cast<std::size_t>(l)];
                    // The start state lies at offset 0, so the first column is the index itself.
                    // Each value read is the row offset for the next reel, and the fifth is the
                    // entry + 1.
                    std::uint32_t at = table[col[c[0]]];
                    at = table[at + col[c[1]]];
                    at = table[at + col[c[2]]];
                    at = table[at + col[c[3]]];
                    at = table[at + col[c[4]]];
                    out.lineEntry[static_cast<std::size_t>(l)] = static_cast<int>(at) - 1;
                    if (at != 0) {
                        add(static_cast<int>(at));
                    }
                }
            } else {
                for (int l = 0; l < selected; ++l) {
                    const auto& c = lineCells[static_cast<std::size_t>(l)];
                    std::uint32_t at = 0;
                    for (int r = 0; r < reels; ++r) {
                        at = table[at + col[c[static_cast<std::size_t>(r)]]];
                    }
                    out.lineEntry[static_cast<std::size_t>(l)] = static_cast<int>(at) - 1;
                    if (at != 0) {
                        add(static_cast<int>(at));
                    }
                }
            }
        } else if (reels <= PAYLINE_MAX_LENGTH) {
            int reading[WINDOW_MAX_REELS];
            for (int l = 0; l < selected; ++l) {
                const auto& cells = lineCells[static_cast<std::size_t>(l)];
                for (int r = 0; r < reels; ++r) {
                    const int cell = cells[static_cast<std::size_t>(r)];
                    // The remainder recovers the row from the cell index. A row the reel does not
                    // show reads as NO_SYMBOL, matching the dead column of the table routes.
                    const bool inside = cell % WINDOW_MAX_ROWS < window.rows[static_cast<std::size_t>(r)];
                    reading[r] = inside ? window.cells[static_cast<std::size_t>(cell)] : NO_SYMBOL;
                }
                const int e = FindBestEntry(reading, reels);
                out.lineEntry[static_cast<std::size_t>(l)] = e;
                if (e >= 0) {
                    add(e + 1);
                }
            }
        }
        out.winLinesCount = winning;
        out.winCoins = static_cast<int>(std::clamp<std::int64_t>(coins, INT_MIN, INT_MAX));
        out.winSpins = static_cast<int>(std::clamp<std::int64_t>(spins, INT_MIN, INT_MAX));
        out.payMultiplier = static_cast<int>(payMult);
        out.freeSpinsMultiplier = static_cast<int>(spinsMult);
    }

    if (config.useScatter) {
        out.scatterCount = scatters;
        // The count is reported even if it pays nothing; the bound guards the lookup by count.
        const int e = scatters < static_cast<int>(scatterByCount.size())
                          ? scatterByCount[static_cast<std::size_t>(scatters)]
                          : -1;
        if (e >= 0) {
            out.scatterEntry = e;
            const ScatterPay& s = config.scatterPayTable[static_cast<std::size_t>(e)];
            // Runs after the line totals are stored, so scatter coins and spins are added to them
            // and the multipliers are multiplied in.
            out.winCoins = SaturatingAdd(out.winCoins, s.pay);
            out.winSpins = SaturatingAdd(out.winSpins, s.freeSpins);
            out.payMultiplier = SaturatingMul(out.payMultiplier, std::max(1, s.payMult));
            out.freeSpinsMultiplier = SaturatingMul(out.freeSpinsMultiplier, std::max(1, s.freeSpinsMult));
        }
    }

    // Must stay ahead of the code below: in the packed case counts holds no values unless a
    // jackpot was found possible.
    if (!useJackpot || !jackpotPossible) {
        return;
    }
    int id = jp.symbolId;
    // A negative configured id means that the most frequent symbol competes for the jackpot.
    if (id < 0) {
        int best = 0;
        int leaders = 0;
        for (int s = 0; s < symbols; ++s) {
            const int c = counts[static_cast<std::size_t>(s)];
            // leaders and id both compare with the old best, so best is updated last. Counts 2, 5,
            // 5 give leaders 1, 1, 2 and leave id at symbol 1 with best 5.
            leaders = c > best ? 1 : leaders + (c == best ? 1 : 0);
            id = c > best ? s : id;
            best = std::max(best, c);
        }
        if (best > 0 && leaders > 1) {
            // Equal counts: the symbol seen first, reels left to right and rows bottom up.
            for (int r = 0; r < windowReels && id >= 0; ++r) {
                const int rows = std::clamp(window.rows[static_cast<std::size_t>(r)], 0, WINDOW_MAX_ROWS);
                for (int j = 0; j < rows; ++j) {
                    const int s = window.At(r, j);
                    if (s >= 0 && s < symbols && counts[static_cast<std::size_t>(s)] == best) {
                        id = s;
                        // The break leaves only the row loop; moving r to the end stops the reel
                        // loop as well.
                        r = windowReels;
                        break;
                    }
                }
            }
        }
    }
    // A configured id outside the symbol range counts as 0 and gives no jackpot.
    const int n = (id >= 0 && id < symbols) ? counts[static_cast<std::size_t>(id)] : 0;
    if (n == 0) {
        return;
    }
    // The earlier test covered all symbols, so the chosen one has to pass its own check. Tiers are
    // tried from Mega down: with counts 3, 4 and 5 for Mini, Maxi and Mega, five symbols meet all
    // three and give Mega.
    if (jp.useMega && jp.megaCount >= 1 && n >= jp.megaCount) {
        out.jackPot = JackPotType::Mega;
    } else if (jp.useMaxi && jp.maxiCount >= 1 && n >= jp.maxiCount) {
        out.jackPot = JackPotType::Maxi;
    } else if (jp.useMini && jp.miniCount >= 1 && n >= jp.miniCount) {
        out.jackPot = JackPotType::Mini;
    } else {
        return;
    }
    out.jackPotSymbol = id;
    out.jackPotCount = n;
}

// Builds a fresh result on each call; the overload above avoids that allocation for repeated use.
WindowResult WinEvaluator::Evaluate(const SlotWindow& window, int selectedLines) const
{
    WindowResult out;
    Evaluate(window, selectedLines, out);
    return out;
}

// Gives (reel, row) pairs in reel order for the positions the entry constrains, leaving out
// ANY_SYMBOL reels. An index out of range, such as entry -1 of a losing line, gives an empty list.
std::vector<std::pair<int, int>> WinEvaluator::WinningCells(int lineIndex, int entry) const
{
    std::vector<std::pair<int, int>> cells;
    if (lineIndex < 0 || lineIndex >= static_cast<int>(config.lines.size()) || entry < 0 ||
        entry >= static_cast<int>(config.fullPayTable.size())) {
        return cells;
    }
    const auto& rows = config.lines[static_cast<std::size_t>(lineIndex)].rows;
    const auto& line = config.fullPayTable[static_cast<std::size_t>(entry)].line;
    for (int r = 0; r < config.reels && r < PAYLINE_MAX_LENGTH && r < static_cast<int>(rows.size()); ++r) {
        if (line[static_cast<std::size_t>(r)] != ANY_SYMBOL) {
            cells.emplace_back(r, rows[static_cast<std::size_t>(r)]);
        }
    }
    return cells;
}

// Lists matches reel by reel and by rising row. The id is compared as it is, so one outside the
// configured symbols can be searched for too.
std::vector<std::pair<int, int>> WinEvaluator::CellsWithSymbol(const SlotWindow& window, int id)
{
    std::vector<std::pair<int, int>> cells;
    for (int r = 0; r < window.reels && r < WINDOW_MAX_REELS; ++r) {
        for (int j = 0; j < window.rows[static_cast<std::size_t>(r)] && j < WINDOW_MAX_ROWS; ++j) {
            if (window.At(r, j) == id) {
                cells.emplace_back(r, j);
            }
        }
    }
    return cells;
}

} // namespace Vexo
