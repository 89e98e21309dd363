#pragma once
// Pay-table entries and the full pay table: the designer's entries, each followed by its wild
// variants, in the order the best-entry rule walks them.
#include <array>
#include <vector>

namespace Vexo {

inline constexpr int PAYLINE_MAX_LENGTH = 5;
// A position that matches any symbol.
inline constexpr int ANY_SYMBOL = -1;

enum class JackPotType : int { None = 0, Mini = 1, Maxi = 2, Mega = 3 };

struct PayLine {
    std::array<int, PAYLINE_MAX_LENGTH> line{ANY_SYMBOL, ANY_SYMBOL, ANY_SYMBOL, ANY_SYMBOL, ANY_SYMBOL};
    int pay = 0;
    int freeSpins = 0;
    int payMult = 1;
    int freeSpinsMult = 1;
    bool useWildInFirstPosition = false;
    // Index of the designer's entry this one comes from; it names the entry's line event.
    int sourceIndex = -1;

    PayLine() = default;
    PayLine(std::array<int, PAYLINE_MAX_LENGTH> symbols, int payCoins, int spins)
        : line(symbols), pay(payCoins), freeSpins(spins)
    {
    }

    // Positions at or beyond the reel count become "any".
    void ClampLine(int reels);
    bool IsEqual(const PayLine& other) const { return line == other.line; }
    static bool ContainEqualLine(const std::vector<PayLine>& list, const PayLine& other);
};

// What the wild variants need to know about the machine.
struct WildRules {
    bool useWild = false;
    int wildId = -1;
    bool useWildInFirstPosition = false;
    int reelsCount = 0;
    // Per symbol id: the wild may stand in for it.
    std::vector<bool> useWildSubstitute;
};

// The wild variants of one entry, in the order they are made; empty without wilds.
std::vector<PayLine> GetWildLines(const PayLine& entry, const WildRules& rules);

// Each designer entry clamped to the reel count, followed at once by its wild variants.
// sourceIndex of every result names the designer entry.
std::vector<PayLine> CreateFullPaytable(const std::vector<PayLine>& designerTable, const WildRules& rules);

struct ScatterPay {
    int scattersCount = 0;
    int pay = 0;
    int freeSpins = 0;
    int payMult = 1;
    int freeSpinsMult = 1;
};

} // namespace Vexo
