/*
 * Keeps the score, the count of live balls and the turn count, and stops or resumes the game
 * through the world's time scale. Balls report back through DecreaseBallCounter, which ends the
 * turn by resetting the player and then asking the generator for the next row. GameOver and Menu
 * set the time scale to 0, which also halts aiming in Player::Update and the row movement in
 * Generator. Best score and sound setting live in the preferences, so they outlast a scene reload,
 * while score and turns start again with the new component.
 */
#include "games/ballshooter/GameManagerShot.h"

#include "account/AddScoreToPlayFab.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Input.h"
#include "games/ballshooter/BallShooterRules.h"
#include "games/ballshooter/Generator.h"
#include "games/ballshooter/Player.h"

namespace ballshooter {

int GameManagerShot::COUNT_GAMEPLAY = 1;

namespace {
void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}
void Show(const engine::Ref<engine::GameObject>& panel, bool on) {
    if (engine::GameObject* p = panel.Get()) p->SetActive(on);
}
} // namespace

void GameManagerShot::Describe(engine::Settings<GameManagerShot>& s) {
    s.Field("addScoreToPlayFab", &GameManagerShot::addScoreToPlayFab);
    s.Field("_coinText", &GameManagerShot::_coinText);
    s.Field("gameOverPanel", &GameManagerShot::gameOverPanel);
    s.Field("pausePanel", &GameManagerShot::pausePanel);
    s.Field("obstacleGenerator", &GameManagerShot::obstacleGenerator);
    s.Field("gameOverPanel_text_score", &GameManagerShot::gameOverPanel_text_score);
    s.Field("gameOverPanel_text_BestScore", &GameManagerShot::gameOverPanel_text_BestScore);
    s.Field("text_score", &GameManagerShot::text_score);
    s.Field("pausePanel_Score", &GameManagerShot::pausePanel_Score);
    s.Field("pausePanel_Best", &GameManagerShot::pausePanel_Best);
    s.Field("audioOnOff", &GameManagerShot::audioOnOff);
    s.Field("player", &GameManagerShot::player);
}

// The strings are the names a sender uses to reach these methods, so they must stay in step with
// whatever sends them.
void GameManagerShot::RegisterMessages(engine::MessageTable& table) {
    table.Add("Menu", &GameManagerShot::Menu);
    table.Add("Continue", &GameManagerShot::Continue);
    table.Add("ContinueFinish", &GameManagerShot::ContinueFinish);
    table.Add("Restart", &GameManagerShot::Restart);
    table.Add("SetAudio", &GameManagerShot::SetAudio);
}

// Only the exact text "On" counts as on; SetAudio writes that or "Off".
bool GameManagerShot::SoundOn() { return engine::Prefs::Current().GetString(AUDIO_KEY) == "On"; }

void GameManagerShot::Awake() { 
    engine::Physics::IgnoreLayerCollision(BALL_LAYER, BALL_LAYER);
    engine::Physics::IgnoreLayerCollision(BALL_LAYER, VOLUME_LAYER);
}

void GameManagerShot::Start() {
    world().time.targetFrameRate = 60;
    // A desktop window takes this size at most and stays a window.
    const engine::Screen::DisplaySize display = engine::Screen::displaySize();
    engine::Screen::SetResolution(display.width / 2, display.height / 2, true);
    // A player already assigned is kept; the tag lookup is only the fallback.
    if (!player) {
        if (engine::GameObject* p = world().FindWithTag("Player")) player = engine::Ref<Player>(p->GetComponent<Player>());
    }
    // Time scale may still be 0 here, since Restart reloads the scene from a game that GameOver or
    // Menu stopped.
    world().time.timeScale = 1.0f;
    SetText(text_score, "0");
    ++COUNT_GAMEPLAY;
    if (engine::Toggle* toggle = audioOnOff.Get()) toggle->SetIsOn(SoundOn(), false);
}

void GameManagerShot::Update() {
    // The desktop's back key opens the pause menu, and closes it again.
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    engine::GameObject* pause = pausePanel.Get();
    // An open pause panel is closed even after game over, but once the game is over the key does
    // not open it.
    if (pause && pause->activeSelf()) Continue();
    else if (!gameOver) Menu();
}

void GameManagerShot::AddScore(int n) {
    currentScore += n;
    SetText(text_score, std::to_string(currentScore));
}

void GameManagerShot::DecreaseBallCounter() {
    --ball;
    Player* p = player.Get();
    // The field can be empty in mid-volley: with three balls to fire, the first may be back before
    // the second leaves, and ball drops from 1 to 0. isShootAllBalls is still false then, so the
    // turn goes on. isShooting keeps a turn from ending twice, as EndVolley clears it.
    if (ball > 0 || !p || !p->isShootAllBalls || !p->isShooting) return;
    ++turnCount;
    p->EndVolley();
    if (Generator* generator = obstacleGenerator.Get()) generator->Advance();
}

void GameManagerShot::GameOver() {
    // Several obstacles can touch the start area; without this the reward would be sent once for
    // each.
    if (gameOver) return;
    gameOver = true;
    world().time.timeScale = 0.0f;
    Show(gameOverPanel, true);
    SetText(gameOverPanel_text_score, std::to_string(currentScore));
    engine::Prefs& prefs = engine::Prefs::Current();
    // The old best is read before it can be overwritten below. With a best of 25, a score of 40 is
    // stored and shown, while a score of 25 stores nothing and shows 25.
    const int best = prefs.GetInt(BEST_SCORE_KEY, 0);
    const int reward = RewardFor(currentScore);
    if (reward > 0) {
        if (AddScoreToPlayFab* jetons = addScoreToPlayFab.Get()) jetons->JackpotUpdate(reward);
        else engine::Log::Warning("GameManagerShot: no AddScoreToPlayFab; the reward of " + std::to_string(reward) + " is not sent");
    }
    SetText(_coinText, std::to_string(reward));
    if (currentScore > best) {
        prefs.SetInt(BEST_SCORE_KEY, currentScore);
        SetText(gameOverPanel_text_BestScore, std::to_string(currentScore));
    } else {
        SetText(gameOverPanel_text_BestScore, std::to_string(best));
    }
}

void GameManagerShot::Menu() {
    world().time.timeScale = 0.0f;
    Show(pausePanel, true);
    SetText(pausePanel_Score, std::to_string(currentScore));
    SetText(pausePanel_Best, std::to_string(engine::Prefs::Current().GetInt(BEST_SCORE_KEY, 0)));
}

void GameManagerShot::Continue() {
    Show(pausePanel, false);
    // The game stays stopped behind its game-over panel.
    if (!gameOver || !gameOverPanel || !gameOverPanel->activeSelf()) world().time.timeScale = 1.0f;
}

// Resumes play without clearing gameOver, so later GameOver calls return at once and Escape no
// longer opens the menu.
void GameManagerShot::ContinueFinish() {
    world().time.timeScale = 1.0f;
    Show(gameOverPanel, false);
}

void GameManagerShot::Restart() {
    if (engine::SceneManager* scenes = engine::SceneManager::Current()) scenes->LoadScene(scenes->ActiveSceneName());
}

void GameManagerShot::SetAudio(bool on) {
    engine::Prefs& prefs = engine::Prefs::Current();
    prefs.SetString(AUDIO_KEY, on ? "On" : "Off");
    engine::Log::Info(prefs.GetString(AUDIO_KEY, "-"));
}

// Null when there is no current world, no object with the tag, or no such component on it, so
// callers have to test the result.
GameManagerShot* FindGameManagerShot() {
    engine::World* w = engine::World::Current();
    engine::GameObject* object = w ? w->FindWithTag("GameManager") : nullptr;
    return object ? object->GetComponent<GameManagerShot>() : nullptr;
}

} // namespace ballshooter
