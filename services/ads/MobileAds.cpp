/*
 * Simulates an ad network with timed loads, ads drawn as canvas objects and delayed events. Each
 * ad object owns a shared AdState, and a load or show works on that state and schedules its events
 * through Later, which holds the state only weakly. Destroying an ad removes its objects and
 * resets the state, which cancels whatever is still scheduled. A full-window ad must be loaded
 * before Show, which spends the load and opens an overlay whose component runs the countdown and
 * handles the close button.
 */
#include "services/ads/MobileAds.h"

#include <cmath>
#include <cstdio>

#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace services::ads {

// A load goes from Idle to Loading and then to Loaded, or back to Idle when there is no fill. Show
// turns Loaded into Used, so each showing needs a load of its own.
enum class Status { Idle, Loading, Loaded, Showing, Used };

// The owning ad keeps the lasting shared pointer. Callbacks must capture the state weakly, or it
// would outlive the ad and its events would reach a destroyed object.
struct AdState {
    std::string unit;
    Status status = Status::Idle;
    engine::Ref<engine::GameObject> shown; // the banner panel or the full-window overlay
    std::uint64_t loadCount = 0;           // a newer load makes an older one's reply stale
};

namespace {

AdNetwork& Network() {
    static AdNetwork network;
    return network;
}

// Runs call after seconds of real time on the main thread, unless the ad is gone by then.
void Later(const std::shared_ptr<AdState>& state, float seconds, std::function<void()> call) {
    // The weak pointer is what makes it acceptable for callers to capture this: once the ad has
    // reset its state, the call is skipped.
    std::weak_ptr<AdState> weak = state;
    engine::Tweens::DelayedCall(seconds, [weak, call = std::move(call)] {
        if (weak.lock()) call();
    }).SetUnscaled();
}

// The cast holds only for objects made with CreateRectObject, as all the ones here are.
engine::RectTransform& RectOf(engine::GameObject& o) { return static_cast<engine::RectTransform&>(o.transform()); }

// Needs a current Runtime, which both callers check first. The root is kept across scene loads, so
// it stays until Remove destroys it.
engine::GameObject& Overlay(const char* name, int sortingOrder) {
    engine::Runtime* runtime = engine::Runtime::Current();
    engine::GameObject& root = runtime->world.CreateRectObject(name);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.referenceSize = {1080, 1920};
    canvas.sortingOrder = sortingOrder;
    runtime->scenes.DontDestroyOnLoad(root);
    return root;
}

engine::Text& Label(engine::GameObject& parent, const char* name, std::string text, engine::Vector2 at,
                    engine::Vector2 size, int fontSize) {
    engine::GameObject& o = engine::Runtime::Current()->world.CreateRectObject(name, &parent);
    RectOf(o).anchoredPosition = at;
    RectOf(o).sizeDelta = size;
    auto& t = o.AddComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.alignment = engine::TextAnchor::MiddleCenter;
    // Text must not catch the pointer, or the X label would cover the button it sits on.
    t.raycastTarget = false;
    return t;
}

// Does no harm when nothing is shown or the object is already gone, so callers need not check.
void Remove(engine::Ref<engine::GameObject>& shown) {
    if (engine::GameObject* o = shown.Get())
        if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->world.Destroy(*o);
    shown.Reset();
}

void StartLoad(const std::shared_ptr<AdState>& state, std::function<void()> loaded,
               std::function<void(const AdError&)> failed) {
    // If a second load starts while the first is pending, the count goes from 1 to 2. The first
    // reply still carries 1 and is dropped, so only the newest load reports.
    const std::uint64_t load = ++state->loadCount;
    state->status = Status::Loading;
    // A raw pointer is enough because Later runs the call only while the state exists. A shared
    // pointer here would keep the state alive and defeat that check.
    AdState* s = state.get();
    Later(state, Network().loadSeconds, [s, load, loaded = std::move(loaded), failed = std::move(failed)] {
        if (s->loadCount != load || s->status != Status::Loading) return;
        // The switch is read when the delay ends, so changing it during a load still decides the
        // outcome.
        if (!Network().fill) {
            s->status = Status::Idle;
            if (failed) failed(AdError{NO_FILL});
            return;
        }
        // The status is set before the handler runs, so IsLoaded is already true inside it and a
        // new load started there is not overwritten.
        s->status = Status::Loaded;
        if (loaded) loaded();
    });
}

} // namespace

// The full-window ad on screen: its close button, and for a rewarded ad the countdown.
class AdOverlayScreen : public engine::Component {
public:
    static void Describe(engine::Settings<AdOverlayScreen>&) {}
    void Update() override {
        // Interstitials keep the negative start value and leave here every frame.
        if (rewardLeft < 0 || rewarded) return;
        rewardLeft -= world().time.unscaledDeltaTime;
        // Rounding up shows 3 while 2.4 seconds are left, and the lower bound of 0 covers a last
        // frame that overshoots.
        if (engine::Text* t = countdown.Get())
            t->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(rewardLeft, 0.0f))));
        if (rewardLeft > 0) return;
        // Set before the callback so that the reward is paid once.
        rewarded = true;
        if (engine::Text* t = countdown.Get()) t->text = "Reward earned";
        if (onReward) onReward();
    }
    float rewardLeft = -1; // seconds; negative: no reward
    bool rewarded = false;
    engine::Ref<engine::Text> countdown;
    std::function<void()> onReward;
    std::function<void()> onClose;
    engine::Connection closeConnection;
};

AdNetwork& AdNetwork::Current() { return Network(); }
// Assigns into the same object, so references obtained from Current stay valid.
void AdNetwork::Reset() { Network() = AdNetwork{}; }

std::string FormatAmount(double amount) {
    char buffer[64];
    // Fifteen significant digits hide binary rounding, so 0.1 prints as 0.1, and the g format
    // drops trailing zeros.
    std::snprintf(buffer, sizeof buffer, "%.15g", amount);
    return buffer;
}

namespace {

// Opens the full-window overlay; close runs when its button is pressed.
engine::GameObject* OpenOverlay(AdState& state, const char* caption, float rewardSeconds,
                                std::function<void()> onReward, std::function<void()> onClose) {
    if (!engine::Runtime::Current()) {
        engine::Log::Error("ads: no running scene to show the ad in");
        return nullptr;
    }
    // The order is above the banner's 900, so a full-window ad covers a banner.
    engine::GameObject& root = Overlay("AdOverlay", 950);
    engine::World& world = engine::Runtime::Current()->world;
    engine::GameObject& panel = world.CreateRectObject("Panel", &root);
    // Anchors in opposite corners with a zero size difference stretch the panel over the whole
    // canvas.
    RectOf(panel).anchorMin = {0, 0};
    RectOf(panel).anchorMax = {1, 1};
    RectOf(panel).sizeDelta = {0, 0};
    panel.AddComponent<engine::Image>().color = engine::Color(0.05f, 0.05f, 0.08f, 0.97f);
    Label(panel, "Label", caption, {0, 200}, {1000, 120}, 64);
    Label(panel, "Unit", state.unit, {0, 80}, {1000, 60}, 30);
    engine::GameObject& close = world.CreateRectObject("CloseButton", &panel);
    RectOf(close).anchorMin = RectOf(close).anchorMax = {1, 1};
    RectOf(close).anchoredPosition = {-90, -90};
    RectOf(close).sizeDelta = {120, 120};
    close.AddComponent<engine::Image>().color = engine::Color(0.8f, 0.8f, 0.85f, 1);
    auto& button = close.AddComponent<engine::Button>();
    Label(close, "Label", "X", {0, 0}, {120, 120}, 56).color = engine::Color(0.1f, 0.1f, 0.1f, 1);
    auto& screen = root.AddComponent<AdOverlayScreen>();
    if (rewardSeconds >= 0) {
        screen.rewardLeft = rewardSeconds;
        screen.countdown = engine::Ref<engine::Text>(&Label(panel, "Countdown", "", {0, -100}, {800, 80}, 48));
    }
    screen.onReward = std::move(onReward);
    screen.onClose = std::move(onClose);
    // The handler goes through a Ref because the screen may be gone by the time a click arrives.
    engine::Ref<AdOverlayScreen> self(&screen);
    screen.closeConnection = button.onClick.AddListener([self] {
        AdOverlayScreen* s = self.Get();
        if (!s) return;
        // The callback is moved out before it runs, since it destroys the overlay that holds it.
        // Clearing the member makes a second press do nothing.
        auto closing = std::move(s->onClose);
        s->onClose = nullptr;
        if (closing) closing();
    });
    return &root;
}

} // namespace

// ---- Banner ----

BannerView::BannerView(std::string adUnitId, AdSize size_, AdPosition position_)
    : state(std::make_shared<AdState>()), size(size_), position(position_) {
    state->unit = std::move(adUnitId);
}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest&) {
    if (!state) return;
    StartLoad(state, [this] {
        if (!engine::Runtime::Current()) return;
        // The old banner goes only once the new load has succeeded, so it stays up during a reload
        // and after a failed one.
        Remove(state->shown);
        engine::GameObject& root = Overlay("AdBanner", 900);
        engine::GameObject& panel = engine::Runtime::Current()->world.CreateRectObject("Panel", &root);
        const float top = position == AdPosition::Top ? 1.0f : 0.0f;
        // Anchor and pivot share the same edge, so the panel lies inside the screen against it.
        RectOf(panel).anchorMin = RectOf(panel).anchorMax = {0.5f, top};
        RectOf(panel).pivot = {0.5f, top};
        // A density-independent pixel is 2.625 screen pixels on the reference 1080 x 1920 screen.
        RectOf(panel).sizeDelta = {size.width * 2.625f, size.height * 2.625f};
        auto& image = panel.AddComponent<engine::Image>();
        image.color = engine::Color(0.95f, 0.95f, 0.9f, 1);
        // Touches pass through the banner to whatever lies under it.
        image.raycastTarget = false;
        Label(panel, "Label", "Test ad  " + std::to_string(size.width) + " x " + std::to_string(size.height),
              {0, 0}, {size.width * 2.625f, size.height * 2.625f}, 40)
            .color = engine::Color(0.2f, 0.2f, 0.2f, 1);
        // Recorded before the event, so a handler that calls Destroy takes this banner away too.
        state->shown = engine::Ref<engine::GameObject>(&root);
        if (OnAdLoaded) OnAdLoaded();
    }, [this](const AdError& e) {
        if (OnAdFailedToLoad) OnAdFailedToLoad(e);
    });
}

void BannerView::Destroy() {
    if (!state) return;
    // The shown object is reachable only through the state, so it must be removed before the state
    // is reset. Later calls find no state and return.
    Remove(state->shown);
    state.reset();
}

bool BannerView::IsShowing() const { return state && static_cast<bool>(state->shown); }

// ---- Interstitial and rewarded ----

FullScreenAd::FullScreenAd(std::string adUnitId) : state(std::make_shared<AdState>()) {
    state->unit = std::move(adUnitId);
}

FullScreenAd::~FullScreenAd() { Destroy(); }

void FullScreenAd::LoadAd(const AdRequest&) {
    if (!state) return;
    StartLoad(state, [this] { if (OnAdLoaded) OnAdLoaded(); },
              [this](const AdError& e) { if (OnAdFailedToLoad) OnAdFailedToLoad(e); });
}

bool FullScreenAd::IsLoaded() const { return state && state->status == Status::Loaded; }

void FullScreenAd::Destroy() {
    if (!state) return;
    Remove(state->shown);
    state.reset();
}

void InterstitialAd::Show() {
    if (!IsLoaded()) return;
    // The load is spent from here on, even if the ad then fails to open.
    state->status = Status::Used;
    if (Network().failShow) return; // an interstitial that cannot show simply does not
    std::shared_ptr<AdState> s = state;
    engine::GameObject* overlay = OpenOverlay(*state, "Test ad", -1, {}, [this, weak = std::weak_ptr<AdState>(s)] {
        auto st = weak.lock();
        if (!st) return;
        Remove(st->shown);
        // The event is posted with no delay rather than raised inside the click, and is dropped if
        // the ad is destroyed in between.
        Later(st, 0, [this] { if (OnAdClosed) OnAdClosed(); });
    });
    if (!overlay) return;
    state->shown = engine::Ref<engine::GameObject>(overlay);
    Later(state, 0, [this] { if (OnAdOpening) OnAdOpening(); });
}

// ---- Rewarded ----

void RewardedAd::Show() {
    if (!IsLoaded()) return;
    state->status = Status::Used;
    if (Network().failShow) {
        // Unlike an interstitial, a rewarded ad reports the failure, again after this call has
        // returned.
        Later(state, 0, [this] {
            if (OnAdFailedToShow) OnAdFailedToShow(AdError{"The ad could not be shown."});
        });
        return;
    }
    std::weak_ptr<AdState> weak = state;
    engine::GameObject* overlay = OpenOverlay(
        *state, "Test ad: watch to earn", Network().rewardSeconds,
        [this, weak] {
            if (!weak.lock()) return;
            // Taken at payout time and copied, so a handler that changes the network does not
            // alter the reward it was given.
            const Reward reward = Network().reward;
            if (OnUserEarnedReward) OnUserEarnedReward(reward);
        },
        [this, weak] {
            auto st = weak.lock();
            if (!st) return;
            // Removing the overlay also ends the countdown that runs on it, which is why closing
            // early earns nothing.
            Remove(st->shown);
            Later(st, 0, [this] { if (OnAdClosed) OnAdClosed(); });
        });
    if (!overlay) return;
    state->shown = engine::Ref<engine::GameObject>(overlay);
    Later(state, 0, [this] { if (OnAdOpening) OnAdOpening(); });
}

} // namespace services::ads
