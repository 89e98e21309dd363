/*
 * Runs the rewarded ads from loading to payout. The base class loads an ad at start, shows it when
 * asked and turns the earned event into a call of OnRewarded, which each subclass fills with its
 * own reward. The mining reward goes through the score writer and then AdsController, which stores
 * "Ads" as 1 and hides the button; at the next start the controller reads that row back and sets
 * the button from it.
 */
#include "ads/RewardedAds.h"

#include "account/AddScoreToPlayFab.h"
#include "account/ControlData.h"
#include "economy/StatCalls.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/scene/HandleCodecs.h"
#include "games/match3/InitScript.h"

void RewardedAdComponent::Describe(engine::Settings<RewardedAdComponent>& s) {
    s.Field("adUnitId", &RewardedAdComponent::adUnitId);
}

void RewardedAdComponent::RegisterMessages(engine::MessageTable& table) {
    table.Add("UserChoseToWatchAd", &RewardedAdComponent::UserChoseToWatchAd);
}

void RewardedAdComponent::Start() {
    using namespace services::ads;
    rewardedAd = std::make_unique<RewardedAd>(adUnitId);
    rewardedAd->OnAdLoaded = [] { engine::Log::Info("HandleRewardedAdLoaded event received"); };
    rewardedAd->OnAdFailedToLoad = [](const AdError& e) {
        engine::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + e.message);
    };
    rewardedAd->OnAdOpening = [] { engine::Log::Info("HandleRewardedAdOpening event received"); };
    rewardedAd->OnAdFailedToShow = [](const AdError& e) {
        engine::Log::Info("HandleRewardedAdFailedToShow event received with message: " + e.message);
    };
    // The reward is granted here and not in OnAdClosed, so a player who earned it is paid even
    // with the ad still open. The amount and type from the network are only logged; the subclass
    // decides what is paid.
    rewardedAd->OnUserEarnedReward = [this](const Reward& reward) {
        engine::Log::Info("HandleRewardedAdRewarded event received for " + FormatAmount(reward.amount) + " " +
                          reward.type);
        OnRewarded();
    };
    rewardedAd->OnAdClosed = [] { engine::Log::Info("HandleRewardedAdClosed event received"); };
    rewardedAd->LoadAd(AdRequest{});
}

// The callbacks hold this, so the ad must not outlive the component.
void RewardedAdComponent::OnDestroy() { rewardedAd.reset(); }

void RewardedAdComponent::UserChoseToWatchAd() {
    // Does nothing while the ad is loading or after a failed load; the request is not remembered.
    if (rewardedAd && rewardedAd->IsLoaded()) rewardedAd->Show();
}

void LifeRewardAds::Describe(engine::Settings<LifeRewardAds>& s) {
    s.Inherit<RewardedAdComponent>();
}

void LifeRewardAds::OnRewarded() {
    // The game object is looked up at payout time, since this component keeps no reference to it.
    InitScript* game = InitScript::Instance();
    if (!game) {
        engine::Log::Error("LifeRewardAds: there is no InitScript in the scene; the lives are not given");
        return;
    }
    // The kind of reward must be set before ShowReward, which takes no argument.
    game->currentReward = RewardsType::GetLifes;
    game->ShowReward();
    engine::Log::Info("ok");
}

void MiningRewards::Describe(engine::Settings<MiningRewards>& s) {
    s.Inherit<RewardedAdComponent>();
    s.Field("_addScoreToPlayFab", &MiningRewards::_addScoreToPlayFab);
    s.Field("_adsController", &MiningRewards::_adsController);
}

void MiningRewards::OnRewarded() {
    // The payout is sent before "Ads" is marked, because AdsUpdate refreshes the balances once its
    // own write is stored. A missing writer is logged, yet the button is still marked as used.
    if (AddScoreToPlayFab* writer = _addScoreToPlayFab.Get()) writer->MiningUpdate(1);
    else engine::Log::Error("MiningRewards: no _addScoreToPlayFab is set; the reward is not paid");
    if (AdsController* controller = _adsController.Get()) controller->AdsUpdate();
}

void AdsController::Describe(engine::Settings<AdsController>& s) {
    s.Field("_data", &AdsController::_data);
    s.Field("_adsButton", &AdsController::_adsButton);
}

void AdsController::RegisterMessages(engine::MessageTable& table) {
    table.Add("GetControlAds", &AdsController::GetControlAds);
    table.Add("AdsUpdate", &AdsController::AdsUpdate);
}

void AdsController::Start() { GetControlAds(); }

// Also callable as a message, to read the row again without reloading the scene.
void AdsController::GetControlAds() {
    // The reply arrives later and uses members through this, hence the guard made from the
    // component.
    economy::ReadOwnStat("Ads", _data, [this](std::optional<std::int32_t> value) {
        // Without a row the button keeps its configured state.
        if (!value) return;
        if (_data) _data->Ads = *value;
        // Only 0 shows the button: a row of 1 hides it.
        if (engine::GameObject* button = _adsButton.Get()) button->SetActive(*value == 0);
    }, economy::GuardOf(this));
}

void AdsController::AdsUpdate() {
    // The reply works on copies of these references instead of this, so each target is checked by
    // itself when the write is done.
    engine::Ref<engine::GameObject> button = _adsButton;
    engine::AssetRef<Data> data = _data;
    // The payout went out just before: the balance texts on this screen show it once "Ads" is in.
    engine::Ref<ControlData> balances(GetComponent<ControlData>());
    // The button is hidden only in this callback. If the write is refused, the button stays and
    // the local Ads value is unchanged.
    economy::SendStat("Ads", 1, [button, data, balances] {
        if (data) data->Ads = 1;
        if (engine::GameObject* b = button.Get()) b->SetActive(false);
        if (ControlData* c = balances.Get()) c->GetControlDatas();
    });
}
