#include "slot/engine/WinEvaluator.h"

#include <algorithm>
#include <climits>

namespace Vexo {

namespace {

constexpr std::int64_t LOOKUP_LIMIT = std::int64_t{1} << 24;
// Added for a cell without a usable symbol; any sum over a line that includes it stays negative.
constexpr std::int32_t HOLE = INT_MIN / 16;
constexpr int JACKPOT_MAX_SYMBOLS = 256;

int SaturatingAdd(int a, int b)
{
    std::int64_t s = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(s, INT_MIN, INT_MAX));
}

int SaturatingMul(int a, int b)
{
    std::int64_t p = static_cast<std::int64_t>(a) * b;
    return static_cast<int>(std::clamp<std::int64_t>(p, INT_MIN, INT_MAX));
}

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
        std::array<std::int16_t, WINDOW_MAX_REELS> cells{};
        for (int r = 0; r < reels && r < WINDOW_MAX_REELS; ++r) {
            const int row = r < static_cast<int>(l.rows.size()) ? l.rows[static_cast<std::size_t>(r)] : 0;
            cells[static_cast<std::size_t>(r)] = static_cast<std::int16_t>(r * WINDOW_MAX_ROWS + row);
        }
        lineCells.push_back(cells);
    }

    scatterByCount.assign(WINDOW_MAX_REELS * WINDOW_MAX_ROWS + 1, -1);
    for (std::size_t i = 0; i < config.scatterPayTable.size(); ++i) {
        const int count = config.scatterPayTable[i].scattersCount;
        if (count >= 1 && count < static_cast<int>(scatterByCount.size())) {
            scatterByCount[static_cast<std::size_t>(count)] = static_cast<int>(i); // the last one counts
        }
    }

    entryPay.push_back({0, 0, 1, 1});
    for (const auto& e : config.fullPayTable) {
        entryPay.push_back({e.pay, e.freeSpins, std::max(1, e.payMult), std::max(1, e.freeSpinsMult)});
    }
    for (const auto& l : config.lines) {
        for (int row : l.rows) {
            rowsUsed = std::max(rowsUsed, std::min(row + 1, WINDOW_MAX_ROWS));
        }
    }
    // Entries have five positions; a line over more reels never wins, so no table is needed.
    if (reels < 1 || reels > PAYLINE_MAX_LENGTH || symbols < 1 ||
        config.fullPayTable.size() >= static_cast<std::size_t>(UINT16_MAX)) {
        return;
    }
    std::int64_t size = 1;
    for (int r = 0; r < reels; ++r) {
        weight[static_cast<std::size_t>(r)] = static_cast<std::int32_t>(size);
        size *= symbols;
        if (size > LOOKUP_LIMIT) {
            return;
        }
    }
    lookup.assign(static_cast<std::size_t>(size) + 1, 0);
    // Entries in table order, each applied to every reading it matches: the same outcome as
    // walking the table for each reading.
    std::vector<int> free;
    for (std::size_t e = 0; e < config.fullPayTable.size(); ++e) {
        const PayLine& entry = config.fullPayTable[e];
        std::int64_t base = 0;
        free.clear();
        for (int r = 0; r < reels; ++r) {
            const int s = entry.line[static_cast<std::size_t>(r)];
            if (s == ANY_SYMBOL) {
                free.push_back(r);
            } else {
                base += static_cast<std::int64_t>(s) * weight[static_cast<std::size_t>(r)];
            }
        }
        std::vector<int> digit(free.size(), 0);
        while (true) {
            std::int64_t idx = base;
            for (std::size_t k = 0; k < free.size(); ++k) {
                idx += static_cast<std::int64_t>(digit[k]) * weight[static_cast<std::size_t>(free[k])];
            }
            auto& kept = lookup[static_cast<std::size_t>(idx)];
            if (kept == 0 || Better(entry, config.fullPayTable[static_cast<std::size_t>(kept - 1)])) {
                kept = static_cast<std::uint16_t>(e + 1);
            }
            std::size_t k = 0;
            for (; k < digit.size(); ++k) {
                if (++digit[k] < symbols) {
                    break;
                }
                digit[k] = 0;
            }
            if (k == digit.size()) {
                break;
            }
        }
    }
}

int WinEvaluator::FindBestEntry(const int* symbols, int count) const
{
    if (count > PAYLINE_MAX_LENGTH) {
        return -1;
    }
    for (int p = 0; p < count; ++p) {
        if (symbols[p] < 0) {
            return -1; // a probe without a tile: the line does not win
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

void WinEvaluator::Evaluate(const SlotWindow& window, int selectedLines, WindowResult& out) const
{
    const int reels = std::min(config.reels, window.reels);
    const int lines = static_cast<int>(lineCells.size());
    const int selected = std::clamp(selectedLines, 0, lines);
    out.lineEntry.assign(static_cast<std::size_t>(lines), -1);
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

    if (reels == config.reels && selected > 0) {
        std::int64_t coins = 0;
        std::int64_t spins = 0;
        std::int64_t payMult = 1;
        std::int64_t spinsMult = 1;
        int winning = 0;
        auto add = [&](int slot) {
            const EntryPay& p = entryPay[static_cast<std::size_t>(slot)];
            coins += p.pay;
            spins += p.freeSpins;
            payMult = std::min<std::int64_t>(payMult * p.payMult, INT_MAX);
            spinsMult = std::min<std::int64_t>(spinsMult * p.freeSpinsMult, INT_MAX);
            winning += slot != 0 ? 1 : 0;
        };
        if (!lookup.empty()) {
            std::array<std::int32_t, WINDOW_MAX_REELS * WINDOW_MAX_ROWS> weighted;
            for (int r = 0; r < reels; ++r) {
                const int rows = window.rows[static_cast<std::size_t>(r)];
                const std::int32_t wr = weight[static_cast<std::size_t>(r)];
                for (int j = 0; j < rowsUsed; ++j) {
                    const int cell = r * WINDOW_MAX_ROWS + j;
                    const int s = window.cells[static_cast<std::size_t>(cell)];
                    const bool ok = (j < rows) & (s >= 0) & (s < config.symbolsCount);
                    weighted[static_cast<std::size_t>(cell)] = ok ? s * wr : HOLE;
                }
            }
            const std::int32_t holeSlot = static_cast<std::int32_t>(lookup.size()) - 1;
            for (int l = 0; l < selected; ++l) {
                const auto& cells = lineCells[static_cast<std::size_t>(l)];
                std::int32_t idx = 0;
                for (int r = 0; r < reels; ++r) {
                    idx += weighted[static_cast<std::size_t>(cells[static_cast<std::size_t>(r)])];
                }
                idx = idx < 0 ? holeSlot : idx;
                const int slot = lookup[static_cast<std::size_t>(idx)];
                out.lineEntry[static_cast<std::size_t>(l)] = slot - 1;
                add(slot);
            }
        } else if (reels <= PAYLINE_MAX_LENGTH) {
            int symbols[WINDOW_MAX_REELS];
            for (int l = 0; l < selected; ++l) {
                const auto& cells = lineCells[static_cast<std::size_t>(l)];
                for (int r = 0; r < reels; ++r) {
                    const int cell = cells[static_cast<std::size_t>(r)];
                    const bool inside = cell % WINDOW_MAX_ROWS < window.rows[static_cast<std::size_t>(r)];
                    symbols[r] = inside ? window.cells[static_cast<std::size_t>(cell)] : NO_SYMBOL;
                }
                const int e = FindBestEntry(symbols, reels);
                out.lineEntry[static_cast<std::size_t>(l)] = e;
                add(e + 1);
            }
        }
        out.winLinesCount = winning;
        out.winCoins = static_cast<int>(std::clamp<std::int64_t>(coins, INT_MIN, INT_MAX));
        out.winSpins = static_cast<int>(std::clamp<std::int64_t>(spins, INT_MIN, INT_MAX));
        out.payMultiplier = static_cast<int>(payMult);
        out.freeSpinsMultiplier = static_cast<int>(spinsMult);
    }

    // Scatters and the jackpot count every tile of the window; cells without a tile are skipped.
    const JackpotRules& jp = config.jackpot;
    const bool useJackpot = jp.useMini || jp.useMaxi || jp.useMega;
    const int symbols = std::clamp(config.symbolsCount, 0, JACKPOT_MAX_SYMBOLS);
    // One spare counter takes the cells without a usable symbol.
    std::array<int, JACKPOT_MAX_SYMBOLS + 1> counts;
    std::fill_n(counts.begin(), symbols + 1, 0);
    int scatters = 0;
    const int windowReels = std::min(window.reels, WINDOW_MAX_REELS);
    for (int r = 0; r < windowReels; ++r) {
        const int rows = std::min(window.rows[static_cast<std::size_t>(r)], WINDOW_MAX_ROWS);
        for (int j = 0; j < rows; ++j) {
            const int s = window.At(r, j);
            scatters += (s >= 0) & (s == config.scatterId) ? 1 : 0;
            ++counts[static_cast<std::size_t>((s >= 0) & (s < symbols) ? s : symbols)];
        }
    }
    if (config.useScatter) {
        out.scatterCount = scatters;
        const int e = scatters < static_cast<int>(scatterByCount.size())
                          ? scatterByCount[static_cast<std::size_t>(scatters)]
                          : -1;
        if (e >= 0) {
            out.scatterEntry = e;
            const ScatterPay& s = config.scatterPayTable[static_cast<std::size_t>(e)];
            out.winCoins = SaturatingAdd(out.winCoins, s.pay);
            out.winSpins = SaturatingAdd(out.winSpins, s.freeSpins);
            out.payMultiplier = SaturatingMul(out.payMultiplier, std::max(1, s.payMult));
            out.freeSpinsMultiplier = SaturatingMul(out.freeSpinsMultiplier, std::max(1, s.freeSpinsMult));
        }
    }

    if (!useJackpot) {
        return;
    }
    int id = jp.symbolId;
    if (id < 0) {
        int best = 0;
        int leaders = 0;
        for (int s = 0; s < symbols; ++s) {
            const int c = counts[static_cast<std::size_t>(s)];
            leaders = c > best ? 1 : leaders + (c == best ? 1 : 0);
            id = c > best ? s : id;
            best = std::max(best, c);
        }
        if (best > 0 && leaders > 1) {
            // Equal counts: the symbol seen first, reels left to right and rows bottom up.
            for (int r = 0; r < windowReels && id >= 0; ++r) {
                const int rows = std::min(window.rows[static_cast<std::size_t>(r)], WINDOW_MAX_ROWS);
                for (int j = 0; j < rows; ++j) {
                    const int s = window.At(r, j);
                    if (s >= 0 && s < symbols && counts[static_cast<std::size_t>(s)] == best) {
                        id = s;
                        r = windowReels;
                        break;
                    }
                }
            }
        }
    }
    const int n = (id >= 0 && id < symbols) ? counts[static_cast<std::size_t>(id)] : 0;
    if (n == 0) {
        return;
    }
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

WindowResult WinEvaluator::Evaluate(const SlotWindow& window, int selectedLines) const
{
    WindowResult out;
    Evaluate(window, selectedLines, out);
    return out;
}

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
