/*
 * Connects the lobby and slot screens to the player, the deal sale, the scene loader and the sound
 * controller. The display components subscribe to events, at once or from a coroutine that waits
 * for the player to exist, keep the connections, and drop them in OnDestroy. Their handlers
 * capture a Ref to the component and test it, so a late event finds a dead reference and does
 * nothing. Components that may start after the state they show was set also read it once after
 * subscribing. Button handlers are registered by name in RegisterMessages, and a missing singleton
 * leads to a log line or to no action.
 */
#include "slot/lobby/LobbyHud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "services/links/LinkOpener.h"
#include "slot/engine/SlotPlayer.h"
#include "slot/lobby/DealSale.h"
#include "slot/toolkit/SceneLoader.h"
#include "slot/toolkit/SimpleTween.h"
#include "slot/toolkit/SoundMaster.h"
#include "slot/toolkit/TweenIntValue.h"

namespace Vexo {

namespace {

std::string Clock3(int hours, int minutes, float seconds)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02.0f", hours, minutes, static_cast<double>(std::nearbyint(seconds)));
    return buf;
}

} // namespace

// ---- BalanceGUIController ----------------------------------------------------------------------

void BalanceGUIController::Describe(engine::Settings<BalanceGUIController>& s)
{
    s.Field("_data", &BalanceGUIController::_data);
}

void BalanceGUIController::Start() { StartCoroutine(Subscribe()); }

// The player may not exist yet when this component starts, so the coroutine looks again at each
// end of frame and subscribes once it does. Storing the connections is what lets OnDestroy end the
// subscriptions.
engine::Routine BalanceGUIController::Subscribe()
{
    while (SlotPlayer::Instance() == nullptr) {
        co_await engine::WaitForEndOfFrame{};
    }
    engine::Ref<BalanceGUIController> self(this);
    connections.push_back(SlotPlayer::Instance()->ChangeCoinsEvent.AddListener([self](int b) {
        if (self) self->ChangeBalanceHandler(b);
    }));
    connections.push_back(SlotPlayer::Instance()->LoadCoinsEvent.AddListener([self](int b) {
        if (self) self->LoadBalanceHandler(b);
    }));
}

void BalanceGUIController::ChangeBalanceHandler(int newBalance)
{
    // The tween is optional. Without one, a coin change is ignored here.
    if (balanceTween) {
        balanceTween->Tween(newBalance, 100);
    }
}

void BalanceGUIController::OnDestroy()
{
    // The events belong to the player, which can outlive this display. If the coroutine was still
    // waiting, the list is simply empty.
    for (auto& c : connections) c.Disconnect();
    connections.clear();
}

// ---- LevelGUIController ------------------------------------------------------------------------

void LevelGUIController::Describe(engine::Settings<LevelGUIController>& s)
{
    s.Field("LevelNumberText", &LevelGUIController::LevelNumberText);
    s.Field("progressSlider", &LevelGUIController::progressSlider);
    s.Field("LevelUpCongratulationPrefab", &LevelGUIController::LevelUpCongratulationPrefab,
            std::string("slot/windows/LevelUp"));
}

void LevelGUIController::Start() { StartCoroutine(Subscribe()); }

// Waits for the player in the same way as the balance display, but ends with a refresh, because
// events raised before the subscription are not seen here.
engine::Routine LevelGUIController::Subscribe()
{
    while (SlotPlayer::Instance() == nullptr) {
        co_await engine::WaitForEndOfFrame{};
    }
    SlotPlayer* p = SlotPlayer::Instance();
    engine::Ref<LevelGUIController> self(this);
    connections.push_back(p->ChangeLevelProgressEvent.AddListener([self](float v) {
        if (self) self->ChangeLevelProgressHandler(v);
    }));
    connections.push_back(p->ChangeLevelEvent.AddListener([self](int l, int r, bool u) {
        if (self) self->ChangeLevelHandler(l, r, u);
    }));
    // The player may have loaded its level before this subscribed: show what it has now.
    RefreshLevel();
}

void LevelGUIController::OnDestroy()
{
    for (auto& c : connections) c.Disconnect();
    connections.clear();
    // A running tween would otherwise go on updating a bar whose owner is being destroyed.
    if (levelTweenId != 0) {
        SimpleTween::Cancel(levelTweenId, false);
    }
}

// Brings the bar and the level text in line with the player. A rise is animated over 0.3 s, while
// a fall or an unchanged value is set at once, as when a new level takes progress from 90 back to
// 10. Progress is in percent and the fill runs from 0 to 1, so 45 becomes 0.45. Both level events
// and the initial refresh end up here.
void LevelGUIController::RefreshLevel()
{
    // The old tween has to go first, or two tweens would write to the same bar. The id is cleared
    // by hand so that zero keeps meaning that none is running.
    if (levelTweenId != 0) {
        SimpleTween::Cancel(levelTweenId, false);
        levelTweenId = 0;
    }
    SlotPlayer* p = SlotPlayer::Instance();
    if (p == nullptr) {
        return;
    }
    if (ProgressSlider* bar = progressSlider.Get()) {
        levelxp = p->LevelProgress();
        if (levelxp > oldLevelxp) {
            engine::Ref<LevelGUIController> self(this);
            levelTweenId = SimpleTween::Value(&gameObject(), oldLevelxp, levelxp, 0.3f)
                               .SetOnUpdate([self](float v) {
                                   if (auto* c = self.Get()) {
                                       // oldLevelxp follows the value on screen, not the last
                                       // target. If a tween from 20 to 60 is cut off at 45 by a
                                       // new value of 70, the next one runs from 45 to 70 without
                                       // a jump.
                                       c->oldLevelxp = v;
                                       if (auto* b = c->progressSlider.Get()) b->SetFillAmount(v / 100.0f);
                                   }
                               })
                               .AddCompleteCallBack([self] {
                                   // Clearing the id on completion keeps a later refresh from
                                   // cancelling a tween that has already ended.
                                   if (self) self->levelTweenId = 0;
                               })
                               .ID();
        } else {
            bar->SetFillAmount(levelxp / 100.0f);
            oldLevelxp = levelxp;
        }
    }
    if (auto* t = LevelNumberText.Get()) {
        t->text = "LV " + std::to_string(p->Level());
    }
}

void LevelGUIController::ChangeLevelHandler(int newLevel, int reward, bool useLevelReward)
{
    // The display is refreshed for every level change; the window opens only when rewards are in
    // use and the amount is above zero.
    RefreshLevel();
    if (!useLevelReward || reward <= 0) {
        return;
    }
    SlotGuiController* gui = SlotGuiController::Instance();
    if (gui == nullptr) {
        engine::Log::Warning("LevelGUIController: no window controller for the level-up reward");
        return;
    }
    // The coins are not added here but in the callback handed to the window. It holds the reward
    // by value and looks the player up again when it runs, since the player may be gone by then.
    gui->CreateMessage(LevelUpCongratulationPrefab, std::to_string(reward), std::to_string(newLevel),
                       [reward] {
                           if (SlotPlayer* p = SlotPlayer::Instance()) p->AddCoins(reward);
                       },
                       nullptr, nullptr);
}

void LevelXP_PU::Describe(engine::Settings<LevelXP_PU>& s)
{
    s.Inherit<PopUpsController>();
    s.Field("XPText", &LevelXP_PU::XPText);
    s.Field("XPValue", &LevelXP_PU::XPValue);
}

void LevelXP_PU::RefreshWindow()
{
    if (auto* t = XPValue.Get()) {
        const float p = SlotPlayer::Instance() ? SlotPlayer::Instance()->LevelProgress() : 0.0f;
        char buf[32];
        // Pads to four characters with one decimal: 7.3 gives "07.3", 42.5 stays "42.5" and 100
        // gives "100.0". Without a player the text is "00.0".
        std::snprintf(buf, sizeof buf, "%04.1f", static_cast<double>(p));
        t->text = buf;
    }
    // The base refresh comes last, after the text has its new value.
    PopUpsController::RefreshWindow();
}

// ---- menus -------------------------------------------------------------------------------------

void ButtonGroup::Collect(engine::GameObject& root)
{
    // Clearing first makes a second call replace the list instead of doubling it. The list is a
    // snapshot: a button added later belongs to the group only after another Collect.
    buttons.clear();
    for (auto* b : root.GetComponentsInChildren<engine::Button>(true)) {
        buttons.emplace_back(b);
    }
    collected = true;
}

void ButtonGroup::SetControlActivity(bool activity)
{
    // A call made before Collect has no effect and is not remembered, so owners must have started
    // before their buttons can be switched.
    if (!collected) {
        return;
    }
    for (auto& b : buttons) {
        // Buttons destroyed since Collect give null here and are skipped.
        if (auto* p = b.Get()) p->interactable = activity;
    }
}

void LobbyMenuController::Describe(engine::Settings<LobbyMenuController>& s)
{
    s.Field("dealTimeText", &LobbyMenuController::dealTimeText);
    s.Field("dealTimeButton", &LobbyMenuController::dealTimeButton);
    s.Field("dealSaleController", &LobbyMenuController::dealSaleController);
}

void LobbyMenuController::RegisterMessages(engine::MessageTable& table)
{
    table.Add("ResetPlayer", &LobbyMenuController::ResetPlayer);
}

void LobbyMenuController::ResetPlayer()
{
    if (SlotPlayer* p = SlotPlayer::Instance()) {
        p->SetDefaultData();
    }
}

void LobbyMenuController::ShowTime(int hours, int minutes, float seconds)
{
    if (auto* t = dealTimeText.Get()) {
        t->text = Clock3(hours, minutes, seconds);
    }
}

void LobbyMenuController::ShowDealButton(bool shown)
{
    if (auto* b = dealTimeButton.Get()) {
        b->gameObject().SetActive(shown);
    }
    // Hiding the button also resets the text to "00:00:00", so no old countdown is left standing.
    if (!shown) {
        ShowTime(0, 0, 0);
    }
}

void LobbyMenuController::Start()
{
    // Collected before the deal check, so switching the buttons works even when there is no deal
    // controller and the method returns early.
    buttons.Collect(gameObject());
    DealSaleController* deal = dealSaleController.Get();
    if (deal == nullptr) {
        engine::Log::Error("LobbyMenuController: no deal controller; the deal countdown is off");
        return;
    }
    engine::Ref<LobbyMenuController> self(this);
    connections.push_back(deal->WorkingDealTickRestDaysHourMinSecEvent.AddListener([self](int, int h, int m, float s) {
        if (self) self->ShowTime(h, m, s);
    }));
    connections.push_back(deal->WorkingDealTimePassedEvent.AddListener([self](double, double) {
        if (self) self->ShowDealButton(false);
    }));
    // The start handler reads the remaining time from the deal itself, so it holds a second Ref
    // and skips the read if the deal is gone.
    engine::Ref<DealSaleController> dealRef(deal);
    connections.push_back(deal->WorkingDealStartEvent.AddListener([self, dealRef] {
        if (!self) return;
        self->ShowDealButton(true);
        // The full span shows at once, not only from the first tick a second later.
        if (dealRef) self->ShowTime(static_cast<int>(dealRef->RestHours), static_cast<int>(dealRef->RestMinutes), dealRef->RestSeconds);
    }));
    connections.push_back(deal->PausedDealStartEvent.AddListener([self] {
        if (self) self->ShowDealButton(false);
    }));
    // The deal may have started before this menu listened.
    ShowDealButton(deal->IsWorking());
    if (deal->IsWorking()) {
        ShowTime(static_cast<int>(deal->RestHours), static_cast<int>(deal->RestMinutes), deal->RestSeconds);
    }
}

void LobbyMenuController::OnDestroy()
{
    for (auto& c : connections) c.Disconnect();
    connections.clear();
}

// The string is the key under which the handler is found, so it has to match the name the sender
// uses.
void LobbyController::RegisterMessages(engine::MessageTable& table) { table.Add("SceneLoad", &LobbyController::SceneLoad); }

void LobbyController::SceneLoad(int buildIndex)
{
    if (SceneLoader* loader = SceneLoader::Instance()) {
        loader->AsyncLoadBeaty(buildIndex, nullptr, nullptr);
    } else {
        engine::Log::Error("LobbyController: no scene loader");
    }
}

void LobbyController::Start() { buttons.Collect(gameObject()); }

void SlotMenuController::Describe(engine::Settings<SlotMenuController>& s) { s.Field("slot", &SlotMenuController::slot); }

void SlotMenuController::RegisterMessages(engine::MessageTable& table)
{
    table.Add("Lobby_Click", &SlotMenuController::Lobby_Click);
}

void SlotMenuController::Lobby_Click()
{
    if (SceneLoader* loader = SceneLoader::Instance()) {
        // The target is the fixed build index 0, so reordering the scenes changes where this
        // button leads.
        loader->LoadScene(0);
    } else {
        engine::Log::Error("SlotMenuController: no scene loader");
    }
}

void SlotMenuController::Start() { buttons.Collect(gameObject()); }

// ---- spin button -------------------------------------------------------------------------------

void StartButtonBehavior::Describe(engine::Settings<StartButtonBehavior>& s)
{
    s.Field("autoText", &StartButtonBehavior::autoText);
    s.Field("clickEvent", &StartButtonBehavior::clickEvent);
}

// Stores the type before calling the delegate, so a delegate that asks SpinType() gets the new
// value. The delegate runs even when the type stays the same; ResetAuto in single mode still
// reports false.
void StartButtonBehavior::SetSpinType(SpinTypes type)
{
    spinType = type;
    if (ChangeStateDelegate) {
        ChangeStateDelegate(type == SpinTypes::Auto);
    }
    if (auto* t = autoText.Get()) {
        t->text = type == SpinTypes::Auto ? "AUTO" : "Hold to AutoSpin";
    }
}

// Runs from a press until release, exit or the switch to auto. With a press at 10.0 s, the switch
// comes at the first check later than 12.0 s; exactly 2 s is not enough.
engine::Routine StartButtonBehavior::HoldCheck()
{
    while (!up) {
        co_await engine::WaitForEndOfFrame{};
        // The release may have come during the wait, so it is tested again before the time is.
        if (up) {
            co_return;
        }
        if (world().time.time - downTime > HOLD_SECONDS) {
            SetSpinType(SpinTypes::Auto);
            co_return;
        }
    }
}

void StartButtonBehavior::OnPointerDown(engine::PointerEventData&)
{
    up = false;
    if (spinType == SpinTypes::Auto) {
        // Leaving auto play starts no hold check, so keeping the finger down does not bring auto
        // back; that takes a new press.
        SetSpinType(SpinTypes::Single);
        return;
    }
    // The start time must be in place before the coroutine that measures from it.
    downTime = world().time.time;
    StartCoroutine(HoldCheck());
}

// Sliding off the button ends the hold check, so auto play is not reached. No click is raised from
// here.
void StartButtonBehavior::OnPointerExit(engine::PointerEventData&) { up = true; }

void StartButtonBehavior::OnPointerUp(engine::PointerEventData&)
{
    // A release after a long hold clicks as well, and by then the type is already Auto, so click
    // handlers can read the mode the hold chose. The delegate runs before the event's listeners.
    up = true;
    engine::Log::Info(name() + " Was up. SpinType: " + (spinType == SpinTypes::Auto ? "Auto" : "Single"));
    if (ClickDelegate) {
        ClickDelegate();
    }
    clickEvent.Invoke();
}

void LockButton::Describe(engine::Settings<LockButton>& s) { s.Field("level", &LockButton::level, 0).Min(0); }

void LockButton::Start() { StartCoroutine(Evaluate()); }

engine::Routine LockButton::Evaluate()
{
    // Once, when the player has loaded its level.
    while (SlotPlayer::Instance() == nullptr || !SlotPlayer::Instance()->Loaded()) {
        co_await engine::NextFrame{};
    }
    if (auto* b = GetComponent<engine::Button>()) {
        // The required level itself is enough: with level set to 5, a player at 5 can press and a
        // player at 4 cannot. The comparison is made once, so reaching the level later does not
        // unlock the button by itself.
        b->interactable = SlotPlayer::Instance()->Level() >= level;
    }
}

void MenuButtonTransition::Describe(engine::Settings<MenuButtonTransition>& s)
{
    s.Field("normalFont", &MenuButtonTransition::normalFont, std::string("DejaVuSans"));
    s.Field("pressedFont", &MenuButtonTransition::pressedFont, std::string("DejaVuSans-Bold"));
    s.Field("buttonText", &MenuButtonTransition::buttonText);
}

void MenuButtonTransition::OnPointerDown(engine::PointerEventData&)
{
    auto* b = GetComponent<engine::Button>();
    // The font changes only while the button accepts input, so a locked button does not look
    // pressed.
    if (b != nullptr && b->IsInteractable() && buttonText) {
        buttonText->font = pressedFont;
    }
}

void MenuButtonTransition::OnPointerUp(engine::PointerEventData&)
{
    auto* b = GetComponent<engine::Button>();
    if (b != nullptr && b->IsInteractable() && buttonText) {
        buttonText->font = normalFont;
    }
}

void RateUsButton::Describe(engine::Settings<RateUsButton>& s)
{
    s.Field("ANDROID_RATE_URL", &RateUsButton::ANDROID_RATE_URL, std::string());
    s.Field("IOS_RATE_URL", &RateUsButton::IOS_RATE_URL, std::string());
}
void RateUsButton::RegisterMessages(engine::MessageTable& table) { table.Add("Click", &RateUsButton::Click); }
void RateUsButton::Click()
{
    if (!ANDROID_RATE_URL.empty()) {
        services::LinkOpener::Open(ANDROID_RATE_URL);
    }
}

void SupportButton::Describe(engine::Settings<SupportButton>& s)
{
    s.Field("SUPPORT_URL", &SupportButton::SUPPORT_URL, std::string());
}
void SupportButton::RegisterMessages(engine::MessageTable& table) { table.Add("Click", &SupportButton::Click); }
void SupportButton::Click()
{
    if (!SUPPORT_URL.empty()) {
        services::LinkOpener::Open(SUPPORT_URL);
    }
}

// ---- settings ----------------------------------------------------------------------------------

void SettingsMenuController::Describe(engine::Settings<SettingsMenuController>& s)
{
    s.Inherit<PopUpsController>();
    s.Field("volume", &SettingsMenuController::volume);
}

void SettingsMenuController::RegisterMessages(engine::MessageTable& table)
{
    // The base registers its own handlers first; leaving this call out would lose the messages
    // shared by the popups.
    PopUpsController::RegisterMessages(table);
    table.Add("SoundPlusButton_Click", &SettingsMenuController::SoundPlusButton_Click);
    table.Add("SoundMinusButton_Click", &SettingsMenuController::SoundMinusButton_Click);
}

void SettingsMenuController::SoundPlusButton_Click()
{
    if (auto* s = SlotSoundController::Instance()) {
        s->SetVolume(s->Volume() + 0.1f);
        // The lamps get the volume read back from the sound controller, not the sum computed here,
        // so they show what it really holds.
        SetSoundButtVolume(s->Volume());
    }
}

void SettingsMenuController::SoundMinusButton_Click()
{
    if (auto* s = SlotSoundController::Instance()) {
        s->SetVolume(s->Volume() - 0.1f);
        SetSoundButtVolume(s->Volume());
    }
}

int SettingsMenuController::SetSoundButtVolume(float v)
{
    const int n = static_cast<int>(volume.size());
    // Leaves before the division: without segments there is no step size.
    if (n == 0) {
        return 0;
    }
    const float step = 1.0f / static_cast<float>(n);
    // With 8 segments the step is 0.125, so a volume of 0.6 gives 4.8 and lights 5; cutting off
    // the decimals would light only 4.
    const int lit = static_cast<int>(std::nearbyint(v / step));
    char line[96];
    std::snprintf(line, sizeof line, "soundVol: %g ; count: %d ;s/vpl: %g", static_cast<double>(v), lit,
                  static_cast<double>(v / step));
    engine::Log::Info(line);
    SetVolume(lit);
    return lit;
}

void SettingsMenuController::SetVolume(int lit)
{
    for (std::size_t i = 0; i < volume.size(); ++i) {
        if (auto* image = volume[i].Get()) {
            // Lights the first images in list order: lit = 3 turns on 0, 1 and 2. The index is
            // cast to int so that a negative count lights none instead of becoming a huge unsigned
            // number. An empty reference keeps its place but is skipped.
            image->gameObject().SetActive(static_cast<int>(i) < lit);
        }
    }
}

void SettingsMenuController::RefreshWindow()
{
    if (auto* s = SlotSoundController::Instance()) {
        SetSoundButtVolume(s->Volume());
    }
    PopUpsController::RefreshWindow();
}

// ---- social login ------------------------------------------------------------------------------

void FBholder::Describe(engine::Settings<FBholder>& s) { s.Field("debug", &FBholder::debug, true); }

void FBholder::Awake()
{
    // Keeps a single holder. The first to wake registers itself, and a later one destroys its
    // whole object and leaves the registration alone.
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    instance = engine::Ref<FBholder>(this);
    if (debug) {
        engine::Log::Info("FB Initialize");
    }
}

void FBholder::Start() { engine::Log::Info("Load FaceBook SDK and comment #define NOFB"); }

void FBholder::OnDestroy()
{
    // A duplicate destroyed by Awake also comes through here, and must not clear the reference to
    // the holder that stays.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

bool FBholder::LastSessionLogined()
{
    auto& prefs = engine::Prefs::Current();
    // The first query also writes the key, with 0, so reading has the side effect of creating the
    // preference.
    if (!prefs.HasKey("_fblastlogined_")) {
        prefs.SetInt("_fblastlogined_", 0);
    }
    return prefs.GetInt("_fblastlogined_") > 0;
}

void FBholder::SetLastSessionLogined(bool logined) { engine::Prefs::Current().SetInt("_fblastlogined_", logined ? 1 : 0); }

void FBholder::FBlogin()
{
    if (debug) {
        engine::Log::Info("Try facebook login");
    }
    engine::Log::Info("Load FaceBook SDK and comment #define NOFB");
    // The failure is reported through the same event a success would use, before this method
    // returns.
    LoginEvent.Invoke(false, "no facebook ");
}

void FBholder::FBlogOut(std::function<void()> completed)
{
    if (debug) {
        engine::Log::Info("IsLogined: False");
    }
    // Listeners hear of the logout before the caller's own callback runs.
    LogoutEvent.Invoke();
    if (completed) {
        completed();
    }
}

// Only runs the callback, straight away; no player field is filled in. GetPlayerPhoto works the
// same way.
void FBholder::GetPlayerTextInfo(std::function<void()> callback)
{
    engine::Log::Info("Load SDK and comment #define NOFB");
    if (callback) callback();
}

void FBholder::GetPlayerPhoto(std::function<void()> callback)
{
    engine::Log::Info("Load SDK and comment #define NOFB");
    if (callback) callback();
}

void FBholder::GetAppLink() { engine::Log::Info("Load SDK and comment #define NOFB"); }

void FaceBookGUIController::Describe(engine::Settings<FaceBookGUIController>& s)
{
    s.Field("loginText", &FaceBookGUIController::loginText);
    s.Field("fbPhoto", &FaceBookGUIController::fbPhoto);
    s.Field("avatarGroup", &FaceBookGUIController::avatarGroup);
}

void FaceBookGUIController::RegisterMessages(engine::MessageTable& table)
{
    table.Add("FaceBook_Click", &FaceBookGUIController::FaceBook_Click);
}

void FaceBookGUIController::Start()
{
    engine::Ref<FaceBookGUIController> self(this);
    // The login and logout events are static and outlive this component, which is why OnDestroy
    // has to disconnect. The coins are tied to a successful login; a failed one only refreshes the
    // texts.
    connections.push_back(FBholder::LoginEvent.AddListener([self](bool logined, std::string) {
        if (!self) return;
        self->Refresh();
        if (logined) {
            if (SlotPlayer* p = SlotPlayer::Instance()) p->AddFbCoins();
        }
    }));
    connections.push_back(FBholder::LogoutEvent.AddListener([self] {
        if (self) self->Refresh();
    }));
    connections.push_back(FBholder::LoadPhotoEvent.AddListener([self](bool, engine::Sprite photo) {
        if (self) self->Refresh(photo);
    }));
    Refresh();
}

void FaceBookGUIController::OnDestroy()
{
    for (auto& c : connections) c.Disconnect();
    connections.clear();
}

void FaceBookGUIController::Refresh(const engine::Sprite& photo)
{
    FBholder* holder = FBholder::Instance();
    const bool logined = holder != nullptr && holder->IsLogined();
    if (auto* t = loginText.Get()) {
        t->text = logined ? "LOGOUT" : "LOGIN WITH";
    }
    if (auto* g = avatarGroup.Get()) {
        // The avatar needs three things at once: a login, an image to draw on and a photo to draw.
        // If one is missing, the whole group is hidden.
        g->SetActive(logined && fbPhoto && photo);
    }
    if (auto* p = fbPhoto.Get(); p != nullptr && avatarGroup) {
        p->sprite = photo;
    }
}

void FaceBookGUIController::FaceBook_Click()
{
    FBholder* holder = FBholder::Instance();
    if (holder == nullptr) {
        engine::Log::Warning("FaceBookGUIController: no social-login holder");
        return;
    }
    // One button serves both directions, and the label set by Refresh follows the same test.
    if (holder->IsLogined()) {
        holder->FBlogOut();
    } else {
        holder->FBlogin();
    }
}

} // namespace Vexo
