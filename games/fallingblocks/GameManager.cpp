/*
 * Runs one game from start to end and keeps its score, level, countdown and best scores. StartGame
 * resets the board, ghost, score, input and timer, then sets the first fall speed before the board
 * starts. Cleared rows reach ScoreManager through the board's event, and its static OnLevelUp
 * event leads GameManager to a new step delay. The board and the countdown both report the end to
 * HandleGameEnd, which acts once per game. A background game then queues its own restart, while a
 * player's game saves the best score and makes a reward due.
 */
#include "games/fallingblocks/GameManager.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "games/fallingblocks/Board.h"
#include "games/fallingblocks/Ghost.h"
#include "games/fallingblocks/InputHandler.h"
#include "games/fallingblocks/MenuManager.h"
#include "games/fallingblocks/Piece.h"
#include "games/fallingblocks/SoundController.h"

const char* GameModeName(GameMode mode) {
    switch (mode) {
    case GameMode::Classic: return "Classic Mode";
    case GameMode::Fast: return "Fast Mode";
    case GameMode::Timer: return "Timer Mode";
    }
    // A value outside the enum falls through the switch and gets the Classic name.
    return "Classic Mode";
}

void GameModeSO::Describe(engine::Settings<GameModeSO>& s) {
    s.Field("_classicSpeedList", &GameModeSO::_classicSpeedList);
    s.Field("_fastSpeedList", &GameModeSO::_fastSpeedList);
    s.Field("_timerModeDuration", &GameModeSO::_timerModeDuration, 120).Min(0).Unit("s");
}

namespace SaveData {
namespace {
// These strings are the stored preference keys, so changing one leaves the best score saved under
// the old key unread.
const char* KeyOf(GameMode mode) {
    switch (mode) {
    case GameMode::Classic: return "ClassicBestScore";
    case GameMode::Fast: return "FastBestScore";
    case GameMode::Timer: return "TimerBestScore";
    }
    return "ClassicBestScore";
}
} // namespace
int GetBestScore(GameMode mode) { return engine::Prefs::Current().GetInt(KeyOf(mode), 0); }
void SetBestScore(GameMode mode, int score) { engine::Prefs::Current().SetInt(KeyOf(mode), score); }
int GetClassicBestScore() { return GetBestScore(GameMode::Classic); }
void SetClassicBestScore(int score) { SetBestScore(GameMode::Classic, score); }
int GetFastBestScore() { return GetBestScore(GameMode::Fast); }
void SetFastBestScore(int score) { SetBestScore(GameMode::Fast, score); }
int GetTimerBestScore() { return GetBestScore(GameMode::Timer); }
void SetTimerBestScore(int score) { SetBestScore(GameMode::Timer, score); }
} // namespace SaveData

// ---- ScoreManager

void ScoreManager::Describe(engine::Settings<ScoreManager>& s) {
    s.Field("_board", &ScoreManager::_board);
    s.Field("_scoreText", &ScoreManager::_scoreText);
    s.Field("_lineText", &ScoreManager::_lineText);
    s.Field("_levelText", &ScoreManager::_levelText);
    // Kept at 1 or more because with 0 the rows to go would start at 0 and each UpdateScore call
    // would raise the level.
    s.Field("_linesPerLevel", &ScoreManager::_linesPerLevel, 4).Min(1);
}

void ScoreManager::OnEnable() {
    // The listener captures this, so OnDisable must disconnect it before the component goes away.
    if (Board* board = _board.Get()) listening = board->OnClearLines.AddListener([this](int n) { UpdateScore(n); });
}

void ScoreManager::OnDisable() { listening.Disconnect(); }

void ScoreManager::Start() {
    // _lines counts down the rows still to clear. Level n asks for _linesPerLevel * n of them, so
    // with 4 per level, level 1 needs 4 and level 3 needs 12.
    _lines = _linesPerLevel * _level;
    UpdateUIText();
}

void ScoreManager::ResetScore() {
    _score = 0;
    _level = 1;
    _lines = _linesPerLevel * _level;
    UpdateUIText();
}

// Clearing 4 rows on a fresh level 1 adds 200, brings _lines from 4 to 0 and moves to level 2 with
// 8 rows to go. Rows beyond the target are not carried over: with 1 to go, clearing 4 also starts
// level 2 at 8.
void ScoreManager::UpdateScore(int lineClear) {
    static constexpr int POINTS[] = {0, 20, 50, 100, 200};
    // The range check keeps the index inside POINTS; other counts add no points but are still
    // taken off the rows to go.
    if (lineClear >= 1 && lineClear <= 4) _score += POINTS[lineClear];
    _lines -= lineClear;
    if (_lines <= 0) LevelUp();
    UpdateUIText();
}

void ScoreManager::LevelUp() {
    ++_level;
    _lines = _linesPerLevel * _level;
    // Raised after _level and _lines are updated, so listeners that read them see the new level.
    OnLevelUp.Invoke(_level);
}

void ScoreManager::UpdateBestScore(GameMode mode) {
    if (_score >= SaveData::GetBestScore(mode)) SaveData::SetBestScore(mode, _score);
}

void ScoreManager::UpdateUIText() {
    if (auto* t = _scoreText.Get()) t->text = std::to_string(_score);
    if (auto* t = _levelText.Get()) t->text = std::to_string(_level);
    if (auto* t = _lineText.Get()) t->text = std::to_string(_lines);
}

// ---- TimerMode

void TimerMode::Describe(engine::Settings<TimerMode>& s) {
    s.Field("_timerText", &TimerMode::_timerText);
    s.Field("_gameMode", &TimerMode::_gameMode);
}

void TimerMode::Start() { Restart(); }

void TimerMode::Restart() {
    const GameModeSO* mode = _gameMode.Get();
    // Without a mode asset the length is 0, and the countdown shows 00:00 and ends on its first
    // pass.
    _remainingDuration = mode ? mode->TimerModeDuration() : 0;
    Begin();
}

// Counts on from _remainingDuration as it stands; Restart is what refills it. The old countdown is
// stopped first, since two running together would take off two seconds for each one that passes.
void TimerMode::Begin() {
    Reset();
    countdown = StartCoroutine(Countdown());
}

// Stops the countdown without raising OnTimerEnd, and leaves the remaining time and the shown text
// as they were.
void TimerMode::Reset() {
    if (countdown) StopCoroutine(countdown);
    countdown = {};
}

void TimerMode::UpdateUI(int seconds) {
    char buffer[32];
    // 125 seconds gives 125 / 60 = 2 and 125 % 60 = 5, shown as 02:05.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
    if (auto* t = _timerText.Get()) t->text = buffer;
}

// Shows the time before testing it, so 00:00 is displayed before the end is reported. A length of
// 120 shows 02:00 at once and ends after 120 waits of one second.
engine::Routine TimerMode::Countdown() {
    while (true) {
        UpdateUI(_remainingDuration);
        if (_remainingDuration <= 0) {
            End();
            co_return;
        }
        --_remainingDuration;
        co_await engine::WaitForSeconds(1.0f);
    }
}

// ---- GameManager

void GameManager::Describe(engine::Settings<GameManager>& s) {
    s.Field("_board", &GameManager::_board);
    s.Field("_ghost", &GameManager::_ghost);
    s.Field("_timerMode", &GameManager::_timerMode);
    s.Field("_mode", &GameManager::_mode);
}

void GameManager::Awake() {
    _input = engine::Ref<InputHandler>(GetComponent<InputHandler>());
    _scoreManager = engine::Ref<ScoreManager>(GetComponent<ScoreManager>());
}

void GameManager::OnEnable() {
    if (Board* board = _board.Get()) listening.push_back(board->OnGameEnd.AddListener([this] { HandleGameEnd(); }));
    if (TimerMode* timer = _timerMode.Get())
        listening.push_back(timer->OnTimerEnd.AddListener([this] { HandleGameEnd(); }));
    // OnLevelUp is static, so this needs no reference to a ScoreManager, and it hears every
    // instance that raises the event.
    listening.push_back(ScoreManager::OnLevelUp.AddListener([this](int level) { HandleLevelUp(level); }));
}

void GameManager::OnDisable() {
    for (auto& connection : listening) connection.Disconnect();
    // Emptied so that enabling again does not pile new connections on top of dead ones.
    listening.clear();
}

GameManager* FindGameManager() {
    engine::World* world = engine::World::Current();
    engine::GameObject* object = world ? world->FindWithTag("GameController") : nullptr;
    return object ? object->GetComponent<GameManager>() : nullptr;
}

// Timer mode shares the classic list. With 10 entries, level 1 reads index 0, and level 12 gives
// index 11, which is capped to 9.
float GameManager::SpeedFor(GameMode mode, int level) const {
    const GameModeSO* modes = _mode.Get();
    if (!modes) return _currentStepDelay;
    const std::vector<float>& list = mode == GameMode::Fast ? modes->FastSpeedList() : modes->ClassicSpeedList();
    if (list.empty()) return _currentStepDelay;
    // Levels of 1 or less are caught before the cast, because a negative value would wrap to a
    // huge unsigned index.
    const std::size_t index = level <= 1 ? 0 : static_cast<std::size_t>(level - 1);
    return list[std::min(index, list.size() - 1)];
}

void GameManager::StartGame(GameMode mode, bool backgroundGame) {
    // The game behind the menu is nobody's: a restart after a reload replays the player's mode.
    if (!backgroundGame) CurrentGameMode = mode;
    background = backgroundGame;
    rewardDue = false;
    _isGameEnd = false;
    // Drops a background restart that HandleGameEnd may have queued; otherwise it would replace
    // the game being started here.
    CancelInvoke();
    Board* board = _board.Get();
    Piece* piece = board ? board->GetPiece() : nullptr;
    // Whatever ran before (the game behind the menu) leaves nothing behind.
    if (board) board->ResetBoard();
    if (Ghost* ghost = _ghost.Get()) ghost->ClearAll();
    if (ScoreManager* score = _scoreManager.Get()) score->ResetScore();
    if (InputHandler* input = _input.Get()) {
        // A button still held from the last game would otherwise go on moving the new piece.
        input->ReleaseAll();
        if (board && piece) input->Initialize(*piece, *board);
    }
    if (TimerMode* timer = _timerMode.Get()) {
        // Stopped in every mode, so an old countdown cannot end the new game.
        timer->Reset();
        if (mode == GameMode::Timer) {
            if (timer->gameObject().activeSelf()) timer->Restart();
            else timer->gameObject().SetActive(true);
        } else {
            timer->gameObject().SetActive(false);
        }
    }
    _currentStepDelay = SpeedFor(mode, 1);
    // Set before the board starts, so the game does not begin at the speed of the last level
    // reached earlier.
    if (piece) piece->UpdateStepDelay(_currentStepDelay);
    // If the board is missing or does not start, the ghost and the input are not switched on.
    if (!board || !board->StartGame()) return;
    if (Ghost* ghost = _ghost.Get()) ghost->SetIsGameStart(true);
    if (InputHandler* input = _input.Get()) input->StartGame();
}

void GameManager::HandleLevelUp(int level) {
    // A background game never writes CurrentGameMode, which may still hold the player's Fast mode,
    // so Classic is named explicitly.
    _currentStepDelay = SpeedFor(background ? GameMode::Classic : CurrentGameMode, level);
    if (Board* board = _board.Get())
        if (Piece* piece = board->GetPiece()) piece->UpdateStepDelay(_currentStepDelay);
}

void GameManager::HandleGameEnd() {
    // The board and the timer can both report the end. The flag is set before anything else is
    // called, so a second or nested report returns here.
    if (_isGameEnd) return;
    _isGameEnd = true;
    Board* board = _board.Get();
    if (board) board->GameEnd();
    if (background) {
        // Nobody plays the game behind the menu: no best score, reward or game-over screen. It
        // starts again on the next frame, outside the lock sequence that ended it.
        if (TimerMode* timer = _timerMode.Get()) timer->Reset();
        Invoke([this] { StartGame(GameMode::Classic, true); }, 0.0f);
        return;
    }
    // Saved before the menu switch, so a game-over screen that reads the best score finds this
    // game's result included.
    if (ScoreManager* score = _scoreManager.Get()) score->UpdateBestScore(CurrentGameMode);
    rewardDue = true;
    if (MenuManager* menus = MenuManager::Instance()) menus->SwitchMenu(MenuType::GameOver);
    if (CurrentGameMode == GameMode::Timer)
        if (TimerMode* timer = _timerMode.Get()) timer->Reset();
    RequestSound(AudioType::GAMEOVER);
}

// Reads and clears the flag in one step, so a second call for the same game returns false.
// StartGame also clears it, so an uncollected reward does not pass to the next game.
bool GameManager::TakeReward() {
    const bool due = rewardDue;
    rewardDue = false;
    return due;
}
