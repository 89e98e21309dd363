/*
 * Declares the components that keep a slot or lobby screen in step with the player and pass its
 * button presses on. They share a pattern: Describe binds fields to named settings,
 * RegisterMessages exposes handlers by name, and Start subscribes or collects buttons. Components
 * that listen to events hold their connections in a vector that OnDestroy empties. The menus
 * delegate switching their buttons to a ButtonGroup member, which works only after Start has
 * filled it.
 */
#pragma once
// The slot screens' balance and level display, their menus, and the settings window.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Settings.h"
#include "engine/ui/EventSystem.h"
#include "slot/toolkit/GuiController.h"

namespace engine {
class Text;
class Image;
class Button;
}
struct Data;

namespace Vexo {

class ProgressSlider;
class TweenIntValue;
class DealSaleController;

// Follows the player's coin events and hands a new balance to the optional tween; the load and
// refresh handlers are empty.
class BalanceGUIController : public engine::Component {
public:
    engine::AssetRef<Data> _data;
    // Attached by whoever wants an animated counter; none by default.
    std::shared_ptr<TweenIntValue> balanceTween;

    static void Describe(engine::Settings<BalanceGUIController>& s);
    void ChangeBalanceHandler(int newBalance);
    void LoadBalanceHandler(int) {}
    void RefreshBalance() {}
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Subscribe();
    // Filled once the player exists, and emptied in OnDestroy.
    std::vector<engine::Connection> connections;
};

// Shows level and progress and opens the reward window on a level-up. RefreshLevel does the
// drawing for both events; the progress handler ignores its argument and reads the player instead.
class LevelGUIController : public engine::Component {
public:
    engine::Ref<engine::Text> LevelNumberText;
    engine::Ref<ProgressSlider> progressSlider;
    std::string LevelUpCongratulationPrefab = "slot/windows/LevelUp";
    // The target in percent, read from the player when there is a slider.
    float levelxp = 0;
    // The percentage now shown on the bar, moved along by the tween. It starts at 0, so the first
    // refresh fills the bar from empty.
    float oldLevelxp = 0;

    static void Describe(engine::Settings<LevelGUIController>& s);
    void RefreshLevel();
    void ChangeLevelHandler(int newLevel, int reward, bool useLevelReward);
    void ChangeLevelProgressHandler(float) { RefreshLevel(); }
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Subscribe();
    std::vector<engine::Connection> connections;
    // Id of the running bar tween, where 0 means none.
    int levelTweenId = 0;
};

// A popup that writes the current progress into XPValue each time it is refreshed.
class LevelXP_PU : public PopUpsController {
public:
    engine::Ref<engine::Text> XPText;
    engine::Ref<engine::Text> XPValue;
    static void Describe(engine::Settings<LevelXP_PU>& s);
    void RefreshWindow() override;
};

// Collects the buttons below its object once it starts and switches them together.
class ButtonGroup {
public:
    void Collect(engine::GameObject& root);
    void SetControlActivity(bool activity);

private:
    // Refs instead of pointers, so a button may be destroyed while the group still lists it.
    std::vector<engine::Ref<engine::Button>> buttons;
    // Tells a group not yet collected from one that found no buttons.
    bool collected = false;
};

// Mirrors the deal controller: the button is visible while a deal is working, and the text shows
// the time left. Without a deal controller the menu only switches its buttons.
class LobbyMenuController : public engine::Component {
public:
    engine::Ref<engine::Text> dealTimeText;
    engine::Ref<engine::Button> dealTimeButton;
    engine::Ref<DealSaleController> dealSaleController;

    static void Describe(engine::Settings<LobbyMenuController>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void ResetPlayer();
    void SetControlActivity(bool activity) { buttons.SetControlActivity(activity); }
    void Start() override;
    void OnDestroy() override;

private:
    void ShowTime(int hours, int minutes, float seconds);
    void ShowDealButton(bool shown);
    ButtonGroup buttons;
    std::vector<engine::Connection> connections;
};

class LobbyController : public engine::Component {
public:
    static void RegisterMessages(engine::MessageTable& table);
    // Takes the build index to load and passes it to the scene loader without callbacks.
    void SceneLoad(int buildIndex);
    void SetControlActivity(bool activity) { buttons.SetControlActivity(activity); }
    void Start() override;

private:
    ButtonGroup buttons;
};

class SlotMenuController : public engine::Component {
public:
    engine::Ref<engine::GameObject> slot;
    static void Describe(engine::Settings<SlotMenuController>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Lobby_Click();
    void SetControlActivity(bool activity) { buttons.SetControlActivity(activity); }
    static std::string GetMoneyName(int count) { return count > 1 ? "coins" : "coin"; }
    void Start() override;

private:
    ButtonGroup buttons;
};

// The values are explicit, so a number stored or passed as int keeps its meaning if entries are
// added.
enum class SpinTypes : int { Single = 0, Auto = 1 };

// The spin button's tap or hold: a hold of more than 2 s switches to auto play, a tap in auto
// play switches back; every release clicks.
class StartButtonBehavior : public engine::Component, public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler, public engine::IPointerExitHandler {
public:
    static constexpr float HOLD_SECONDS = 2.0f;
    engine::Ref<engine::Text> autoText;
    // Gets true for auto play and false for single spins.
    std::function<void(bool)> ChangeStateDelegate;
    std::function<void()> ClickDelegate;
    engine::Event clickEvent;

    static void Describe(engine::Settings<StartButtonBehavior>& s);
    SpinTypes SpinType() const { return spinType; }
    void SetSpinType(SpinTypes type);
    void ResetAuto() { SetSpinType(SpinTypes::Single); }
    bool Up() const { return up; }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    engine::Routine HoldCheck();
    SpinTypes spinType = SpinTypes::Single;
    // True while no press is active. Release and exit both set it, and HoldCheck stops on it.
    bool up = true;
    // World time at which the latest hold began, in seconds.
    float downTime = 0;
};

// Makes the button on its object usable only from a given player level, decided once the player
// has loaded.
class LockButton : public engine::Component {
public:
    int level = 0;
    static void Describe(engine::Settings<LockButton>& s);
    void Start() override;

private:
    engine::Routine Evaluate();
};

// Swaps the label's font between press and release, following the state of the button on the same
// object.
class MenuButtonTransition : public engine::Component, public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
public:
    std::string normalFont = "DejaVuSans";
    std::string pressedFont = "DejaVuSans-Bold";
    engine::Ref<engine::Text> buttonText;
    static void Describe(engine::Settings<MenuButtonTransition>& s);
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};

class RateUsButton : public engine::Component {
public:
    std::string ANDROID_RATE_URL;
    std::string IOS_RATE_URL;
    static void Describe(engine::Settings<RateUsButton>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Click();
};

class SupportButton : public engine::Component {
public:
    std::string SUPPORT_URL;
    static void Describe(engine::Settings<SupportButton>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Click();
};

class SettingsMenuController : public PopUpsController {
public:
    // Volume segments in the order they light up; their number sets how fine the display is.
    std::vector<engine::Ref<engine::Image>> volume;
    static void Describe(engine::Settings<SettingsMenuController>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void SoundPlusButton_Click();
    void SoundMinusButton_Click();
    void RefreshWindow() override;
    // Lit segments for a volume: round half to even of volume / (1 / segments).
    int SetSoundButtVolume(float v);
    // Switches the segments only; the sound volume itself stays as it is.
    void SetVolume(int lit);
};

// The social-login holder: there is no social network behind it, so every login fails.
class FBholder : public engine::Component {
public:
    bool debug = true;
    std::string playerID;
    std::string playerFirstName;
    std::string playerLastName;
    engine::Sprite playerPhoto;

    // The events are static, so listeners can subscribe before a holder exists and keep their
    // subscription when it is replaced.
    static inline engine::EventList<bool, std::string> LoginEvent;
    static inline engine::EventList<bool, engine::Sprite> LoadPhotoEvent;
    static inline engine::EventList<> LogoutEvent;
    static inline engine::EventList<bool, std::string, std::string> LoadTextEvent;

    static void Describe(engine::Settings<FBholder>& s);
    static FBholder* Instance() { return instance.Get(); }
    // Constant, so code that asks for the login state takes its logged-out branch.
    bool IsLogined() const { return false; }
    static bool LastSessionLogined();
    static void SetLastSessionLogined(bool logined);
    void FBlogin();
    void FBlogOut(std::function<void()> completed = nullptr);
    void GetPlayerTextInfo(std::function<void()> callback);
    void GetPlayerPhoto(std::function<void()> callback);
    void TryGetPlayerTextInfo(std::function<void()> callback) { GetPlayerTextInfo(std::move(callback)); }
    void TryGetPlayerPhoto(std::function<void()> callback) { GetPlayerPhoto(std::move(callback)); }
    void GetAppLink();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The one registered holder, set in Awake. As a Ref it reads as null after the holder is
    // destroyed.
    static inline engine::Ref<FBholder> instance;
};

// Keeps the login label and avatar in step with the holder's events and sends clicks to login or
// logout.
class FaceBookGUIController : public engine::Component {
public:
    engine::Ref<engine::Text> loginText;
    engine::Ref<engine::Image> fbPhoto;
    engine::Ref<engine::GameObject> avatarGroup;
    static void Describe(engine::Settings<FaceBookGUIController>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void FaceBook_Click();
    // Without a holder an empty sprite is passed on, and the avatar group is then hidden.
    void Refresh() { Refresh(FBholder::Instance() ? FBholder::Instance()->playerPhoto : engine::Sprite()); }
    void Refresh(const engine::Sprite& photo);
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::Connection> connections;
};

} // namespace Vexo
