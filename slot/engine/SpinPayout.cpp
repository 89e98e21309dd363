/*
 * Turns a window's evaluation into coins, free spins and level progress, applying the line bet to
 * each only where the rules ask for it.
 */
#include "slot/engine/SpinPayout.h"

#include <algorithm>
#include <climits>

namespace Vexo {

namespace {
// Multiplies in long long so that two int factors cannot overflow, then clamps to 0..INT_MAX; a
// negative product becomes 0.
int SatMul(long long a, long long b) { return static_cast<int>(std::clamp<long long>(a * b, 0, INT_MAX)); }
} // namespace

SpinPayout ComputeSpinPayout(const WindowResult& result, int lineBet, const SpinRules& rules)
{
    SpinPayout p;
    if (!result.HasAnyWin()) {
        p.progress = rules.loseSpinLevelProgress;
        return p;
    }
    p.coins = SatMul(result.winCoins, result.payMultiplier);
    if (rules.useLineBetMultiplier) p.coins = SatMul(p.coins, lineBet);
    p.freeSpins = SatMul(result.winSpins, result.freeSpinsMultiplier);
    if (rules.useLineBetFreeSpinMultiplier) p.freeSpins = SatMul(p.freeSpins, lineBet);
    p.progress = rules.winSpinLevelProgress * static_cast<float>(result.winLinesCount);
    if (rules.useLineBetProgressMultiplier) p.progress *= static_cast<float>(lineBet);
    return p;
}

} // namespace Vexo
