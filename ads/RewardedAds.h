#pragma once
// The two rewarded ads and the mining-ad button. Each ad loads once per start and can be watched
// once per visit; its reward is granted on the earned event, whether or not the ad is closed.
//   LifeRewardAds: refills the first match-3 game's lives.
//   MiningRewards: pays the mining reward (1 + 3 per factory tokens), then marks "Ads" used.
//   AdsController: shows the mining-ad button only while the player's "Ads" is 0.
#include <memory>
#include <string>

#include "common/Data.h"
#include "engine/core/Component.h"
#include "engine/scene/Settings.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "services/ads/MobileAds.h"

class AddScoreToPlayFab;

class RewardedAdComponent : public engine::Component {
public:
    static void Describe(engine::Settings<RewardedAdComponent>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Start() override;
    void OnDestroy() override;

    void UserChoseToWatchAd();

    std::string adUnitId;
    std::unique_ptr<services::ads::RewardedAd> rewardedAd;

protected:
    explicit RewardedAdComponent(std::string unit) : adUnitId(std::move(unit)) {}
    RewardedAdComponent(const RewardedAdComponent& other) : engine::Component(other), adUnitId(other.adUnitId) {}
    virtual void OnRewarded() = 0;
};

class LifeRewardAds : public RewardedAdComponent {
public:
    LifeRewardAds() : RewardedAdComponent("hub-test-rewarded-lives") {}
    static void Describe(engine::Settings<LifeRewardAds>& s);

protected:
    void OnRewarded() override;
};

class AdsController : public engine::Component {
public:
    static void Describe(engine::Settings<AdsController>& s);
    static void RegisterMessages(engine::MessageTable& table);
    void Start() override;

    void GetControlAds();
    void AdsUpdate();

    engine::AssetRef<Data> _data;
    engine::Ref<engine::GameObject> _adsButton;
};

class MiningRewards : public RewardedAdComponent {
public:
    MiningRewards() : RewardedAdComponent("hub-test-rewarded-mining") {}
    static void Describe(engine::Settings<MiningRewards>& s);

    engine::Ref<AddScoreToPlayFab> _addScoreToPlayFab;
    engine::Ref<AdsController> _adsController;

protected:
    void OnRewarded() override;
};
