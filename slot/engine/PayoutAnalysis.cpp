#include "slot/engine/PayoutAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/log/Log.h"

namespace Vexo {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint64_t MAX_EXACT_WINDOWS = std::uint64_t{1} << 32;
// Largest table of best entries over every symbol reading (columns ^ reels) the fast walk builds.
constexpr std::size_t MAX_READINGS = std::size_t{1} << 22;

std::string Fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Shortest text that reads back as the same double.
std::string Number(double value)
{
    char text[64];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) {
            break;
        }
    }
    return text;
}

// Each symbol's share of a strip, in double precision (the reel's own float shares lose digits
// in the products of the pay table).
std::vector<double> Shares(const std::vector<int>& strip, int icons)
{
    std::vector<double> shares(static_cast<std::size_t>(std::max(0, icons)), 0.0);
    for (int id : strip) {
        if (id >= 0 && id < icons) {
            shares[static_cast<std::size_t>(id)] += 1.0;
        }
    }
    for (double& share : shares) {
        share = strip.empty() ? 0.0 : share / static_cast<double>(strip.size());
    }
    return shares;
}

std::string IconName(const SlotMachineConfig& machine, int id)
{
    const auto& icon = machine.slotIcons[static_cast<std::size_t>(id)];
    return icon.iconSprite.empty() ? std::to_string(id) : icon.iconSprite;
}

// What the game would say about the machine, or "" when it would build it.
std::string Refusal(const SlotMachineConfig& machine)
{
    const auto errors = CheckSlotMachine(machine);
    return errors.empty() ? std::string() : errors.front();
}

// The evaluator the tools value windows with: the game's own, without the jackpot rules (a
// jackpot pays its pot, not coins, so it changes no figure here and need not be looked for).
WinEvaluator ToolEvaluator(const SlotMachineConfig& machine)
{
    EvaluatorConfig config = machine.MakeEvaluatorConfig();
    config.jackpot = JackpotRules{};
    return WinEvaluator(std::move(config));
}

int LinesOf(const WinEvaluator& evaluator, const PayoutOptions& options)
{
    const int all = static_cast<int>(evaluator.Config().lines.size());
    return options.selectedLines < 0 ? all : std::min(options.selectedLines, all);
}

std::uint64_t WindowCount(const SlotMachineConfig& machine)
{
    std::uint64_t windows = 1;
    for (const auto& reel : machine.reels) {
        windows *= reel.symbOrder.size();
        if (windows > MAX_EXACT_WINDOWS) {
            return windows;
        }
    }
    return windows;
}

std::vector<int> StripLengths(const SlotMachineConfig& machine)
{
    std::vector<int> lengths;
    for (const auto& reel : machine.reels) {
        lengths.push_back(static_cast<int>(reel.symbOrder.size()));
    }
    return lengths;
}

void SetReelRows(const SlotMachineConfig& machine, int reel, int stop, SlotWindow& window)
{
    const auto& strip = machine.reels[static_cast<std::size_t>(reel)].symbOrder;
    const int length = static_cast<int>(strip.size());
    const int rows = window.rows[static_cast<std::size_t>(reel)];
    for (int j = 0; j < rows; ++j) {
        window.Set(reel, j, strip[static_cast<std::size_t>((stop + j) % length)]);
    }
}

SlotWindow EmptyWindow(const SlotMachineConfig& machine)
{
    SlotWindow window;
    window.reels = machine.ReelsCount();
    for (int r = 0; r < window.reels; ++r) {
        window.rows[static_cast<std::size_t>(r)] =
            std::clamp(machine.reels[static_cast<std::size_t>(r)].windowSize, 0, WINDOW_MAX_ROWS);
    }
    return window;
}

struct Totals {
    std::uint64_t windows = 0;
    std::uint64_t wins = 0;
    std::int64_t coins = 0;
    std::uint64_t freeSpins = 0;

    void Add(int winCoins, int winSpins, const SpinWin& paid)
    {
        ++windows;
        wins += (winCoins > 0 || winSpins > 0) ? 1 : 0;
        coins += paid.coins;
        freeSpins += static_cast<std::uint64_t>(std::max(0, paid.freeSpins));
    }
};

engine::Result<ExactPayout> Finish(const Totals& totals, int lines, const PayoutOptions& options)
{
    if (totals.windows == 0) {
        return engine::Result<ExactPayout>::Failure("payout: the machine shows no window");
    }
    ExactPayout out;
    out.windows = totals.windows;
    out.wins = totals.wins;
    out.coins = totals.coins;
    out.freeSpins = totals.freeSpins;
    out.lines = lines;
    const double bet = static_cast<double>(options.lineBet) * lines;
    out.payoutPercent = 100.0 * static_cast<double>(totals.coins) / (static_cast<double>(totals.windows) * bet);
    out.freeSpinsPerWindow = static_cast<double>(totals.freeSpins) / static_cast<double>(totals.windows);
    engine::Log::Info("calcs: " + std::to_string(out.windows) + " ; wins: " + std::to_string(out.wins) +
                      " ;payout %: " + Number(out.payoutPercent));
    return out;
}

// Checks shared by both payouts; "" when the machine can be valued.
std::string PayoutRefusal(const SlotMachineConfig& machine, const PayoutOptions& options, int lines)
{
    if (std::string why = Refusal(machine); !why.empty()) {
        return why;
    }
    if (lines <= 0) {
        return "payout: slot machine '" + machine.name + "' has no pay line selected, so nothing is bet";
    }
    if (options.lineBet <= 0) {
        return "payout: the line bet must be at least 1";
    }
    return {};
}

// The exact payout by walking every stop of the first reels and folding the last reel through
// tables made once: the best entry of each line reading is looked up, never searched, and the
// line pays of all the last reel's stops are summed as one array per line. Windows whose lines
// hit an entry with multipliers or free spins are valued one by one as the evaluator does.
class FoldedWalk {
public:
    FoldedWalk(const SlotMachineConfig& machine_, const WinEvaluator& evaluator_, const PayoutOptions& options_)
        : machine(machine_), evaluator(evaluator_), config(evaluator_.Config()), options(options_)
    {
    }

    // False when the machine does not fit the tables (the caller walks window by window).
    bool Build()
    {
        reels = config.reels;
        symbols = config.symbolsCount;
        columns = symbols + 1;
        lines = LinesOf(evaluator, options);
        if (reels < 2 || reels > PAYLINE_MAX_LENGTH || reels != machine.ReelsCount()) {
            return false;
        }
        std::size_t readings = 1;
        for (int r = 0; r < reels; ++r) {
            readings *= static_cast<std::size_t>(columns);
            if (readings > MAX_READINGS) {
                return false;
            }
        }
        std::int64_t maxPay = 0;
        for (const auto& e : config.fullPayTable) {
            maxPay = std::max<std::int64_t>(maxPay, e.pay);
            if (e.pay < 0) {
                return false; // sums below are kept in 32 bits
            }
        }
        if (maxPay * lines >= INT32_MAX) {
            return false;
        }
        for (int l = 0; l < lines; ++l) {
            if (config.lines[static_cast<std::size_t>(l)].rows.size() < static_cast<std::size_t>(reels)) {
                return false;
            }
        }
        BuildReadings(readings);
        BuildStops();
        BuildFolds();
        BuildScatterFolds(maxPay * lines);
        BuildLineTables();
        return true;
    }

    Totals Run()
    {
        Totals totals;
        const int prefixReels = reels - 1;
        const int lastLength = lengths[static_cast<std::size_t>(reels - 1)];
        std::vector<int> limits(lengths.begin(), lengths.begin() + prefixReels);
        // Per level k (k reels read), per line: the reading index so far; [0] is before any reel.
        std::vector<std::vector<std::int32_t>> level(static_cast<std::size_t>(prefixReels + 1),
                                                     std::vector<std::int32_t>(static_cast<std::size_t>(lines), 0));
        std::vector<int> scatterLevel(static_cast<std::size_t>(prefixReels + 1), 0);
        std::vector<std::int32_t> pay(static_cast<std::size_t>(stride));
        std::vector<std::size_t> folds(static_cast<std::size_t>(lines));
        ComboCounterT odometer(limits);
        int from = 0;
        std::int64_t coins = 0;
        std::uint64_t wins = 0, freeSpins = 0;
        do {
            const auto& stops = odometer.Digits();
            for (int k = from; k < prefixReels; ++k) {
                const int stop = stops[static_cast<std::size_t>(k)];
                const auto& prev = level[static_cast<std::size_t>(k)];
                auto& next = level[static_cast<std::size_t>(k + 1)];
                for (int l = 0; l < lines; ++l) {
                    next[static_cast<std::size_t>(l)] =
                        prev[static_cast<std::size_t>(l)] * columns + Column(k, stop, LineRow(l, k));
                }
                scatterLevel[static_cast<std::size_t>(k + 1)] =
                    scatterLevel[static_cast<std::size_t>(k)] + ScatterCells(k, stop);
            }
            const auto& prefix = level[static_cast<std::size_t>(prefixReels)];
            std::fill(pay.begin(), pay.end(), 0);
            std::uint8_t anySpecial = 0;
            for (int l = 0; l < lines; ++l) {
                const std::size_t row = classRow[static_cast<std::size_t>(classOf[static_cast<std::size_t>(
                                            prefix[static_cast<std::size_t>(l)])])] +
                                        lastSlot[static_cast<std::size_t>(l)];
                const std::size_t fold = row * static_cast<std::size_t>(stride);
                folds[static_cast<std::size_t>(l)] = fold;
                anySpecial |= foldAnySpecial[row];
                const std::int32_t* p = &foldPay[fold];
                std::int32_t* to = pay.data();
                // Blocks of a fixed width, so the compiler turns each into vector adds.
                for (int b = 0; b < stride; b += BLOCK) {
                    for (int k = 0; k < BLOCK; ++k) {
                        to[b + k] += p[b + k];
                    }
                }
            }
            const int before = scatterLevel[static_cast<std::size_t>(prefixReels)];
            if (anySpecial || !plainSums) {
                for (int s = 0; s < lastLength; ++s) {
                    const WindowValue v = Finish(folds.data(), before, s);
                    const SpinWin paid =
                        PayWin(v.winCoins, v.payMult, v.winSpins, v.spinsMult, options.lineBet, options.rules);
                    coins += paid.coins;
                    freeSpins += static_cast<std::uint64_t>(std::max(0, paid.freeSpins));
                    wins += (v.winCoins > 0 || v.winSpins > 0) ? 1 : 0;
                }
                continue;
            }
            // No line hit an entry with multipliers or free spins: each window pays its line sum
            // plus what the scatter adds, times the scatter's multiplier, none of which saturates
            // (checked when the tables were built).
            const ScatterFold& sf = scatterFolds[static_cast<std::size_t>(before)];
            std::int64_t sum = 0;
            std::int32_t won = 0;
            for (int b = 0; b < stride; b += BLOCK) {
                for (int k = 0; k < BLOCK; ++k) {
                    const std::int32_t v = pay[static_cast<std::size_t>(b + k)];
                    sum += v;
                    won += (v > 0 ? 1 : 0) | sf.win[static_cast<std::size_t>(b + k)];
                }
            }
            for (const auto& [at, extra] : sf.multiplied) {
                sum += std::int64_t{pay[static_cast<std::size_t>(at)]} * extra;
            }
            coins += (sum + sf.coins) * lineFactor;
            wins += static_cast<std::uint64_t>(won);
            freeSpins += sf.freeSpins;
        } while (odometer.Next(&from));
        totals.windows = WindowCount(machine);
        totals.wins = wins;
        totals.coins = coins;
        totals.freeSpins = freeSpins;
        return totals;
    }

    // One window at the given stops, valued through the same tables.
    SpinWin Sample(const int* stops, int& winCoins, int& winSpins)
    {
        // Each pair of first reels (the last alone when they are odd) gives, at its two stops,
        // what it adds to every line's reading index, side by side, then the scatters it shows.
        const std::int32_t* rows[PAYLINE_MAX_LENGTH];
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            const Pair& pair = pairs[p];
            std::size_t cell = static_cast<std::size_t>(stops[pair.first]);
            if (pair.second >= 0) {
                cell = cell * static_cast<std::size_t>(lengths[static_cast<std::size_t>(pair.second)]) +
                       static_cast<std::size_t>(stops[pair.second]);
            }
            rows[p] = &pairTables[p][cell * static_cast<std::size_t>(lines + 1)];
        }
        int before = 0;
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            before += rows[p][lines];
        }
        const int s = stops[reels - 1];
        std::uint32_t special = 0;
        std::int32_t pay = 0;
        const std::size_t pairCount = pairs.size();
        const std::uint32_t* const* tables = lineTables.data();
        const std::int32_t* column = foldPay.data() + s;
        auto add = [&](int l, std::int32_t index) {
            const std::uint32_t at = tables[l][index];
            special |= at;
            pay += column[at & ~std::uint32_t{1}];
        };
        // Five reels (two pairs before the last) are the common machine: a loop without the
        // pair count in it.
        if (pairCount == 2) {
            const std::int32_t* a = rows[0];
            const std::int32_t* b = rows[1];
            for (int l = 0; l < lines; ++l) {
                add(l, a[l] + b[l]);
            }
        } else {
            for (int l = 0; l < lines; ++l) {
                std::int32_t index = rows[0][l];
                for (std::size_t p = 1; p < pairCount; ++p) {
                    index += rows[p][l];
                }
                add(l, index);
            }
        }
        WindowValue v;
        if ((special & 1u) || !plainSums) {
            for (int l = 0; l < lines; ++l) {
                std::int32_t index = 0;
                for (int k = 0; k + 1 < reels; ++k) {
                    index = index * columns + Column(k, stops[k], LineRow(l, k));
                }
                sampleFolds[static_cast<std::size_t>(l)] =
                    (classRow[static_cast<std::size_t>(classOf[static_cast<std::size_t>(index)])] +
                     lastSlot[static_cast<std::size_t>(l)]) *
                    static_cast<std::size_t>(stride);
            }
            v = Finish(sampleFolds.data(), before, s);
        } else {
            v.winCoins = pay;
            const int e = config.useScatter ? ScatterEntry(before + ScatterCells(reels - 1, s)) : -1;
            if (e < 0) {
                // Line pays alone, which cannot saturate (checked when the tables were built).
                winCoins = pay;
                winSpins = 0;
                return SpinWin{static_cast<int>(pay * lineFactor), 0};
            }
            const ScatterPay& sp = config.scatterPayTable[static_cast<std::size_t>(e)];
            v.winCoins = Add(v.winCoins, sp.pay);
            v.winSpins = sp.freeSpins;
            v.payMult = std::max(1, sp.payMult);
            v.spinsMult = std::max(1, sp.freeSpinsMult);
        }
        winCoins = v.winCoins;
        winSpins = v.winSpins;
        return PayWin(v.winCoins, v.payMult, v.winSpins, v.spinsMult, options.lineBet, options.rules);
    }

    // False when the sampling tables do not fit (the caller evaluates each window instead).
    bool CanSample() const { return sampleReady; }

private:
    static int Add(int a, int b)
    {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, INT_MIN, INT_MAX));
    }
    static int Mul(int a, int b)
    {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} * b, INT_MIN, INT_MAX));
    }

    struct WindowValue {
        int winCoins = 0, winSpins = 0, payMult = 1, spinsMult = 1;
    };

    // The evaluator's totals for one window: the lines' entries (fold offsets per line) at the
    // last reel's stop s, then the scatter for `before` scatters on the first reels.
    WindowValue Finish(const std::size_t* folds, int before, int s) const
    {
        std::int64_t coins = 0, spins = 0, pm = 1, sm = 1;
        for (int l = 0; l < lines; ++l) {
            const int e = foldEntry[folds[l] + static_cast<std::size_t>(s)] - 1;
            if (e < 0) {
                continue;
            }
            const PayLine& entry = config.fullPayTable[static_cast<std::size_t>(e)];
            coins += entry.pay;
            spins += entry.freeSpins;
            const int a = std::max(1, entry.payMult), b = std::max(1, entry.freeSpinsMult);
            if ((a | b) != 1) {
                pm = std::min<std::int64_t>(pm * a, INT_MAX);
                sm = std::min<std::int64_t>(sm * b, INT_MAX);
            }
        }
        WindowValue v;
        v.winCoins = static_cast<int>(std::clamp<std::int64_t>(coins, INT_MIN, INT_MAX));
        v.winSpins = static_cast<int>(std::clamp<std::int64_t>(spins, INT_MIN, INT_MAX));
        v.payMult = static_cast<int>(pm);
        v.spinsMult = static_cast<int>(sm);
        if (config.useScatter) {
            const int e = ScatterEntry(before + ScatterCells(reels - 1, s));
            if (e >= 0) {
                const ScatterPay& sp = config.scatterPayTable[static_cast<std::size_t>(e)];
                v.winCoins = Add(v.winCoins, sp.pay);
                v.winSpins = Add(v.winSpins, sp.freeSpins);
                v.payMult = Mul(v.payMult, std::max(1, sp.payMult));
                v.spinsMult = Mul(v.spinsMult, std::max(1, sp.freeSpinsMult));
            }
        }
        return v;
    }

    void BuildLineTables()
    {
        classRow.resize(classes.size());
        for (std::size_t c = 0; c < classes.size(); ++c) {
            classRow[c] = c * static_cast<std::size_t>(lastRows + 1);
        }
        lastSlot.resize(static_cast<std::size_t>(lines));
        lineSlots.assign(static_cast<std::size_t>(lines) * PAYLINE_MAX_LENGTH, 0);
        for (int l = 0; l < lines; ++l) {
            lastSlot[static_cast<std::size_t>(l)] = FoldIndex(0, LineRow(l, reels - 1)) / static_cast<std::size_t>(stride);
            for (int k = 0; k + 1 < reels; ++k) {
                const int row = LineRow(l, k);
                const int height = heights[static_cast<std::size_t>(k)];
                lineSlots[static_cast<std::size_t>(l * PAYLINE_MAX_LENGTH + k)] =
                    static_cast<std::uint8_t>((row < 0 || row >= height) ? height : row);
            }
        }
        foldAnySpecial.assign(foldPay.size() / static_cast<std::size_t>(stride), 0);
        for (std::size_t i = 0; i < foldSpecial.size(); ++i) {
            foldAnySpecial[i / static_cast<std::size_t>(stride)] |= foldSpecial[i];
        }
        // Per first reel k and row slot, by stop: the column times its place in the reading index.
        scaledColumns.assign(static_cast<std::size_t>(std::max(0, reels - 1)), {});
        for (int k = 0; k + 1 < reels; ++k) {
            std::int32_t place = 1;
            for (int later = k + 1; later + 1 < reels; ++later) {
                place *= columns;
            }
            const int length = lengths[static_cast<std::size_t>(k)];
            const int height = heights[static_cast<std::size_t>(k)];
            auto& scaled = scaledColumns[static_cast<std::size_t>(k)];
            scaled.assign(static_cast<std::size_t>((height + 1) * length), 0);
            for (int slot = 0; slot <= height; ++slot) {
                for (int stop = 0; stop < length; ++stop) {
                    scaled[static_cast<std::size_t>(slot * length + stop)] =
                        Column(k, stop, slot == height ? -1 : slot) * place;
                }
            }
        }
        sampleFolds.assign(static_cast<std::size_t>(lines), 0);
        BuildSampleTables();
    }

    void BuildSampleTables()
    {
        sampleReady = false;
        const std::size_t rows = classes.size() * static_cast<std::size_t>(lastRows + 1);
        if (rows * static_cast<std::size_t>(stride) >= (std::size_t{1} << 31) ||
            static_cast<std::size_t>(lastRows + 1) * classOf.size() > (std::size_t{1} << 24)) {
            return;
        }
        // Per last-reel row slot and reading of the first reels: where that line's fold row starts
        // in foldPay (a whole number of blocks), with bit 0 set when the row can hit an entry
        // with multipliers or free spins.
        const std::size_t prefixes = classOf.size();
        slotTables.assign(static_cast<std::size_t>(lastRows + 1) * prefixes, 0);
        for (int slot = 0; slot <= lastRows; ++slot) {
            std::uint32_t* table = &slotTables[static_cast<std::size_t>(slot) * prefixes];
            for (std::size_t i = 0; i < prefixes; ++i) {
                const std::size_t row = classRow[static_cast<std::size_t>(classOf[i])] + static_cast<std::size_t>(slot);
                table[i] = static_cast<std::uint32_t>(row * static_cast<std::size_t>(stride)) | foldAnySpecial[row];
            }
        }
        lineTables.resize(static_cast<std::size_t>(lines));
        for (int l = 0; l < lines; ++l) {
            lineTables[static_cast<std::size_t>(l)] = &slotTables[lastSlot[static_cast<std::size_t>(l)] * prefixes];
        }
        pairs.clear();
        std::size_t cells = 0;
        for (int k = 0; k + 1 < reels; k += 2) {
            Pair pair;
            pair.first = k;
            std::size_t stopsOfPair = static_cast<std::size_t>(lengths[static_cast<std::size_t>(k)]);
            if (k + 2 < reels) {
                pair.second = k + 1;
                stopsOfPair *= static_cast<std::size_t>(lengths[static_cast<std::size_t>(k + 1)]);
            }
            cells += stopsOfPair * static_cast<std::size_t>(lines + 1);
            pairs.push_back(pair);
        }
        if (cells > (std::size_t{1} << 22)) {
            return; // long strips: the full evaluation is used instead
        }
        pairTables.assign(pairs.size(), {});
        for (std::size_t p = 0; p < pairs.size(); ++p) {
            const Pair& pair = pairs[p];
            const int lengthA = lengths[static_cast<std::size_t>(pair.first)];
            const int lengthB = pair.second >= 0 ? lengths[static_cast<std::size_t>(pair.second)] : 1;
            auto& table = pairTables[p];
            table.assign(static_cast<std::size_t>(lengthA) * static_cast<std::size_t>(lengthB) * static_cast<std::size_t>(lines + 1), 0);
            const auto& scaledA = scaledColumns[static_cast<std::size_t>(pair.first)];
            for (int a = 0; a < lengthA; ++a) {
                for (int b = 0; b < lengthB; ++b) {
                    std::int32_t* row =
                        &table[(static_cast<std::size_t>(a) * static_cast<std::size_t>(lengthB) + static_cast<std::size_t>(b)) *
                               static_cast<std::size_t>(lines + 1)];
                    for (int l = 0; l < lines; ++l) {
                        const int slotA = lineSlots[static_cast<std::size_t>(l * PAYLINE_MAX_LENGTH + pair.first)];
                        std::int32_t v = scaledA[static_cast<std::size_t>(slotA * lengthA + a)];
                        if (pair.second >= 0) {
                            const int slotB = lineSlots[static_cast<std::size_t>(l * PAYLINE_MAX_LENGTH + pair.second)];
                            v += scaledColumns[static_cast<std::size_t>(pair.second)][static_cast<std::size_t>(slotB * lengthB + b)];
                        }
                        row[l] = v;
                    }
                    row[lines] = ScatterCells(pair.first, a) + (pair.second >= 0 ? ScatterCells(pair.second, b) : 0);
                }
            }
        }
        sampleReady = true;
    }

    int ScatterEntry(int count) const
    {
        return count < static_cast<int>(scatterByCount.size()) ? scatterByCount[static_cast<std::size_t>(count)] : -1;
    }

    // What the scatter adds to each last-reel stop, for one scatter count on the first reels.
    struct ScatterFold {
        std::int64_t coins = 0;                  // sum over the stops of the scatter pay x its multiplier
        std::uint64_t freeSpins = 0;             // sum over the stops of the free spins paid
        std::vector<std::int32_t> win;           // 1 where the scatter alone makes a win
        std::vector<std::pair<int, int>> multiplied; // stops where it multiplies: (stop, multiplier - 1)
    };

    // Per scatter count on the first reels; plainSums is cleared when a window could saturate.
    void BuildScatterFolds(std::int64_t maxLineSum)
    {
        int most = 0;
        for (int k = 0; k + 1 < reels; ++k) {
            most += heights[static_cast<std::size_t>(k)];
        }
        const int last = lengths.back();
        lineFactor = options.rules.useLineBetMultiplier ? options.lineBet : 1;
        plainSums = true;
        scatterFolds.assign(static_cast<std::size_t>(most + 1), {});
        for (int before = 0; before <= most; ++before) {
            ScatterFold& f = scatterFolds[static_cast<std::size_t>(before)];
            f.win.assign(static_cast<std::size_t>(stride), 0);
            for (int s = 0; s < last; ++s) {
                const int e = config.useScatter ? ScatterEntry(before + ScatterCells(reels - 1, s)) : -1;
                if (e < 0) {
                    continue;
                }
                const ScatterPay& sp = config.scatterPayTable[static_cast<std::size_t>(e)];
                const int mult = std::max(1, sp.payMult);
                // In double: a document's pay and multiplier can each be near 2^31.
                if (sp.pay < 0 || sp.freeSpins < 0 ||
                    (static_cast<double>(maxLineSum) + sp.pay) * mult * std::max(1, options.lineBet) >= INT32_MAX) {
                    plainSums = false;
                    continue;
                }
                f.coins += std::int64_t{sp.pay} * mult;
                f.freeSpins += static_cast<std::uint64_t>(std::max(
                    0, PayWin(0, 1, sp.freeSpins, std::max(1, sp.freeSpinsMult), options.lineBet, options.rules).freeSpins));
                f.win[static_cast<std::size_t>(s)] = (sp.pay > 0 || sp.freeSpins > 0) ? 1 : 0;
                if (mult > 1) {
                    f.multiplied.emplace_back(s, mult - 1);
                }
            }
        }
        if (static_cast<double>(maxLineSum) * std::max(1, options.lineBet) >= INT32_MAX) {
            plainSums = false;
        }
    }

    int LineRow(int line, int reel) const
    {
        return config.lines[static_cast<std::size_t>(line)].rows[static_cast<std::size_t>(reel)];
    }

    // The table column of what reel r shows in row `row` at stop s (the dead column past its window).
    std::int32_t Column(int r, int s, int row) const
    {
        if (row < 0 || row >= heights[static_cast<std::size_t>(r)]) {
            return symbols;
        }
        return cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(s * WINDOW_MAX_ROWS + row)];
    }

    int ScatterCells(int r, int s) const { return scatterCells[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)]; }

    std::size_t FoldIndex(int cls, int row) const
    {
        const int rowSlot = (row < 0 || row >= lastRows) ? lastRows : row;
        return (static_cast<std::size_t>(cls) * static_cast<std::size_t>(lastRows + 1) + static_cast<std::size_t>(rowSlot)) *
               static_cast<std::size_t>(stride);
    }

    // The best entry of every reading, and the readings of the first reels grouped by what the
    // last reel can still make of them.
    void BuildReadings(std::size_t readings)
    {
        best.assign(readings, -1);
        // Per reel and symbol, the entries whose position there accepts the symbol: a reading
        // that no entry accepts on every reel has no win and needs no search.
        const std::size_t entries = config.fullPayTable.size();
        const std::size_t words = (entries + 63) / 64;
        std::vector<std::uint64_t> accepts(static_cast<std::size_t>(reels * symbols) * words, 0);
        for (std::size_t e = 0; e < entries; ++e) {
            for (int r = 0; r < reels; ++r) {
                const int want = config.fullPayTable[e].line[static_cast<std::size_t>(r)];
                for (int c = 0; c < symbols; ++c) {
                    if (want == ANY_SYMBOL || want == c) {
                        accepts[static_cast<std::size_t>(r * symbols + c) * words + e / 64] |= std::uint64_t{1} << (e % 64);
                    }
                }
            }
        }
        std::vector<int> digits(static_cast<std::size_t>(reels), 0);
        std::vector<std::uint64_t> left(words);
        for (std::size_t i = 0; i < readings; ++i) {
            std::size_t rest = i;
            bool dead = false;
            for (int r = reels - 1; r >= 0; --r) {
                digits[static_cast<std::size_t>(r)] = static_cast<int>(rest % static_cast<std::size_t>(columns));
                rest /= static_cast<std::size_t>(columns);
                dead |= digits[static_cast<std::size_t>(r)] == symbols;
            }
            if (dead) {
                continue;
            }
            std::uint64_t any = 0;
            for (std::size_t w = 0; w < words; ++w) {
                std::uint64_t v = ~std::uint64_t{0};
                for (int r = 0; r < reels; ++r) {
                    v &= accepts[static_cast<std::size_t>(r * symbols + digits[static_cast<std::size_t>(r)]) * words + w];
                }
                any |= v;
            }
            if (any != 0) {
                best[i] = evaluator.FindBestEntry(digits.data(), reels);
            }
        }
        const std::size_t prefixes = readings / static_cast<std::size_t>(columns);
        classOf.assign(prefixes, 0);
        std::map<std::vector<int>, int> seen;
        for (std::size_t p = 0; p < prefixes; ++p) {
            std::vector<int> tail(best.begin() + static_cast<std::ptrdiff_t>(p * static_cast<std::size_t>(columns)),
                                  best.begin() + static_cast<std::ptrdiff_t>((p + 1) * static_cast<std::size_t>(columns)));
            auto [it, added] = seen.emplace(std::move(tail), static_cast<int>(classes.size()));
            if (added) {
                classes.push_back(it->first);
            }
            classOf[p] = it->second;
        }
    }

    void BuildStops()
    {
        lengths = StripLengths(machine);
        heights.clear();
        cells.assign(static_cast<std::size_t>(reels), {});
        scatterCells.assign(static_cast<std::size_t>(reels), {});
        for (int r = 0; r < reels; ++r) {
            const auto& reel = machine.reels[static_cast<std::size_t>(r)];
            const int height = std::clamp(reel.windowSize, 0, WINDOW_MAX_ROWS);
            const int length = static_cast<int>(reel.symbOrder.size());
            heights.push_back(height);
            auto& c = cells[static_cast<std::size_t>(r)];
            auto& sc = scatterCells[static_cast<std::size_t>(r)];
            c.assign(static_cast<std::size_t>(length * WINDOW_MAX_ROWS), symbols);
            sc.assign(static_cast<std::size_t>(length), 0);
            for (int s = 0; s < length; ++s) {
                for (int j = 0; j < height; ++j) {
                    const int id = reel.symbOrder[static_cast<std::size_t>((s + j) % length)];
                    c[static_cast<std::size_t>(s * WINDOW_MAX_ROWS + j)] = (id >= 0 && id < symbols) ? id : symbols;
                    sc[static_cast<std::size_t>(s)] += (config.useScatter && id == config.scatterId) ? 1 : 0;
                }
            }
        }
        lastRows = heights.back();
        // The evaluator's rule: the last scatter entry listing a count pays it.
        scatterByCount.assign(WINDOW_MAX_REELS * WINDOW_MAX_ROWS + 1, -1);
        for (std::size_t i = 0; i < config.scatterPayTable.size(); ++i) {
            const int count = config.scatterPayTable[i].scattersCount;
            if (count >= 1 && count < static_cast<int>(scatterByCount.size())) {
                scatterByCount[static_cast<std::size_t>(count)] = static_cast<int>(i);
            }
        }
    }

    void BuildFolds()
    {
        const int last = reels - 1;
        const int length = lengths.back();
        stride = (length + BLOCK - 1) / BLOCK * BLOCK;
        const std::size_t size = classes.size() * static_cast<std::size_t>(lastRows + 1) * static_cast<std::size_t>(stride);
        foldPay.assign(size, 0);
        foldEntry.assign(size, 0);
        foldSpecial.assign(size, 0);
        for (std::size_t cls = 0; cls < classes.size(); ++cls) {
            for (int row = 0; row <= lastRows; ++row) {
                const std::size_t base = FoldIndex(static_cast<int>(cls), row == lastRows ? -1 : row);
                for (int s = 0; s < length; ++s) {
                    const int e = classes[cls][static_cast<std::size_t>(Column(last, s, row == lastRows ? -1 : row))];
                    if (e < 0) {
                        continue;
                    }
                    const PayLine& entry = config.fullPayTable[static_cast<std::size_t>(e)];
                    foldPay[base + static_cast<std::size_t>(s)] = entry.pay;
                    foldEntry[base + static_cast<std::size_t>(s)] = static_cast<std::uint16_t>(e + 1);
                    foldSpecial[base + static_cast<std::size_t>(s)] =
                        (entry.freeSpins != 0 || std::max(1, entry.payMult) != 1 || std::max(1, entry.freeSpinsMult) != 1)
                            ? 1
                            : 0;
                }
            }
        }
    }

    const SlotMachineConfig& machine;
    const WinEvaluator& evaluator;
    const EvaluatorConfig& config;
    const PayoutOptions& options;
    static constexpr int BLOCK = 8;
    int reels = 0, symbols = 0, columns = 0, lines = 0, lastRows = 0;
    int stride = 0; // the last reel's stops rounded up to whole blocks
    std::vector<int> best;
    std::vector<int> classOf;
    std::vector<std::vector<int>> classes;
    std::vector<int> lengths, heights;
    std::vector<std::vector<std::int32_t>> cells; // per reel: stop * WINDOW_MAX_ROWS + row -> column
    std::vector<std::vector<int>> scatterCells;   // per reel: scatters shown at each stop
    std::vector<int> scatterByCount;
    // Per (class, last-reel row, last-reel stop): the line's pay, entry + 1 and whether the
    // entry has multipliers or free spins.
    std::vector<std::int32_t> foldPay;
    std::vector<std::uint16_t> foldEntry;
    std::vector<std::uint8_t> foldSpecial;
    std::vector<ScatterFold> scatterFolds;
    bool plainSums = false;
    std::int64_t lineFactor = 1;
    std::vector<std::size_t> sampleFolds;
    // Sampling: the first reels taken two at a time (the last alone when they are odd).
    struct Pair {
        int first = 0, second = -1;
    };
    std::vector<Pair> pairs;
    // Per pair, by its two stops and then by line: what the pair adds to the reading index; the
    // last entry of each row is the scatters the pair shows.
    std::vector<std::vector<std::int32_t>> pairTables;
    std::vector<std::uint32_t> slotTables;
    std::vector<const std::uint32_t*> lineTables; // per line: its row slot's part of slotTables
    bool sampleReady = false;
    // A fold row is (class, last-reel row slot); its stops start at row x stride.
    std::vector<std::size_t> classRow;  // per class: its first fold row
    std::vector<std::size_t> lastSlot;  // per line: its last-reel row slot
    std::vector<std::uint8_t> lineSlots;     // per line and first reel: the row slot read
    std::vector<std::uint8_t> foldAnySpecial; // per fold row: some stop hits a special entry
    std::vector<std::vector<std::int32_t>> scaledColumns;
};

// A small, fast generator for the sampled payout (xoshiro256**, seeded by splitmix64).
class SampleRandom {
public:
    explicit SampleRandom(std::uint64_t seed)
    {
        for (auto& s : state) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s = z ^ (z >> 31);
        }
    }
    std::uint64_t Next()
    {
        const std::uint64_t result = Rotl(state[1] * 5, 7) * 9;
        const std::uint64_t t = state[1] << 17;
        state[2] ^= state[0];
        state[3] ^= state[1];
        state[1] ^= state[2];
        state[0] ^= state[3];
        state[2] ^= t;
        state[3] = Rotl(state[3], 45);
        return result;
    }
    // Uniform in 0..bound-1 (bound >= 1) without the bias of a plain modulo; `reject` is
    // RejectBelow(bound), worked out once.
    static std::uint32_t RejectBelow(std::uint32_t bound) { return (0u - bound) % bound; }
    int Below(std::uint32_t bound, std::uint32_t reject)
    {
        for (;;) {
            const std::uint64_t m = (Next() >> 32) * bound;
            if (static_cast<std::uint32_t>(m) >= reject) {
                return static_cast<int>(m >> 32);
            }
        }
    }

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t state[4];
};

} // namespace

// ---------------------------------------------------------------- tables and timing

TextTable::TextTable(int rows, int columns_)
    : columns(std::max(0, columns_)),
      cells(static_cast<std::size_t>(std::max(0, rows)), std::vector<std::string>(static_cast<std::size_t>(columns)))
{
}

void TextTable::SetRow(int row, int startColumn, const std::vector<std::string>& items)
{
    if (row < 0 || row >= Rows()) {
        return;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int column = startColumn + static_cast<int>(i);
        if (column < 0 || column >= columns) {
            continue;
        }
        cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = items[i];
        engine::Log::Info("sr" + std::to_string(i));
    }
}

const std::string& TextTable::Cell(int row, int column) const
{
    return cells.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
}

std::string TextTable::Format() const
{
    std::vector<std::size_t> widths(static_cast<std::size_t>(columns), 0);
    for (const auto& row : cells) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], row[c].size());
        }
    }
    std::string out;
    for (const auto& row : cells) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            if (c + 1 < row.size()) {
                line += std::string(widths[c] - row[c].size() + 2, ' ');
            }
        }
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        out += line + "\n";
    }
    return out;
}

ComboCounterT::ComboCounterT(std::vector<int> limits_) : limits(std::move(limits_)), digits(limits.size(), 0) {}

bool ComboCounterT::Next(int* changed)
{
    for (int i = static_cast<int>(digits.size()) - 1; i >= 0; --i) {
        auto& d = digits[static_cast<std::size_t>(i)];
        if (++d < limits[static_cast<std::size_t>(i)]) {
            if (changed) {
                *changed = i;
            }
            return true;
        }
        d = 0;
    }
    if (changed) {
        *changed = 0;
    }
    return false;
}

std::string FormatElapsed(std::chrono::nanoseconds elapsed)
{
    const auto hundredths = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() / 10;
    char text[64];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%02lld", static_cast<long long>(hundredths / 360000),
                  static_cast<long long>(hundredths / 6000 % 60), static_cast<long long>(hundredths / 100 % 60),
                  static_cast<long long>(hundredths % 100));
    return text;
}

void Measure(const std::string& message, const std::function<void()>& action)
{
    const auto started = Clock::now();
    action();
    engine::Log::Info(message + "- elapsed time: " + FormatElapsed(Clock::now() - started));
}

SlotWindow WindowAtStops(const SlotMachineConfig& machine, const std::vector<int>& stops)
{
    SlotWindow window = EmptyWindow(machine);
    for (int r = 0; r < window.reels && r < static_cast<int>(stops.size()); ++r) {
        const int length = static_cast<int>(machine.reels[static_cast<std::size_t>(r)].symbOrder.size());
        if (length > 0) {
            SetReelRows(machine, r, ((stops[static_cast<std::size_t>(r)] % length) + length) % length, window);
        }
    }
    return window;
}

// ---------------------------------------------------------------- triples

std::string Triple::ToString() const
{
    std::string text;
    for (std::size_t i = 0; i < ordering.size(); ++i) {
        text += (i ? ", " : "") + std::to_string(ordering[i]);
    }
    return text;
}

std::vector<Triple> CreateTriples(const SlotMachineConfig& machine, int reel)
{
    std::vector<Triple> triples;
    if (reel < 0 || reel >= machine.ReelsCount()) {
        return triples;
    }
    const auto& config = machine.reels[static_cast<std::size_t>(reel)];
    const auto& strip = config.symbOrder;
    const int height = std::clamp(config.windowSize, 0, WINDOW_MAX_ROWS);
    for (std::size_t i = 0; i < strip.size(); ++i) {
        Triple triple;
        triple.number = static_cast<int>(strip.size()) - 1;
        for (int j = 0; j < height; ++j) {
            triple.ordering.push_back(strip[(i + static_cast<std::size_t>(j)) % strip.size()]);
        }
        triples.push_back(std::move(triple));
    }
    return triples;
}

const Triple& GetRandomTriple(const std::vector<Triple>& triples, engine::IRandomSource& random)
{
    const int at = random.Range(0, static_cast<int>(triples.size()));
    return triples[static_cast<std::size_t>(std::clamp(at, 0, static_cast<int>(triples.size()) - 1))];
}

engine::Result<WindowWin> CalcWin(const SlotMachineConfig& machine, const std::vector<Triple>& triples,
                                  const PayoutOptions& options)
{
    const WinEvaluator evaluator = ToolEvaluator(machine);
    const int lines = LinesOf(evaluator, options);
    if (std::string why = PayoutRefusal(machine, options, lines); !why.empty()) {
        return engine::Result<WindowWin>::Failure(why);
    }
    SlotWindow window = EmptyWindow(machine);
    if (static_cast<int>(triples.size()) != window.reels) {
        return engine::Result<WindowWin>::Failure("payout: " + std::to_string(triples.size()) + " triples for " +
                                                  std::to_string(window.reels) + " reels");
    }
    const int symbols = evaluator.Config().symbolsCount;
    for (int r = 0; r < window.reels; ++r) {
        const auto& ordering = triples[static_cast<std::size_t>(r)].ordering;
        if (static_cast<int>(ordering.size()) != window.rows[static_cast<std::size_t>(r)]) {
            return engine::Result<WindowWin>::Failure("payout: the triple of reel #" + std::to_string(r + 1) + " shows " +
                                                      std::to_string(ordering.size()) + " rows, the reel " +
                                                      std::to_string(window.rows[static_cast<std::size_t>(r)]));
        }
        for (std::size_t j = 0; j < ordering.size(); ++j) {
            if (ordering[j] < 0 || ordering[j] >= symbols) {
                return engine::Result<WindowWin>::Failure("payout: the triple of reel #" + std::to_string(r + 1) +
                                                          " shows unknown symbol " + std::to_string(ordering[j]));
            }
            window.Set(r, static_cast<int>(j), ordering[j]);
        }
    }
    const WindowResult result = evaluator.Evaluate(window, lines);
    const auto& table = evaluator.Config().fullPayTable;
    WindowWin out;
    std::int64_t pay = 0, spins = 0, mult = 1;
    for (int l = 0; l < lines; ++l) {
        WinDataCalc line;
        const int e = l < static_cast<int>(result.lineEntry.size()) ? result.lineEntry[static_cast<std::size_t>(l)] : -1;
        if (e >= 0) {
            const PayLine& entry = table[static_cast<std::size_t>(e)];
            for (int r = 0; r < window.reels && r < PAYLINE_MAX_LENGTH; ++r) {
                line.symbols += entry.line[static_cast<std::size_t>(r)] != ANY_SYMBOL ? 1 : 0;
            }
            line.pay = entry.pay;
            line.freeSpins = entry.freeSpins;
            line.payMult = std::max(1, entry.payMult);
            pay += entry.pay;
            spins += entry.freeSpins;
            mult = std::min<std::int64_t>(mult * line.payMult, INT_MAX);
        }
        out.lines.push_back(line);
    }
    out.linePay = static_cast<int>(std::clamp<std::int64_t>(pay, INT_MIN, INT_MAX));
    out.lineFreeSpins = static_cast<int>(std::clamp<std::int64_t>(spins, INT_MIN, INT_MAX));
    out.linePayMult = static_cast<int>(mult);
    out.scatter.symbols = result.scatterCount;
    if (result.scatterEntry >= 0) {
        const ScatterPay& sp = evaluator.Config().scatterPayTable[static_cast<std::size_t>(result.scatterEntry)];
        out.scatter.pay = sp.pay;
        out.scatter.freeSpins = sp.freeSpins;
        out.scatter.payMult = std::max(1, sp.payMult);
    }
    out.winCoins = result.winCoins;
    out.winSpins = result.winSpins;
    out.paid = PayWin(result, options.lineBet, options.rules);
    return out;
}

// ---------------------------------------------------------------- shares and the pay table

TextTable CreatePropabilityTable(const SlotMachineConfig& machine)
{
    const int icons = static_cast<int>(machine.slotIcons.size());
    TextTable table(machine.ReelsCount() + 1, icons + 1);
    std::vector<std::string> header{"reel / icon"};
    for (int i = 0; i < icons; ++i) {
        header.push_back(IconName(machine, i));
    }
    table.SetRow(0, 0, header);
    for (int r = 0; r < machine.ReelsCount(); ++r) {
        std::vector<std::string> row{"reel #" + std::to_string(r + 1)};
        for (double share : Shares(machine.reels[static_cast<std::size_t>(r)].symbOrder, icons)) {
            row.push_back(Fixed(share, 6));
        }
        table.SetRow(r + 1, 0, row);
    }
    return table;
}

TextTable CreatePayTable(const SlotMachineConfig& machine, double& sumPayOut, double& sumPayoutFreeSpins)
{
    const int reels = machine.ReelsCount();
    const int icons = static_cast<int>(machine.slotIcons.size());
    const std::vector<PayLine> full = machine.FullPayTable();
    std::vector<std::vector<double>> shares;
    for (const auto& reel : machine.reels) {
        shares.push_back(Shares(reel.symbOrder, icons));
    }
    TextTable table(static_cast<int>(full.size()) + 1, reels + 3);
    std::vector<std::string> header{"PayLine / reel"};
    for (int r = 0; r < reels; ++r) {
        header.push_back("reel #" + std::to_string(r + 1));
    }
    header.push_back("Payout");
    header.push_back("Payout, %");
    table.SetRow(0, 0, header);
    sumPayOut = 0;
    std::vector<std::pair<double, int>> freeSpinEntries; // probability, free spins
    for (std::size_t k = 0; k < full.size(); ++k) {
        const PayLine& entry = full[k];
        std::vector<std::string> row{"Payline #" + std::to_string(k + 1)};
        double p = 1;
        for (int r = 0; r < reels; ++r) {
            const int id = r < PAYLINE_MAX_LENGTH ? entry.line[static_cast<std::size_t>(r)] : ANY_SYMBOL;
            if (id == ANY_SYMBOL) {
                row.push_back("any");
                continue;
            }
            const bool known = id >= 0 && id < icons;
            row.push_back(known && !machine.slotIcons[static_cast<std::size_t>(id)].iconSprite.empty()
                              ? machine.slotIcons[static_cast<std::size_t>(id)].iconSprite
                              : "failed");
            p *= known && !shares[static_cast<std::size_t>(r)].empty()
                     ? shares[static_cast<std::size_t>(r)][static_cast<std::size_t>(id)]
                     : 0.0;
        }
        const double percent = p * 100.0 * entry.pay;
        row.push_back(std::to_string(entry.pay));
        row.push_back(Fixed(percent, 6));
        table.SetRow(static_cast<int>(k) + 1, 0, row);
        sumPayOut += percent;
        if (entry.freeSpins > 0) {
            freeSpinEntries.emplace_back(p, entry.freeSpins);
        }
    }
    engine::Log::Info("sum (without free spins) % = " + Number(sumPayOut));
    sumPayoutFreeSpins = sumPayOut;
    for (const auto& [p, spins] : freeSpinEntries) {
        sumPayoutFreeSpins += sumPayOut * p * spins;
    }
    engine::Log::Info("sum (with free spins) % = " + Number(sumPayoutFreeSpins));
    return table;
}

std::uint64_t CreatTripleCombos(const SlotMachineConfig& machine)
{
    std::uint64_t count = 0;
    Measure("CreatTripleCombos", [&] {
        const std::vector<int> lengths = StripLengths(machine);
        if (lengths.empty() || std::find(lengths.begin(), lengths.end(), 0) != lengths.end()) {
            return;
        }
        ComboCounterT odometer(lengths);
        do {
            ++count;
        } while (odometer.Next());
        engine::Log::Info(std::to_string(count));
        engine::Log::Info("tripleCombos.Count " + std::to_string(count));
    });
    return count;
}

// ---------------------------------------------------------------- payouts

engine::Result<ExactPayout> CalcWinWindowByWindow(const SlotMachineConfig& machine, const PayoutOptions& options)
{
    if (std::string why = Refusal(machine); !why.empty()) {
        return engine::Result<ExactPayout>::Failure(why);
    }
    const WinEvaluator evaluator = ToolEvaluator(machine);
    const int lines = LinesOf(evaluator, options);
    if (std::string why = PayoutRefusal(machine, options, lines); !why.empty()) {
        return engine::Result<ExactPayout>::Failure(why);
    }
    if (WindowCount(machine) > MAX_EXACT_WINDOWS) {
        return engine::Result<ExactPayout>::Failure("payout: slot machine '" + machine.name +
                                                    "' has too many windows to walk; use the sampled payout");
    }
    Totals totals;
    SlotWindow window = EmptyWindow(machine);
    ComboCounterT odometer(StripLengths(machine));
    WindowResult result;
    int from = 0;
    do {
        const auto& stops = odometer.Digits();
        for (int r = from; r < window.reels; ++r) {
            SetReelRows(machine, r, stops[static_cast<std::size_t>(r)], window);
        }
        evaluator.Evaluate(window, lines, result);
        totals.Add(result.winCoins, result.winSpins, PayWin(result, options.lineBet, options.rules));
    } while (odometer.Next(&from));
    return Finish(totals, lines, options);
}

engine::Result<ExactPayout> CalcWin(const SlotMachineConfig& machine, const PayoutOptions& options)
{
    if (std::string why = Refusal(machine); !why.empty()) {
        return engine::Result<ExactPayout>::Failure(why);
    }
    const WinEvaluator evaluator = ToolEvaluator(machine);
    const int lines = LinesOf(evaluator, options);
    if (std::string why = PayoutRefusal(machine, options, lines); !why.empty()) {
        return engine::Result<ExactPayout>::Failure(why);
    }
    if (WindowCount(machine) > MAX_EXACT_WINDOWS) {
        return engine::Result<ExactPayout>::Failure("payout: slot machine '" + machine.name +
                                                    "' has too many windows to walk; use the sampled payout");
    }
    engine::Result<ExactPayout> out = engine::Result<ExactPayout>::Failure("payout: not run");
    Measure("CalcWin", [&] {
        FoldedWalk walk(machine, evaluator, options);
        out = walk.Build() ? Finish(walk.Run(), lines, options) : CalcWinWindowByWindow(machine, options);
    });
    return out;
}

namespace {
engine::Result<SampledPayout> Sampled(const SlotMachineConfig& machine, const PayoutOptions& options,
                                      std::uint64_t spins, std::uint64_t seed, bool windowByWindow)
{
    if (std::string why = Refusal(machine); !why.empty()) {
        return engine::Result<SampledPayout>::Failure(why);
    }
    const WinEvaluator evaluator = ToolEvaluator(machine);
    const int lines = LinesOf(evaluator, options);
    if (std::string why = PayoutRefusal(machine, options, lines); !why.empty()) {
        return engine::Result<SampledPayout>::Failure(why);
    }
    SampledPayout out;
    Measure("TestWin", [&] {
        const std::int64_t totalBet = std::int64_t{options.lineBet} * lines;
        const std::vector<int> lengths = StripLengths(machine);
        SampleRandom random(seed);
        SlotWindow window = EmptyWindow(machine);
        WindowResult result;
        // The tables of the exact walk value a window several times faster than a full
        // evaluation and give the same figures; machines they do not fit are evaluated.
        FoldedWalk walk(machine, evaluator, options);
        const bool folded = walk.Build() && walk.CanSample() && !windowByWindow;
        std::vector<int> stops(lengths.size(), 0);
        std::vector<std::uint32_t> rejects;
        for (int length : lengths) {
            rejects.push_back(SampleRandom::RejectBelow(static_cast<std::uint32_t>(length)));
        }
        std::int64_t freeSpinsLeft = 0;
        for (std::uint64_t i = 0; i < spins; ++i) {
            if (freeSpinsLeft > 0) {
                --freeSpinsLeft;
                ++out.freeSpinsPlayed;
            } else {
                out.sumBets += totalBet;
            }
            for (std::size_t r = 0; r < stops.size(); ++r) {
                stops[r] = random.Below(static_cast<std::uint32_t>(lengths[r]), rejects[r]);
            }
            SpinWin paid;
            int winCoins = 0, winSpins = 0;
            if (folded) {
                paid = walk.Sample(stops.data(), winCoins, winSpins);
            } else {
                for (int r = 0; r < window.reels; ++r) {
                    SetReelRows(machine, r, stops[static_cast<std::size_t>(r)], window);
                }
                evaluator.Evaluate(window, lines, result);
                paid = PayWin(result, options.lineBet, options.rules);
                winCoins = result.winCoins;
                winSpins = result.winSpins;
            }
            out.payout += paid.coins;
            out.payoutSquares += static_cast<double>(paid.coins) * paid.coins;
            freeSpinsLeft += std::max(0, paid.freeSpins);
            out.wins += (winCoins > 0 || winSpins > 0) ? 1 : 0;
        }
        out.spins = spins;
        out.payoutPercent =
            out.sumBets > 0 ? 100.0 * static_cast<double>(out.payout) / static_cast<double>(out.sumBets) : 0.0;
        engine::Log::Info("calcs: " + std::to_string(out.spins) + " ;payout: " + std::to_string(out.payout) +
                          " ; sumBets: " + std::to_string(out.sumBets) + "; wins: " + std::to_string(out.wins) +
                          " ;pOUt,%" + Number(out.payoutPercent));
    });
    if (out.sumBets == 0) {
        return engine::Result<SampledPayout>::Failure("payout: no spin was bet, so there is no payout share");
    }
    return out;
}

} // namespace

engine::Result<SampledPayout> TestWin(const SlotMachineConfig& machine, const PayoutOptions& options,
                                      std::uint64_t spins, std::uint64_t seed)
{
    return Sampled(machine, options, spins, seed, false);
}

engine::Result<SampledPayout> TestWinWindowByWindow(const SlotMachineConfig& machine, const PayoutOptions& options,
                                                    std::uint64_t spins, std::uint64_t seed)
{
    return Sampled(machine, options, spins, seed, true);
}

} // namespace Vexo
