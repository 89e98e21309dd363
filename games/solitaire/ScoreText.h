#pragma once
// The three texts of the top bar.
#include "games/solitaire/Enums.h"

#include <string>

namespace ScoreText {
// "score: 120", "score: -52$", or empty without a scoring type.
std::string Score(ScoreType type, int score, int vegasScore);
// "moves: 3".
std::string Moves(int moves);
// "time: 01:05"; "time: ∞" past 99 minutes.
std::string Time(float elapsedSeconds);
} // namespace ScoreText
