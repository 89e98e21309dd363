/*
 * Loads one interstitial at start and shows it on request if it is ready. Closing it calls Next on
 * the level-end menu, so the game goes on from the close event and not from the request.
 */
#include "ads/GecisAds.h"

#include "engine/log/Log.h"
#include "engine/scene/HandleCodecs.h"
#include "games/match3/AnimationEventManager.h"

void GecisAds::Describe(engine::Settings<GecisAds>& s) {
    s.Field("animationEventManager", &GecisAds::animationEventManager);
    s.Field("adUnitId", &GecisAds::adUnitId, std::string("hub-test-interstitial"));
}

void GecisAds::RegisterMessages(engine::MessageTable& table) { table.Add("UserWatchAds", &GecisAds::UserWatchAds); }

void GecisAds::Start() {
    using namespace services::ads;
    interstitial = std::make_unique<InterstitialAd>(adUnitId);
    interstitial->OnAdLoaded = [] { engine::Log::Info("HandleAdLoaded event received"); };
    interstitial->OnAdOpening = [] { engine::Log::Info("HandleAdOpening event received"); };
    // Captures this, which holds because the component owns the ad and OnDestroy drops it.
    interstitial->OnAdClosed = [this] {
        engine::Log::Info("HandleAdClosed event received");
        // The menu reference may be unset or empty; the close is then only logged.
        if (AnimationEventManager* menu = animationEventManager.Get()) menu->Next();
    };
    interstitial->LoadAd(AdRequest{});
}

void GecisAds::OnDestroy() { interstitial.reset(); }

void GecisAds::UserWatchAds() {
    // A request made before loading ends is dropped, not queued, and Next is not called from here.
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}
