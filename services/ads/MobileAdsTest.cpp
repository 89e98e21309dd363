/*
 * Drives banner, interstitial and rewarded ads inside an engine runtime and checks which callbacks
 * fire, when they fire, and which ad objects are in the world. A test loads an ad, advances the
 * world with Run so that the delayed answer can arrive, then shows the ad and looks its objects up
 * by name. Close presses the overlay's button as a player would. Tests steer the outcome through
 * the settings behind AdNetwork::Current(), which the fixture resets before and after each test.
 */
#include "services/ads/MobileAds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"

namespace services::ads {
namespace {

class MobileAdsTest : public ::testing::Test {
protected:
    MobileAdsTest() { AdNetwork::Reset(); }
    ~MobileAdsTest() override { AdNetwork::Reset(); }
    void Run(float seconds) { runtime.world.Advance(seconds, 0.05f); }
    // A failed ASSERT_NE leaves only this helper, not the test that called it; it is there to
    // guard the dereference below.
    void Close() {
        engine::GameObject* overlay = runtime.world.Find("AdOverlay");
        ASSERT_NE(overlay, nullptr);
        overlay->transform().Find("Panel/CloseButton")->gameObject().GetComponent<engine::Button>()->Press();
    }
    engine::Runtime runtime;
    std::vector<std::string> events;
};

TEST_F(MobileAdsTest, BannerLoadsLaterShowsAPanelAndGoesWithItsObject) {
    auto banner = std::make_unique<BannerView>("unit", AdSize::Banner(), AdPosition::Top);
    banner->OnAdLoaded = [&] { events.push_back("loaded"); };
    banner->LoadAd({});
    EXPECT_TRUE(events.empty()) << "never inside the call";
    Run(0.5f);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(banner->IsShowing());
    ASSERT_NE(runtime.world.Find("AdBanner"), nullptr);
    ASSERT_TRUE(runtime.scenes.LoadSceneNow("Demo"));
    EXPECT_NE(runtime.world.Find("AdBanner"), nullptr) << "a banner lies over the scenes";
    banner.reset();
    // The lookup waits for a short run, so the banner object may be removed a little after its
    // view is destroyed.
    Run(0.1f);
    EXPECT_EQ(runtime.world.Find("AdBanner"), nullptr);
}

TEST_F(MobileAdsTest, NoFillFailsTheLoadAndNothingShows) {
    AdNetwork::Current().fill = false;
    InterstitialAd ad("unit");
    ad.OnAdFailedToLoad = [&](const AdError& e) { events.push_back(e.message); };
    ad.LoadAd({});
    Run(0.5f);
    EXPECT_EQ(events, std::vector<std::string>{NO_FILL});
    EXPECT_FALSE(ad.IsLoaded());
    ad.Show();
    Run(0.1f);
    EXPECT_EQ(runtime.world.Find("AdOverlay"), nullptr);
}

TEST_F(MobileAdsTest, InterstitialShowsOnceAndReportsItsClose) {
    InterstitialAd ad("unit");
    ad.OnAdOpening = [&] { events.push_back("opening"); };
    ad.OnAdClosed = [&] { events.push_back("closed"); };
    ad.Show(); // still loading
    ad.LoadAd({});
    Run(0.5f);
    ASSERT_TRUE(ad.IsLoaded());
    ad.Show();
    // Showing uses the loaded ad up at once: no time has passed since Show, yet IsLoaded must
    // already be false.
    EXPECT_FALSE(ad.IsLoaded());
    Run(0.1f);
    Close();
    Close(); // a second press on the same overlay reports nothing more
    Run(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
    EXPECT_EQ(runtime.world.Find("AdOverlay"), nullptr);
    ad.Show();
    Run(0.1f);
    EXPECT_EQ(runtime.world.Find("AdOverlay"), nullptr) << "not reloaded after it was shown";
}

TEST_F(MobileAdsTest, RewardedAdPaysAfterItsCountdownOnlyOnceAndNotWhenClosedEarly) {
    RewardedAd watched("unit");
    int rewards = 0;
    watched.OnUserEarnedReward = [&](const Reward& r) {
        ++rewards;
        EXPECT_EQ(FormatAmount(r.amount) + " " + r.type, "1 Reward");
    };
    watched.LoadAd({});
    Run(0.5f);
    watched.Show();
    // Stops half a second short of the reward time, and the next run ends half a second past it,
    // so the two checks bracket the countdown.
    Run(AdNetwork::Current().rewardSeconds - 0.5f);
    EXPECT_EQ(rewards, 0);
    Run(1.0f);
    EXPECT_EQ(rewards, 1) << "paid without being closed";
    Run(2.0f);
    EXPECT_EQ(rewards, 1);
    Close();

    RewardedAd skipped("unit");
    skipped.OnUserEarnedReward = [&](const Reward&) { ++rewards; };
    skipped.LoadAd({});
    Run(0.5f);
    skipped.Show();
    Run(1.0f);
    Close();
    // Gives a countdown that kept running after the close time to pay. The count is shared with
    // the first ad, so 1 means that only that one paid.
    Run(5.0f);
    EXPECT_EQ(rewards, 1);

    // Set after the other two ads are done, because the setting is shared. The failure is expected
    // from Show, not from the load.
    AdNetwork::Current().failShow = true;
    RewardedAd broken("unit");
    broken.OnAdFailedToShow = [&](const AdError& e) { events.push_back(e.message); };
    broken.LoadAd({});
    Run(0.5f);
    broken.Show();
    Run(0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"The ad could not be shown."});
    EXPECT_EQ(FormatAmount(2.5), "2.5");
}

} // namespace
} // namespace services::ads
