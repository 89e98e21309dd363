/*
 * Turns enumeration values into fixed text by table or switch, giving an empty view for a value
 * outside the enumeration.
 */
#include "games/solitaire/Enums.h"

#include <array>

std::string_view Enums::Name(CardColor color)
{
    static constexpr std::array<std::string_view, 4> NAMES{"clubs", "diamonds", "hearts", "spades"};
    // The table follows the enumerators' numbers, so reordering either one breaks the names.
    auto index = static_cast<int>(color);
    return index >= 0 && index < 4 ? NAMES[static_cast<std::size_t>(index)] : std::string_view{};
}

std::string_view Enums::Name(CardValue value)
{
    static constexpr std::array<std::string_view, 13> NAMES{
        "Ace", "Two", "Three", "Four", "Five", "Six", "Seven",
        "Eight", "Nine", "Ten", "Jack", "Queen", "King"};
    // Values start at 1: Queen is 12 and reads entry 11, while 0 becomes -1 and yields the empty
    // view.
    auto index = static_cast<int>(value) - 1;
    return index >= 0 && index < 13 ? NAMES[static_cast<std::size_t>(index)] : std::string_view{};
}

std::string_view ScoreTypeName(ScoreType type)
{
    switch (type) {
    case ScoreType::none: return "none";
    case ScoreType::normal: return "normal";
    case ScoreType::vegas: return "vegas";
    }
    return {};
}
