#pragma once
// Banners of the standard 320 x 50 size: BannerAdsShot at the bottom of the ball-shooter
// screens, BannerAdsSolitaire at the top of the solitaire screens. A banner goes with its scene
// component (or earlier through the exit button), so none outlives its screen.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/Settings.h"
#include "services/ads/MobileAds.h"

class BannerAds : public engine::Component {
public:
    static void Describe(engine::Settings<BannerAds>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Start() override;
    void OnDestroy() override;

    void Exit();
    bool IsShowing() const { return bannerView && bannerView->IsShowing(); }

    std::string adUnitId = "hub-test-banner";
    std::unique_ptr<services::ads::BannerView> bannerView;

protected:
    explicit BannerAds(services::ads::AdPosition position_) : position(position_) {}
    BannerAds(const BannerAds& other) : engine::Component(other), adUnitId(other.adUnitId), position(other.position) {}

private:
    services::ads::AdPosition position;
};

class BannerAdsShot : public BannerAds {
public:
    BannerAdsShot() : BannerAds(services::ads::AdPosition::Bottom) {}
    static void Describe(engine::Settings<BannerAdsShot>& s);
};

class BannerAdsSolitaire : public BannerAds {
public:
    BannerAdsSolitaire() : BannerAds(services::ads::AdPosition::Top) {}
    static void Describe(engine::Settings<BannerAdsSolitaire>& s);
};
