/*
 * Implements the sound and music switches, the coin balance, the game-over panel and the
 * controller. The switches and the coins live in Prefs: a change is written there first and then
 * raised through a static event, which the buttons, the coin label and the background music listen
 * to. The buttons and the label subscribe in OnEnable and read the current value at once, because
 * they miss events while disabled. The game-over panel stores the best score per mode and pays the
 * reward through CurrencyManager.
 */
#include "games/blockpuzzle/GameController.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "games/blockpuzzle/GamePlay.h"
#include "games/blockpuzzle/StackManager.h"

// Sound.

void AudioManagerBlock::Describe(engine::Settings<AudioManagerBlock>& s) {
    s.Field("audioSource", &AudioManagerBlock::audioSource);
    s.Field("clickSound", &AudioManagerBlock::clickSound);
    s.Field("gameOverSound", &AudioManagerBlock::gameOverSound);
}

// The stored values are inverted: 0 means on and 1 means off, matching what the toggles write.
// Listeners are told only about a switch that is off, since both flags start out as on.
void AudioManagerBlock::OnEnable() {
    engine::Prefs& prefs = engine::Prefs::Current();
    isSoundEnabled = prefs.GetInt("isSoundEnabled") == 0;
    isMusicEnabled = prefs.GetInt("isMusicEnabled") == 0;
    if (!isSoundEnabled) OnSoundStatusChangedEvent.Raise(false);
    if (!isMusicEnabled) OnMusicStatusChangedEvent.Raise(false);
}

// Flips the flag, stores it and then tells the listeners, so a listener that reads Prefs or the
// flag already sees the new value.
void AudioManagerBlock::ToggleSoundStatus() {
    isSoundEnabled = !isSoundEnabled;
    engine::Prefs::Current().SetInt("isSoundEnabled", isSoundEnabled ? 0 : 1);
    OnSoundStatusChangedEvent.Raise(isSoundEnabled);
}

void AudioManagerBlock::ToggleMusicStatus() {
    isMusicEnabled = !isMusicEnabled;
    engine::Prefs::Current().SetInt("isMusicEnabled", isMusicEnabled ? 0 : 1);
    OnMusicStatusChangedEvent.Raise(isMusicEnabled);
}

void AudioManagerBlock::PlayButtonClickSound() {
    if (isSoundEnabled && clickSound) PlaySound(clickSound);
}

void AudioManagerBlock::PlayGameOverSound() { PlaySound(gameOverSound); }

// The sound switch is checked here too, so callers such as GamePlay::PlaySound need not check it.
// A missing clip or source means silence.
void AudioManagerBlock::PlaySound(const engine::AssetRef<engine::AudioClip>& clip) {
    if (isSoundEnabled && clip && audioSource) audioSource->PlayOneShot(clip);
}

void AudioManagerBlock::Click() {
    if (AudioManagerBlock* audio = Instance()) audio->PlayButtonClickSound();
}

void BackgroundMusic::Describe(engine::Settings<BackgroundMusic>& s) {
    s.Field("BGMusicMain", &BackgroundMusic::BGMusicMain);
    s.Field("CurrentAudioSource", &BackgroundMusic::CurrentAudioSource);
}

// Subscribes in Awake and unsubscribes in OnDestroy, so the music follows the switch even while
// this component is disabled.
void BackgroundMusic::Awake() {
    Singleton<BackgroundMusic>::Awake();
    if (!CurrentAudioSource) CurrentAudioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    subscription = AudioManagerBlock::OnMusicStatusChangedEvent.Subscribe([this](bool on) {
        if (!CurrentAudioSource) return;
        if (on && !CurrentAudioSource->isPlaying()) {
            // Music paused by the switch goes on from where it stopped. Only a source that was not
            // paused starts the clip from the beginning.
            if (CurrentAudioSource->isPaused()) CurrentAudioSource->UnPause();
            else StartMusic();
        } else if (!on && CurrentAudioSource->isPlaying()) {
            CurrentAudioSource->Pause();
        }
    });
}

// The subscribed lambda holds this, so it must be gone before the object is.
void BackgroundMusic::OnDestroy() { AudioManagerBlock::OnMusicStatusChangedEvent.Unsubscribe(subscription); }

// Waits one second and only then looks at the switch. The isPlaying check keeps music that the
// switch has started meanwhile from restarting.
void BackgroundMusic::Start() {
    Invoke([this] {
        AudioManagerBlock* audio = AudioManagerBlock::Instance();
        if (audio && audio->isMusicEnabled && CurrentAudioSource && !CurrentAudioSource->isPlaying()) StartMusic();
    }, 1.0f);
}

void BackgroundMusic::StartMusic() {
    if (!CurrentAudioSource || !BGMusicMain) return;
    CurrentAudioSource->SetClip(BGMusicMain);
    CurrentAudioSource->loop = true;
    CurrentAudioSource->Play();
}

void SoundButton::Describe(engine::Settings<SoundButton>& s) {
    s.Field("btnSound", &SoundButton::btnSound);
    s.Field("btnSoundImage", &SoundButton::btnSoundImage);
    s.Field("soundOnSprite", &SoundButton::soundOnSprite);
    s.Field("soundOffSprite", &SoundButton::soundOffSprite);
}

void SoundButton::RegisterMessages(engine::MessageTable& table) { table.Add("OnSoundButtonPressed", &SoundButton::OnSoundButtonPressed); }

// Subscribes first and then draws the current state, which may have changed while the button was
// disabled.
void SoundButton::OnEnable() {
    subscription = AudioManagerBlock::OnSoundStatusChangedEvent.Subscribe([this](bool on) { Refresh(on); });
    if (AudioManagerBlock* audio = AudioManagerBlock::Instance()) Refresh(audio->isSoundEnabled);
}

void SoundButton::OnDisable() { AudioManagerBlock::OnSoundStatusChangedEvent.Unsubscribe(subscription); }

void SoundButton::Refresh(bool on) {
    if (btnSoundImage) btnSoundImage->sprite = on ? soundOnSprite : soundOffSprite;
}

void SoundButton::OnSoundButtonPressed() {
    if (!InputManager::canInput()) return;
    // The click comes before the toggle, so switching sound off is still heard and switching it on
    // is silent.
    AudioManagerBlock::Click();
    if (AudioManagerBlock* audio = AudioManagerBlock::Instance()) audio->ToggleSoundStatus();
}

void MusicButton::Describe(engine::Settings<MusicButton>& s) {
    s.Field("btnMusic", &MusicButton::btnMusic);
    s.Field("btnMusicImage", &MusicButton::btnMusicImage);
    s.Field("musicOnSprite", &MusicButton::musicOnSprite);
    s.Field("musicOffSprite", &MusicButton::musicOffSprite);
}

void MusicButton::RegisterMessages(engine::MessageTable& table) { table.Add("OnMusicButtonPressed", &MusicButton::OnMusicButtonPressed); }

void MusicButton::OnEnable() {
    subscription = AudioManagerBlock::OnMusicStatusChangedEvent.Subscribe([this](bool on) { Refresh(on); });
    if (AudioManagerBlock* audio = AudioManagerBlock::Instance()) Refresh(audio->isMusicEnabled);
}

void MusicButton::OnDisable() { AudioManagerBlock::OnMusicStatusChangedEvent.Unsubscribe(subscription); }

void MusicButton::Refresh(bool on) {
    if (btnMusicImage) btnMusicImage->sprite = on ? musicOnSprite : musicOffSprite;
}

void MusicButton::OnMusicButtonPressed() {
    if (!InputManager::canInput()) return;
    // The click obeys the sound switch, not the music switch being changed here.
    AudioManagerBlock::Click();
    if (AudioManagerBlock* audio = AudioManagerBlock::Instance()) audio->ToggleMusicStatus();
}

// Coins.

void CurrencyManager::Describe(engine::Settings<CurrencyManager>& s) {
    s.Field("InitialCoinBalance", &CurrencyManager::InitialCoinBalance, 100).Min(0);
}

// Without a stored balance the configured one is used. Neither it nor the replacement for a
// negative balance is written back until the next change of the balance.
void CurrencyManager::Awake() {
    Singleton<CurrencyManager>::Awake();
    coinBalance = engine::Prefs::Current().GetInt("coinBalance", InitialCoinBalance);
    if (coinBalance < 0) {
        engine::Log::Warning("Stored block puzzle coin balance " + std::to_string(coinBalance) + " is negative; starting from " +
                             std::to_string(InitialCoinBalance));
        coinBalance = InitialCoinBalance;
    }
}

// Adds in 64 bits and clamps to 0..INT_MAX, so a large reward cannot wrap round to a negative
// balance. A balance of 100 with an amount of -150 becomes 0.
void CurrencyManager::AddCoinBalance(int amount) {
    coinBalance = static_cast<int>(std::clamp<long long>(static_cast<long long>(coinBalance) + amount, 0, INT_MAX));
    engine::Prefs::Current().SetInt("coinBalance", coinBalance);
    OnCoinBalanceUpdated.Raise(coinBalance);
}

// All or nothing: with 100 coins a price of 200 returns false and leaves the balance, the stored
// value and the listeners untouched. A negative amount is refused because subtracting it would add
// coins.
bool CurrencyManager::deductBalance(int amount) {
    if (amount < 0 || coinBalance < amount) return false;
    coinBalance -= amount;
    engine::Prefs::Current().SetInt("coinBalance", coinBalance);
    OnCoinBalanceUpdated.Raise(coinBalance);
    return true;
}

void CoinBalance::Describe(engine::Settings<CoinBalance>& s) { s.Field("txtCoinBalance", &CoinBalance::txtCoinBalance); }

namespace {
// Counts from the number the label shows now, in 49 equal steps, one per frame, and then sets the
// exact target. From 100 to 300 the step is 4, so the label runs 104, 108 and so on to 296, then
// 300. A difference below 50 gives a step of 0, and the label changes only at the end. The label
// is checked again after each wait because it may have gone meanwhile.
engine::Routine CoinCountUp(engine::Ref<engine::Text> label, int target) {
    const long long start = label ? ParseGrouped(label->text) : 0;
    const long long step = (target - start) / 50;
    for (int k = 1; k <= 49; ++k) {
        if (label) label->text = FormatGrouped(start + k * step);
        co_await engine::NextFrame{};
    }
    if (label) label->text = FormatGrouped(target);
}
} // namespace

void CoinBalance::OnEnable() {
    if (!txtCoinBalance) txtCoinBalance = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    subscription = CurrencyManager::OnCoinBalanceUpdated.Subscribe([this](int balance) { CountUpTo(balance); });
    if (CurrencyManager* coins = CurrencyManager::Instance()) CountUpTo(coins->GetCoinBalance());
}

void CoinBalance::OnDisable() { CurrencyManager::OnCoinBalanceUpdated.Unsubscribe(subscription); }

// Stops the running count first, or two routines would write to the same label. The new one goes
// on from the number on screen.
void CoinBalance::CountUpTo(int target) {
    StopCoroutine(countUp);
    countUp = StartCoroutine(CoinCountUp(txtCoinBalance, target));
}

// Game over.

void GameOver::Describe(engine::Settings<GameOver>& s) {
    s.Field("txtScore", &GameOver::txtScore);
    s.Field("txtBestScore", &GameOver::txtBestScore);
    s.Field("txtCoinReward", &GameOver::txtCoinReward);
}

void GameOver::RegisterMessages(engine::MessageTable& table) {
    table.Add("OnHomeButtonPressed", &GameOver::OnHomeButtonPressed);
    table.Add("OnReplayButtonPressed", &GameOver::OnReplayButtonPressed);
}

// Call once per finished game, since each call pays coinReward. In the first game of a mode the
// missing best score defaults to this score, passes the >= test and is stored.
// ScoreManagerBlock::Start reads the same key.
void GameOver::SetLevelScore(int score, int coinReward) {
    const std::string key = "BestScore_" + std::string(ModeName(GameController::gameMode));
    engine::Prefs& prefs = engine::Prefs::Current();
    int best = prefs.GetInt(key, score);
    if (score >= best) {
        prefs.SetInt(key, score);
        best = score;
    }
    if (txtScore) txtScore->text = FormatGrouped(score);
    if (txtBestScore) txtBestScore->text = FormatGrouped(best);
    if (txtCoinReward) txtCoinReward->text = FormatGrouped(coinReward);
    if (CurrencyManager* coins = CurrencyManager::Instance()) coins->AddCoinBalance(coinReward);
}

void GameOver::OnHomeButtonPressed() {
    if (!InputManager::canInput()) return;
    AudioManagerBlock::Click();
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    // The next screen is opened before this panel closes. Without a StackManager the panel stays
    // open.
    stack->Activate(stack->mainMenu.Get());
    stack->Deactivate(&gameObject());
}

void GameOver::OnReplayButtonPressed() {
    if (!InputManager::canInput()) return;
    AudioManagerBlock::Click();
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    stack->ActivateGamePlay();
    stack->Deactivate(&gameObject());
}

// Controller.

void GameController::Describe(engine::Settings<GameController>& s) {
    s.Field("UICanvas", &GameController::UICanvas);
    s.Field("quitBuildIndex", &GameController::quitBuildIndex, 0).Min(0);
}

void GameController::Awake() {
    Singleton<GameController>::Awake();
    // Height over width, with the width held to at least 1 to avoid dividing by zero. A 1080 x
    // 1920 screen gives 1.78 and keeps the canvas setting, while 1080 x 2400 gives 2.22 and passes
    // the 1.86 limit.
    screenAspect = static_cast<float>(engine::Screen::height()) / static_cast<float>(std::max(1, engine::Screen::width()));
    if (UICanvas && screenAspect > 1.86f)
        if (auto* canvas = UICanvas->GetComponent<engine::Canvas>()) canvas->matchWidthOrHeight = 0.0f;
}

// Makes no check and always reports a connection.
bool GameController::isInternetAvailable() { return true; }

// The scene manager is looked up when the half second is over, not when Quit is pressed.
void GameController::QuitGame() {
    // Inside the hub, quitting the game returns to the hub rather than closing everything.
    Invoke([this] {
        if (engine::SceneManager* scenes = engine::SceneManager::Current()) scenes->LoadScene(quitBuildIndex);
    }, 0.5f);
}
