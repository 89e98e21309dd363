#pragma once
// The interstitial between levels of the first match-3 game. Loaded once per start; shown only
// when loaded, so within one visit it can show once. Its close lets the level-end menu go on.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/Settings.h"
#include "engine/core/Ref.h"
#include "services/ads/MobileAds.h"

class AnimationEventManager;

class GecisAds : public engine::Component {
public:
    static void Describe(engine::Settings<GecisAds>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Start() override;
    void OnDestroy() override;

    void UserWatchAds();

    engine::Ref<AnimationEventManager> animationEventManager;
    std::string adUnitId = "hub-test-interstitial";
    std::unique_ptr<services::ads::InterstitialAd> interstitial;

    GecisAds() = default;
    GecisAds(const GecisAds& other)
        : engine::Component(other), animationEventManager(other.animationEventManager), adUnitId(other.adUnitId) {}
};
