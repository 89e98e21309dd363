/*
 * Converts modes and grouped numbers to text and back, with a fallback value instead of an
 * exception for text that does not parse.
 */
#include "games/blockpuzzle/BlockPuzzleTypes.h"

#include <charconv>

std::string_view ModeName(GameModeBlock mode) {
    switch (mode) {
    case GameModeBlock::CLASSIC: return "CLASSIC";
    case GameModeBlock::TIMED: return "TIMED";
    case GameModeBlock::BLAST: return "BLAST";
    case GameModeBlock::ADVANCE: return "ADVANCE";
    case GameModeBlock::CHALLENGE: return "CHALLENGE";
    }
    // Reached only by a value outside the enum, such as a cast 9.
    return "CLASSIC";
}

std::optional<GameModeBlock> ParseModeName(std::string_view text) {
    for (int m = 1; m <= 5; ++m)
        if (ModeName(static_cast<GameModeBlock>(m)) == text) return static_cast<GameModeBlock>(m);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number from 1 to 5: "3" gives BLAST, while "3x", "+3" and "6" give
    // nullopt.
    if (ec == std::errc() && end == text.data() + text.size() && value >= 1 && value <= 5)
        return static_cast<GameModeBlock>(value);
    return std::nullopt;
}

std::string FormatGrouped(long long value) {
    const bool negative = value < 0;
    // Unsigned subtraction gives the magnitude even for the lowest long long, whose plain negation
    // would overflow.
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(v);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For 1234567 commas go in where 6 and 3 digits remain, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return negative ? "-" + out : out;
}

long long ParseGrouped(std::string_view text) {
    std::string plain;
    for (char c : text)
        if (c != ',') plain.push_back(c);
    long long value = 0;
    auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Empty, malformed and out-of-range text all end here.
    if (ec != std::errc() || end != plain.data() + plain.size()) return 0;
    return value;
}
