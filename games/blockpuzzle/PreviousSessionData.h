#pragma once
// A saved game in progress as read back from its stored document.
#include <string>
#include <vector>

#include "games/blockpuzzle/BlockPuzzleTypes.h"

struct PlacedBomb {
    int rowID = 0;
    int columnID = 0;
    int bombCounter = 0;
};

struct PreviousSessionData {
    GameModeBlock currentMode = GameModeBlock::CLASSIC;
    std::vector<std::string> blockGridInfo;
    std::string shapeInfo;
    int score = 0;
    int totalRescueDone = 0;
    int totalFreeRescueDone = 0;
    int coinsEarned = 0;
    std::vector<PlacedBomb> placedBombInfo;
    int remainingTime = 0;
    int movesCount = 0;
};

// Splits on ',' keeping empty parts.
std::vector<std::string> SplitCommas(const std::string& text);
// The integer a saved value holds; nullopt when it is not one.
std::optional<int> ParseSavedInt(std::string_view text);
