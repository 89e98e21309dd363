/*
 * Drives the mining screen against the fixture's backend and checks which statistic updates it
 * sends, in which order, and what the player then sees. Open seeds Ann's statistics and loads the
 * scene, UpdateCount marks a place in the list of sent updates, and UpdatesSince returns what was
 * sent after that mark. Where the mark is taken matters: after Open it leaves out whatever loading
 * sent, before Open it catches a kept payout that is paid on loading. The later tests hold, refuse
 * and release replies to stop the screen between the two writes of a purchase or a run.
 */
#include "economy/MiningSystem.h"

#include "account/AccountTestSupport.h"
#include "economy/EconomyComponents.h"

namespace {

using accounttest::AccountFixture;
using backend::PlayFabErrorCode;
using Updates = std::vector<std::pair<std::string, int>>;

constexpr std::string_view RUN = "/Canvas/RunButton";
constexpr std::string_view BUY = "/Canvas/BuyButton";
constexpr std::string_view DAILY = "/Canvas/Daily/Amount";
constexpr std::string_view COINS = "/Canvas/Coins/Amount";

class MiningSystemTest : public AccountFixture {
protected:
    void SetUp() override {
        RegisterEconomyComponents(runtime->types);
        RegisterAccount("Ann", "secret12");
        PlayerData().DisplayName = "Ann";
    }
    // Opens the mining screen on the player's statistics (a negative value sends none).
    void Open(int tokens, int machines, int factory, int timer = -1) {
        // A negative value leaves the backend's row as it is, so a second Open in one test carries
        // on from earlier writes. Zero is different: it stores a real row holding 0.
        if (tokens >= 0) {
            // A failed ASSERT returns from Open only; the calling test goes on.
            ASSERT_TRUE(Hooks().SetStatistic("Ann", "Puntuation", tokens));
        }
        if (machines >= 0) {
            ASSERT_TRUE(Hooks().SetStatistic("Ann", "Mining", machines));
        }
        if (timer >= 0) {
            ASSERT_TRUE(Hooks().SetStatistic("Ann", "timer", timer));
        }
        // The factory count is put straight into the player data, before the load, so the screen
        // finds it there when it works out the credit.
        PlayerData().Factory = factory;
        Load("Mining");
        // Lets the replies to the screen's own reads arrive, since the buttons stay hidden until
        // then.
        Settle(5);
    }
    MiningSystem& Mine() { return Get<MiningSystem>("/Mining"); }
    // With a mark of 3 and five requests sent, this visits requests 3 and 4. Values appear as
    // sent: a Puntuation of -5 is a change to the balance, while a Mining of 3 is the new total.
    Updates UpdatesSince(std::size_t from) const {
        Updates out;
        auto all = Sent("UpdatePlayerStatistics");
        for (std::size_t i = from; i < all.size(); ++i)
            for (const auto& s : all[i]["Statistics"]) out.emplace_back(s["StatisticName"], s["Value"].get<int>());
        return out;
    }
    std::size_t UpdateCount() const { return Sent("UpdatePlayerStatistics").size(); }
    std::vector<bool> Machines() const {
        std::vector<bool> on;
        // Objects are numbered from 1 and the result from 0, so Machine3 is element 2.
        for (int i = 1; i <= 4; ++i) on.push_back(Active("/Canvas/Machines/Machine" + std::to_string(i)));
        return on;
    }
};

TEST_F(MiningSystemTest, BuyingCases) {
    struct Case {
        const char* name;
        int tokens, machines, factory;
        Updates sent;
        int machinesAfter;
        const char* daily;
        bool buyShown;
    };
    // The daily text is the run credit: 0 machines count as 1, giving "1"; 3 machines and 3
    // factories give 3 + 9 = 12; 4 machines and 1 factory give 7. A purchase must send the charge
    // before the machine count.
    const Case cases[] = {
        {"4 tokens buy nothing", 4, 0, 0, {}, 0, "1", true},
        {"2 machines, factory 3: a third shows 12", 5, 2, 3, {{"Puntuation", -5}, {"Mining", 3}}, 3, "12", true},
        {"the fourth hides the button", 25, 3, 0, {{"Puntuation", -5}, {"Mining", 4}}, 4, "4", false},
        {"at 4 only the daily text is rewritten", 25, 4, 1, {}, 4, "7", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.tokens, c.machines, c.factory);
        const std::size_t before = UpdateCount();
        // Called directly rather than through the button, so the limit of 4 is tested in the
        // method itself even though the button is hidden there.
        Mine().miningAdd();
        Settle(5);
        EXPECT_EQ(UpdatesSince(before), c.sent);
        EXPECT_EQ(PlayerData().Mining, c.machinesAfter);
        EXPECT_EQ(TextAt(DAILY), c.daily);
        EXPECT_EQ(Active(BUY), c.buyShown);
        std::vector<bool> shown(4, false);
        for (int i = 0; i < c.machinesAfter; ++i) shown[static_cast<std::size_t>(i)] = true;
        EXPECT_EQ(Machines(), shown);
    }
}

TEST_F(MiningSystemTest, RunCreditsMachinesOrOnePlusThreePerFactoryOncePerPeriod) {
    struct Case {
        int machines, factory, credit;
    };
    // The credits are 1 for no machine, 2 + 3 * 3 = 11 and 3 + 3 * 3 = 12.
    for (const Case c : {Case{0, 0, 1}, Case{2, 3, 11}, Case{3, 3, 12}}) {
        SCOPED_TRACE(c.machines);
        // The run of the previous case left "timer" at 1, so the period has to be reopened before
        // the screen reads it.
        ASSERT_TRUE(Hooks().SetStatistic("Ann", "timer", 0));
        Open(0, c.machines, c.factory);
        ASSERT_TRUE(Active(RUN));
        const std::size_t before = UpdateCount();
        Press(RUN);
        // The second press comes before any reply to the first and must add neither a claim nor a
        // payout.
        Press(RUN);
        Settle(5);
        EXPECT_EQ(UpdatesSince(before), (Updates{{"timer", 1}, {"Puntuation", c.credit}}));
        // The balance was opened at 0, so the coin text equals the credit alone.
        EXPECT_EQ(TextAt(COINS), std::to_string(c.credit)) << "the credit shows at once";
        EXPECT_FALSE(Active(RUN));
        EXPECT_TRUE(Active("/Canvas/Lights/OnLight"));
        EXPECT_FALSE(Active("/Canvas/Lights/OffLight"));
    }
    // The service says the period is used: no run button, machines animated.
    Open(-1, -1, 3);
    EXPECT_FALSE(Active(RUN));
    // The rows left by the last case say timer 1 and 3 machines. Machines 1 to 3 own t4 to t12, so
    // t12 plays, while t13, the first of machine 4, stays still.
    EXPECT_TRUE(Mine().t4->IsPlaying());
    EXPECT_TRUE(Mine().t12->IsPlaying());
    EXPECT_FALSE(Mine().t13->IsPlaying());
    EXPECT_TRUE(Mine().t1->IsPlaying());
}

TEST_F(MiningSystemTest, ButtonsWaitForBothTimerAndMiningReplies) {
    ASSERT_TRUE(Hooks().SetStatistic("Ann", "Puntuation", 50));
    ASSERT_TRUE(Hooks().SetStatistic("Ann", "Mining", 2));
    ASSERT_TRUE(Hooks().SetStatistic("Ann", "timer", 1));
    // Must come before the load, or the reads sent at start would be answered at once.
    Hooks().HoldReplies(true);
    Load("Mining");
    Settle(3);
    std::uint64_t timerReply = 0;
    std::uint64_t miningReply = 0;
    // Replies are held in the order sent: Puntuation, Mining, timer.
    const auto held = Hooks().Held();
    ASSERT_GE(held.size(), 3u);
    timerReply = held[2].id;
    miningReply = held[1].id;
    ASSERT_TRUE(Hooks().Release(held[0].id));
    Settle(2);
    const std::size_t before = UpdateCount();
    // Direct calls get past the hidden buttons, so the methods' own check for both replies is what
    // stops them.
    Mine().Run();
    Mine().miningAdd();
    EXPECT_FALSE(Active(RUN));
    EXPECT_FALSE(Active(BUY));
    ASSERT_TRUE(Hooks().Release(miningReply));
    Settle(2);
    Mine().Run();
    EXPECT_FALSE(Active(RUN)) << "the timer has not replied yet";
    ASSERT_TRUE(Hooks().Release(timerReply));
    Hooks().HoldReplies(false);
    Settle(3);
    // Both replies are in now, but the timer reply was 1, so the run still sends nothing.
    Mine().Run();
    Settle(3);
    EXPECT_EQ(UpdatesSince(before), Updates{}) << "the period had been used already";
    EXPECT_FALSE(Active(RUN));
    EXPECT_TRUE(Active(BUY));
}

TEST_F(MiningSystemTest, ANewPlayerWithoutRowsGetsTheRunButtonAndAKeptCoinTextFinishesThePurchase) {
    Open(-1, -1, 0);
    EXPECT_TRUE(Active(RUN));
    EXPECT_TRUE(Active(BUY));
    EXPECT_EQ(PlayerData().Mining, 0);
    // Exactly the price of one machine, set on the component because this player has no token row.
    Mine()._token = 5;
    // The coin text cannot be read as a number. The screen logs that and leaves the text alone,
    // and the charge and the machine are still sent.
    Get<engine::Text>(COINS).text = "many";
    const std::size_t before = UpdateCount();
    Mine().miningAdd();
    Settle(5);
    EXPECT_EQ(TextAt(COINS), "many");
    EXPECT_TRUE(log->Contains("is not a number"));
    EXPECT_EQ(UpdatesSince(before), (Updates{{"Puntuation", -5}, {"Mining", 1}}));
}

TEST_F(MiningSystemTest, RefusedWritesNeverCostTheTokensNorPayTwice) {
    // The token charge refused: no machine is recorded and the screen goes back.
    Open(10, 1, 0);
    std::size_t before = UpdateCount();
    // Armed after the load, so it hits the charge.
    Hooks().FailNext("UpdatePlayerStatistics", PlayFabErrorCode::ServiceUnavailable);
    Mine().miningAdd();
    Settle(5);
    // A refused request still counts as sent, so the charge is listed although no tokens were
    // taken.
    EXPECT_EQ(UpdatesSince(before), (Updates{{"Puntuation", -5}}));
    EXPECT_EQ(PlayerData().Mining, 1);
    EXPECT_EQ(Mine()._token, 10);
    EXPECT_EQ(Machines(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(TextAt(COINS), "10");

    // The machine refused after the charge: the tokens go back.
    before = UpdateCount();
    Hooks().HoldReplies(true);
    Mine().miningAdd();
    Mine().miningAdd(); // waits for the first purchase
    Settle(2);
    Hooks().HoldReplies(false);
    // A refusal applies to the next request sent, not to one whose reply is already held. The
    // charge therefore succeeds when released, and the Mining write that follows it is refused.
    Hooks().FailNext("UpdatePlayerStatistics", PlayFabErrorCode::ServiceUnavailable);
    Hooks().ReleaseAll();
    Settle(5);
    EXPECT_EQ(UpdatesSince(before), (Updates{{"Puntuation", -5}, {"Mining", 2}, {"Puntuation", 5}}));
    EXPECT_EQ(PlayerData().Mining, 1);

    // The run's claim refused: nothing paid, the button comes back.
    ASSERT_TRUE(Hooks().SetStatistic("Ann", "timer", 0));
    Open(-1, -1, 0);
    before = UpdateCount();
    Hooks().FailNext("UpdatePlayerStatistics", PlayFabErrorCode::ServiceUnavailable);
    Press(RUN);
    Settle(5);
    EXPECT_EQ(UpdatesSince(before), (Updates{{"timer", 1}}));
    EXPECT_TRUE(Active(RUN));

    // The payout refused after the claim: kept on the device and paid at the next visit, once.
    before = UpdateCount();
    Hooks().HoldReplies(true);
    Press(RUN);
    Settle(2);
    Hooks().HoldReplies(false);
    Hooks().ReleaseAll(); // the claim succeeds
    Hooks().FailNext("UpdatePlayerStatistics", PlayFabErrorCode::ServiceUnavailable);
    Settle(5);
    // One machine and no factory give a payout of 1, which is refused after the claim went
    // through.
    EXPECT_EQ(UpdatesSince(before), (Updates{{"timer", 1}, {"Puntuation", 1}}));
    EXPECT_EQ(Prefs().GetInt("MiningPendingPayout_Ann"), 1);
    before = UpdateCount();
    Open(-1, -1, 0);
    // The second visit shows that the kept payout is cleared once paid: two loads send a single
    // Puntuation of 1.
    Open(-1, -1, 0);
    EXPECT_EQ(UpdatesSince(before), (Updates{{"Puntuation", 1}}));
    EXPECT_FALSE(Prefs().HasKey("MiningPendingPayout_Ann"));
}

TEST_F(MiningSystemTest, ARefundThatFailsTooIsKeptAndPaidAtTheNextVisit) {
    Open(10, 1, 0);
    std::size_t before = UpdateCount();
    Hooks().HoldReplies(true);
    Mine().miningAdd();
    Settle(2);
    // Each round arms a refusal and then releases the held reply, which makes the screen send its
    // next write into that refusal. Releasing the charge sends the machine; releasing the
    // machine's refusal sends the refund.
    for (int refused = 0; refused < 2; ++refused) { // the machine, then its refund
        Hooks().FailNext("UpdatePlayerStatistics", PlayFabErrorCode::ServiceUnavailable);
        Hooks().ReleaseAll();
        Settle(2);
    }
    Hooks().HoldReplies(false);
    Hooks().ReleaseAll();
    Settle(5);
    EXPECT_EQ(UpdatesSince(before), (Updates{{"Puntuation", -5}, {"Mining", 2}, {"Puntuation", 5}}));
    // The refund of 5 is kept under the same key as a refused run payout, so the next visit pays
    // either one the same way.
    EXPECT_EQ(Prefs().GetInt("MiningPendingPayout_Ann"), 5);
    before = UpdateCount();
    Open(-1, -1, 0);
    EXPECT_EQ(UpdatesSince(before), (Updates{{"Puntuation", 5}}));
    EXPECT_FALSE(Prefs().HasKey("MiningPendingPayout_Ann"));
}

TEST_F(MiningSystemTest, LeavingTheScreenMidPurchaseStillRecordsTheMachine) {
    Open(10, 0, 0);
    const std::size_t before = UpdateCount();
    Hooks().HoldReplies(true);
    Mine().miningAdd();
    Settle(2);
    // Leaves the screen while the reply to the charge is still held, so the machine has to be
    // recorded without the component.
    Load("Hub");
    Hooks().HoldReplies(false);
    Hooks().ReleaseAll();
    Settle(5);
    Updates sent = UpdatesSince(before);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], (std::pair<std::string, int>{"Puntuation", -5}));
    // The list may hold more than two updates, so only the charge's place and a single Mining of 1
    // are checked.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), std::pair<std::string, int>{"Mining", 1}), 1);
}

} // namespace
