#include "account/AccountTestSupport.h"
#include "account/AddScoreToPlayFab.h"

namespace {

using accounttest::AccountFixture;
using backend::PlayFabErrorCode;

constexpr std::string_view AMOUNT = "/Canvas/ExchangePanel/Amount";
constexpr std::string_view WARNING = "/Canvas/ExchangePanel/Warning";

class AddScoreToPlayFabTest : public AccountFixture {
protected:
    void SetUp() override {
        RegisterAccount("Ann", "secret12");
        PlayerData().DisplayName = "Ann";
    }
    void OpenHubWithJetons(int jetons) {
        ASSERT_TRUE(Hooks().SetStatistic("Ann", "Jackpot", jetons));
        Load("Hub");
        Settle(10);
        ASSERT_EQ(PlayerData().Jeton, jetons);
        Press("/Canvas/Home/ExchangeButton");
        ASSERT_TRUE(Active(AMOUNT));
    }
    AddScoreToPlayFab& Writer() { return Get<AddScoreToPlayFab>("/Hub"); }
    // Statistic updates sent since `from` updates had been recorded.
    std::vector<std::pair<std::string, int>> UpdatesSince(std::size_t from) const {
        std::vector<std::pair<std::string, int>> out;
        auto all = Sent("UpdatePlayerStatistics");
        for (std::size_t i = from; i < all.size(); ++i)
            for (const auto& s : all[i]["Statistics"]) out.emplace_back(s["StatisticName"], s["Value"].get<int>());
        return out;
    }
};

TEST_F(AddScoreToPlayFabTest, ExchangeCases) {
    using Updates = std::vector<std::pair<std::string, int>>;
    struct Case {
        int balance;
        std::string typed;
        Updates updates;
        int cachedAfter;
        const char* warning;
    };
    const Case cases[] = {
        {300, "250", {{"Jackpot", -200}, {"Zibber", 2}}, 100, "being exchanged..."},
        {300, "99", {{"Jackpot", 0}, {"Zibber", 0}}, 300, "being exchanged..."},
        {300, "300", {{"Jackpot", -300}, {"Zibber", 3}}, 0, "being exchanged..."},
        {300, "301", {}, 300, "You don't have enough coins."},
        {300, "-5", {}, 300, "You don't have enough coins."},
        {300, "abc", {}, 300, "Type a whole number of jetons."},
        {300, "12a", {}, 300, "Type a whole number of jetons."},
        {300, " 50", {}, 300, "Type a whole number of jetons."},
        {300, "", {}, 300, "Type a whole number of jetons."},
        {300, "99999999999", {}, 300, "Type a whole number of jetons."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        OpenHubWithJetons(c.balance);
        const std::size_t before = Sent("UpdatePlayerStatistics").size();
        Type(AMOUNT, c.typed);
        Press("/Canvas/ExchangePanel/ExchangeButton");
        Settle(5);
        EXPECT_EQ(UpdatesSince(before), c.updates);
        EXPECT_EQ(PlayerData().Jeton, c.cachedAfter);
        EXPECT_EQ(TextAt(WARNING), c.warning);
        EXPECT_TRUE(Active(WARNING));
        EXPECT_EQ(Get<engine::InputField>(AMOUNT).text, "");
        Advance(1.1f);
        EXPECT_FALSE(Active(WARNING));
    }
}

TEST_F(AddScoreToPlayFabTest, FailedDeductionSendsNoTokensAndRestoresTheBalance) {
    OpenHubWithJetons(300);
    const std::size_t before = Sent("UpdatePlayerStatistics").size();
    Hooks().FailNext("UpdatePlayerStatistics", PlayFabErrorCode::ServiceUnavailable);
    Type(AMOUNT, "250");
    Press("/Canvas/ExchangePanel/ExchangeButton");
    Settle(5);
    EXPECT_EQ(UpdatesSince(before), (std::vector<std::pair<std::string, int>>{{"Jackpot", -200}}));
    EXPECT_EQ(PlayerData().Jeton, 300);
    EXPECT_EQ(TextAt(WARNING), "The exchange failed; your jetons were not spent.");
    EXPECT_TRUE(log->Contains("Got an error: "));
}

TEST_F(AddScoreToPlayFabTest, ExchangeWithoutABackendKeepsTheBalance) {
    OpenHubWithJetons(300);
    CloudClient::Uninstall();
    Type(AMOUNT, "250");
    Press("/Canvas/ExchangePanel/ExchangeButton");
    Settle(5);
    EXPECT_EQ(PlayerData().Jeton, 300);
    EXPECT_EQ(TextAt(WARNING), "The exchange failed; your jetons were not spent.");
}

TEST_F(AddScoreToPlayFabTest, FailedTokenCreditGivesTheJetonsBack) {
    OpenHubWithJetons(300);
    Type(AMOUNT, "200");
    Hooks().HoldReplies(true);
    Press("/Canvas/ExchangePanel/ExchangeButton");
    Settle(2);
    Hooks().HoldReplies(false);
    Hooks().FailNext("UpdatePlayerStatistics", PlayFabErrorCode::ServiceUnavailable); // the token credit
    Hooks().ReleaseAll();
    Settle(5);
    EXPECT_EQ(StatisticsSent("Jackpot"), (std::vector<int>{-200, 200}));
    EXPECT_EQ(PlayerData().Jeton, 300);
    Load("Hub");
    Settle(10);
    EXPECT_EQ(PlayerData().Jeton, 300); // the service agrees
}

TEST_F(AddScoreToPlayFabTest, WritersSendOneStatisticEach) {
    Load("Hub");
    Settle(10);
    PlayerData().Factory = 4;
    Writer().JackpotUpdate(0);
    Writer().AddTicketHorse();
    Writer().MiningUpdate(1);
    Writer().FactoryUpdate(2);
    Writer().SoldierUpdate(7);
    PlayerData().level = 12;
    Writer().AddLevelStart();
    Writer().LevelComplete();
    Writer().DataCoinUpdate(9);
    Settle(5);
    EXPECT_EQ(StatisticsSent("Jackpot"), std::vector<int>{0});
    EXPECT_EQ(StatisticsSent("HorseTicket"), std::vector<int>{1});
    EXPECT_EQ(StatisticsSent("Puntuation"), std::vector<int>{13});
    EXPECT_EQ(StatisticsSent("Factory"), std::vector<int>{2});
    EXPECT_EQ(StatisticsSent("SoldierPower"), std::vector<int>{7});
    EXPECT_EQ(StatisticsSent("Level"), std::vector<int>{12});
    EXPECT_EQ(StatisticsSent("Zibber"), (std::vector<int>{50, 9}));
    for (const auto& body : Sent("UpdatePlayerStatistics")) EXPECT_EQ(body["Statistics"].size(), 1u);
    EXPECT_TRUE(log->Contains("Zibber: 50"));
}

TEST_F(AddScoreToPlayFabTest, DailyMiningAndFactoryRefresh) {
    ASSERT_TRUE(Hooks().SetStatistic("Ann", "Factory", 4));
    Load("Hub");
    // The hub shows the amount for the count held before its own refresh replies.
    EXPECT_EQ(TextAt("/Canvas/Home/DailyMining"), "5");
    Settle(10);
    EXPECT_EQ(PlayerData().Factory, 4);
    Writer().CalculatorDailyMining();
    EXPECT_EQ(TextAt("/Canvas/Home/DailyMining"), "17");
}

} // namespace
