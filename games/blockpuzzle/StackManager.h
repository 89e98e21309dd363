#pragma once
// The block puzzle's screens: StackManager shows and hides them by object, keeps the names of
// the open ones in opening order and maps the back key to the top one; InputManager debounces
// every button (one global wait); the screen components hold each screen's buttons.
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/scene/Settings.h"
#include "games/blockpuzzle/BlockPuzzleTypes.h"

class StackManager : public Singleton<StackManager> {
public:
    std::vector<std::string> screenStack;
    engine::Ref<engine::GameObject> mainMenu, selectModeScreen, settingsScreen, selectLanguageScreen, pauseSceen,
        recueScreen, gameOverScreen, shopScreen, purchaseSuccessScreen, purchaseFailScreen, quitConfirmGameScreen;
    engine::Ref<engine::GameObject> gamePlayScreen;
    // Where the screen templates lie ("Prefabs/UIScreens/" under the game's assets).
    std::string screenTemplates = "blockpuzzle/Prefabs/UIScreens/";

    static void Describe(engine::Settings<StackManager>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Start() override;
    void Update() override;

    void Activate(engine::GameObject* screen);
    void Deactivate(engine::GameObject* screen);
    void Push(const std::string& name);
    void Pop(const std::string& name);
    std::string Peek() const;
    engine::GameObject* SpawnUIScreen(const std::string& name);
    void ActivateGamePlay();
    void DeactivateGamePlay();
    // Pause screen Reset: the game screen goes, a new one comes 0.1 s later.
    void RestartGamePlay();
    void OnBackKey();
};

class InputManager : public Singleton<InputManager> {
public:
    static inline bool isTouchAvailable = true;

    static void Describe(engine::Settings<InputManager>&) {}
    void OnDestroy() override;
    // Whether input is available; when it is and disable is true, input stops for delaySeconds
    // (a newer call restarts the wait). Without an InputManager every press is taken.
    static bool canInput(float delaySeconds = 0.25f, bool disable = true);
    void DisableTouch();
    void DisableTouchForDelay(float delaySeconds);
    void EnableTouch();

private:
    engine::InvokeHandle pending;
};

// Open and close animations of a pop-up. Without animators (none in this engine yet) the flags
// switch off and a closing pop-up hides at once.
class PopupAnimation : public engine::Component {
public:
    bool AnimateOnLoad = true;
    bool AnimateOnDestroy = true;
    bool UseBackgroundFadeEffect = true;
    engine::Ref<engine::GameObject> BlackLayImage;
    engine::Ref<engine::GameObject> WindowContent;

    static void Describe(engine::Settings<PopupAnimation>& s);
    void Awake() override;
    void OnOpen() {}
    void OnClose();
};

// Base of screens whose creation runs init().
class UIScreen : public engine::Component {
public:
    void Awake() override { init(); }
    virtual void init() {}
};

class MainScreen : public UIScreen {
public:
    static void Describe(engine::Settings<MainScreen>&) {}
    static void RegisterMessages(engine::MessageTable& table);
    void OnPlayButtonPressed();
    void OnSettingsButtonPressed();
    void OnShopButtonPressed();
    void OnSelectLanguageButtonPressed();
    void OnRateButtonPressed();
    void OnMessagesButtonPressed();
    void OnShareButtonPressed();
};

struct GameModesInfo {
    std::string modeName;
    GameModeBlock gameMode = GameModeBlock::CLASSIC;
    int modeIndex = 0;
    bool isActive = true;
    static void Describe(engine::Settings<GameModesInfo>& s);
};

class GameInfo : public Singleton<GameInfo> {
public:
    std::vector<GameModesInfo> gameModesInfo;
    std::string ReviewURL_Google;
    std::string ReviewURL_iOS;
    static inline std::string ReviewURL;
    std::string AboutURL;
    static void Describe(engine::Settings<GameInfo>& s);
    void Start() override;
};

class SelectMode : public UIScreen {
public:
    engine::Ref<engine::GameObject> mainContent;
    static void Describe(engine::Settings<SelectMode>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Start() override;
    void OnModeButtonPressed(int mode);
    void OnCloseButtonPressed();
};

class PausedScreen : public engine::Component {
public:
    bool hasGameExit = false;
    static void Describe(engine::Settings<PausedScreen>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void OnEnable() override;
    void OnDisable() override;
    void OnCloseButtonPressed();
    void OnHomeButtonPressed();
    void OnResetButtonPressed();
};

// Settings, shop, language, purchase results: Close (click) and OK (no click).
class ScreenCloser : public engine::Component {
public:
    static void Describe(engine::Settings<ScreenCloser>&) {}
    static void RegisterMessages(engine::MessageTable& table);
    void OnCloseButtonPressed();
    void OnOkButtonPressed();
    void OnRateButtonPressed();
    void OnSelectLanguageButtonPressed();
};

class QuitConfirm : public engine::Component {
public:
    static void Describe(engine::Settings<QuitConfirm>&) {}
    static void RegisterMessages(engine::MessageTable& table);
    void OnStayButtonPressed();
    void OnQuitButtonPressed();
};

// On the game screen: shows the mode's help once per installation, 0.5 s after the start.
class InGameHelp : public engine::Component {
public:
    engine::Ref<engine::GameObject> helpObject;
    static void Describe(engine::Settings<InGameHelp>& s);
    void Start() override;
    void ShowHelp();
    // After a mode's help pop-up closes.
    void ShowBasicHelp();
};

// A mode's help pop-up.
class HelpPopup : public engine::Component {
public:
    static void Describe(engine::Settings<HelpPopup>&) {}
    static void RegisterMessages(engine::MessageTable& table);
    void OnCloseButtonPressed();
};

// The basic help: a hand that moves from the first shape to the board.
class HelpClassic : public engine::Component {
public:
    engine::Ref<engine::Transform> handImage;
    engine::Vector2 firstPosition;
    engine::Vector2 secondPosition;
    static void Describe(engine::Settings<HelpClassic>& s);
    void Start() override;
};
