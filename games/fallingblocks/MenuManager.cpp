/*
 * Keeps the menus in a table by type and the open ones on a stack, whose top takes the Escape key.
 * Start must register the menus before it opens the main one, since OpenMenu finds them in the
 * table. OpenMenu leaves the menu underneath shown, CloseMenu returns to it, and SwitchMenu
 * replaces only the top. A menu with an animation plays its tweens on showing and hiding, and its
 * canvas is switched off only when the hiding time is over.
 */
#include "games/fallingblocks/MenuManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Input.h"
#include "games/fallingblocks/InputHandler.h"

const char* MenuTypeName(MenuType type) {
    // Indexed by the enum's number, so the order here must follow MenuType, as must the list of
    // names in Menu::Describe.
    static constexpr const char* NAMES[] = {"None", "Main",   "Gameplay", "Credit", "EndScreen", "GameOver",
                                            "Revive", "Pause", "Exit",     "Setting", "Loading",  "Rate"};
    const auto i = static_cast<std::size_t>(type);
    return i < std::size(NAMES) ? NAMES[i] : "None";
}

// ---- Menu

void Menu::Describe(engine::Settings<Menu>& s) {
    s.Field("_type", &Menu::_type, MenuType::None)
        .Names({"None", "Main", "Gameplay", "Credit", "EndScreen", "GameOver", "Revive", "Pause", "Exit", "Setting",
                "Loading", "Rate"});
    s.Field("_useAnimation", &Menu::_useAnimation, false);
}

void Menu::Awake() {
    _canvas = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>());
    _menuAnimation = engine::Ref<MenuAnimation>(GetComponent<MenuAnimation>());
}

void Menu::SetEnable() {
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(true);
    if (_useAnimation)
        if (auto* animation = _menuAnimation.Get()) animation->PlayShowUI();
    // Undoes any Lock made while the menu was last open.
    SetButtonsInteractable(true);
}

void Menu::SetDisable() {
    MenuAnimation* animation = _menuAnimation.Get();
    if (!_useAnimation || !animation) {
        DisableCanvas();
        return;
    }
    // The callback can run after the menu is gone, so it holds a Ref and looks the menu up again
    // instead of capturing this.
    engine::Ref<Menu> self(this);
    animation->SetDisable([self] {
        if (Menu* menu = self.Get()) menu->DisableCanvas();
    });
}

void Menu::DisableCanvas() {
    if (auto* canvas = _canvas.Get()) canvas->SetEnabled(false);
}

// Reaches only buttons that were bound through OnButtonPressed; others in the menu keep their
// state.
void Menu::SetButtonsInteractable(bool value) {
    for (const auto& ref : boundButtons)
        if (engine::Button* button = ref.Get()) button->interactable = value;
}

void Menu::OnButtonPressed(const engine::Ref<engine::Button>& ref, std::function<void()> listener) {
    engine::Button* button = ref.Get();
    if (!button) {
        engine::Log::Warning("There is a 'Button' that is not attached to the '" + gameObject().name +
                             "' script,  but a script is trying to access it.");
        return;
    }
    // Only the listeners added at run time go; the scene's own calls on the button stay.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(listener));
    // Binding a button again replaces its listener but must not list it twice.
    if (std::find(boundButtons.begin(), boundButtons.end(), ref) == boundButtons.end()) boundButtons.push_back(ref);
}

// Blocks further presses of one button until SetEnable, or a return to this menu in CloseMenu,
// makes it usable again.
void Menu::Lock(const engine::Ref<engine::Button>& ref) {
    if (engine::Button* button = ref.Get()) button->interactable = false;
}

// ---- MenuManager

void MenuManager::Describe(engine::Settings<MenuManager>& s) { s.Field("_menus", &MenuManager::_menus); }

void MenuManager::Start() {
    RegisterAllMenus();
    OpenMenu(MenuType::Main);
    if (pendingFollowUp) {
        // After every Start of the new scene (the main menu's game behind it included).
        auto step = std::move(pendingFollowUp);
        // A moved-from std::function has no specified content, so it is emptied explicitly; the
        // step then runs for one Start only.
        pendingFollowUp = nullptr;
        Invoke(std::move(step), 0.0f);
    }
}

// Holds a single step: a second call before the next Start replaces the first.
void MenuManager::FollowUpAfterLoad(std::function<void()> step) { pendingFollowUp = std::move(step); }

void MenuManager::RegisterAllMenus() {
    for (const auto& ref : _menus) {
        Menu* menu = ref.Get();
        if (!menu) continue;
        RegisterMenu(*menu);
        // Hides the canvas directly, without the closing animation that SetDisable would play.
        // This also covers menus that RegisterMenu turned down.
        menu->DisableCanvas();
    }
    engine::Log::Info("Successfully registered all menus.");
}

void MenuManager::RegisterMenu(Menu& menu) {
    if (menu.Type() == MenuType::None) {
        engine::Log::Warning("You are trying to register a None type menu that has not allowed.");
        return;
    }
    // The first menu of a type keeps its place; later ones are reported and ignored.
    if (MenuExist(menu.Type())) {
        engine::Log::Warning(std::string("You are trying to register a Menu ") + MenuTypeName(menu.Type()) +
                             " that has already been registered.");
        return;
    }
    _menuTable[menu.Type()] = engine::Ref<Menu>(&menu);
}

// Null means either that the type was never registered or that its menu no longer exists.
Menu* MenuManager::GetMenu(MenuType type) const {
    auto it = _menuTable.find(type);
    return it == _menuTable.end() ? nullptr : it->second.Get();
}

void MenuManager::OpenMenu(MenuType type) {
    if (type == MenuType::None) return;
    Menu* menu = GetMenu(type);
    // On failure the stack and _currentMenu stay unchanged.
    if (!menu) {
        engine::Log::Warning(std::string("You are trying to open a Menu ") + MenuTypeName(type) +
                             " that has not been registered.");
        return;
    }
    menu->SetEnable();
    _menuStack.emplace_back(menu);
    _currentMenu = type;
}

void MenuManager::CloseMenu() {
    if (_menuStack.empty()) {
        engine::Log::Warning("MenuController CloseMenu ERROR: No menus in stack!");
        return;
    }
    engine::Ref<Menu> top = _menuStack.back();
    // Popped before SetDisable, so the stack is already up to date while the closing animation
    // plays.
    _menuStack.pop_back();
    if (Menu* menu = top.Get()) menu->SetDisable();
    // When the last menu closes, _currentMenu keeps its old value until the next OpenMenu.
    if (!_menuStack.empty()) {
        if (Menu* below = _menuStack.back().Get()) {
            _currentMenu = below->Type();
            // It stayed shown underneath; the button that opened the closed menu is usable again.
            below->SetButtonsInteractable(true);
        }
    }
}

// With Main and Setting open, switching to Credit leaves Main and Credit. On an empty stack
// CloseMenu only logs a warning, and the new menu still opens.
void MenuManager::SwitchMenu(MenuType type) {
    CloseMenu();
    OpenMenu(type);
}

// ---- MenuInput

void MenuInput::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    MenuManager* menus = MenuManager::Instance();
    if (!menus) return;
    switch (menus->GetCurrentMenu()) {
    case MenuType::Main: menus->OpenMenu(MenuType::Exit); break;
    case MenuType::Gameplay:
        // The time scale and IsPaused change together here and must both be restored in the Pause
        // case, or the game would stay half paused.
        world().time.timeScale = 0.0f;
        InputHandler::IsPaused = true;
        menus->SwitchMenu(MenuType::Pause);
        break;
    case MenuType::Pause:
        world().time.timeScale = 1.0f;
        InputHandler::IsPaused = false;
        menus->SwitchMenu(MenuType::Gameplay);
        break;
    case MenuType::Credit:
    case MenuType::Exit:
    case MenuType::Setting:
    case MenuType::Rate: menus->CloseMenu(); break;
    // Escape does nothing on the remaining menus, such as GameOver, so they must be left through
    // their own controls.
    default: break;
    }
}

// ---- MenuAnimation and TweenUI

void MenuAnimation::Describe(engine::Settings<MenuAnimation>& s) {
    s.Field("_objectToAnimate", &MenuAnimation::_objectToAnimate);
}

void MenuAnimation::PlayShowUI() {
    // A menu reopened while its hide is still waiting would otherwise be switched off shortly
    // after it appears.
    if (pendingHide) CancelInvoke(pendingHide);
    pendingHide = {};
    for (const auto& ref : _objectToAnimate)
        if (TweenUI* tween = ref.Get()) {
            // The hiding tween may have left the element faded or moved away, so it is put back
            // before the showing tween starts.
            tween->ResetTweenValue();
            tween->HandleTween(tween->_onEnable);
        }
}

void MenuAnimation::SetDisable(std::function<void()> onComplete) {
    float wait = 0.0f;
    for (const auto& ref : _objectToAnimate)
        if (TweenUI* tween = ref.Get()) {
            tween->HandleTween(tween->_onDisable);
            // The canvas has to stay on until the slowest element is done: times of 0.2 and 0.5 s
            // give a wait of 0.5 s.
            wait = std::max(wait, tween->GetTweenDuraionOnDisable());
        }
    if (!gameObject().activeInHierarchy()) return;
    if (pendingHide) CancelInvoke(pendingHide);
    pendingHide = Invoke(std::move(onComplete), wait);
}

// The meaning of _from and _to depends on the type: Fade reads only x, as the alpha, while Move
// reads x and y as offsets from the element's resting position.
void TweenStat::Describe(engine::Settings<TweenStat>& s) {
    s.Field("_duration", &TweenStat::_duration, 0.2f).Min(0.0f).Unit("s");
    s.Field("_delay", &TweenStat::_delay, 0.0f).Min(0.0f).Unit("s");
    s.Field("_from", &TweenStat::_from);
    s.Field("_to", &TweenStat::_to);
    s.Field("_animationType", &TweenStat::_animationType, AnimationTypes::Fade).Names({"Fade", "Move", "Scale"});
    s.Field("_easeType", &TweenStat::_easeType, 0);
}

void TweenUI::Describe(engine::Settings<TweenUI>& s) {
    s.Field("_ignoreTimeScale", &TweenUI::_ignoreTimeScale, false);
    s.Field("_onEnable", &TweenUI::_onEnable);
    s.Field("_onDisable", &TweenUI::_onDisable);
}

// Makes the two handlers callable by name, so the strings must match what callers use.
void TweenUI::RegisterMessages(engine::MessageTable& table) {
    table.Add("HandleOnEnable", &TweenUI::HandleOnEnable);
    table.Add("HandleOnDisable", &TweenUI::HandleOnDisable);
}

void TweenUI::Awake() {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform()))
        _defaultPos = engine::Vector3(rect->anchoredPosition.x, rect->anchoredPosition.y, 0);
    _cg = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
}

void TweenUI::ResetTweenValue() {
    if (auto* cg = _cg.Get()) cg->alpha = 1.0f;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform()))
        rect->anchoredPosition = engine::Vector2(_defaultPos.x, _defaultPos.y);
    transform().localScale = engine::Vector3(1, 1, 1);
}

void TweenUI::HandleTween(const TweenStat& stat) {
    if (stat._animationType == AnimationTypes::Fade) Fade(stat);
    else if (stat._animationType == AnimationTypes::Move) Move(stat);
    // A tween on scaled time would stand still in the Pause menu, which opens with the time scale
    // at 0.
    if (_ignoreTimeScale && _tweenObj) _tweenObj.SetUnscaled(true);
}

void TweenUI::Fade(const TweenStat& stat) {
    engine::CanvasGroup* cg = _cg.Get();
    if (!cg) {
        // An element without a CanvasGroup gets one at its first fade, and the reference is kept
        // for later ones.
        cg = &gameObject().AddComponent<engine::CanvasGroup>();
        _cg = engine::Ref<engine::CanvasGroup>(cg);
    }
    // Stops the tween still running on this group, so that two do not write the alpha at once.
    engine::Tweens::Kill(*cg);
    cg->alpha = stat._from.x;
    _tweenObj = engine::Tweens::Fade(*cg, stat._to.x, stat._duration);
}

void TweenUI::Move(const TweenStat& stat) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rect) return;
    engine::Tweens::Kill(transform());
    // With a resting place of (100, 50) and _from (0, -200), the move starts at (100, -150); a _to
    // of (0, 0) brings it back to rest.
    rect->anchoredPosition = engine::Vector2(_defaultPos.x + stat._from.x, _defaultPos.y + stat._from.y);
    _tweenObj = engine::Tweens::MoveAnchored(*rect, engine::Vector2(_defaultPos.x + stat._to.x, _defaultPos.y + stat._to.y),
                                             stat._duration);
}

void TweenUI::HandleOnEnable() {
    ResetTweenValue();
    HandleTween(_onEnable);
}

// Unlike HandleOnEnable it does not reset first, which would make a moved or faded element jump
// back before hiding.
void TweenUI::HandleOnDisable() { HandleTween(_onDisable); }
