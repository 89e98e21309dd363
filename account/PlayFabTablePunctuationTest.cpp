#include "account/AccountTestSupport.h"
#include "account/ControlData.h"
#include "account/PlayFabScoreGlobal.h"
#include "account/PlayFabTablePunctuation.h"

namespace {

using accounttest::AccountFixture;

constexpr std::string_view LIST = "/Canvas/LeaderBoardPanel/List";

class PlayFabTablePunctuationTest : public AccountFixture {
protected:
    void SetUp() override {
        // Three players on the token board; Ann signs in last and stays signed in.
        for (const char* name : {"Bob", "Cid", "Ann"}) RegisterAccount(name, "secret12");
        ASSERT_TRUE(Hooks().SetStatistic("Bob", "Zibber", 30));
        ASSERT_TRUE(Hooks().SetStatistic("Cid", "Zibber", 20));
        ASSERT_TRUE(Hooks().SetStatistic("Ann", "Zibber", 10));
        PlayerData().DisplayName = "Ann";
    }
    PlayFabTablePunctuation& Panel() { return Get<PlayFabTablePunctuation>("/Hub"); }
    std::vector<std::string> Rows() {
        std::vector<std::string> out;
        engine::GameObject* list = Object(LIST);
        for (std::size_t i = 0; i < list->childCount(); ++i) {
            auto* row = list->GetChild(i).GetComponent<PlayFabScoreGlobal>();
            out.push_back(row->playerRankText->text + " " + row->playerNameText->text + " " + row->playerScoreText->text);
        }
        return out;
    }
    static backend::GetLeaderboardAroundPlayerResult Board(std::vector<std::pair<std::string, int>> rows) {
        backend::GetLeaderboardAroundPlayerResult r;
        int position = 0;
        for (auto& [name, value] : rows) r.Leaderboard.push_back({position++, "id-" + name, name, value});
        return r;
    }
};

TEST_F(PlayFabTablePunctuationTest, RefreshWhileOpenListsTheBoardOnce) {
    Load("Hub");
    Settle(10);
    EXPECT_TRUE(Active("/Canvas/LeaderBoardPanel"));
    Press("/Canvas/Home/LeaderboardButton");
    Settle(10);
    Panel().RefreshStat();
    Settle(10);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Bob 30", "2 Cid 20", "3 Ann 10"}));
    EXPECT_EQ(TextAt("/Canvas/LeaderBoardPanel/CoinText"), "10");
    EXPECT_EQ(TextAt("/Canvas/Home/TokenTop"), "10");
    EXPECT_EQ(PlayerData().Zibber, 10.0f);
    Press("/Canvas/LeaderBoardPanel/CloseButton");
    Settle(2);
    EXPECT_FALSE(Active("/Canvas/LeaderBoardPanel"));
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Object("/Canvas/RowTemplate")); // the template is no row
}

TEST_F(PlayFabTablePunctuationTest, LevelReadTakesTheLastOwnRowAndLoadsOnce) {
    struct Case {
        std::vector<std::pair<std::string, int>> rows;
        int level;
    };
    const Case cases[] = {
        {{{"Ann", 3}, {"Bob", 9}, {"Ann", 5}}, 5},
        {{{"Bob", 9}}, 0},
        {{}, 0},
    };
    int loads = 0;
    auto counting = runtime->scenes.sceneLoaded.AddListener(
        [&](const std::string& name) { loads += name == "LevelScene" ? 1 : 0; });
    for (const Case& c : cases) {
        Load("Hub");
        Settle(10);
        loads = 0;
        PlayerData().level = 42;
        Panel().OnLevelLeaderBoard(Board(c.rows));
        EXPECT_EQ(PlayerData().level, c.level);
        EXPECT_EQ(Panel().found, c.level != 0);
        Settle(1);
        EXPECT_EQ(loads, 1);
        EXPECT_EQ(runtime->scenes.ActiveSceneName(), "LevelScene");
    }
    counting.Disconnect();
}

TEST_F(PlayFabTablePunctuationTest, OwnRowsNeedTheDisplayName) {
    Load("Hub");
    Settle(10);
    PlayerData().DisplayName = "";
    PlayerData().Jeton = 7;
    Panel().OnJackpotBoard(Board({{"", 500}, {"Bob", 9}}));
    EXPECT_EQ(PlayerData().Jeton, 7);
    PlayerData().DisplayName = "ann"; // case matters
    Panel().OnJackpotBoard(Board({{"Ann", 500}}));
    EXPECT_EQ(PlayerData().Jeton, 7);
}

TEST_F(PlayFabTablePunctuationTest, MiningStateFromTheTimerRow) {
    Load("Hub");
    Settle(10);
    Panel().OnMinerTimerLeaderBoard(Board({{"Ann", 1}}));
    EXPECT_FALSE(Get<engine::Button>("/Canvas/Home/MiningButton").interactable);
    EXPECT_EQ(TextAt("/Canvas/Home/MinerState"), "Mining Continues...");
    EXPECT_TRUE(Active("/Canvas/Home/Axe"));
    EXPECT_TRUE(Active("/Canvas/Home/AxeParticle"));
    Panel().OnMinerTimerLeaderBoard(Board({{"Ann", 2}}));
    EXPECT_TRUE(Get<engine::Button>("/Canvas/Home/MiningButton").interactable);
    EXPECT_EQ(TextAt("/Canvas/Home/MinerState"), "Not Mining");
    EXPECT_FALSE(Active("/Canvas/Home/Axe"));
    Panel().OnMinerTimerLeaderBoard(Board({{"Bob", 1}})); // no own row: unchanged
    EXPECT_TRUE(Get<engine::Button>("/Canvas/Home/MiningButton").interactable);
}

TEST_F(PlayFabTablePunctuationTest, BalanceTextsComeFromJackpotAndPuntuation) {
    ASSERT_TRUE(Hooks().SetStatistic("Ann", "Jackpot", 120));
    ASSERT_TRUE(Hooks().SetStatistic("Ann", "Puntuation", 44));
    Load("Hub");
    Settle(10);
    EXPECT_EQ(PlayerData().Jeton, 120);
    EXPECT_EQ(TextAt("/Canvas/Home/YourJetonHome"), "120");
    EXPECT_EQ(TextAt("/Canvas/ExchangePanel/YourJeton"), "120");
    EXPECT_EQ(TextAt("/Canvas/Home/YourCoinHome"), "44");
    EXPECT_EQ(PlayerData().Zibber, 10.0f); // the token statistic, not "Puntuation"
    // The exchange button rests 1.5 s after a press, then the balances are read again.
    Press("/Canvas/Home/ExchangeButton");
    Get<ControlData>("/Hub").ExchangeButtonClick();
    EXPECT_FALSE(Get<engine::Button>("/Canvas/ExchangePanel/ExchangeButton").interactable);
    ASSERT_TRUE(Hooks().SetStatistic("Ann", "Jackpot", 130));
    Advance(1.4f);
    EXPECT_FALSE(Get<engine::Button>("/Canvas/ExchangePanel/ExchangeButton").interactable);
    Advance(0.2f);
    EXPECT_TRUE(Get<engine::Button>("/Canvas/ExchangePanel/ExchangeButton").interactable);
    Settle(5);
    EXPECT_EQ(TextAt("/Canvas/Home/YourJetonHome"), "130");
}

TEST_F(PlayFabTablePunctuationTest, TheCachedJetonsShowUntilTheServiceAnswers) {
    ASSERT_TRUE(Hooks().SetStatistic("Ann", "Jackpot", 120));
    PlayerData().Jeton = 90; // what the games left in the cache
    Hooks().HoldReplies(true);
    Load("Hub");
    Settle(2);
    EXPECT_EQ(TextAt("/Canvas/Home/YourJetonHome"), "90");
    EXPECT_EQ(TextAt("/Canvas/ExchangePanel/YourJeton"), "90");
    Hooks().HoldReplies(false);
    Hooks().ReleaseAll();
    Settle(5);
    EXPECT_EQ(TextAt("/Canvas/Home/YourJetonHome"), "120");
}

TEST_F(PlayFabTablePunctuationTest, RepliesAfterTheHubWentAwayAreDropped) {
    ASSERT_TRUE(Hooks().SetStatistic("Ann", "Jackpot", 120));
    Hooks().HoldReplies(true);
    Load("Hub");
    Settle(2);
    Load("StartPanel");
    Hooks().HoldReplies(false);
    Hooks().ReleaseAll();
    Settle(5);
    EXPECT_EQ(PlayerData().Jeton, 0);
    EXPECT_EQ(PlayerData().Zibber, 0.0f);
}

} // namespace
