#pragma once
// The solitaire's shared enumerations, with their enumeration names (card names, sprite paths
// and the scoring label read them).
#include <string_view>

struct Enums {
    enum class CardColor { clubs = 0, diamonds = 1, hearts = 2, spades = 3 };
    enum class CardValue {
        Ace = 1, Two, Three, Four, Five, Six, Seven, Eight, Nine, Ten, Jack, Queen, King
    };
    enum class LerpType { hermite = 0, sinerp = 1, coserp = 2, berp = 3, clerp = 4, lerp = 5 };

    static std::string_view Name(CardColor color);
    static std::string_view Name(CardValue value);
};

enum class ScoreType { none = 0, normal = 1, vegas = 2 };
std::string_view ScoreTypeName(ScoreType type);

enum class AnimationStatus { none = 0, inProgress = 1 };
