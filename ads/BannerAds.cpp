/*
 * Creates a banner view when the component starts, loads it at once and logs its events. The
 * subclass constructor fixes the screen edge, while the ad unit is a scene setting. Exit and
 * OnDestroy share one way of ending it.
 */
#include "ads/BannerAds.h"

#include "engine/log/Log.h"
#include "engine/scene/Settings.h"

void BannerAds::Describe(engine::Settings<BannerAds>& s) {
    s.Field("adUnitId", &BannerAds::adUnitId, std::string("hub-test-banner"));
}
void BannerAdsShot::Describe(engine::Settings<BannerAdsShot>& s) { s.Inherit<BannerAds>(); }
void BannerAdsSolitaire::Describe(engine::Settings<BannerAdsSolitaire>& s) { s.Inherit<BannerAds>(); }

// Registered on the base; the subclasses add no messages of their own.
void BannerAds::RegisterMessages(engine::MessageTable& table) { table.Add("Exit", &BannerAds::Exit); }

void BannerAds::Start() {
    using namespace services::ads;
    bannerView = std::make_unique<BannerView>(adUnitId, AdSize::Banner(), position);
    bannerView->OnAdLoaded = [] { engine::Log::Info("HandleAdLoaded event received"); };
    bannerView->OnAdFailedToLoad = [](const AdError& e) {
        engine::Log::Info("HandleFailedToReceiveAd event received with message: " + e.message);
    };
    bannerView->OnAdOpening = [] { engine::Log::Info("HandleAdOpened event received"); };
    bannerView->OnAdClosed = [] { engine::Log::Info("HandleAdClosed event received"); };
    bannerView->LoadAd(AdRequest{});
}

void BannerAds::Exit() {
    // Destroy comes before the pointer is dropped. A null pointer marks a banner that is already
    // gone, so OnDestroy after an earlier Exit does nothing.
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
}

void BannerAds::OnDestroy() { Exit(); }
