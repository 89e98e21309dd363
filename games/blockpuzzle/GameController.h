/*
 * Declares singletons that own the shared state and the components that show or change it. State
 * flows one way: a button or the game calls the owner, the owner updates its field and Prefs, and
 * a static event carries the new value to the subscribers. Each subscriber keeps the number its
 * Subscribe call returned and hands it back to Unsubscribe when it is disabled or destroyed.
 */
#pragma once
// The block puzzle's small services: sound and music with their switches, the coin balance and
// its label, the game-over panel and the game controller (current mode, screen aspect, quit).
#include "common/Singleton.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "games/blockpuzzle/BlockPuzzleTypes.h"

// Holds both switches, but plays only the sound effects. BackgroundMusic plays the music and
// follows the music event.
class AudioManagerBlock : public Singleton<AudioManagerBlock> {
public:
    // Static, so listeners can subscribe and unsubscribe whether or not an AudioManagerBlock
    // exists at that moment.
    static inline StaticEvent<bool> OnSoundStatusChangedEvent;
    static inline StaticEvent<bool> OnMusicStatusChangedEvent;
    // Set from Prefs in OnEnable. Change it through ToggleSoundStatus, or neither the stored value
    // nor the buttons follow.
    bool isSoundEnabled = true;
    bool isMusicEnabled = true;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AssetRef<engine::AudioClip> clickSound;
    engine::AssetRef<engine::AudioClip> gameOverSound;

    static void Describe(engine::Settings<AudioManagerBlock>& s);
    void OnEnable() override;
    void ToggleSoundStatus();
    void ToggleMusicStatus();
    void PlayButtonClickSound();
    void PlayGameOverSound();
    void PlaySound(const engine::AssetRef<engine::AudioClip>& clip);
    // The click, when an AudioManagerBlock exists.
    static void Click();
};

class BackgroundMusic : public Singleton<BackgroundMusic> {
public:
    engine::AssetRef<engine::AudioClip> BGMusicMain;
    // Taken from the same object in Awake when it is not set.
    engine::Ref<engine::AudioSource> CurrentAudioSource;
    static void Describe(engine::Settings<BackgroundMusic>& s);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartMusic();
    int subscription = 0;
};

// Shows the sound switch and flips it. It keeps no copy of the state, so several buttons stay in
// step through the event.
class SoundButton : public engine::Component {
public:
    engine::Ref<engine::Button> btnSound;
    engine::Ref<engine::Image> btnSoundImage;
    engine::Sprite soundOnSprite, soundOffSprite;
    static void Describe(engine::Settings<SoundButton>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void OnEnable() override;
    void OnDisable() override;
    void OnSoundButtonPressed();

private:
    void Refresh(bool on);
    int subscription = 0;
};

class MusicButton : public engine::Component {
public:
    engine::Ref<engine::Button> btnMusic;
    engine::Ref<engine::Image> btnMusicImage;
    engine::Sprite musicOnSprite, musicOffSprite;
    static void Describe(engine::Settings<MusicButton>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void OnEnable() override;
    void OnDisable() override;
    void OnMusicButtonPressed();

private:
    void Refresh(bool on);
    int subscription = 0;
};

// Owner of the coin balance. Its two changing methods keep the balance at 0 or above, store it and
// raise OnCoinBalanceUpdated.
class CurrencyManager : public Singleton<CurrencyManager> {
public:
    static inline StaticEvent<int> OnCoinBalanceUpdated;
    int InitialCoinBalance = 100;
    // A copy of the stored balance, valid once Awake has run.
    int coinBalance = 0;
    static void Describe(engine::Settings<CurrencyManager>& s);
    void Awake() override;
    void AddCoinBalance(int amount);
    // Returns false and changes nothing when the coins do not suffice, so the caller must check
    // the result before granting what was bought.
    bool deductBalance(int amount);
    int GetCoinBalance() const { return coinBalance; }
};

class CoinBalance : public engine::Component {
public:
    engine::Ref<engine::Text> txtCoinBalance;
    static void Describe(engine::Settings<CoinBalance>& s);
    void OnEnable() override;
    void OnDisable() override;

private:
    void CountUpTo(int target);
    int subscription = 0;
    // The count in progress, kept so that a newer balance can stop it.
    engine::RoutineHandle countUp;
};

class GameOver : public engine::Component {
public:
    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::Text> txtBestScore;
    engine::Ref<engine::Text> txtCoinReward;
    static void Describe(engine::Settings<GameOver>& s);
    static void RegisterMessages(engine::MessageTable& table);
    // Pays the reward as well as filling in the labels.
    void SetLevelScore(int score, int coinReward);
    void OnHomeButtonPressed();
    void OnReplayButtonPressed();
};

class GameController : public Singleton<GameController> {
public:
    float screenAspect = 1.775f;
    // Static, so the mode can be read without a controller. It is part of the best-score key, so
    // it must be set before a game reads or stores its score.
    static inline GameModeBlock gameMode = GameModeBlock::CLASSIC;
    engine::Ref<engine::GameObject> UICanvas;
    // Where Quit leads: the hub, by build index within the game's group.
    int quitBuildIndex = 0;

    static void Describe(engine::Settings<GameController>& s);
    void Awake() override;
    static bool isInternetAvailable();
    void QuitGame();
};
