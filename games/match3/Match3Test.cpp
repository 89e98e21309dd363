/*
 * Drives both match-3 games in loaded scenes and checks which statistics are sent to the account
 * service, and in what order. A payout case notes UpdateCount, acts, lets the runtime settle and
 * compares UpdatesSince with the expected name and value pairs, so traffic from loading stays out
 * of the result. The fixture resets adsCount and the ad network before each case, because whether
 * a press shows an ad depends on the presses before it.
 */
#include "account/AccountTestSupport.h"
#include "ads/AdsComponents.h"
#include "ads/GecisAds.h"
#include "ads/RewardedAds.h"
#include "economy/EconomyComponents.h"
#include "games/match3/AnimationEventManager.h"
#include "games/match3/InitScript.h"
#include "games/match3/LevelGame.h"
#include "games/match3/LevelsMap.h"
#include "games/match3/Match3Components.h"
#include "games/match3/NewZibberGame.h"
#include "services/ads/MobileAds.h"

namespace {

using accounttest::AccountFixture;
using backend::PlayFabErrorCode;
using Updates = std::vector<std::pair<std::string, int>>;

class Match3Test : public AccountFixture {
protected:
    // The component types are registered before a case loads its scene. adsCount is static and
    // would carry over from the previous test; at 0 the first continue press goes on without an
    // ad.
    void SetUp() override {
        RegisterEconomyComponents(runtime->types);
        RegisterAdsComponents(runtime->types);
        RegisterMatch3Components(runtime->types);
        services::ads::AdNetwork::Reset();
        AnimationEventManager::adsCount = 0;
        RegisterAccount("Ann", "secret12");
        PlayerData().DisplayName = "Ann";
    }
    void TearDown() override { services::ads::AdNetwork::Reset(); }
    // A negative storedLevel leaves the statistic unset, for a player with no stored level; 0
    // would still store one.
    void OpenMap(int storedLevel) {
        if (storedLevel >= 0) {
            ASSERT_TRUE(Hooks().SetStatistic("Ann", "Level", storedLevel));
        }
        Load("Match3Map");
        Settle(30); // the interstitial loads too
    }
    // from counts requests, not pairs: one request carrying two statistics adds two entries. A
    // request that the service answers with an error is listed as well, which the failed payout
    // case relies on.
    Updates UpdatesSince(std::size_t from) const {
        Updates out;
        auto all = Sent("UpdatePlayerStatistics");
        for (std::size_t i = from; i < all.size(); ++i)
            for (const auto& s : all[i]["Statistics"]) out.emplace_back(s["StatisticName"], s["Value"].get<int>());
        return out;
    }
    std::size_t UpdateCount() const { return Sent("UpdatePlayerStatistics").size(); }
    AnimationEventManager& Menu() { return Get<AnimationEventManager>("/Match3Map"); }
    LevelsMap& Map() { return Get<LevelsMap>("/Match3Map"); }
    // A won level and one press of its continue button.
    void WinAndContinue() {
        Map().PlayLevel();
        Menu().AdsNext();
        Settle(3);
    }
    void CloseAd() {
        engine::GameObject* overlay = Object("/AdOverlay/Panel/CloseButton");
        ASSERT_NE(overlay, nullptr);
        overlay->GetComponent<engine::Button>()->Press();
        Settle(3);
    }
};

TEST_F(Match3Test, ANewPlayerStartsOnLevelOneWithTheCharacterThere) {
    PlayerData().level = 0;
    OpenMap(-1);
    EXPECT_EQ(PlayerData().level, 1);
    EXPECT_EQ(LevelsMap::DovrelLevel, 1);
    EXPECT_EQ(Map().CharacterLevel(), 1);
    EXPECT_EQ(Object("/Canvas/Map/Character")->transform().position(),
              Object("/Canvas/Map/Levels/Level1")->transform().position());
    EXPECT_TRUE(Get<engine::Button>("/Canvas/Map/Levels/Level1").interactable);
    EXPECT_FALSE(Get<engine::Button>("/Canvas/Map/Levels/Level2").interactable);
}

TEST_F(Match3Test, ContinueAlternatesWithTheInterstitialAndEachWonLevelPaysOnce) {
    OpenMap(3);
    ASSERT_EQ(Map().CharacterLevel(), 3);
    std::size_t before = UpdateCount();
    // adsCount is 0, so this press calls Next directly: level 3 becomes 4, 50 is paid, and the
    // counter moves to 1.
    WinAndContinue();
    EXPECT_EQ(UpdatesSince(before), (Updates{{"Level", 4}, {"Jackpot", 50}}));
    EXPECT_FALSE(Menu().IsOpen());
    EXPECT_EQ(Map().CharacterLevel(), 4);

    before = UpdateCount();
    // At 1 the press asks for the ad instead and puts the counter back to 0; nothing is sent yet.
    WinAndContinue();
    EXPECT_TRUE(Menu().IsOpen()) << "waits for the ad to close";
    EXPECT_EQ(UpdatesSince(before), Updates{});
    Menu().AdsNext(); // a press behind the ad: the counter moved on, the menu still waits
    CloseAd();
    // The press behind the ad found adsCount at 0 and ran Next itself, which closed the menu. A
    // Next that comes with the closing ad then returns early, so the list holds one level step and
    // one payment.
    EXPECT_EQ(UpdatesSince(before), (Updates{{"Level", 5}, {"Jackpot", 50}}));
    EXPECT_FALSE(Menu().IsOpen());
    Menu().Next(); // a late call after the menu closed
    Settle(2);
    EXPECT_EQ(UpdatesSince(before), (Updates{{"Level", 5}, {"Jackpot", 50}}));
    EXPECT_TRUE(log->Contains("HandleAdOpening event received"));
    EXPECT_TRUE(log->Contains("HandleAdClosed event received"));
}

TEST_F(Match3Test, AnInterstitialThatDidNotLoadLeavesTheMenuForTheNextPress) {
    // Switched off before the map opens, because the interstitial is loaded while the scene
    // settles.
    services::ads::AdNetwork::Current().fill = false;
    OpenMap(1);
    WinAndContinue();
    const std::size_t before = UpdateCount();
    WinAndContinue();
    EXPECT_TRUE(Menu().IsOpen());
    EXPECT_EQ(Object("/AdOverlay"), nullptr);
    EXPECT_EQ(UpdatesSince(before), Updates{});
    // The try without an ad had already put adsCount back to 0, so this press goes straight on.
    // The first round took the level from 1 to 2, and this one takes it to 3.
    Menu().AdsNext();
    Settle(3);
    EXPECT_EQ(UpdatesSince(before), (Updates{{"Level", 3}, {"Jackpot", 50}}));
    EXPECT_FALSE(Menu().IsOpen());
}

TEST_F(Match3Test, AFreshLaunchNeverSendsALevelBelowTheStoredOne) {
    // The read is held: a level won meanwhile waits for it, then goes out above the stored 7.
    ASSERT_TRUE(Hooks().SetStatistic("Ann", "Level", 7));
    PlayerData().level = 0;
    Hooks().HoldReplies(true);
    Load("Match3Map");
    Settle(2);
    const std::size_t before = UpdateCount();
    WinAndContinue();
    EXPECT_EQ(UpdatesSince(before), (Updates{{"Jackpot", 50}}));
    Hooks().HoldReplies(false);
    Hooks().ReleaseAll();
    Settle(5);
    // The order counts: the payment left while the read was held, the level only after the
    // release, and as 7 instead of the lower local number.
    EXPECT_EQ(UpdatesSince(before), (Updates{{"Jackpot", 50}, {"Level", 7}}));
    EXPECT_EQ(PlayerData().level, 7);
    EXPECT_EQ(Map().CharacterLevel(), 7);

    // A failed read keeps the old road: the level goes out as it stands.
    PlayerData().level = 2;
    // Set before loading, since it is the scene's own leaderboard read that has to fail.
    Hooks().FailNext("GetLeaderboardAroundPlayer", PlayFabErrorCode::ServiceUnavailable);
    Load("Match3Map");
    Settle(30);
    const std::size_t later = UpdateCount();
    Map().PlayLevel();
    Menu().AdsNext(); // adsCount is 1 here: the interstitial shows
    Settle(3);
    CloseAd();
    EXPECT_EQ(UpdatesSince(later), (Updates{{"Level", 3}, {"Jackpot", 50}}));
}

TEST_F(Match3Test, LivesAdRefillsTheLivesOnTheEarnedEvent) {
    OpenMap(1);
    InitScript& game = Get<InitScript>("/Match3Map");
    game.lifes = 0;
    Map().PlayLevel();
    EXPECT_TRUE(Active("/Canvas/LifeShop"));
    EXPECT_FALSE(Menu().IsOpen());
    Press("/Canvas/LifeShop/WatchButton");
    // Time stops just past the reward point with the ad not yet closed, so a refill seen here
    // cannot come from closing it.
    Advance(services::ads::AdNetwork::Current().rewardSeconds + 0.2f);
    EXPECT_EQ(game.lifes, InitScript::MAX_LIFES) << "granted without closing the ad";
    EXPECT_EQ(game.currentReward, RewardsType::GetLifes);
    EXPECT_FALSE(Active("/Canvas/LifeShop"));
    EXPECT_TRUE(Active("/Canvas/RewardIcon"));
    EXPECT_TRUE(log->Contains("HandleRewardedAdRewarded event received for 1 Reward"));
    EXPECT_TRUE(log->Contains("ok"));
    Advance(InitScript::REWARD_ICON_SECONDS + 0.2f);
    EXPECT_FALSE(Active("/Canvas/RewardIcon")) << "the icon goes after a moment";
}

TEST_F(Match3Test, RewardsByKind) {
    OpenMap(1);
    InitScript& game = Get<InitScript>("/Match3Map");
    game.rewardedGems = 25;
    game.currentReward = RewardsType::GetGems;
    game.ShowReward();
    EXPECT_EQ(game.gems, 25);
    game.lifes = 1;
    // rewardedGems is still 25, so an unchanged gem count shows that FreeAction grants nothing.
    game.currentReward = RewardsType::FreeAction;
    game.ShowReward();
    EXPECT_EQ(game.lifes, 1);
    EXPECT_EQ(game.gems, 25);
}

TEST_F(Match3Test, SecondGameWinFromLevelZeroEndsOnTwoAndPaysOnce) {
    PlayerData().level = 0;
    Load("LevelScene");
    Settle(3);
    LevelGame& game = Get<LevelGame>("/LevelScene");
    EXPECT_EQ(Get<LevelButton>("/Canvas/Levels/Level1").state, LevelButton::State::Current);
    EXPECT_EQ(Get<LevelButton>("/Canvas/Levels/Level2").state, LevelButton::State::Locked);
    game.StartLevel();
    EXPECT_EQ(TextAt("/Canvas/LevelPanel/Title"), "Level 1");
    const std::size_t before = UpdateCount();
    game.Win();
    // This call has to find playing false; if it counted, the level would end on 3 and a second 50
    // would be in the list.
    game.Win();
    Settle(3);
    EXPECT_EQ(PlayerData().level, 2);
    EXPECT_TRUE(log->Contains("aa 0 geldi"));
    EXPECT_EQ(UpdatesSince(before), (Updates{{"Level", 2}, {"Jackpot", 50}}));
    EXPECT_TRUE(Active("/Canvas/WinPopup"));
    EXPECT_TRUE(Sent("GetLeaderboard").size() >= 2) << "the leaderboard is read again";
    Get<WinPopup>("/Canvas/WinPopup").Continue();
    Settle(1);
    EXPECT_EQ(Get<LevelButton>("/Canvas/Levels/Level1").state, LevelButton::State::Played);
    EXPECT_EQ(TextAt("/Canvas/Levels/Level1/Label"), "1\n***");
    EXPECT_EQ(Get<LevelButton>("/Canvas/Levels/Level2").state, LevelButton::State::Current);
}

} // namespace

// The refused 50 is still listed because it was sent. The next payout carries it along, 50 + 50 =
// 100, while the level step from 3 to 4 goes out as usual.
TEST_F(Match3Test, AMapPayoutThatFailsIsKeptForTheNextOne) {
    OpenMap(3);
    const std::size_t before = UpdateCount();
    Hooks().FailNext("UpdatePlayerStatistics", PlayFabErrorCode::ServiceUnavailable);
    Get<NewZibberGame>("/Match3Map").JackpotUpdate(50);
    Settle(3);
    WinAndContinue();
    EXPECT_EQ(UpdatesSince(before), (Updates{{"Jackpot", 50}, {"Level", 4}, {"Jackpot", 100}}));
}
