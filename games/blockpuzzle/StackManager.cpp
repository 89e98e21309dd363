/*
 * Drives the screens of the block puzzle: it shows and hides them, remembers their order and
 * decides what the back key does. Open screens are kept as a stack of object names; Activate adds
 * a name, Deactivate removes it, and OnBackKey branches on the last one. The button handlers below
 * first ask InputManager::canInput in most cases, then go through the StackManager singleton to
 * change screens. The game screen is created and destroyed for each game, and its help steps and
 * timer pauses hang on that lifetime.
 */
#include "games/blockpuzzle/StackManager.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/HandleCodecs.h"
#include "engine/scene/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "games/blockpuzzle/BlockShapeSpawner.h"
#include "games/blockpuzzle/GameController.h"
#include "games/blockpuzzle/GamePlay.h"
#include "services/links/LinkOpener.h"

using engine::GameObject;
using engine::Ref;

void StackManager::Describe(engine::Settings<StackManager>& s) {
    s.Field("mainMenu", &StackManager::mainMenu);
    s.Field("selectModeScreen", &StackManager::selectModeScreen);
    s.Field("settingsScreen", &StackManager::settingsScreen);
    s.Field("selectLanguageScreen", &StackManager::selectLanguageScreen);
    s.Field("pauseSceen", &StackManager::pauseSceen);
    s.Field("recueScreen", &StackManager::recueScreen);
    s.Field("gameOverScreen", &StackManager::gameOverScreen);
    s.Field("shopScreen", &StackManager::shopScreen);
    s.Field("purchaseSuccessScreen", &StackManager::purchaseSuccessScreen);
    s.Field("purchaseFailScreen", &StackManager::purchaseFailScreen);
    s.Field("quitConfirmGameScreen", &StackManager::quitConfirmGameScreen);
    // The default ends in a slash because screen names are appended directly:
    // "blockpuzzle/Prefabs/UIScreens/" + "GamePlay".
    s.Field("screenTemplates", &StackManager::screenTemplates, std::string("blockpuzzle/Prefabs/UIScreens/"));
}

void StackManager::RegisterMessages(engine::MessageTable& table) { table.Add("OnBackKey", &StackManager::OnBackKey); }

// Going through Activate also puts the main menu's name on the stack, so the back key has an entry
// to act on from the start.
void StackManager::Start() { Activate(mainMenu.Get()); }

void StackManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnBackKey();
}

// Chooses the action from the name on top of the stack. The strings are the names of the screen
// objects, so renaming an object without changing them here leaves the back key without effect on
// it.
void StackManager::OnBackKey() {
    // The empty check comes first because canInput can turn touch off for a while; with nothing
    // open, a press should not cost that delay.
    if (screenStack.empty() || !InputManager::canInput()) return;
    // A copy is needed: Deactivate erases the name from the stack, which would invalidate a
    // reference to its last element.
    const std::string top = Peek();
    engine::Log::Info(top);
    // Finds the object behind a name among the screens that a back press simply closes. It gives
    // null when none matches, which Deactivate ignores.
    auto named = [this](const std::string& name) -> GameObject* {
        for (auto* ref : {&selectModeScreen, &settingsScreen, &pauseSceen, &purchaseFailScreen, &selectLanguageScreen, &quitConfirmGameScreen})
            if (*ref && (*ref)->name == name) return ref->Get();
        return nullptr;
    };
    if (top == "Quit-Confirm-Game" || top == "SelectMode" || top == "Settings" || top == "Paused" || top == "PurchaseFail" ||
        top == "SelectLanguage") {
        Deactivate(named(top));
    } else if (top == "GamePlay") {
        // The game stays open under the pause screen. The stack goes from [GamePlay] to [GamePlay,
        // Paused], and the next press closes Paused and returns to [GamePlay].
        Activate(pauseSceen.Get());
    } else if (top == "MainScreen") {
        Activate(quitConfirmGameScreen.Get());
    } else if (top == "GameOver") {
        Deactivate(gameOverScreen.Get());
        Activate(mainMenu.Get());
    } else if (top == "PurchaseSuccess") {
        // The success message and the shop are closed together, so one press leaves both. If the
        // shop is not on the stack, removing its name does nothing.
        Deactivate(purchaseSuccessScreen.Get());
        Deactivate(shopScreen.Get());
    }
}

// Shows a screen, moves it behind its siblings in order and records it. Null is accepted and
// ignored. The object must already carry its final name, since that is what goes on the stack.
void StackManager::Activate(GameObject* screen) {
    if (!screen) return;
    screen->SetActive(true);
    screen->transform().SetAsLastSibling();
    if (auto* popup = screen->GetComponent<PopupAnimation>()) popup->OnOpen();
    Push(screen->name);
}

// Takes a screen off the stack wherever it stands, not just at the top. One with a PopupAnimation
// hides itself in OnClose, any other is hidden here, and the name is removed in both cases.
void StackManager::Deactivate(GameObject* screen) {
    if (!screen) return;
    if (auto* popup = screen->GetComponent<PopupAnimation>()) popup->OnClose();
    else screen->SetActive(false);
    Pop(screen->name);
}

// Keeps names unique, so that one Pop is enough. A name already present keeps its place: with
// [MainScreen, Settings], pushing MainScreen changes nothing and Settings stays on top.
void StackManager::Push(const std::string& name) {
    if (std::find(screenStack.begin(), screenStack.end(), name) == screenStack.end()) screenStack.push_back(name);
}

void StackManager::Pop(const std::string& name) { std::erase(screenStack, name); }

// An empty string means no screen is open.
std::string StackManager::Peek() const { return screenStack.empty() ? std::string() : screenStack.back(); }

namespace {
// Creates a screen from its template without putting it on the stack; the callers do that through
// Activate. Returns null, after logging, when there are no resources or no such template.
GameObject* SpawnUnderCanvas(StackManager& stack, const std::string& path, const std::string& name) {
    engine::Resources* resources = engine::Resources::Current();
    auto prefab = resources ? resources->GetTemplate(path) : nullptr;
    if (!prefab) {
        engine::Log::Error("StackManager: no screen template '" + path + "'");
        return nullptr;
    }
    GameController* controller = GameController::Instance();
    // Prefers the canvas the controller names and otherwise uses the parent of the StackManager's
    // object, which makes the new screen its sibling.
    GameObject* canvas = controller && controller->UICanvas ? controller->UICanvas.Get() : stack.gameObject().parent();
    GameObject& screen = prefab->Instantiate(stack.world(), canvas);
    // Replaces the name given on creation, because the stack and the back key identify screens by
    // it.
    screen.name = name;
    screen.transform().localPosition = engine::Vector3::zero();
    screen.transform().localScale = engine::Vector3::one();
    // Only a RectTransform has an anchored position and size, so a template with a plain transform
    // skips this step.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&screen.transform())) {
        rect->anchoredPosition = {0, 0};
        rect->sizeDelta = {0, 0};
    }
    return &screen;
}
} // namespace

GameObject* StackManager::SpawnUIScreen(const std::string& name) {
    GameObject* screen = SpawnUnderCanvas(*this, screenTemplates + name, name);
    if (screen) Activate(screen);
    return screen;
}

// At most one game screen exists at a time: while gamePlayScreen is set, further calls do nothing.
// The reference is stored before Activate, so code that runs during activation already sees the
// game as open.
void StackManager::ActivateGamePlay() {
    if (gamePlayScreen) return;
    GameObject* screen = SpawnUnderCanvas(*this, screenTemplates + "GamePlay", "GamePlay");
    if (!screen) return;
    gamePlayScreen = Ref<GameObject>(screen);
    Activate(screen);
}

void StackManager::DeactivateGamePlay() {
    if (!gamePlayScreen) return;
    // Destroys the screen instead of hiding it, so the next game starts from a fresh copy of the
    // template. Resetting the reference afterwards is what lets ActivateGamePlay create that copy.
    engine::Object::Destroy(gamePlayScreen.Get());
    gamePlayScreen.Reset();
    // The back key must not find a game screen that is gone.
    Pop("GamePlay");
}

namespace {
engine::Routine RestartRoutine(StackManager* stack) {
    co_await engine::WaitForSeconds(0.1f);
    stack->ActivateGamePlay();
}
} // namespace

void StackManager::RestartGamePlay() {
    DeactivateGamePlay();
    // The wait runs on the StackManager, not on the pause screen that asked for the restart,
    // because that screen is deactivated right after the call. The new game screen appears 0.1
    // seconds later.
    StartCoroutine(RestartRoutine(this));
}

// Input.

void InputManager::OnDestroy() {
    // The flag is static and outlives this object. If the manager goes away while touch is off,
    // the reset keeps the next scene from starting with input blocked.
    isTouchAvailable = true;
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetEnabled(true);
}

// A question with a side effect: when disable is set, a yes also turns touch off for delaySeconds.
// Of two presses arriving together the first gets true and the second false, so one tap cannot run
// two handlers. Call it once per action, after checks that may reject the action anyway.
bool InputManager::canInput(float delaySeconds, bool disable) {
    InputManager* input = Instance();
    // Without an InputManager there is nothing to turn touch back on, so input is allowed and no
    // delay starts.
    if (!input) return true;
    if (!isTouchAvailable) return false;
    if (disable) input->DisableTouchForDelay(delaySeconds);
    return true;
}

// Both switches are needed. The event system stops presses on the UI, while the flag answers
// canInput for callers that do not pass through it, such as the back key.
void InputManager::DisableTouch() {
    isTouchAvailable = false;
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetEnabled(false);
}

void InputManager::DisableTouchForDelay(float delaySeconds) {
    DisableTouch();
    // Drops the earlier timer so that the latest delay counts. With 0.5 seconds asked for at 0 and
    // again at 0.3, touch returns at 0.8; without this line the first timer would return it at
    // 0.5.
    CancelInvoke(pending);
    pending = Invoke([this] { EnableTouch(); }, delaySeconds);
}

void InputManager::EnableTouch() {
    isTouchAvailable = true;
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetEnabled(true);
}

// Pop-ups.

void PopupAnimation::Describe(engine::Settings<PopupAnimation>& s) {
    s.Field("AnimateOnLoad", &PopupAnimation::AnimateOnLoad, true);
    s.Field("AnimateOnDestroy", &PopupAnimation::AnimateOnDestroy, true);
    s.Field("UseBackgroundFadeEffect", &PopupAnimation::UseBackgroundFadeEffect, true);
    s.Field("BlackLayImage", &PopupAnimation::BlackLayImage);
    s.Field("WindowContent", &PopupAnimation::WindowContent);
}

void PopupAnimation::Awake() {
    // No animators to play: the pop-up opens and closes at once.
    AnimateOnLoad = false;
    AnimateOnDestroy = false;
    UseBackgroundFadeEffect = false;
}

// Hides the object at once, so its OnDisable has a chance to run before Deactivate removes the
// name from the stack.
void PopupAnimation::OnClose() { gameObject().SetActive(false); }

// Main screen.

void MainScreen::RegisterMessages(engine::MessageTable& table) {
    table.Add("OnPlayButtonPressed", &MainScreen::OnPlayButtonPressed);
    table.Add("OnSettingsButtonPressed", &MainScreen::OnSettingsButtonPressed);
    table.Add("OnShopButtonPressed", &MainScreen::OnShopButtonPressed);
    table.Add("OnSelectLanguageButtonPressed", &MainScreen::OnSelectLanguageButtonPressed);
    table.Add("OnRateButtonPressed", &MainScreen::OnRateButtonPressed);
    table.Add("OnMessagesButtonPressed", &MainScreen::OnMessagesButtonPressed);
    table.Add("OnShareButtonPressed", &MainScreen::OnShareButtonPressed);
}

void MainScreen::OnPlayButtonPressed() {
    if (!InputManager::canInput()) return;
    // The main menu stays open beneath the mode screen. It is closed when a mode is picked, so
    // closing the mode screen instead simply uncovers it.
    if (StackManager* stack = StackManager::Instance()) stack->Activate(stack->selectModeScreen.Get());
}

void MainScreen::OnSettingsButtonPressed() {
    if (!InputManager::canInput()) return;
    AudioManagerBlock::Click();
    if (StackManager* stack = StackManager::Instance()) stack->Activate(stack->settingsScreen.Get());
}

void MainScreen::OnShopButtonPressed() {
    if (!InputManager::canInput()) return;
    AudioManagerBlock::Click();
    if (StackManager* stack = StackManager::Instance()) stack->Activate(stack->shopScreen.Get());
}

void MainScreen::OnSelectLanguageButtonPressed() {
    AudioManagerBlock::Click();
    if (StackManager* stack = StackManager::Instance()) stack->Activate(stack->selectLanguageScreen.Get());
}

void MainScreen::OnRateButtonPressed() {
    if (!InputManager::canInput()) return;
    AudioManagerBlock::Click();
    // ReviewURL is filled by GameInfo::Start and may still be empty; then the button clicks and
    // opens nothing.
    if (GameController::isInternetAvailable() && !GameInfo::ReviewURL.empty()) {
        const auto result = services::LinkOpener::Open(GameInfo::ReviewURL);
        (void)result;
    }
}

void MainScreen::OnMessagesButtonPressed() {
    if (!InputManager::canInput()) return;
    AudioManagerBlock::Click();
}

void MainScreen::OnShareButtonPressed() {
    if (!InputManager::canInput()) return;
    AudioManagerBlock::Click();
}

// Modes.

void GameModesInfo::Describe(engine::Settings<GameModesInfo>& s) {
    s.Field("modeName", &GameModesInfo::modeName);
    s.Field("gameMode", &GameModesInfo::gameMode, GameModeBlock::CLASSIC);
    s.Field("modeIndex", &GameModesInfo::modeIndex, 0);
    s.Field("isActive", &GameModesInfo::isActive, true);
}

void GameInfo::Describe(engine::Settings<GameInfo>& s) {
    s.Field("gameModesInfo", &GameInfo::gameModesInfo);
    s.Field("ReviewURL_Google", &GameInfo::ReviewURL_Google);
    s.Field("ReviewURL_iOS", &GameInfo::ReviewURL_iOS);
    s.Field("AboutURL", &GameInfo::AboutURL);
}

void GameInfo::Start() { ReviewURL = ReviewURL_Google; }

void SelectMode::Describe(engine::Settings<SelectMode>& s) { s.Field("mainContent", &SelectMode::mainContent); }

void SelectMode::RegisterMessages(engine::MessageTable& table) {
    table.Add("OnModeButtonPressed", &SelectMode::OnModeButtonPressed);
    table.Add("OnCloseButtonPressed", &SelectMode::OnCloseButtonPressed);
}

// Shows or hides each mode's button from the isActive flag in GameInfo. Modes missing from that
// list keep whatever state the scene gave their button.
void SelectMode::Start() {
    GameInfo* info = GameInfo::Instance();
    if (!info || !mainContent) return;
    static constexpr const char* BUTTONS[] = {"btn-classic", "btn-timed", "btn-blast", "btn-advance", "btn-challenge"};
    for (const GameModesInfo& mode : info->gameModesInfo) {
        // Mode values start at 1 and the table at 0, so value 3 reads index 2, "btn-blast". The
        // table order must follow the mode values, and values outside 1 to 5 are skipped to stay
        // inside the array.
        const int index = static_cast<int>(mode.gameMode) - 1;
        if (index < 0 || index > 4) continue;
        if (engine::Transform* button = mainContent->transform().Find(BUTTONS[index])) button->gameObject().SetActive(mode.isActive);
    }
}

void SelectMode::OnModeButtonPressed(int mode) {
    // The range check guards the cast below, since the number arrives from a button message. It
    // precedes canInput so that a rejected value does not use up the input delay.
    if (mode < 1 || mode > 5 || !InputManager::canInput()) return;
    if (mode >= 3) AudioManagerBlock::Click();
    // Set before the game screen is created, because code there, such as the help, reads the mode
    // from this static.
    GameController::gameMode = static_cast<GameModeBlock>(mode);
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    // The game opens before the menus close, so the stack does not run empty: [MainScreen,
    // SelectMode] gains GamePlay, then loses the other two and ends as [GamePlay].
    stack->ActivateGamePlay();
    stack->Deactivate(stack->mainMenu.Get());
    stack->Deactivate(&gameObject());
}

void SelectMode::OnCloseButtonPressed() {
    if (!InputManager::canInput()) return;
    AudioManagerBlock::Click();
    if (StackManager* stack = StackManager::Instance()) stack->Deactivate(&gameObject());
}

// Pause.

void PausedScreen::Describe(engine::Settings<PausedScreen>& s) { s.Field("hasGameExit", &PausedScreen::hasGameExit, false); }

void PausedScreen::RegisterMessages(engine::MessageTable& table) {
    table.Add("OnCloseButtonPressed", &PausedScreen::OnCloseButtonPressed);
    table.Add("OnHomeButtonPressed", &PausedScreen::OnHomeButtonPressed);
    table.Add("OnResetButtonPressed", &PausedScreen::OnResetButtonPressed);
}

// Clears the exit mark, because the same pause object is used again for later pauses and would
// otherwise skip resuming the timer. The pause applies just to modes that have a timer.
void PausedScreen::OnEnable() {
    hasGameExit = false;
    if (GamePlay* play = GamePlay::Instance(); play && HasTimer(GameController::gameMode) && play->timeSlider) play->timeSlider->PauseTimer();
}

// Resumes the timer however the pause screen was closed, by its button or by the back key. When
// the player is leaving or restarting, the game being paused is discarded and its timer is left
// alone.
void PausedScreen::OnDisable() {
    if (hasGameExit) return;
    if (GamePlay* play = GamePlay::Instance(); play && HasTimer(GameController::gameMode) && play->timeSlider) play->timeSlider->ResumeTimer();
}

void PausedScreen::OnCloseButtonPressed() {
    if (!InputManager::canInput()) return;
    AudioManagerBlock::Click();
    if (StackManager* stack = StackManager::Instance()) stack->Deactivate(&gameObject());
}

void PausedScreen::OnHomeButtonPressed() {
    if (!InputManager::canInput()) return;
    // Must be set before Deactivate at the end, since hiding this object runs OnDisable, which
    // reads the mark.
    hasGameExit = true;
    AudioManagerBlock::Click();
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    // Traced from [GamePlay, Paused]: the menu is added, GamePlay is destroyed and removed, then
    // Paused goes, leaving [MainScreen].
    stack->Activate(stack->mainMenu.Get());
    stack->DeactivateGamePlay();
    stack->Deactivate(&gameObject());
}

void PausedScreen::OnResetButtonPressed() {
    if (!InputManager::canInput()) return;
    AudioManagerBlock::Click();
    hasGameExit = true;
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    // The old game is gone when this returns, and the new one arrives after the short wait. The
    // pause screen can close in between because the wait does not depend on it.
    stack->RestartGamePlay();
    stack->Deactivate(&gameObject());
}

// Small screens.

void ScreenCloser::RegisterMessages(engine::MessageTable& table) {
    table.Add("OnCloseButtonPressed", &ScreenCloser::OnCloseButtonPressed);
    table.Add("OnOkButtonPressed", &ScreenCloser::OnOkButtonPressed);
    table.Add("OnRateButtonPressed", &ScreenCloser::OnRateButtonPressed);
    table.Add("OnSelectLanguageButtonPressed", &ScreenCloser::OnSelectLanguageButtonPressed);
}

// Closes whichever object this component sits on, so several small screens can share the class.
void ScreenCloser::OnCloseButtonPressed() {
    if (!InputManager::canInput()) return;
    AudioManagerBlock::Click();
    if (StackManager* stack = StackManager::Instance()) stack->Deactivate(&gameObject());
}

void ScreenCloser::OnOkButtonPressed() {
    if (!InputManager::canInput()) return;
    if (StackManager* stack = StackManager::Instance()) stack->Deactivate(&gameObject());
}

void ScreenCloser::OnRateButtonPressed() {
    if (!InputManager::canInput()) return;
    AudioManagerBlock::Click();
}

void ScreenCloser::OnSelectLanguageButtonPressed() {
    if (!InputManager::canInput()) return;
    StackManager* stack = StackManager::Instance();
    if (!stack) return;
    // Opens the language list before closing this screen, so its name takes the top of the stack
    // and the back key then closes the list.
    stack->Activate(stack->selectLanguageScreen.Get());
    stack->Deactivate(&gameObject());
}

void QuitConfirm::RegisterMessages(engine::MessageTable& table) {
    table.Add("OnStayButtonPressed", &QuitConfirm::OnStayButtonPressed);
    table.Add("OnQuitButtonPressed", &QuitConfirm::OnQuitButtonPressed);
}

void QuitConfirm::OnStayButtonPressed() {
    if (!InputManager::canInput()) return;
    AudioManagerBlock::Click();
    if (StackManager* stack = StackManager::Instance()) stack->Deactivate(&gameObject());
}

// Leaves the ending of the program to the controller; without one the press has no effect beyond
// the click and the input delay.
void QuitConfirm::OnQuitButtonPressed() {
    if (!InputManager::canInput()) return;
    AudioManagerBlock::Click();
    if (GameController* controller = GameController::Instance()) controller->QuitGame();
}

// Help.

void InGameHelp::Describe(engine::Settings<InGameHelp>& s) { s.Field("helpObject", &InGameHelp::helpObject); }

// Waits half a second after the game screen starts before any help appears.
void InGameHelp::Start() { Invoke(&InGameHelp::ShowHelp, 0.5f); }

// Chooses between a help pop-up for the mode and the basic help. TIMED, BLAST and ADVANCE have a
// pop-up, shown once and remembered under "isHelpShown_" plus the mode's name. The other modes,
// and later games in those three, go straight to the basic help.
void InGameHelp::ShowHelp() {
    const GameModeBlock mode = GameController::gameMode;
    const char* popup = mode == GameModeBlock::TIMED ? "Help-TimeMode"
                        : mode == GameModeBlock::BLAST ? "Help-Bomb-Mode"
                        : mode == GameModeBlock::ADVANCE ? "Help-Advance-Mode"
                                                          : nullptr;
    const std::string key = "isHelpShown_" + std::string(ModeName(mode));
    StackManager* stack = StackManager::Instance();
    if (popup && stack && engine::Prefs::Current().GetInt(key) == 0) {
        GamePlay* play = GamePlay::Instance();
        // Stops the clock while the player reads. HelpPopup resumes it on closing, under the same
        // TIMED condition, so the two checks must stay in step.
        if (mode == GameModeBlock::TIMED && play && play->timeSlider) play->timeSlider->PauseTimer();
        stack->SpawnUIScreen(popup);
        engine::Prefs::Current().SetInt(key, 1);
        // The basic help is not shown together with the pop-up; closing the pop-up asks for it.
        return;
    }
    ShowBasicHelp();
}

// Reached from ShowHelp or from a closing HelpPopup. Does nothing once "isBasicHelpShown" is set
// to a value other than zero, or when the game or the template is absent.
void InGameHelp::ShowBasicHelp() {
    StackManager* stack = StackManager::Instance();
    GamePlay* play = GamePlay::Instance();
    if (!stack || !play || engine::Prefs::Current().GetInt("isBasicHelpShown") != 0) return;
    engine::Resources* resources = engine::Resources::Current();
    auto prefab = resources ? resources->GetTemplate(stack->screenTemplates + "Help-Classic") : nullptr;
    if (!prefab) return;
    // Placed under this object and not pushed on the stack, so the back key still finds GamePlay
    // on top and opens the pause screen.
    GameObject& help = prefab->Instantiate(world(), &gameObject());
    help.name = "Help-Classic";
    help.transform().SetAsLastSibling();
    help.transform().localScale = engine::Vector3::one();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&help.transform())) {
        rect->anchoredPosition = {0, 0};
        rect->sizeDelta = {0, 0};
    }
    helpObject = Ref<GameObject>(&help);
    // Tells the game that help is showing; the reference above lets other code reach the help
    // object.
    play->isHelpOnScreen = true;
}

void HelpPopup::RegisterMessages(engine::MessageTable& table) { table.Add("OnCloseButtonPressed", &HelpPopup::OnCloseButtonPressed); }

void HelpPopup::OnCloseButtonPressed() {
    if (!InputManager::canInput()) return;
    AudioManagerBlock::Click();
    StackManager* stack = StackManager::Instance();
    // Deactivate comes before Destroy because it takes the name off the stack. Destroying alone
    // would leave the back key with a screen that no longer exists.
    if (stack) stack->Deactivate(&gameObject());
    engine::Object::Destroy(&gameObject());
    GamePlay* play = GamePlay::Instance();
    if (!play) return;
    if (GameController::gameMode == GameModeBlock::TIMED && play->timeSlider) play->timeSlider->ResumeTimer();
    // Continues the sequence ShowHelp began: mode pop-up first, then the basic help if it is still
    // due.
    if (auto* help = play->GetComponent<InGameHelp>()) help->ShowBasicHelp();
}

void HelpClassic::Describe(engine::Settings<HelpClassic>& s) {
    s.Field("handImage", &HelpClassic::handImage);
    s.Field("firstPosition", &HelpClassic::firstPosition);
    s.Field("secondPosition", &HelpClassic::secondPosition);
}

namespace {
// Moves a hand image from the first shape to the board and back, over and over, to show the drag.
// The image is checked after each wait, since the help may have closed meanwhile, and its loss
// ends the loop.
engine::Routine HandLoop(HelpClassic* help) {
    co_await engine::WaitForSeconds(1.0f);
    BlockShapeSpawner* spawner = BlockShapeSpawner::Instance();
    // Ends without animating when there is no hand or no first shape container, since the path
    // starts at that container.
    if (!help->handImage || !spawner || spawner->ShapeContainers.empty() || !spawner->ShapeContainers.front()) co_return;
    const engine::Vector3 from = spawner->ShapeContainers.front()->transform().position();
    // Starts the help fully transparent and fades it in over half a second; without a CanvasGroup
    // it is visible as it stands.
    if (auto* group = help->GetComponent<engine::CanvasGroup>()) {
        group->alpha = 0.0f;
        engine::Tweens::Fade(*group, 1.0f, 0.5f);
    }
    // Fallback target, 300 units above the shape, used when the game screen or its "Game-Content"
    // child is not found.
    engine::Vector3 to = from + engine::Vector3(0, 300, 0);
    if (GamePlay* play = GamePlay::Instance())
        if (engine::Transform* content = play->transform().Find("Game-Content")) to = content->position();
    // firstPosition shifts the hand relative to the shape, not to the screen. It applies to the
    // start and the return, while the target is used without it.
    const engine::Vector3 offset(help->firstPosition.x, help->firstPosition.y, 0);
    help->handImage->SetPosition(from + offset);
    while (help->handImage) {
        co_await engine::WaitForSeconds(1.0f);
        if (!help->handImage) break;
        engine::Tweens::Move(*help->handImage, to, 1.0f);
        // Longer than the one-second move, so the hand rests on the target for a second. One round
        // takes 1 + 2 + 0.5 = 3.5 seconds.
        co_await engine::WaitForSeconds(2.0f);
        if (!help->handImage) break;
        engine::Tweens::Move(*help->handImage, from + offset, 0.5f);
        co_await engine::WaitForSeconds(0.5f);
    }
}
} // namespace

void HelpClassic::Start() { StartCoroutine(HandLoop(this)); }
