#pragma once
// The hub's advertising layer: banners, interstitials and rewarded ads with load, is-loaded,
// show and their events, served by a local simulated network. Its ads are drawn as interface
// objects above every scene: a banner is a labelled panel at the top or bottom of the screen;
// an interstitial or rewarded ad covers the window with a close button ("/AdOverlay/Panel/
// CloseButton"), and a rewarded ad counts down before it pays. Every event arrives on the main
// thread, never inside the call that caused it. An ad object owns what it shows: destroying it
// takes its banner or overlay away and drops its pending events.
#include <functional>
#include <memory>
#include <string>

namespace services::ads {

struct AdRequest {}; // no targeting, no extras

struct AdError {
    std::string message;
};

struct AdSize {
    int width = 320; // density-independent pixels
    int height = 50;
    static constexpr AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

struct Reward {
    std::string type;
    double amount = 0;
};

// What the simulated network does. Tests and the runner's `ads-fill` / `ads-show-fail` change it.
struct AdNetwork {
    bool fill = true;              // false: every load fails with NO_FILL
    bool failShow = false;         // true: showing a full-window ad fails
    float loadSeconds = 0.2f;      // from a load to its loaded or failed event
    float rewardSeconds = 3.0f;    // countdown of a rewarded ad before it pays
    Reward reward{"Reward", 1.0};  // what a watched rewarded ad pays

    static AdNetwork& Current();
    // Back to the defaults above.
    static void Reset();
};

inline constexpr const char* NO_FILL = "No fill.";

struct AdState; // shared with the events in flight

class BannerView {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    // Takes the banner off the screen; later events are dropped.
    void Destroy();
    bool IsShowing() const;

    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;

private:
    std::shared_ptr<AdState> state;
    AdSize size;
    AdPosition position;
};

// What an interstitial and a rewarded ad share: the unit, the load, the loaded state and
// taking the overlay away.
class FullScreenAd {
public:
    explicit FullScreenAd(std::string adUnitId);
    ~FullScreenAd();
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    void Destroy();

    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;

protected:
    std::shared_ptr<AdState> state;
};

class InterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    // Shows the ad when it is loaded; otherwise nothing. A shown ad is no longer loaded.
    void Show();
};

class RewardedAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    ~RewardedAd() { Destroy(); } // while its own events still exist
    // Shows the ad when it is loaded; the reward is earned once the countdown ends, whether or
    // not the player closes the ad afterwards. Closing it before that earns nothing.
    void Show();

    std::function<void(const AdError&)> OnAdFailedToShow;
    std::function<void(const Reward&)> OnUserEarnedReward;
};

// A reward amount in its plain text form: 1 -> "1", 2.5 -> "2.5".
std::string FormatAmount(double amount);

} // namespace services::ads
