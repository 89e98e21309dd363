#pragma once
// The one way games report statistic changes to the backend. Each operation sends a single
// update with one statistic and returns at once; nothing waits for the reply or retries it.
// Games hold a Ref<AddScoreToPlayFab> set in their scene document and call it from buttons or
// game code, for example a won game: addScore->JackpotUpdate(100).
#include "engine/core/Component.h"

#include <cstdint>
#include <string>

class AddScoreToPlayFab : public engine::Component {
public:
    // Sends a signed change of the jeton statistic "Jackpot" (wins positive, stakes negative).
    void JackpotUpdate(int value);
};
