#pragma once
// The concrete screens of the game, the rating prompt, the credits and policy data, the splash
// with its consent question, and the camera that keeps the well in view.
#include <string>

#include "account/AddScoreToPlayFab.h"
#include "engine/render/SpriteRenderer.h"
#include "games/fallingblocks/GameManager.h"
#include "games/fallingblocks/MenuManager.h"
#include "engine/ui/Graphic.h"

class CreditDataSO {
public:
    std::string _title, _textLabel1, _text1, _textLabel2, _text2, _textLabel3, _text3;
    static void Describe(engine::Settings<CreditDataSO>& s);
};

class PolicyDataSO {
public:
    std::string _privacyPolicyLink;
    static void Describe(engine::Settings<PolicyDataSO>& s);
    const std::string& PrivacyPolicyURL() const { return _privacyPolicyLink; }
};

// "https://" + the link with every "https://" taken out, opened in the browser.
void OpenPolicyLink(const std::string& link);

class RateUs : public engine::Component {
public:
    inline static bool _rateOff = false;
    inline static constexpr const char* STORE_PAGE = "https://play.google.com/store/apps/details?id=com.gamehub.hub";
    int _countToRate = 3;
    int _playCount = 0;

    static void Describe(engine::Settings<RateUs>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void ClickPlay();
    void SetRateOff(bool value) { _rateOff = value; }
    void RateNow();
};

class MainMenu : public Menu {
public:
    engine::Ref<engine::Button> _classicButton, _fastButton, _timerModeButton, _creditButton, _rateButton,
        _settingsButton;
    static void Describe(engine::Settings<MainMenu>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Start() override;
    void Restart();

private:
    void Play(const engine::Ref<engine::Button>& button, GameMode mode);
};

class GameplayMenu : public Menu {
public:
    engine::Ref<engine::Button> _pauseButton;
    static void Describe(engine::Settings<GameplayMenu>& s);
    void Start() override;
};

class PauseMenuStakko : public Menu {
public:
    engine::Ref<engine::Button> _resumeButton, _homeButton, _restartButton;
    static void Describe(engine::Settings<PauseMenuStakko>& s);
    void Start() override;
};

class GameoverMenu : public Menu {
public:
    engine::Ref<AddScoreToPlayFab> addScoreToPlayFab;
    engine::Ref<engine::Button> _homeButton, _restartButton;
    engine::Ref<engine::Text> _scoreText, _JackpotText, _bestScoreText, _gameModeText;
    static void Describe(engine::Settings<GameoverMenu>& s);
    void Start() override;
    void SetEnable() override;
    void SetScoreDisplay();
    // Jetons for a final score (0 below 1000 .. 400 from 20000).
    static int RewardFor(int score);
    // Credits the reward of the game that just ended (once) and shows it.
    void JackpotCalculator(int score, bool credit);
};

class CreditMenu : public Menu {
public:
    engine::Ref<engine::Button> _backButton;
    engine::Ref<engine::Text> _titleText, _devLabelText, _devText, _contactLabelText, _contactText, _sfxLabelText,
        _sfxText;
    engine::AssetRef<CreditDataSO> _data;
    static void Describe(engine::Settings<CreditMenu>& s);
    void Start() override;
};

class ExitMenu : public Menu {
public:
    engine::Ref<engine::Button> _yesButton, _noButton;
    static void Describe(engine::Settings<ExitMenu>& s);
    void Start() override;
};

class RateMenu : public Menu {
public:
    engine::Ref<engine::Button> _laterButton, _rateButton;
    static void Describe(engine::Settings<RateMenu>& s);
    void Awake() override;
    void Start() override;

private:
    engine::Ref<RateUs> _rate;
};

class SettingMenu : public Menu {
public:
    engine::Ref<engine::Button> _adsButton, _policyButton, _closeButton, _toggleMusicButton, _toggleSFXButton;
    engine::AssetRef<PolicyDataSO> _data;
    engine::Ref<engine::Image> _sfxImage, _MusicImage;
    engine::Sprite _iconTrue, _iconFalse;
    bool _sfxState = true;
    bool _musicState = true;
    static void Describe(engine::Settings<SettingMenu>& s);
    void Start() override;

private:
    void ShowIcons();
};

// The loading screen: a menu with no behaviour of its own.
class LoadingMenu : public Menu {};

// The splash: turns its icon, asks once for the advertising consent ("npa": 0 given, 1
// declined, -1 or absent not asked), then loads the game (build index 1).
class Loading : public engine::Component {
public:
    inline static constexpr const char* CONSENT_KEY = "npa";
    float _splashDelay = 2.0f;
    float _loadingIconRotateSpeed = 200.0f;
    engine::Ref<engine::Transform> _loadingIcon;
    engine::Ref<engine::GameObject> GDPR;
    engine::AssetRef<PolicyDataSO> _data;

    static void Describe(engine::Settings<Loading>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Start() override;
    void Update() override;

    void CheckForGDPR();
    void StartGame();
    void OnUserClickAccept() { Answer(0); }
    void OnUserClickCancel() { Answer(1); }
    void OnUserClickPrivacyPolicy();

private:
    void Answer(int npa);
};

// Keeps the orthographic camera wide enough for the well on any screen shape.
class CameraAspect : public engine::Component {
public:
    engine::Ref<engine::Camera> _mainCam;
    float _screenHalfInWorldUnits = 7.0f;
    float _minOrthographicSize = 14.0f;

    static void Describe(engine::Settings<CameraAspect>& s);
    void Start() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();
};
