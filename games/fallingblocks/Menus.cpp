/*
 * Gives the game's screens their behaviour: Start binds a handler to each button, and a handler
 * that leads away from its screen locks the button before it moves the menu stack through the
 * small helpers at the top. Going home or restarting from the pause or game over screen reloads
 * the scene, and the rest of the work is handed to MenuManager as a step for the new scene. The
 * world's time scale and InputHandler::IsPaused are shared state: pausing sets both, and the ways
 * out bound in the pause menu reset both before going on. The splash uses the same time scale to
 * hold its scheduled load until the consent question is answered.
 */
#include "games/fallingblocks/Menus.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "games/fallingblocks/InputHandler.h"
#include "games/fallingblocks/SoundController.h"
#include "services/links/LinkOpener.h"

namespace {

// Looked up at each use and not kept, so a step that runs after a reload doesn't work with a
// pointer taken in the old scene.
MenuManager* Menus() { return MenuManager::Instance(); }

// Without a manager this and the next two helpers do nothing, so handlers can call them unguarded.
void Open(MenuType type) {
    if (MenuManager* m = Menus()) m->OpenMenu(type);
}
void Close() {
    if (MenuManager* m = Menus()) m->CloseMenu();
}
void Switch(MenuType type) {
    if (MenuManager* m = Menus()) m->SwitchMenu(type);
}

// The handlers pass 0 to stop game time and 1 to let it run again.
void SetTimeScale(float scale) {
    if (engine::World* world = engine::World::Current()) world->time.timeScale = scale;
}

// Loads the active scene again; step runs in the new scene once it has started.
void ReloadLevelAsync(std::function<void()> step) {
    engine::SceneManager* scenes = engine::SceneManager::Current();
    if (!scenes) return;
    // Registered before the load is requested, so the new scene finds it. The null check comes
    // first because a step left behind without a load would run after some later, unrelated one.
    if (step) MenuManager::FollowUpAfterLoad(std::move(step));
    scenes->LoadSceneAsync(scenes->ActiveSceneBuildIndex());
}

// Captures nothing from the menu that asked, since that menu is gone when this runs. The top menu
// is closed before Main opens, so Main isn't stacked on it.
void GoHome() {
    Close();
    Open(MenuType::Main);
}

// The mode is a static member read when the step runs, so nothing has to be carried over from the
// old scene's objects. The game starts last, once its screen has been opened.
void PlayAgain() {
    Close();
    Open(MenuType::Gameplay);
    if (GameManager* game = FindGameManager()) game->StartGame(GameManager::CurrentGameMode);
}

} // namespace

// Each string is the key that ties a setting to its member, so renaming a member is harmless while
// changing a string loses the stored value.
void CreditDataSO::Describe(engine::Settings<CreditDataSO>& s) {
    s.Field("_title", &CreditDataSO::_title);
    s.Field("_textLabel1", &CreditDataSO::_textLabel1);
    s.Field("_text1", &CreditDataSO::_text1);
    s.Field("_textLabel2", &CreditDataSO::_textLabel2);
    s.Field("_text2", &CreditDataSO::_text2);
    s.Field("_textLabel3", &CreditDataSO::_textLabel3);
    s.Field("_text3", &CreditDataSO::_text3);
}

void PolicyDataSO::Describe(engine::Settings<PolicyDataSO>& s) {
    s.Field("_privacyPolicyLink", &PolicyDataSO::_privacyPolicyLink);
}

void OpenPolicyLink(const std::string& link) {
    std::string bare = link;
    const std::string prefix = "https://";
    // Searches from the front again after each removal, so a prefix that only forms when the text
    // around a removed one closes up is taken out too. Each pass shortens the text by eight
    // characters, so the loop ends. A link stored with the prefix, without it or with it doubled
    // comes out the same.
    for (std::size_t at = bare.find(prefix); at != std::string::npos; at = bare.find(prefix)) bare.erase(at, prefix.size());
    services::LinkOpener::Open(prefix + bare);
}

// ---- RateUs

void RateUs::Describe(engine::Settings<RateUs>& s) { s.Field("_countToRate", &RateUs::_countToRate, 3).Min(0); }

// The scene calls these methods by name, so the strings have to match what it stores.
void RateUs::RegisterMessages(engine::MessageTable& table) {
    table.Add("ClickPlay", &RateUs::ClickPlay);
    table.Add("SetRateOff", &RateUs::SetRateOff);
    table.Add("RateNow", &RateUs::RateNow);
}

// With a count of 3 the prompt comes at presses 3, 6 and 9. Presses are counted even while the
// prompt is off: switched off for presses 1 to 4 and then on again, it next shows at 6. The count
// belongs to this component and starts at 0 with it, while _rateOff is static and outlives a scene
// reload.
void RateUs::ClickPlay() {
    ++_playCount;
    // A count of 0 would be a division by zero: the prompt is off then.
    if (_countToRate <= 0 || _rateOff || _playCount % _countToRate != 0) return;
    // On the next frame, so the press that counted has finished changing the screens.
    Invoke([] { Open(MenuType::Rate); }, 0.0f);
}

void RateUs::RateNow() { services::LinkOpener::Open(STORE_PAGE); }

// ---- MainMenu

void MainMenu::Describe(engine::Settings<MainMenu>& s) {
    // Adds the fields that Menu itself describes; without this call the screen would lose its base
    // settings. The other screens do the same.
    s.Inherit<Menu>();
    s.Field("_classicButton", &MainMenu::_classicButton);
    s.Field("_fastButton", &MainMenu::_fastButton);
    s.Field("_timerModeButton", &MainMenu::_timerModeButton);
    s.Field("_creditButton", &MainMenu::_creditButton);
    s.Field("_rateButton", &MainMenu::_rateButton);
    s.Field("_settingsButton", &MainMenu::_settingsButton);
}

void MainMenu::RegisterMessages(engine::MessageTable& table) { table.Add("Restart", &MainMenu::Restart); }

void MainMenu::Start() {
    // Starts a Classic game as soon as the main menu starts, before a mode is chosen. The second
    // argument sets this start apart from those made by the play buttons, which pass the mode
    // alone.
    if (GameManager* game = FindGameManager()) game->StartGame(GameMode::Classic, true);
    OnButtonPressed(_classicButton, [this] { Play(_classicButton, GameMode::Classic); });
    OnButtonPressed(_fastButton, [this] { Play(_fastButton, GameMode::Fast); });
    OnButtonPressed(_timerModeButton, [this] { Play(_timerModeButton, GameMode::Timer); });
    OnButtonPressed(_creditButton, [this] {
        Lock(_creditButton);
        Open(MenuType::Credit);
    });
    OnButtonPressed(_rateButton, [this] {
        Lock(_rateButton);
        Open(MenuType::Rate);
    });
    OnButtonPressed(_settingsButton, [this] {
        Lock(_settingsButton);
        Open(MenuType::Setting);
    });
}

// Shared by the three mode buttons; each passes itself so that the right one is locked. The main
// menu is closed before Gameplay opens, so it doesn't stay beneath the game, and the chosen mode
// replaces the game begun in Start without a scene reload.
void MainMenu::Play(const engine::Ref<engine::Button>& button, GameMode mode) {
    Lock(button);
    Close();
    Open(MenuType::Gameplay);
    if (GameManager* game = FindGameManager()) game->StartGame(mode);
}

// Leaves no follow-up step, unlike ReloadLevelAsync, so the scene comes up as it does on a plain
// load.
void MainMenu::Restart() {
    if (engine::SceneManager* scenes = engine::SceneManager::Current()) scenes->LoadScene(scenes->ActiveSceneName());
}

// ---- GameplayMenu, PauseMenuStakko

void GameplayMenu::Describe(engine::Settings<GameplayMenu>& s) {
    s.Inherit<Menu>();
    s.Field("_pauseButton", &GameplayMenu::_pauseButton);
}

void GameplayMenu::Start() {
    OnButtonPressed(_pauseButton, [this] {
        Lock(_pauseButton);
        // The flag and the time scale are separate switches and both are needed. Any new way out
        // of the pause menu has to reset both as well.
        InputHandler::IsPaused = true;
        SetTimeScale(0.0f);
        Switch(MenuType::Pause);
    });
}

void PauseMenuStakko::Describe(engine::Settings<PauseMenuStakko>& s) {
    s.Inherit<Menu>();
    s.Field("_resumeButton", &PauseMenuStakko::_resumeButton);
    s.Field("_homeButton", &PauseMenuStakko::_homeButton);
    s.Field("_restartButton", &PauseMenuStakko::_restartButton);
}

void PauseMenuStakko::Start() {
    OnButtonPressed(_resumeButton, [this] {
        Lock(_resumeButton);
        // Time runs again before the switch, because a menu's hide animation completes in game
        // time and would not finish at a scale of 0.
        SetTimeScale(1.0f);
        InputHandler::IsPaused = false;
        Switch(MenuType::Gameplay);
    });
    OnButtonPressed(_homeButton, [this] {
        Lock(_homeButton);
        SetTimeScale(1.0f);
        // IsPaused is static and belongs to no scene object, so it is cleared here and not left to
        // the reload.
        InputHandler::IsPaused = false;
        ReloadLevelAsync(GoHome);
    });
    OnButtonPressed(_restartButton, [this] {
        Lock(_restartButton);
        SetTimeScale(1.0f);
        InputHandler::IsPaused = false;
        ReloadLevelAsync(PlayAgain);
    });
}

// ---- GameoverMenu

void GameoverMenu::Describe(engine::Settings<GameoverMenu>& s) {
    s.Inherit<Menu>();
    s.Field("addScoreToPlayFab", &GameoverMenu::addScoreToPlayFab);
    s.Field("_homeButton", &GameoverMenu::_homeButton);
    s.Field("_restartButton", &GameoverMenu::_restartButton);
    s.Field("_scoreText", &GameoverMenu::_scoreText);
    s.Field("_JackpotText", &GameoverMenu::_JackpotText);
    s.Field("_bestScoreText", &GameoverMenu::_bestScoreText);
    s.Field("_gameModeText", &GameoverMenu::_gameModeText);
}

// Neither handler touches the time scale or IsPaused; only the pause menu has those to undo.
void GameoverMenu::Start() {
    OnButtonPressed(_homeButton, [this] {
        Lock(_homeButton);
        ReloadLevelAsync(GoHome);
    });
    OnButtonPressed(_restartButton, [this] {
        Lock(_restartButton);
        ReloadLevelAsync(PlayAgain);
    });
}

// The texts are filled at each opening and not in Start, which runs once, so they follow the game
// that just ended.
void GameoverMenu::SetEnable() {
    Menu::SetEnable();
    SetScoreDisplay();
}

void GameoverMenu::SetScoreDisplay() {
    GameManager* game = FindGameManager();
    if (!game) return;
    const ScoreManager* scores = game->GetScoreManager();
    // Without a score manager the screen shows 0, which also earns no reward.
    const int score = scores ? scores->GetScore() : 0;
    if (auto* t = _scoreText.Get()) t->text = std::to_string(score);
    // TakeReward decides whether this opening may pay. Opening the screen again for the same game
    // still shows the amount but doesn't credit it a second time.
    JackpotCalculator(score, game->TakeReward());
    if (auto* t = _gameModeText.Get()) t->text = GameModeName(GameManager::CurrentGameMode);
    if (auto* t = _bestScoreText.Get()) t->text = std::to_string(SaveData::GetBestScore(GameManager::CurrentGameMode));
}

// Takes the first step that the score reaches, so the table must stay sorted from the highest
// threshold down; in rising order every score from 1000 would get 50. A score of 12500 fails
// 20000, 18000 and 15000, then meets 12000 and gives 250. Thresholds are inclusive: 1000 gives 50,
// while 999 and anything lower, negative scores included, give 0.
int GameoverMenu::RewardFor(int score) {
    struct Step { int from, jetons; };
    static constexpr Step STEPS[] = {{20000, 400}, {18000, 350}, {15000, 300}, {12000, 250},
                                     {8000, 200},  {4000, 150},  {2000, 100},  {1000, 50}};
    for (const Step& step : STEPS)
        if (score >= step.from) return step.jetons;
    return 0;
}

// The amount is displayed whether or not it is credited: a score of 4500 with credit false shows
// 150 and pays nothing. An amount of 0 is never sent to the writer.
void GameoverMenu::JackpotCalculator(int score, bool credit) {
    const int amount = RewardFor(score);
    if (credit && amount > 0)
        if (AddScoreToPlayFab* writer = addScoreToPlayFab.Get()) writer->JackpotUpdate(amount);
    if (auto* t = _JackpotText.Get()) t->text = std::to_string(amount);
}

// ---- CreditMenu, ExitMenu, RateMenu

void CreditMenu::Describe(engine::Settings<CreditMenu>& s) {
    s.Inherit<Menu>();
    s.Field("_backButton", &CreditMenu::_backButton);
    s.Field("_titleText", &CreditMenu::_titleText);
    s.Field("_devLabelText", &CreditMenu::_devLabelText);
    s.Field("_devText", &CreditMenu::_devText);
    s.Field("_contactLabelText", &CreditMenu::_contactLabelText);
    s.Field("_contactText", &CreditMenu::_contactText);
    s.Field("_sfxLabelText", &CreditMenu::_sfxLabelText);
    s.Field("_sfxText", &CreditMenu::_sfxText);
    s.Field("_data", &CreditMenu::_data);
}

void CreditMenu::Start() {
    OnButtonPressed(_backButton, [this] {
        Lock(_backButton);
        Close();
    });
    // Checked after the back button is bound, so the screen can be left even when it has no data;
    // its texts then keep what the scene gave them.
    const CreditDataSO* data = _data.Get();
    if (!data) return;
    // Skips a label that isn't assigned, so a layout may leave some out.
    auto put = [](const engine::Ref<engine::Text>& ref, const std::string& value) {
        if (auto* t = ref.Get()) t->text = value;
    };
    put(_titleText, data->_title);
    put(_devLabelText, data->_textLabel1);
    put(_devText, data->_text1);
    put(_contactLabelText, data->_textLabel2);
    put(_contactText, data->_text2);
    put(_sfxLabelText, data->_textLabel3);
    put(_sfxText, data->_text3);
}

void ExitMenu::Describe(engine::Settings<ExitMenu>& s) {
    s.Inherit<Menu>();
    s.Field("_yesButton", &ExitMenu::_yesButton);
    s.Field("_noButton", &ExitMenu::_noButton);
}

void ExitMenu::Start() {
    OnButtonPressed(_noButton, [this] {
        Lock(_noButton);
        Close();
    });
    OnButtonPressed(_yesButton, [this] {
        Lock(_yesButton);
        world().Quit();
    });
}

void RateMenu::Describe(engine::Settings<RateMenu>& s) {
    s.Inherit<Menu>();
    s.Field("_laterButton", &RateMenu::_laterButton);
    s.Field("_rateButton", &RateMenu::_rateButton);
}

// The base Awake has to be called because this override replaces it. The RateUs is looked for on
// the same object and before Start; if there is none, the rate button does nothing.
void RateMenu::Awake() {
    Menu::Awake();
    _rate = engine::Ref<RateUs>(GetComponent<RateUs>());
}

void RateMenu::Start() {
    OnButtonPressed(_laterButton, [this] {
        Lock(_laterButton);
        Close();
    });
    // The prompt stays open after the store page is opened, and the button stays usable.
    OnButtonPressed(_rateButton, [this] {
        if (RateUs* rate = _rate.Get()) rate->RateNow();
    });
}

// ---- SettingMenu

void SettingMenu::Describe(engine::Settings<SettingMenu>& s) {
    s.Inherit<Menu>();
    s.Field("_adsButton", &SettingMenu::_adsButton);
    s.Field("_policyButton", &SettingMenu::_policyButton);
    s.Field("_closeButton", &SettingMenu::_closeButton);
    s.Field("_toggleMusicButton", &SettingMenu::_toggleMusicButton);
    s.Field("_toggleSFXButton", &SettingMenu::_toggleSFXButton);
    s.Field("_data", &SettingMenu::_data);
    s.Field("_sfxImage", &SettingMenu::_sfxImage);
    s.Field("_MusicImage", &SettingMenu::_MusicImage);
    s.Field("_iconTrue", &SettingMenu::_iconTrue);
    s.Field("_iconFalse", &SettingMenu::_iconFalse);
}

// Draws both icons from the two state members, so it has to run after either of them changes.
void SettingMenu::ShowIcons() {
    if (auto* img = _MusicImage.Get()) img->sprite = _musicState ? _iconTrue : _iconFalse;
    if (auto* img = _sfxImage.Get()) img->sprite = _sfxState ? _iconTrue : _iconFalse;
}

void SettingMenu::Start() {
    engine::Prefs& prefs = engine::Prefs::Current();
    // The stored value is inverted: 0 or an absent key means on, anything else off. A first run
    // therefore begins with music and effects on, and a stored 1 gives false and the _iconFalse
    // sprite.
    _musicState = prefs.GetInt(SoundController::MUSIC_KEY, 0) == 0;
    _sfxState = prefs.GetInt(SoundController::SFX_KEY, 0) == 0;
    ShowIcons();
    OnButtonPressed(_closeButton, [this] {
        Lock(_closeButton);
        Close();
    });
    // The toggles and the policy button are not locked, because the menu stays open and a locked
    // button would take no further tap until the menu is made usable again.
    OnButtonPressed(_toggleMusicButton, [this] {
        if (SoundController* sound = SoundController::Instance()) sound->ToggleMusic(_musicState);
        ShowIcons();
    });
    OnButtonPressed(_toggleSFXButton, [this] {
        if (SoundController* sound = SoundController::Instance()) sound->ToggleFX(_sfxState);
        ShowIcons();
    });
    OnButtonPressed(_policyButton, [this] {
        if (const PolicyDataSO* data = _data.Get()) OpenPolicyLink(data->PrivacyPolicyURL());
    });
    OnButtonPressed(_adsButton, [this] {
        Lock(_adsButton);
        // Puts the answer back to not asked, so the splash shows its consent question the next
        // time it starts.
        engine::Prefs::Current().SetInt(Loading::CONSENT_KEY, -1);
        if (SoundController* sound = SoundController::Instance()) sound->DestroyObject();
        engine::SceneManager* scenes = engine::SceneManager::Current();
        if (!scenes) return;
        // The menu manager is destroyed only when the load has completed, since it is still in use
        // until then. The callback captures nothing, as this menu may be gone by the time it runs.
        if (auto load = scenes->LoadSceneAsync(0))
            load->OnCompleted([](engine::AsyncOperation&) {
                if (MenuManager* menus = MenuManager::Instance()) menus->DestroyObject();
            });
    });
}

// ---- Loading

void Loading::Describe(engine::Settings<Loading>& s) {
    s.Field("_splashDelay", &Loading::_splashDelay, 2.0f).Min(0.0f).Unit("s");
    s.Field("_loadingIconRotateSpeed", &Loading::_loadingIconRotateSpeed, 200.0f).Unit("degrees/s");
    s.Field("_loadingIcon", &Loading::_loadingIcon);
    s.Field("GDPR", &Loading::GDPR);
    s.Field("_data", &Loading::_data);
}

void Loading::RegisterMessages(engine::MessageTable& table) {
    table.Add("OnUserClickAccept", &Loading::OnUserClickAccept);
    table.Add("OnUserClickCancel", &Loading::OnUserClickCancel);
    table.Add("OnUserClickPrivacyPolicy", &Loading::OnUserClickPrivacyPolicy);
}

// The delay counts game time. If the question is open, the clock is already stopped when the load
// is scheduled, so the whole delay, 2 seconds by default, runs after the answer. If it was
// answered earlier, the load comes 2 seconds after the start.
void Loading::Start() {
    CheckForGDPR();
    Invoke(&Loading::StartGame, _splashDelay);
}

void Loading::CheckForGDPR() {
    // An absent key reads as -1, so a first run and a reset answer are treated alike; both 0 and 1
    // count as answered.
    const bool asked = engine::Prefs::Current().GetInt(CONSENT_KEY, -1) != -1;
    if (engine::GameObject* panel = GDPR.Get()) panel->SetActive(!asked);
    // Holds the scheduled load and the icon until the player answers.
    if (!asked) world().time.timeScale = 0.0f;
}

void Loading::Update() {
    // Scaled by the frame time, so the speed doesn't depend on the frame rate: at 200 degrees per
    // second a frame of 0.02 s turns the icon by -4 degrees.
    if (engine::Transform* icon = _loadingIcon.Get())
        icon->Rotate(0.0f, 0.0f, -_loadingIconRotateSpeed * world().time.deltaTime);
}

void Loading::StartGame() {
    if (engine::SceneManager* scenes = engine::SceneManager::Current()) scenes->LoadScene(1);
}

// Accepting and declining differ only in the stored value. Setting the time scale back to 1 is
// what releases the load scheduled in Start, so a new way to answer has to come through here.
void Loading::Answer(int npa) {
    engine::Prefs::Current().SetInt(CONSENT_KEY, npa);
    if (engine::GameObject* panel = GDPR.Get()) panel->SetActive(false);
    world().time.timeScale = 1.0f;
}

// Doesn't count as an answer: the panel stays and time stays stopped until the player accepts or
// declines.
void Loading::OnUserClickPrivacyPolicy() {
    if (const PolicyDataSO* data = _data.Get()) OpenPolicyLink(data->PrivacyPolicyURL());
}

// ---- CameraAspect

void CameraAspect::Describe(engine::Settings<CameraAspect>& s) {
    s.Field("_mainCam", &CameraAspect::_mainCam);
    s.Field("_screenHalfInWorldUnits", &CameraAspect::_screenHalfInWorldUnits, 7.0f);
    s.Field("_minOrthographicSize", &CameraAspect::_minOrthographicSize, 14.0f);
}

// Runs every frame as well as at the start, so the view follows a rotated or resized screen. The
// size is worked out afresh from the settings each time, so repeated calls don't add up.
void CameraAspect::Fit() {
    engine::Camera* cam = _mainCam.Get();
    if (!cam) return;
    const float aspect = cam->aspect();
    // A zero or broken aspect keeps the size it has.
    if (!(aspect > 0.0f) || !std::isfinite(aspect)) return;
    // The orthographic size is half the visible height, and half the width is that size times the
    // aspect, so dividing by the aspect gives the height that keeps 7 units visible on each side.
    // An aspect of 0.4 gives 17.5. At 0.5 the result is exactly 14, and wider screens would get
    // less, so the minimum of 14 holds there and they simply show more at the sides.
    cam->orthographicSize = std::max(_screenHalfInWorldUnits / aspect, _minOrthographicSize);
}
