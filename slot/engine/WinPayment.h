#pragma once
// What a spin pays for its evaluated window: coins are (line pays + scatter pay) x pay
// multiplier, x line bet when the machine multiplies wins by it; won free spins likewise with
// their multiplier. The spin flow and the payout tools both pay through this one function, so
// a designer's figure can never disagree with the game. Results saturate at the int range.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "slot/engine/WinEvaluator.h"

namespace Vexo {

struct LineBetRules {
    bool useLineBetMultiplier = true;
    bool useLineBetFreeSpinMultiplier = true;
};

struct SpinWin {
    int coins = 0;
    int freeSpins = 0;
};

inline SpinWin PayWin(int winCoins, int payMultiplier, int winSpins, int freeSpinsMultiplier, int lineBet,
                      const LineBetRules& rules)
{
    auto clamp = [](std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); };
    // Two factors below 2^31 fit 63 bits; the third is applied after a clamp so nothing overflows.
    const int coins = clamp(clamp(std::int64_t{winCoins} * payMultiplier) *
                            std::int64_t{rules.useLineBetMultiplier ? lineBet : 1});
    const int spins = clamp(clamp(std::int64_t{winSpins} * freeSpinsMultiplier) *
                            std::int64_t{rules.useLineBetFreeSpinMultiplier ? lineBet : 1});
    return {coins, spins};
}

inline SpinWin PayWin(const WindowResult& result, int lineBet, const LineBetRules& rules)
{
    return PayWin(result.winCoins, result.payMultiplier, result.winSpins, result.freeSpinsMultiplier, lineBet, rules);
}

} // namespace Vexo
