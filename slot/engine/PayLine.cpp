#include "slot/engine/PayLine.h"

namespace Vexo {

void PayLine::ClampLine(int reels)
{
    for (int i = 0; i < PAYLINE_MAX_LENGTH; ++i) {
        if (i >= reels) {
            line[static_cast<std::size_t>(i)] = ANY_SYMBOL;
        }
    }
}

bool PayLine::ContainEqualLine(const std::vector<PayLine>& list, const PayLine& other)
{
    for (const auto& p : list) {
        if (p.IsEqual(other)) {
            return true;
        }
    }
    return false;
}

std::vector<PayLine> GetWildLines(const PayLine& entry, const WildRules& rules)
{
    std::vector<PayLine> variants;
    if (!rules.useWild) {
        return variants;
    }
    const int w = rules.wildId;
    std::vector<int> candidates;
    bool firstSkipped = rules.useWildInFirstPosition;
    for (int p = 0; p < PAYLINE_MAX_LENGTH && p < rules.reelsCount; ++p) {
        const int s = entry.line[static_cast<std::size_t>(p)];
        if (s == ANY_SYMBOL || s == w) {
            continue;
        }
        if (!firstSkipped) {
            firstSkipped = true; // the first real symbol keeps its place
            continue;
        }
        if (s >= 0 && static_cast<std::size_t>(s) < rules.useWildSubstitute.size() &&
            rules.useWildSubstitute[static_cast<std::size_t>(s)]) {
            candidates.push_back(p);
        }
    }
    const int n = static_cast<int>(candidates.size());
    const int maxSize = rules.useWildInFirstPosition ? n - 1 : n;
    for (unsigned mask = 1; mask < (1u << n); ++mask) {
        // Bit 0 is the last candidate, so it changes fastest.
        int size = 0;
        PayLine variant = entry;
        for (int b = 0; b < n; ++b) {
            if ((mask >> b) & 1u) {
                ++size;
                variant.line[static_cast<std::size_t>(candidates[static_cast<std::size_t>(n - 1 - b)])] = w;
            }
        }
        if (size > maxSize) {
            continue;
        }
        if (variant.IsEqual(entry) || PayLine::ContainEqualLine(variants, variant)) {
            continue;
        }
        variants.push_back(variant);
    }
    return variants;
}

std::vector<PayLine> CreateFullPaytable(const std::vector<PayLine>& designerTable, const WildRules& rules)
{
    std::vector<PayLine> full;
    for (std::size_t i = 0; i < designerTable.size(); ++i) {
        PayLine entry = designerTable[i];
        entry.ClampLine(rules.reelsCount);
        entry.useWildInFirstPosition = rules.useWildInFirstPosition;
        entry.sourceIndex = static_cast<int>(i);
        full.push_back(entry);
        if (rules.useWild) {
            for (auto& v : GetWildLines(entry, rules)) {
                full.push_back(v);
            }
        }
    }
    return full;
}

} // namespace Vexo
