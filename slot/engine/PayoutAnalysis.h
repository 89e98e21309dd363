#pragma once
// Designer tools for a slot machine, run on demand (no game flow calls them): symbol hit shares
// per reel, the theoretical pay table with its payout shares, the count of every window, the
// exact payout over every window and a sampled payout of random spins. Results are logged and
// returned as tables of text cells.
//
// The exact and sampled payouts value each window with the game's own evaluation
// (WinEvaluator) and payment (PayWin), at line bet 1, so they agree with what the spin flow pays
// to the last unit. A window is what the reels show at one stop each: row j (0 at the bottom)
// of a reel stopped at s shows strip[(s + j) mod length], for the reel's window height.
// One thread; a machine the game would refuse is refused here with the same messages.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/Document.h"
#include "slot/engine/SlotMachineConfig.h"
#include "slot/engine/WinPayment.h"

namespace Vexo {

// Rows of text cells; SetRow writes items from a start column, dropping those past the table.
class TextTable {
public:
    TextTable(int rows, int columns);
    void SetRow(int row, int startColumn, const std::vector<std::string>& items);
    const std::string& Cell(int row, int column) const;
    int Rows() const { return static_cast<int>(cells.size()); }
    int Columns() const { return columns; }
    // The cells in aligned columns, one row a line.
    std::string Format() const;

private:
    int columns;
    std::vector<std::vector<std::string>> cells;
};

// An odometer over the reels: digit i runs 0..limits[i]-1, the last digit fastest, from all
// zeros; Next() is false after the last combination.
class ComboCounterT {
public:
    explicit ComboCounterT(std::vector<int> limits);
    const std::vector<int>& Digits() const { return digits; }
    // Moves on; false (digits back at zero) after the last combination. `changed` is the
    // leftmost digit that moved.
    bool Next(int* changed = nullptr);

private:
    std::vector<int> limits;
    std::vector<int> digits;
};

// Runs action and logs message + "- elapsed time: HH:MM:SS.hh".
void Measure(const std::string& message, const std::function<void()>& action);
std::string FormatElapsed(std::chrono::nanoseconds elapsed);

// The window the reels show at the given stops (one per reel).
SlotWindow WindowAtStops(const SlotMachineConfig& machine, const std::vector<int>& stops);

struct PayoutOptions {
    int lineBet = 1;
    LineBetRules rules;
    int selectedLines = -1; // -1: every line of the machine
};

// What one reel shows at one stop: ordering[j] is window row j, strip[(stop + j) mod length],
// for the reel's window height. number is the strip length - 1.
struct Triple {
    std::vector<int> ordering;
    int number = 0;
    // The ids joined by ", ".
    std::string ToString() const;
};

// One Triple per strip position of the reel, in strip order; none for an unknown reel.
std::vector<Triple> CreateTriples(const SlotMachineConfig& machine, int reel);
// The triple at a uniform random strip position; the list must not be empty.
const Triple& GetRandomTriple(const std::vector<Triple>& triples, engine::IRandomSource& random);

// What one line, or the scatter, makes of a window: matched positions (the entry's symbols for a
// line, the scatters shown for the scatter), its free spins, pay and pay multiplier.
struct WinDataCalc {
    int symbols = 0;
    int freeSpins = 0;
    int pay = 0;
    int payMult = 1;
};

struct WindowWin {
    std::vector<WinDataCalc> lines; // per selected line; pay 0 where it wins nothing
    int lineFreeSpins = 0, linePay = 0, linePayMult = 1;
    WinDataCalc scatter;
    int winCoins = 0, winSpins = 0; // lines and scatter together, before multipliers
    SpinWin paid; // what the spin flow pays for the window at the options' line bet
    bool IsWin() const { return winCoins > 0 || winSpins > 0; }
};

// One window, given as a triple per reel, valued by the game's evaluation and payment. An error
// for a machine the game refuses or triples that do not fit its reels.
engine::Result<WindowWin> CalcWin(const SlotMachineConfig& machine, const std::vector<Triple>& window,
                                  const PayoutOptions& options);

// Row 0 "reel / icon" and the icon names; row r "reel #r" and each symbol's share of the strip.
TextTable CreatePropabilityTable(const SlotMachineConfig& machine);

// One row per full pay-table entry: its symbols, pay and share of the line bet paid back
// (probability of the entry's symbols x 100 x pay). Logs both sums.
TextTable CreatePayTable(const SlotMachineConfig& machine, double& sumPayOut, double& sumPayoutFreeSpins);

// Counts every window by walking the odometer; logs the count.
std::uint64_t CreatTripleCombos(const SlotMachineConfig& machine);

struct ExactPayout {
    std::uint64_t windows = 0;
    std::uint64_t wins = 0;         // windows paying coins or free spins
    std::int64_t coins = 0;         // summed over every window
    std::uint64_t freeSpins = 0;    // won, summed over every window
    int lines = 0;
    double payoutPercent = 0;       // coins per coin bet, x 100
    double freeSpinsPerWindow = 0;
};

// Every window, valued by the game's evaluation and payment. Logs
// "calcs: N ; wins: W ;payout %: P". Refused past 2^32 windows (the sampled payout is for those).
engine::Result<ExactPayout> CalcWin(const SlotMachineConfig& machine, const PayoutOptions& options = {});
// The same by evaluating each window in turn (slower; what CalcWin must equal).
engine::Result<ExactPayout> CalcWinWindowByWindow(const SlotMachineConfig& machine, const PayoutOptions& options = {});

struct SampledPayout {
    std::uint64_t spins = 0;
    std::uint64_t wins = 0;
    std::uint64_t freeSpinsPlayed = 0;
    std::int64_t payout = 0;   // coins paid
    std::int64_t sumBets = 0;  // coins bet (free spins bet nothing)
    double payoutSquares = 0;  // sum of each spin's pay squared, for the standard error
    double payoutPercent = 0;
};

// Random spins from a seeded generator (the same seed gives the same run); a free spin won is
// played before the next bet. Logs "calcs: N ;payout: P ; sumBets: B; wins: W ;pOUt,%X".
engine::Result<SampledPayout> TestWin(const SlotMachineConfig& machine, const PayoutOptions& options = {},
                                      std::uint64_t spins = 10000, std::uint64_t seed = 1);
// The same spins with each window evaluated in turn (slower; what TestWin must equal).
engine::Result<SampledPayout> TestWinWindowByWindow(const SlotMachineConfig& machine, const PayoutOptions& options = {},
                                                    std::uint64_t spins = 10000, std::uint64_t seed = 1);

} // namespace Vexo
