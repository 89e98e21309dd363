#pragma once
// A falling-blocks game from start to end: the mode and its speeds, the score and level, the
// timer mode's countdown, and the best score of each mode in the preferences.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Graphic.h"

class Board;
class Ghost;
class InputHandler;

enum class GameMode { Classic = 0, Fast = 1, Timer = 2 };
const char* GameModeName(GameMode mode); // "Classic Mode" ..

class GameModeSO {
public:
    std::vector<float> _classicSpeedList;
    std::vector<float> _fastSpeedList;
    int _timerModeDuration = 120;

    static void Describe(engine::Settings<GameModeSO>& s);
    const std::vector<float>& ClassicSpeedList() const { return _classicSpeedList; }
    const std::vector<float>& FastSpeedList() const { return _fastSpeedList; }
    int TimerModeDuration() const { return _timerModeDuration; }
};

namespace SaveData {
int GetClassicBestScore();
void SetClassicBestScore(int score);
int GetFastBestScore();
void SetFastBestScore(int score);
int GetTimerBestScore();
void SetTimerBestScore(int score);
int GetBestScore(GameMode mode);
void SetBestScore(GameMode mode, int score);
} // namespace SaveData

class ScoreManager : public engine::Component {
public:
    inline static engine::EventList<int> OnLevelUp;

    engine::Ref<Board> _board;
    engine::Ref<engine::Text> _scoreText, _lineText, _levelText;
    int _linesPerLevel = 4;
    int _score = 0;
    int _lines = 0;
    int _level = 1;

    static void Describe(engine::Settings<ScoreManager>& s);
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    int GetScore() const { return _score; }
    void UpdateScore(int lineClear);
    void LevelUp();
    void UpdateBestScore(GameMode mode);
    void UpdateUIText();
    // Score 0, level 1 and its rows to go, shown.
    void ResetScore();

private:
    engine::Connection listening;
};

class TimerMode : public engine::Component {
public:
    engine::Ref<engine::Text> _timerText;
    engine::AssetRef<GameModeSO> _gameMode;
    int _remainingDuration = 0;
    engine::Event OnTimerEnd;

    static void Describe(engine::Settings<TimerMode>& s);
    void Start() override;

    // Starts the countdown again from the mode's length.
    void Restart();
    void Begin();
    void Reset();
    void End() { OnTimerEnd.Invoke(); }
    void UpdateUI(int seconds);

private:
    engine::Routine Countdown();
    engine::RoutineHandle countdown;
};

class GameManager : public engine::Component {
public:
    inline static GameMode CurrentGameMode = GameMode::Classic;

    engine::Ref<Board> _board;
    engine::Ref<Ghost> _ghost;
    engine::Ref<TimerMode> _timerMode;
    engine::AssetRef<GameModeSO> _mode;
    float _currentStepDelay = 1.0f;
    bool _isGameEnd = false;

    static void Describe(engine::Settings<GameManager>& s);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    ScoreManager* GetScoreManager() const { return _scoreManager.Get(); }
    // A game on a clean board. background: the classic game behind the main menu, which nobody
    // steers; its end clears the board and it carries on.
    void StartGame(GameMode mode, bool background = false);
    void HandleLevelUp(int level);
    void HandleGameEnd();
    bool IsBackgroundGame() const { return background; }
    // True once per ended game the player played: the reward is credited on that call.
    bool TakeReward();

    // The speed of a level (1 = first entry); past the list's end the last entry, with an
    // empty list the current step delay.
    float SpeedFor(GameMode mode, int level) const;

private:
    engine::Ref<InputHandler> _input;
    engine::Ref<ScoreManager> _scoreManager;
    std::vector<engine::Connection> listening;
    bool background = false;
    bool rewardDue = false;
};

// The object tagged "GameController", or null.
GameManager* FindGameManager();
