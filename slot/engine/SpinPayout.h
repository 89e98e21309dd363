#pragma once
// What one evaluated spin pays: coins, free spins and level progress by the machine's rules.
// The machine's spin flow and the benchmark's headless spins both count with it.
#include "slot/engine/WinEvaluator.h"

namespace Vexo {

struct SpinRules {
    bool useLineBetMultiplier = true;
    bool useLineBetFreeSpinMultiplier = true;
    bool useLineBetProgressMultiplier = true;
    float loseSpinLevelProgress = 0.5f;
    float winSpinLevelProgress = 2;
};

struct SpinPayout {
    int coins = 0;     // saturating at the int range
    int freeSpins = 0;
    float progress = 0;
};

SpinPayout ComputeSpinPayout(const WindowResult& result, int lineBet, const SpinRules& rules);

} // namespace Vexo
