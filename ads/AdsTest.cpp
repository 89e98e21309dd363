/*
 * Drives the banner, interstitial and rewarded ads through the simulated ad network and checks
 * what reaches the log, the screen and the backend. A test either makes a bare component in an
 * empty world or loads the "Mining" scene, advances time until the ad has loaded, then presses or
 * calls the method that shows it. Payouts are checked by noting how many statistics calls were
 * sent before the action and comparing the ones after it. The ad network is global, so its
 * switches are reset around each test.
 */
#include "account/AccountTestSupport.h"
#include "ads/AdsComponents.h"
#include "ads/BannerAds.h"
#include "ads/GecisAds.h"
#include "ads/RewardedAds.h"
#include "economy/EconomyComponents.h"
#include "games/match3/AnimationEventManager.h"
#include "games/match3/Match3Components.h"
#include "services/ads/MobileAds.h"

namespace {

using accounttest::AccountFixture;
using backend::PlayFabErrorCode;
using Updates = std::vector<std::pair<std::string, int>>;

constexpr std::string_view AD_BUTTON = "/Canvas/AdButton";

class AdsTest : public AccountFixture {
protected:
    void SetUp() override {
        RegisterEconomyComponents(runtime->types);
        RegisterAdsComponents(runtime->types);
        RegisterMatch3Components(runtime->types);
        services::ads::AdNetwork::Reset();
        // A static counter outlives the runtime of one test, so it has to be zeroed for the next.
        AnimationEventManager::adsCount = 0;
        RegisterAccount("Ann", "secret12");
        PlayerData().DisplayName = "Ann";
    }
    void TearDown() override { services::ads::AdNetwork::Reset(); }
    // Flattens the calls sent from index `from` on into (name, value) pairs, in sending order. One
    // call carrying two statistics gives two pairs, so tests compare what was written and not how
    // it was grouped.
    Updates UpdatesSince(std::size_t from) const {
        Updates out;
        auto all = Sent("UpdatePlayerStatistics");
        for (std::size_t i = from; i < all.size(); ++i)
            for (const auto& s : all[i]["Statistics"]) out.emplace_back(s["StatisticName"], s["Value"].get<int>());
        return out;
    }
    std::size_t UpdateCount() const { return Sent("UpdatePlayerStatistics").size(); }
    // Counts root objects only, by name: a banner on screen is a root called "AdBanner", and each
    // comparison adds 0 or 1.
    int Banners() const {
        int n = 0;
        for (engine::Transform* root : runtime->world.roots()) n += root->gameObject().name == "AdBanner";
        return n;
    }
    // A bare object carrying one component of type T, started.
    template <class T>
    T& Make(const char* name) {
        auto& c = runtime->world.CreateObject(name).AddComponent<T>();
        // One step lets Start run, so the ad is already loading when the caller gets the
        // reference.
        Settle(1);
        return c;
    }
};

TEST_F(AdsTest, BannersLogTheirEventsAndGoWithTheirScreen) {
    auto& top = Make<BannerAdsSolitaire>("Solitaire");
    // Loading takes simulated time; the event and the banner object are expected only after it has
    // passed.
    Advance(0.3f);
    EXPECT_TRUE(top.IsShowing());
    EXPECT_TRUE(log->Contains("HandleAdLoaded event received"));
    EXPECT_EQ(Banners(), 1);
    // Each visit of a screen with a banner shows one, never one more.
    Load("Demo");
    Advance(0.1f);
    EXPECT_EQ(Banners(), 0);
    auto& bottom = Make<BannerAdsShot>("Shooter");
    Advance(0.3f);
    EXPECT_EQ(Banners(), 1);
    // Exit takes the banner away while its component lives on; the scene change above did it
    // through OnDestroy.
    bottom.Exit();
    Settle(1);
    EXPECT_EQ(Banners(), 0);

    // With no fill the load fails, so the view exists but never shows.
    services::ads::AdNetwork::Current().fill = false;
    auto& empty = Make<BannerAdsShot>("Shooter2");
    Advance(0.3f);
    EXPECT_FALSE(empty.IsShowing());
    EXPECT_TRUE(log->Contains("HandleFailedToReceiveAd event received with message: No fill."));
}

TEST_F(AdsTest, InterstitialShowsOnlyWhenLoadedAndOncePerVisit) {
    auto& ads = Make<GecisAds>("Ads");
    ads.UserWatchAds(); // still loading
    Settle(2);
    EXPECT_EQ(Object("/AdOverlay"), nullptr);
    Advance(0.3f);
    ads.UserWatchAds();
    Settle(2);
    ASSERT_NE(Object("/AdOverlay"), nullptr);
    Press("/AdOverlay/Panel/CloseButton");
    Settle(2);
    EXPECT_TRUE(log->Contains("HandleAdClosed event received"));
    // The single ad loaded by Start has been used and nothing loads another, so this call finds
    // none ready.
    ads.UserWatchAds();
    Settle(2);
    EXPECT_EQ(Object("/AdOverlay"), nullptr);
}

TEST_F(AdsTest, AdsRowHidesOrShowsTheMiningAdButton) {
    struct Case {
        int row; // -1: no row
        bool shown;
    };
    // The case without a row comes last because it moves on to a new account; the first two write
    // Ann's row.
    for (const Case c : {Case{1, false}, Case{0, true}, Case{-1, true}}) {
        SCOPED_TRACE(c.row);
        if (c.row >= 0) {
            ASSERT_TRUE(Hooks().SetStatistic("Ann", "Ads", c.row));
        } else {
            // A freshly registered player has no "Ads" statistic, which the other two cases cannot
            // produce once Ann's is set.
            RegisterAccount("Bob", "secret12");
            PlayerData().DisplayName = "Bob";
        }
        Load("Mining");
        Settle(5);
        EXPECT_EQ(Active(AD_BUTTON), c.shown);
    }
}

TEST_F(AdsTest, MiningAdPaysOnTheEarnedEventAndHidesTheButtonOnlyWhenAdsIsStored) {
    ASSERT_TRUE(Hooks().SetStatistic("Ann", "Ads", 0));
    PlayerData().Factory = 2;
    Load("Mining");
    Advance(0.5f);
    ASSERT_TRUE(Active(AD_BUTTON));
    std::size_t before = UpdateCount();
    Press(AD_BUTTON);
    // The second press must not start a second ad or a second payout; the expected list below
    // holds just one of each.
    Press(AD_BUTTON);
    Advance(services::ads::AdNetwork::Current().rewardSeconds + 0.3f);
    // The mining reward is 1 + 3 per factory, so two factories give 1 + 3 * 2 = 7. The payout
    // comes first, then the "Ads" mark.
    EXPECT_EQ(UpdatesSince(before), (Updates{{"Puntuation", 7}, {"Ads", 1}}));
    EXPECT_FALSE(Active(AD_BUTTON));
    EXPECT_EQ(TextAt("/Canvas/Coins/Amount"), "7") << "the reward shows on the screen";
    EXPECT_EQ(PlayerData().Ads, 1);
    EXPECT_TRUE(Active("/AdOverlay")) << "paid before the ad was closed";

    // A refused "Ads" leaves the button.
    ASSERT_TRUE(Hooks().SetStatistic("Ann", "Ads", 0));
    Load("Mining");
    Advance(0.5f);
    before = UpdateCount();
    Hooks().FailNext("UpdatePlayerStatistics", PlayFabErrorCode::ServiceUnavailable);
    // Called directly, without an ad, so "Ads" is the only update sent and the one that the armed
    // failure hits.
    Get<AdsController>("/Mining").AdsUpdate();
    Settle(5);
    EXPECT_EQ(UpdatesSince(before), (Updates{{"Ads", 1}}));
    EXPECT_TRUE(Active(AD_BUTTON));
    EXPECT_TRUE(log->Contains("Got an error: "));
}

TEST_F(AdsTest, AMiningAdPayoutThatIsRefusedIsPaidAtTheNextVisit) {
    ASSERT_TRUE(Hooks().SetStatistic("Ann", "Ads", 0));
    PlayerData().Factory = 2;
    Load("Mining");
    Advance(0.5f);
    std::size_t before = UpdateCount();
    Press(AD_BUTTON);
    // The failure hits the next update only. The payout is sent before "Ads", so the payout is
    // refused and the mark goes through.
    Hooks().FailNext("UpdatePlayerStatistics", PlayFabErrorCode::ServiceUnavailable);
    Advance(services::ads::AdNetwork::Current().rewardSeconds + 0.3f);
    EXPECT_EQ(UpdatesSince(before), (Updates{{"Puntuation", 7}, {"Ads", 1}}));
    EXPECT_FALSE(Active(AD_BUTTON)) << "the ad was watched";
    before = UpdateCount();
    Load("Mining");
    Settle(5);
    // The refused 7 is sent again by loading the scene, with no ad watched; "Ads" is not written a
    // second time.
    EXPECT_EQ(UpdatesSince(before), (Updates{{"Puntuation", 7}}));
}

TEST_F(AdsTest, AMissingInitScriptSkipsTheLivesRewardWithALogLine) {
    auto& lives = Make<LifeRewardAds>("Lives");
    Advance(0.3f);
    lives.UserChoseToWatchAd();
    Advance(services::ads::AdNetwork::Current().rewardSeconds + 0.3f);
    EXPECT_TRUE(log->Contains("there is no InitScript in the scene"));
    // "ok" is logged after the reward is shown, so its absence proves that the early return was
    // taken.
    EXPECT_FALSE(log->Contains("ok"));
}

TEST_F(AdsTest, FailedToShowIsLoggedAndPaysNothing) {
    auto& lives = Make<LifeRewardAds>("Lives");
    Advance(0.3f);
    // Set after loading, so the ad is ready and it is the showing that fails, not the load.
    services::ads::AdNetwork::Current().failShow = true;
    lives.UserChoseToWatchAd();
    Advance(services::ads::AdNetwork::Current().rewardSeconds + 0.3f);
    EXPECT_TRUE(log->Contains("HandleRewardedAdFailedToShow event received with message: The ad could not be shown."));
    EXPECT_FALSE(log->Contains("HandleRewardedAdRewarded"));
}

} // namespace
