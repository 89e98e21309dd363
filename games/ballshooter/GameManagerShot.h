#pragma once
// The ball shooter's game: score, the balls in the field, game over with its jeton reward and
// best score, the pause menu and the sound switch. Sits on the object tagged "GameManager".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

class AddScoreToPlayFab;

namespace ballshooter {

class Generator;
class Player;

inline constexpr const char* BEST_SCORE_KEY = "BestScoreShot";
inline constexpr const char* AUDIO_KEY = "AudioSetting";

class GameManagerShot : public engine::Component {
public:
    static void Describe(engine::Settings<GameManagerShot>& s);
    static void RegisterMessages(engine::MessageTable& table);

    // Games started since the program began; kept as a counter, read by nobody.
    static int COUNT_GAMEPLAY;

    engine::Ref<AddScoreToPlayFab> addScoreToPlayFab;
    engine::Ref<engine::Text> _coinText;
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<engine::GameObject> pausePanel;
    engine::Ref<Generator> obstacleGenerator;
    engine::Ref<engine::Text> gameOverPanel_text_score;
    engine::Ref<engine::Text> gameOverPanel_text_BestScore;
    engine::Ref<engine::Text> text_score;
    engine::Ref<engine::Text> pausePanel_Score;
    engine::Ref<engine::Text> pausePanel_Best;
    engine::Ref<engine::Toggle> audioOnOff;
    engine::Ref<Player> player;
    int currentScore = 0;
    int ball = 0; // balls alive in the field

    // Balls lie on this layer and pass through each other. The field's volumes (floor, start
    // area) lie on the other, which balls do not touch: the floor tests its balls itself.
    static constexpr int BALL_LAYER = 8;
    static constexpr int VOLUME_LAYER = 9;

    void Awake() override;
    void Start() override;
    void Update() override;

    void AddScore(int n);
    // A ball has come back or gone: at the last one of a volley the turn ends.
    void DecreaseBallCounter();
    // An obstacle reached the start area; only the first call of a game counts.
    void GameOver();
    void Menu();
    void Continue();
    void ContinueFinish();
    void Restart();
    void SetAudio(bool on);

    bool isGameOver() const { return gameOver; }
    int turns() const { return turnCount; }
    static bool SoundOn();

private:
    bool gameOver = false;
    int turnCount = 0;
};

// The game of the loaded scene, or null.
GameManagerShot* FindGameManagerShot();

} // namespace ballshooter
