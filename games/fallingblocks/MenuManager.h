#pragma once
// Every screen of the game is a menu: a canvas with a Menu of a given type. The manager keeps
// the open menus as a stack (the top one last opened); the back key acts on the top menu.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Settings.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

enum class MenuType { None, Main, Gameplay, Credit, EndScreen, GameOver, Revive, Pause, Exit, Setting, Loading, Rate };
const char* MenuTypeName(MenuType type);

class MenuAnimation;

class Menu : public engine::Component {
public:
    MenuType _type = MenuType::None;
    bool _useAnimation = false;

    static void Describe(engine::Settings<Menu>& s);
    void Awake() override;

    MenuType Type() const { return _type; }
    // Shows the canvas (with its show animation) and makes the menu's buttons usable again.
    virtual void SetEnable();
    virtual void SetDisable();
    void DisableCanvas();
    // Makes the buttons bound with OnButtonPressed usable (true) or not.
    void SetButtonsInteractable(bool value);

protected:
    // Binds a button at run time: listeners added here replace the ones added here before;
    // calls written in the scene stay.
    void OnButtonPressed(const engine::Ref<engine::Button>& button, std::function<void()> listener);
    // A handler's first step: its button takes no second tap until the menu is usable again.
    static void Lock(const engine::Ref<engine::Button>& button);

    engine::Ref<MenuAnimation> _menuAnimation;
    engine::Ref<engine::Canvas> _canvas;
    std::vector<engine::Ref<engine::Button>> boundButtons;
};

class MenuManager : public Singleton<MenuManager> {
public:
    std::vector<engine::Ref<Menu>> _menus;

    static void Describe(engine::Settings<MenuManager>& s);
    void Start() override;

    void RegisterAllMenus();
    void RegisterMenu(Menu& menu);
    bool MenuExist(MenuType type) const { return _menuTable.count(type) != 0; }
    Menu* GetMenu(MenuType type) const;
    void OpenMenu(MenuType type);
    void CloseMenu();
    void SwitchMenu(MenuType type);
    MenuType GetCurrentMenu() const { return _currentMenu; }
    std::size_t StackSize() const { return _menuStack.size(); }

    // A step to run in the next scene once it has loaded and started (home and restart run
    // after a reload, and the menu that asked is gone by then).
    static void FollowUpAfterLoad(std::function<void()> step);

private:
    std::map<MenuType, engine::Ref<Menu>> _menuTable;
    std::vector<engine::Ref<Menu>> _menuStack;
    MenuType _currentMenu = MenuType::None;
    inline static std::function<void()> pendingFollowUp;
};

// The back key (Escape) by the menu on top.
class MenuInput : public engine::Component {
public:
    void Update() override;
};

class TweenUI;

// Shows and hides a menu's elements with their tweens.
class MenuAnimation : public engine::Component {
public:
    std::vector<engine::Ref<TweenUI>> _objectToAnimate;

    static void Describe(engine::Settings<MenuAnimation>& s);
    void PlayShowUI();
    // onComplete after the longest hide (delay + duration, game time); not at all when the
    // object is inactive. A later PlayShowUI cancels it.
    void SetDisable(std::function<void()> onComplete);

private:
    engine::InvokeHandle pendingHide;
};

enum class AnimationTypes { Fade = 0, Move = 1, Scale = 2 };

struct TweenStat {
    float _duration = 0.2f;
    float _delay = 0.0f;
    engine::Vector3 _from;
    engine::Vector3 _to;
    AnimationTypes _animationType = AnimationTypes::Fade;
    int _easeType = 0; // kept for the documents; not applied
    static void Describe(engine::Settings<TweenStat>& s);
};

class TweenUI : public engine::Component {
public:
    bool _ignoreTimeScale = false;
    TweenStat _onEnable;
    TweenStat _onDisable;
    engine::Vector3 _defaultPos;

    static void Describe(engine::Settings<TweenUI>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Awake() override;

    void ResetTweenValue();
    void HandleTween(const TweenStat& stat);
    void Fade(const TweenStat& stat);
    void Move(const TweenStat& stat);
    void HandleOnEnable();
    void HandleOnDisable();
    float GetTweenDuraionOnDisable() const { return _onDisable._delay + _onDisable._duration; }

private:
    engine::Ref<engine::CanvasGroup> _cg;
    engine::Tween _tweenObj;
};
