/*
 * Builds the top bar's strings from plain values and keeps no state; the none type gives an empty
 * string.
 */
#include "games/solitaire/ScoreText.h"

#include "games/solitaire/TimeToString.h"

namespace ScoreText {

std::string Score(ScoreType type, int score, int vegasScore)
{
    switch (type) {
    case ScoreType::vegas: return "score: " + std::to_string(vegasScore) + "$";
    case ScoreType::normal: return "score: " + std::to_string(score);
    case ScoreType::none: break;
    }
    return {};
}

std::string Moves(int moves) { return "moves: " + std::to_string(moves); }

std::string Time(float elapsedSeconds)
{
    constexpr float NINETY_NINE_MINUTES = 5940.0f;
    // Strictly greater: 5940 s still prints 99:00, while 5940.5 s gives the infinity sign, written
    // as UTF-8 bytes.
    if (elapsedSeconds > NINETY_NINE_MINUTES)
        return "time: \xE2\x88\x9E";
    return "time: " + TimeToString::GetTimeStringMSFormat(elapsedSeconds);
}

} // namespace ScoreText
