/*
 * Plays the exchange, jeton, mining and other statistic writers through the hub scene and checks
 * them from several sides: the updates sent, the cached PlayerData() and the values the service
 * itself holds. The fixture registers Ann, and OpenHubWithJetons gives her a balance and opens the
 * exchange panel. Tests then press buttons or call the hub's writer, using Hooks() to refuse an
 * update or hold back replies. Replies arrive later, so a Settle has to come between an action and
 * the checks on its result.
 */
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
    // The statistic is set before the scene loads, so the hub's own start-up read brings it into
    // the cache. An ASSERT in a helper leaves only the helper, so a test goes on to its next line
    // even when one fails here.
    void OpenHubWithJetons(int jetons) {
        ASSERT_TRUE(Hooks().SetStatistic("Ann", "Jackpot", jetons));
        Load("Hub");
        Settle(10);
        ASSERT_EQ(PlayerData().Jeton, jetons);
        Press("/Canvas/Home/ExchangeButton");
        ASSERT_TRUE(Active(AMOUNT));
    }
    // The signed-in player's own value of a statistic, as the service holds it.
    int ServiceStatistic(const std::string& statistic) {
        backend::GetLeaderboardAroundPlayerRequest request;
        request.StatisticName = statistic;
        std::optional<int> value;
        bool done = false;
        // Asks the service afresh instead of trusting the cache, which lets a test compare the
        // two. Replies must not be held when this is called, because it waits for its own.
        CloudClient::Current()->GetLeaderboardAroundPlayer(
            request,
            [&](const backend::GetLeaderboardAroundPlayerResult& r) {
                for (const auto& row : r.Leaderboard)
                    if (row.DisplayName == "Ann") value = static_cast<int>(row.StatValue);
                done = true;
            },
            [&](const backend::PlayFabError& e) { ADD_FAILURE() << e.GenerateErrorReport(); done = true; });
        for (int i = 0; i < 100 && !done; ++i) Settle(1);
        // -1 means the query failed or Ann has no row; no test expects it as a real value.
        return value.value_or(-1);
    }
    // Needs the hub scene to be loaded, since the component sits on its /Hub object.
    AddScoreToPlayFab& Writer() { return Get<AddScoreToPlayFab>("/Hub"); }
    // Statistic updates sent since `from` updates had been recorded.
    std::vector<std::pair<std::string, int>> UpdatesSince(std::size_t from) const {
        std::vector<std::pair<std::string, int>> out;
        auto all = Sent("UpdatePlayerStatistics");
        // Sent() gives the whole history, so `from` is a count taken before the action: with 3
        // updates recorded by then, reading starts at index 3, the first new one. Order is kept,
        // so comparing lists also checks which update went first.
        for (std::size_t i = from; i < all.size(); ++i)
            for (const auto& s : all[i]["Statistics"]) out.emplace_back(s["StatisticName"], s["Value"].get<int>());
        return out;
    }
};

// Only whole hundreds are exchanged: 250 gives 250 / 100 = 2 tokens and takes 200 jetons, leaving
// 300 - 200 = 100. Typing 99 is accepted and sends two changes of 0, whereas refused input sends
// nothing.
TEST_F(AddScoreToPlayFabTest, ExchangeCases) {
    using Updates = std::vector<std::pair<std::string, int>>;
    struct Case {
        int balance;
        std::string typed;
        Updates updates;
        int cachedAfter;
        const char* warning;
    };
    // 301 and -5 are valid numbers that fail against the balance, so they share its warning.
    // 99999999999 does not fit 32 bits and is refused as if it were letters.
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
        // Counted after the hub has opened, so updates from earlier rows do not show up in this
        // one.
        const std::size_t before = Sent("UpdatePlayerStatistics").size();
        Type(AMOUNT, c.typed);
        Press("/Canvas/ExchangePanel/ExchangeButton");
        Settle(5);
        EXPECT_EQ(UpdatesSince(before), c.updates);
        EXPECT_EQ(PlayerData().Jeton, c.cachedAfter);
        EXPECT_EQ(TextAt(WARNING), c.warning);
        EXPECT_TRUE(Active(WARNING));
        // The field is emptied for refused input as well as for an accepted exchange.
        EXPECT_EQ(Get<engine::InputField>(AMOUNT).text, "");
        Advance(1.1f);
        EXPECT_FALSE(Active(WARNING));
    }
}

TEST_F(AddScoreToPlayFabTest, FailedDeductionSendsNoTokensAndRestoresTheBalance) {
    OpenHubWithJetons(300);
    const std::size_t before = Sent("UpdatePlayerStatistics").size();
    // Armed before the press because the deduction is the first update to go out after it. Only
    // that one update is refused.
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
    // Removed after the hub has read its 300 jetons, so the exchange starts with a valid balance
    // and fails only at sending.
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
    // Holding the deduction's reply makes room to arm the failure between the two updates; armed
    // before the press, it would hit the deduction instead. Releasing the reply sends the credit,
    // which is refused, and the 200 jetons then go back as a positive Jackpot change.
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

// Every order of held replies, failures and leaving the hub: once the replies are in, the cached
// balance is what the service holds, and jetons plus tokens never lose value while a refund can
// get through.
TEST_F(AddScoreToPlayFabTest, ExchangeSettlesWhateverFailsOrUnloads) {
    struct Case {
        const char* name;
        std::vector<bool> fails; // per update sent: deduction, credit, refunds
        bool leave;              // the hub is left while the deduction's reply is held
        int jackpot;
        int tokens;
        const char* warning;
    };
    const char* NOT_SPENT = "The exchange failed; your jetons were not spent.";
    // A refused refund is tried again: {false, true, true} loses the first refund, and the second
    // brings Jackpot back to 300. The last row refuses the credit and three refunds. A fourth
    // would succeed, so the expected 100 also pins three as the limit.
    const Case cases[] = {
        {"done", {}, false, 100, 2, "being exchanged..."},
        {"done after leaving", {}, true, 100, 2, nullptr},
        {"deduction fails", {true}, false, 300, 0, NOT_SPENT},
        {"deduction fails after leaving", {true}, true, 300, 0, nullptr},
        {"credit fails", {false, true}, false, 300, 0, NOT_SPENT},
        {"credit fails after leaving", {false, true}, true, 300, 0, nullptr},
        {"credit and first refund fail", {false, true, true}, false, 300, 0, NOT_SPENT},
        {"credit and first refund fail after leaving", {false, true, true}, true, 300, 0, nullptr},
        {"every refund fails", {false, true, true, true, true}, false, 100, 0,
         "The exchange failed; the balance shows what your account holds."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenHubWithJetons(300);
        // Tokens credited in one row stay on the account, so the count is put back to 0 before the
        // next.
        ASSERT_TRUE(Hooks().SetStatistic("Ann", "Zibber", 0));
        Type(AMOUNT, "200");
        Hooks().HoldReplies(true);
        // Steps beyond the end of fails succeed, so an empty list means that no update is refused.
        auto failIf = [&](std::size_t step) {
            if (step < c.fails.size() && c.fails[step])
                Hooks().FailNext("UpdatePlayerStatistics", PlayFabErrorCode::ServiceUnavailable);
        };
        failIf(0);
        Press("/Canvas/ExchangePanel/ExchangeButton");
        Settle(2);
        // Loading another scene takes the writer and its warning line away. The rest of the
        // exchange has to finish without them, and these rows check balances only.
        if (c.leave) Load("StartPanel");
        // Each later update goes out only once the previous reply is handled.
        for (std::size_t step = 1; step < 6; ++step) {
            // Armed before the release, because handling the released reply is what sends this
            // step's update. Steps 1 to 5 cover the longest row, with five flags, and one more
            // round in which nothing is refused.
            failIf(step);
            Hooks().ReleaseAll();
            Settle(2);
        }
        // Holding has to end before ServiceStatistic is called, as its queries need replies too.
        Hooks().HoldReplies(false);
        Hooks().ReleaseAll();
        Settle(10);
        EXPECT_EQ(ServiceStatistic("Jackpot"), c.jackpot);
        EXPECT_EQ(ServiceStatistic("Zibber"), c.tokens);
        EXPECT_EQ(PlayerData().Jeton, c.jackpot);
        if (c.warning) {
            EXPECT_EQ(TextAt(WARNING), c.warning);
            // The balances on the hub follow the service as soon as the exchange is over.
            EXPECT_EQ(TextAt("/Canvas/Home/YourJetonHome"), std::to_string(c.jackpot));
            EXPECT_EQ(TextAt("/Canvas/Home/TokenTop"), std::to_string(c.tokens));
        }
        // With a token worth 100 jetons, the total stays at 300: either 100 + 100 * 2 or 300 + 0.
        // Only the row whose refunds are all refused has four or more flags, and it ends at 100.
        if (c.fails.size() < 4) {
            EXPECT_EQ(c.jackpot + 100 * c.tokens, 300);
        }
    }
}

TEST_F(AddScoreToPlayFabTest, WritersSendOneStatisticEach) {
    Load("Hub");
    Settle(10);
    // Set once the hub has settled, because its start reads the Factory row into this same field.
    // MiningUpdate(1) then pays 1 + 3 * 4 = 13.
    PlayerData().Factory = 4;
    // A change of 0 is still sent as an update of its own.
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

// A jeton win the service refuses is kept for the player and paid once: with the next change, or
// on the next scene with a writer when the failure came after its scene was left.
TEST_F(AddScoreToPlayFabTest, AFailedJetonChangeIsKeptAndPaidOnce) {
    ASSERT_TRUE(Hooks().SetStatistic("Ann", "Jackpot", 300));
    Load("Hub");
    Settle(10);
    const std::size_t before = Sent("UpdatePlayerStatistics").size();
    // The refused 40 is kept and joins the next change, so JackpotUpdate(10) sends 50 and the
    // balance goes from 300 to 350.
    Hooks().FailNext("UpdatePlayerStatistics", PlayFabErrorCode::ServiceUnavailable);
    Writer().JackpotUpdate(40);
    Settle(5);
    EXPECT_EQ(ServiceStatistic("Jackpot"), 300);
    Writer().JackpotUpdate(10);
    Settle(5);
    EXPECT_EQ(ServiceStatistic("Jackpot"), 350);

    // The reply fails after the hub is gone.
    Hooks().HoldReplies(true);
    Hooks().FailNext("UpdatePlayerStatistics", PlayFabErrorCode::ServiceUnavailable);
    Writer().JackpotUpdate(25);
    Settle(2);
    Load("StartPanel");
    Hooks().HoldReplies(false);
    Hooks().ReleaseAll();
    Settle(5);
    EXPECT_EQ(ServiceStatistic("Jackpot"), 350);
    // The kept 25 goes out when the hub's writer starts, giving 350 + 25 = 375.
    Load("Hub");
    Settle(10);
    Load("Hub"); // a second visit pays nothing more
    Settle(10);
    EXPECT_EQ(ServiceStatistic("Jackpot"), 375);
    // In order: the refused 40, the 50 that carries it, the refused 25 and its single resend.
    EXPECT_EQ(UpdatesSince(before), (std::vector<std::pair<std::string, int>>{
                                        {"Jackpot", 40}, {"Jackpot", 50}, {"Jackpot", 25}, {"Jackpot", 25}}));
    EXPECT_TRUE(log->Contains("the jeton change of 25 is kept and sent again"));

    // The same for a caller without a writer in its scene.
    Hooks().FailNext("UpdatePlayerStatistics", PlayFabErrorCode::ServiceUnavailable);
    // No component takes part in this call, yet the refused 5 is kept for the player and paid by
    // the next hub visit: 375 + 5 = 380.
    AddScoreToPlayFab::SendJetonChange(5);
    Settle(5);
    Load("Hub");
    Settle(10);
    EXPECT_EQ(ServiceStatistic("Jackpot"), 380);
}

TEST_F(AddScoreToPlayFabTest, DailyMiningAndFactoryRefresh) {
    ASSERT_TRUE(Hooks().SetStatistic("Ann", "Factory", 4));
    Load("Hub");
    // The hub shows the amount for the count held before its own refresh replies.
    EXPECT_EQ(TextAt("/Canvas/Home/DailyMining"), "5");
    Settle(10);
    EXPECT_EQ(PlayerData().Factory, 4);
    // Worked out again now that the count is known: 5 + 3 * 4 = 17, where the first figure of 5
    // was for no factories.
    Writer().CalculatorDailyMining();
    EXPECT_EQ(TextAt("/Canvas/Home/DailyMining"), "17");
}

} // namespace
