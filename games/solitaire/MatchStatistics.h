#pragma once
// The top bar's clock, moves and score, the draw-one/three setting and the scoring type. The
// counters themselves live on the logical board (so undo snapshots hold them); without a board
// they are kept here.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Settings.h"
#include "games/solitaire/BoardModel.h"
#include "games/solitaire/Enums.h"

#include <string>

namespace engine {
class Text;
}

class MatchStatistics : public engine::Component {
public:
    inline static engine::Ref<MatchStatistics> instance;

    bool isDraw3 = false;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> movesText;
    engine::Ref<engine::Text> scoreText;
    float startTime = 0.0f;
    float totalTime = 0.0f;
    bool timeRun = true;
    ScoreType scoreType = ScoreType::normal;

    static void Describe(engine::Settings<MatchStatistics>& s);
    static void RegisterMessages(engine::MessageTable& table);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    int score() const { return Counts().score; }
    void SetScore(int value);
    int moves() const { return Counts().moves; }
    void SetMoves(int value);
    int vegasScore() const { return Counts().vegasScore; }
    void SetVegasScore(int value);

    void AddScore(int amount) { SetScore(score() + amount); }
    void StopTime() { timeRun = false; }
    void StartTime() { timeRun = true; }
    float GetGameTime() const { return totalTime - startTime; }
    bool IsVegasGame() const { return scoreType == ScoreType::vegas; }
    std::string GetStringScoreType() const { return std::string(ScoreTypeName(scoreType)); }
    void OnNormalScoreToggleSetting(bool state);
    void OnVegasScoreToggleSetting(bool state);
    void OnDraw3ToggleSetting(bool state) { isDraw3 = state; }
    void ChangeScoringType(ScoreType type);
    void ResetState();
    // Writes the three labels from the current values.
    void RefreshTexts();

private:
    Counters& Counts();
    const Counters& Counts() const;
    Counters ownCounters;
};
