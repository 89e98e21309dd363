/*
 * Checks the lobby's reward paths end to end: shop purchases, timed deals, daily rewards, chests,
 * the coin fountain and the pay-table pictures. The tests share a fixture that builds a small
 * shop, and a second fixture derived from it adds helpers for daily rewards. Time is driven by the
 * test: waits move the timers through their periods, while smaller advances let windows and
 * animations run. Restarts are played by destroying a controller and adding a new one over the
 * same stored preferences. Stored values and public settings therefore have to be in place before
 * the new controller's first frame.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "slot/lobby/ChestBonus.h"
#include "slot/lobby/DailyReward.h"
#include "slot/lobby/DealSale.h"
#include "slot/lobby/LobbyTestSupport.h"
#include "slot/lobby/PayTable.h"
#include "slot/lobby/Shop.h"
#include "slot/toolkit/GlobalTimer.h"

namespace Vexo {
namespace {

using namespace std::chrono_literals;

// Shares one shop between the purchase and deal tests. The events pointer is filled by MakeShop
// and belongs to the shop's object.
class RewardsTest : public testing::LobbyFixture {
protected:
    // A catalogue whose packs add their coins through the purchase events.
    Purchaser& MakeShop(int dealProducts = 0)
    {
        auto& shop = Add<Purchaser>("Shop");
        // Created before the packs, because each pack binds its purchase event to this component.
        events = &shop.gameObject().AddComponent<PurchaseEvents>();
        auto pack = [&](std::string id, int coins, RealShopType type) {
            ShopThingDataReal p;
            p.name = "Pack " + id;
            p.kProductID = id;
            p.thingCount = coins;
            p.thingPrice = 0.99f;
            p.shopType = type;
            // The grant is a persistent call by method name with the amount boxed as an int, so
            // buying goes through the same event path as a pack set up in a scene.
            p.PurchaseEvent.AddPersistentCall(engine::Ref<engine::Object>(events), "AddCoins", std::any(coins));
            return p;
        };
        // The id "big" appears again among the subscriptions with another amount, so a test can
        // tell by the coins which of the two was bought.
        shop.consumable = {pack("small", 1000, RealShopType::Coins), pack("big", 5000, RealShopType::Coins)};
        for (int i = 0; i < dealProducts; ++i) {
            // Deal packs are worth 10000, 20000 and so on, under the ids deal0, deal1 and onward.
            shop.nonConsumable.push_back(pack("deal" + std::to_string(i), 10000 * (i + 1), RealShopType::DealCoins));
        }
        shop.subscriptions = {pack("big", 7777, RealShopType::Coins)};
        Frames(1);
        return shop;
    }
    PurchaseEvents* events = nullptr;
};

TEST_F(RewardsTest, ABuyGrantsItsPackAndConfirmsOnlyWhatWasGranted)
{
    MakeSlotScene();
    Purchaser& shop = MakeShop();
    shop.BuyProductID("small");
    // The player starts with 500, so the small pack makes 1500, and the big one after it 6500.
    EXPECT_EQ(player->Coins(), 1500);
    EXPECT_EQ(LastMessageCaption(), "Succesfull!!!");
    EXPECT_EQ(Messages().back()->Message(), "Pack small purchased successfull.");
    // Two products with one id: the first in search order is bought.
    shop.BuyProductID("big");
    EXPECT_EQ(player->Coins(), 6500);
    EXPECT_EQ(shop.GetProductById("big")->thingCount, 5000);
    EXPECT_EQ(shop.GetProductById("nope"), nullptr);

    // Without a slot player nothing is granted, and the box says so.
    engine::Object::Destroy(&player->gameObject());
    // The frame completes the removal. From here on the fixture's player pointer must not be used.
    Frames(1);
    shop.BuyProductID("small");
    EXPECT_EQ(LastMessageCaption(), "Sorry.");
    EXPECT_EQ(Messages().back()->Message(), "Pack small - purchase failed.");
    // The price keeps its two decimals behind the currency sign, while a whole price shows none.
    EXPECT_EQ(PriceText("$", 0.99f), "$0.99");
    EXPECT_EQ(PriceText("", 5), "5");
}

TEST_F(RewardsTest, ShopWindowListsCoinPacksWithTheirTexts)
{
    MakeSlotScene();
    MakeShop(1);
    ShopWindowController* window = dynamic_cast<ShopWindowController*>(gui->ShowPopUp("slot/windows/Shop"));
    // The cast gives null if the window did not open or has another type; stopping here avoids a
    // null access below.
    ASSERT_NE(window, nullptr);
    Frames(1);
    // The deal pack is not a coin pack; the subscription counts, under its own id's first match.
    ASSERT_EQ(window->Things().size(), 3u);
    ShopThingHelper* first = window->Things()[0].Get();
    EXPECT_EQ(first->thingTextCount->text, "1000");
    EXPECT_EQ(first->thingTextPrice->text, "$0.99");
    EXPECT_EQ(first->thingTextCountOld->text, "") << "no old count";
    EXPECT_FALSE(first->thingLabelImage->gameObject().activeSelf()) << "no label sprite";
    Advance(0.5f);
    // Entry 2 is the subscription worth 7777, but buying goes by id and finds the consumable with
    // 5000 first.
    window->Things()[2]->thingBuyButton->Press();
    EXPECT_EQ(player->Coins(), 500 + 5000) << "the subscription's button buys the first 'big'";
}

TEST_F(RewardsTest, SequencedDealsCycleAndSurviveARestart)
{
    MakeSlotScene();
    MakeShop(3);
    // Stored before the controller is added, because its first frame reads and moves the index.
    prefs->SetInt("dealiapkey", 7);
    auto& deal = Add<DealSaleController>("Deal");
    deal.IAP = OrderIAP::SEQUENCED;
    deal.workingTimeSpan = {0, 0, 0, 10};
    deal.pausedTimeSpan = {0, 0, 0, 5};
    Frames(1);
    EXPECT_EQ(prefs->GetInt("dealiapkey"), 0) << "7 clamps to 2, then advances to 0";
    EXPECT_TRUE(deal.IsWorking());
    EXPECT_EQ(deal.GetIAP()->kProductID, "deal0");
    std::vector<int> picked;
    // A round is a 10 s working and a 5 s paused period. Waiting 11 s and then 6 s passes each end
    // by about a second, and the index moves on with every new working period: 0 to 1, 2 and back
    // to 0.
    for (int round = 0; round < 3; ++round) {
        Wait(11s);
        EXPECT_FALSE(deal.IsWorking());
        Wait(6s);
        EXPECT_TRUE(deal.IsWorking());
        picked.push_back(prefs->GetInt("dealiapkey"));
    }
    EXPECT_EQ(picked, (std::vector<int>{1, 2, 0}));

    // A restart in the working period resumes the same countdown and product.
    Wait(4s);
    // About 4 s into the working period, so the countdown is neither fresh nor near its end when
    // the controller is removed.
    const float rest = deal.RestSeconds;
    engine::Object::Destroy(&deal.gameObject());
    Frames(1);
    // The new controller gets the same settings before its first frame; only the preferences link
    // it to the old one.
    auto& again = Add<DealSaleController>("Deal");
    again.IAP = OrderIAP::SEQUENCED;
    again.workingTimeSpan = {0, 0, 0, 10};
    again.pausedTimeSpan = {0, 0, 0, 5};
    Wait(1s);
    EXPECT_TRUE(again.IsWorking());
    // Resuming is not a new period, so the index must not advance.
    EXPECT_EQ(prefs->GetInt("dealiapkey"), 0);
    EXPECT_NEAR(again.RestSeconds, rest - 1, 1.01f);

    // Products removed: the stored index points at the last deal product left.
    prefs->SetInt("dealiapkey", 9);
    // The index is read and limited at the time of the call: 9 with three deal products means
    // index 2.
    EXPECT_EQ(again.GetIAP()->kProductID, "deal2");
}

TEST_F(RewardsTest, DealCycleRunsWithoutProductsOrLengths)
{
    MakeSlotScene();
    MakeShop(0);
    prefs->SetInt("dealiapkey", 4);
    auto& deal = Add<DealSaleController>("Deal");
    deal.workingTimeSpan = {0, 0, 0, 0};
    deal.pausedTimeSpan = {0, 0, 0, 0};
    int starts = 0;
    // Added before the first frame so that the very first start is counted as well.
    deal.WorkingDealStartEvent.AddListener([&] { ++starts; });
    Frames(1);
    EXPECT_EQ(deal.GetIAP(), nullptr);
    // Periods of no length last a second, not a frame.
    Frames(20);
    EXPECT_TRUE(deal.IsWorking());
    // The waits add up to 4.4 s. With periods of at least one second, a working start can come
    // every two seconds at most, at about 0, 2 and 4 s, which is the upper limit of three below.
    for (int i = 0; i < 4; ++i) Wait(1100ms);
    EXPECT_EQ(prefs->GetInt("dealiapkey"), 4) << "nothing to choose: the stored index stays";
    EXPECT_GE(starts, 1);
    EXPECT_LE(starts, 3);

    // Both timers stored: an inconsistent state, removed, then a new working period.
    engine::Object::Destroy(&deal.gameObject());
    Frames(1);
    // Creating a timer stores it under its name, so these temporaries leave two running timers of
    // one hour behind.
    GlobalTimer("dealWorking_Timer", 0, 1, 0, 0);
    GlobalTimer("dealPaused_Timer", 0, 1, 0, 0);
    auto& fresh = Add<DealSaleController>("Deal");
    Frames(1);
    EXPECT_TRUE(fresh.IsWorking());
    EXPECT_FALSE(GlobalTimer::Exist("dealPaused_Timer"));
    // Three hours, not the stored one, shows that a new period began instead of the old timer
    // being resumed.
    EXPECT_NEAR(fresh.RestHours, 3, 0.01) << "the default three hours";
}

// Adds a reward list and a day-by-day clock to the shop fixture. Make leaves the first frame to
// the caller, so that a test can still change settings or preferences.
class DailyRewardTest : public RewardsTest {
protected:
    DailyRewardController& Make(int rewards, bool repeating = true)
    {
        auto& daily = Add<DailyRewardController>("Daily");
        // Entry i pays 100 x (i + 1), so an amount reveals the entry it came from.
        for (int i = 0; i < rewards; ++i) daily.rewards.push_back(Reward{100 * (i + 1), {}, {}});
        daily.repeatingRewards = repeating;
        return daily;
    }
    // One period end: a day passes and the reward window opens 1.5 s later.
    void NextDay()
    {
        Wait(24h);
        Advance(2);
    }
    DailyRewardPopUp* OpenWindow() const
    {
        // Null means that no reward window exists, which several tests expect.
        auto all = runtime->world.FindObjectsOfType<DailyRewardPopUp>();
        return all.empty() ? nullptr : all.back();
    }
};

TEST_F(DailyRewardTest, AStreakPaysDayByDayAndRepeatsOrHoldsTheLastEntry)
{
    MakeSlotScene();
    for (const bool repeating : {true, false}) {
        SCOPED_TRACE(repeating);
        // The second pass must start as a first run, without the days and timers stored by the
        // first. The balance does carry over, so the expected sum is read from the player.
        prefs->DeleteAll();
        DailyRewardController& daily = Make(7, repeating);
        Frames(1);
        // -1 means that there is no reward to collect yet.
        EXPECT_EQ(daily.RewardDay(), -1);
        int expected = player->Coins();
        // Nine days run past the seven entries. Day 7 pays 100 again when repeating (7 % 7 + 1 =
        // 1) and 700 when holding the last entry (min(7, 6) + 1 = 7).
        for (int day = 0; day < 9; ++day) {
            NextDay();
            ASSERT_EQ(daily.RewardDay(), day);
            DailyRewardPopUp* window = OpenWindow();
            ASSERT_NE(window, nullptr);
            const int pay = repeating ? 100 * (day % 7 + 1) : 100 * (std::min(day, 6) + 1);
            ASSERT_EQ(window->PendingReward()->coins, pay);
            Advance(0.5f);
            // Two clicks on one window; expected grows by a single payment.
            window->Apply_Click();
            window->Apply_Click();
            expected += pay;
            Advance(1);
            ASSERT_EQ(player->Coins(), expected) << "day " << day;
        }
        // The stored day goes on counting past the list; only the choice of the entry wraps or
        // stops.
        EXPECT_EQ(prefs->GetInt("nextrewardday"), 9);
        // Removed with its frame, so that the next pass does not run beside an old controller.
        for (auto* o : World().FindObjectsOfType<DailyRewardController>()) engine::Object::Destroy(&o->gameObject());
        Frames(1);
    }
}

TEST_F(DailyRewardTest, AnAbsenceLongerThanThePeriodBreaksTheStreak)
{
    struct Case {
        std::chrono::minutes away;
        int rewardDay;
        int nextDay;
    };
    // Away 23 h 59 min: the stored timer resumes and pays day 3; 24 h 1 min: back to day 0, nothing paid.
    MakeSlotScene();
    for (const Case c : {Case{23h + 59min, 3, 4}, Case{24h + 1min, -1, 0}}) {
        SCOPED_TRACE(c.away.count());
        prefs->DeleteAll();
        prefs->SetInt("nextrewardday", 3);
        // Starts a 24 h period and then moves the clock while no controller exists, which is the
        // absence being tested.
        GlobalTimer("dailyreward", 0, 24, 0, 0);
        clock.Advance(c.away);
        DailyRewardController& daily = Make(7);
        Frames(1);
        // Carries the first case from 23 h 59 min to 24 h 1 min, so its period ends with the
        // controller running. In the second case the period had already ended before the start,
        // which breaks the streak.
        Wait(2min);
        EXPECT_EQ(daily.RewardDay(), c.rewardDay);
        EXPECT_EQ(daily.NextRewardDay(), c.nextDay);
        for (auto* o : World().FindObjectsOfType<DailyRewardController>()) engine::Object::Destroy(&o->gameObject());
        Frames(1);
    }
}

TEST_F(DailyRewardTest, AShownRewardLeftBehindIsOfferedAgainAndPaidOnce)
{
    MakeSlotScene();
    Make(7);
    Frames(1);
    // NextDay is not used here, as its two extra seconds would open the window.
    Wait(24h);
    Frames(5); // the period ended; the window is still to come
    for (auto* o : World().FindObjectsOfType<DailyRewardController>()) engine::Object::Destroy(&o->gameObject());
    Frames(1);
    // The next day is stored when the period ends, not when the reward is collected. The
    // uncollected day has to be remembered separately, or it would be lost here.
    EXPECT_EQ(prefs->GetInt("nextrewardday"), 1);

    // The next visit, an hour later, offers day 0 again.
    clock.Advance(1h);
    DailyRewardController& again = Make(7);
    Frames(1);
    // The pending day is restored from the preferences, without waiting for another period.
    EXPECT_EQ(again.RewardDay(), 0);
    Advance(2);
    DailyRewardPopUp* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->PendingReward()->coins, 100);
    window->Apply_Click();
    Advance(1);
    EXPECT_EQ(player->Coins(), 600);
    // Collecting removes the pending mark; the third controller below would offer the reward again
    // if it stayed.
    EXPECT_FALSE(prefs->HasKey("vx_dailyreward_pending"));
    engine::Object::Destroy(&again.gameObject());
    Frames(1);
    Make(7);
    Advance(2);
    EXPECT_EQ(OpenWindow(), nullptr) << "collected: nothing is offered again";
}

TEST_F(DailyRewardTest, StoredDaysPastAnyStreakStartAgainFromDayZero)
{
    engine::LogCapture log;
    MakeSlotScene();
    // The largest int: counting one day further from it would overflow. Both keys are set, and
    // each must be rejected on its own, hence two log lines.
    prefs->SetInt("vx_dailyreward_pending", 2147483647);
    prefs->SetInt("nextrewardday", 2147483647);
    DailyRewardController& daily = Make(7);
    Frames(1);
    EXPECT_EQ(daily.RewardDay(), 0);
    EXPECT_EQ(daily.NextRewardDay(), 0);
    EXPECT_EQ(log.Count("is out of range; day 0 is used"), 2u);
    Advance(2);
    DailyRewardPopUp* window = OpenWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->rewardsParent.Get(), nullptr);
    // The strip must stay one week long and not be built up to the stored day.
    EXPECT_EQ(window->rewardsParent->childCount(), 7u) << "the strip of a week";
    EXPECT_EQ(window->PendingReward()->coins, 100);
}

TEST_F(DailyRewardTest, EmptyListsNegativeDaysAndTheFirstRun)
{
    MakeSlotScene();
    DailyRewardController& none = Make(0);
    // Asks for a reward at once while there is none to give: the controller has to run through a
    // whole period without a window or an entry.
    none.startFromZeroDayReward = true;
    Frames(1);
    EXPECT_EQ(none.RewardFor(0), nullptr);
    EXPECT_EQ(prefs->GetInt("nextrewardday"), 0);
    NextDay();
    EXPECT_EQ(OpenWindow(), nullptr) << "nothing to show";
    engine::Object::Destroy(&none.gameObject());
    Frames(1);

    prefs->DeleteAll();
    DailyRewardController& daily = Make(3);
    daily.startFromZeroDayReward = true;
    Frames(1);
    EXPECT_EQ(daily.RewardDay(), 0);
    // Day 0 is offered on the first run, so the next day is already 1.
    EXPECT_EQ(prefs->GetInt("nextrewardday"), 1);
    Advance(1);
    EXPECT_EQ(OpenWindow(), nullptr) << "the window waits 1.5 s";
    Advance(1);
    ASSERT_NE(OpenWindow(), nullptr);
    // Days outside the list still find an entry: a negative one takes the first, and day 7 of
    // three repeating entries is 7 % 3 = 1, the second.
    EXPECT_EQ(daily.RewardFor(-4)->coins, 100);
    EXPECT_EQ(daily.RewardFor(7)->coins, 200);

    // The strip: days 0..6 with day 0 to collect.
    DailyRewardPopUp* window = OpenWindow();
    auto* rows = window->rewardsParent.Get();
    ASSERT_NE(rows, nullptr);
    // Seven rows although the list has three rewards; the strip's length does not follow the list.
    ASSERT_EQ(rows->childCount(), 7u);
    EXPECT_EQ(rows->GetChild(0).GetComponent<DailyRewardLine>()->dayText->text, "GET");
    // Labels count from one, so index 6 reads DAY 7.
    EXPECT_EQ(rows->GetChild(6).GetComponent<DailyRewardLine>()->dayText->text, "DAY 7");
}

TEST_F(RewardsTest, ChestsPopInHoldTheirRangeAndOnlyTheFirstTapPays)
{
    MakeSlotScene();
    ChestMiniGamePU* game = dynamic_cast<ChestMiniGamePU*>(gui->ShowPopUp("slot/windows/ChestBonus"));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->chests.size(), 4u);
    for (auto& c : game->chests) {
        EXPECT_GE(c->Coins(), 500);
        EXPECT_LE(c->Coins(), 1000);
        EXPECT_EQ(c->Coins() % 100, 0);
    }
    // Taps are held off until the chests have arrived, so none can be opened while it is still
    // popping in.
    EXPECT_TRUE(game->touchBlocker->activeSelf());
    Advance(1.5f);
    EXPECT_TRUE(game->touchBlocker->activeSelf()) << "the last chest pops in from 1.05 s to 1.55 s";
    Advance(0.2f);
    EXPECT_FALSE(game->touchBlocker->activeSelf());
    // Two taps in one input pass: only the first pays.
    const int first = game->chests[1]->Coins();
    game->chests[1]->GetComponent<engine::Button>()->Press();
    // Pressed with no frame in between, so the guard must act within the first press and not wait
    // for the next update. The balance grows by chest 1 alone.
    game->chests[2]->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(player->Coins(), 500 + first);
    EXPECT_TRUE(game->touchBlocker->activeSelf());
    Advance(2);
    EXPECT_TRUE(game->chests[1]->coinsText->gameObject().activeSelf());

    // The range is made valid, and a huge one stays within the balance's type.
    game->minCoinsInChest = 10;
    game->maxCoinsInChest = 3;
    game->RefreshWindow();
    // The maximum of 3 lies below the minimum of 10, so the range becomes 10 to 10, and at 100
    // coins a unit each chest holds 1000.
    for (auto& c : game->chests) EXPECT_EQ(c->Coins(), 1000);
    game->minCoinsInChest = INT_MAX - 1;
    game->maxCoinsInChest = INT_MAX;
    game->RefreshWindow();
    // A hundred times these limits does not fit an int; the amount must stop at INT_MAX instead of
    // wrapping to a negative number.
    for (auto& c : game->chests) EXPECT_EQ(c->Coins(), INT_MAX);
}

TEST_F(RewardsTest, FountainCoinsUseTheirTemplatesInTurnAndLiveTheirTime)
{
    MakeSlotScene(false);
    auto& fountain = Add<CoinProcAnim>("Fountain");
    fountain.coinPrefab = {"slot/fx/CoinGold", "slot/fx/CoinSilver"};
    // Without a delay all coins exist as soon as Jump returns, so they can be counted before any
    // frame runs.
    fountain.maxDelay = 0;
    Frames(1);
    fountain.Jump();
    ASSERT_EQ(fountain.gameObject().childCount(), 5u);
    const char* names[] = {"CoinGold", "CoinSilver", "CoinGold", "CoinSilver", "CoinGold"};
    // Five coins from two templates: the index wraps, giving gold, silver, gold, silver, gold.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(fountain.gameObject().GetChild(i).name, names[i]);
    // The two checks, at 3.9 s and 4.2 s, enclose the end of the coins' life.
    Advance(3.9f);
    EXPECT_EQ(fountain.LiveCoins(), 5);
    Advance(0.3f);
    EXPECT_EQ(fountain.LiveCoins(), 0);
}

TEST_F(RewardsTest, PayLinePicturesColourTheLineCellsOnly)
{
    const engine::Color on = engine::Color(0, 0, 1, 1), off = engine::Color::white();
    // Row 1 across five reels of three rows.
    auto cells = PayLineCells({1, 1, 1, 1, 1}, {3, 3, 3, 3, 3}, on, off);
    ASSERT_EQ(cells.size(), 3u);
    for (int r = 0; r < 3; ++r) {
        ASSERT_EQ(cells[static_cast<std::size_t>(r)].size(), 5u);
        // Checks both directions at once: row 1 is on in every cell and the other rows in none.
        for (const auto& c : cells[static_cast<std::size_t>(r)]) EXPECT_EQ(c == on, r == 1);
    }
    // A reel shorter than the rows and a line longer than the reels: missing cells are background.
    cells = PayLineCells({2, 2, 0, 1}, {3, 2, 3}, on, off);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[2][0], on);
    // Reel 1 has only rows 0 and 1, so the line's row 2 does not exist there. Cell 3 below lies
    // past the last of the three reels.
    EXPECT_EQ(cells[2][1], off);
    EXPECT_EQ(cells[0][2], on);
    EXPECT_EQ(cells[1][3], off);
    EXPECT_TRUE(PayLineCells({}, {3}, on, off).empty());
    EXPECT_TRUE(PayLineCells({0}, {}, on, off).empty());
}

TEST_F(RewardsTest, PayTableTabsWrapAndShowWithoutAMachine)
{
    MakeSlotScene(false);
    auto& table = Add<PayTableController>("PayTable");
    auto& grid = Add<engine::Image>("Grid", &table.gameObject());
    // The grid is set, so the missing machine is the only reason for no pictures.
    table.payLinesGridParent = engine::Ref<engine::GameObject>(&grid.gameObject());
    table.NextTab_Click(); // no tabs: nothing
    for (int i = 0; i < 3; ++i) table.tabs.emplace_back(&World().CreateRectObject("Tab" + std::to_string(i), &table.gameObject()));
    table.RefreshWindow();
    EXPECT_EQ(grid.gameObject().childCount(), 0u) << "no machine, no pictures";
    EXPECT_TRUE(table.tabs[0]->activeSelf());
    // Steps back from tab 0, so it must wrap to the last one; the next step wraps forward again.
    table.PrevTab_Click();
    EXPECT_EQ(table.CurrentTab(), 2);
    EXPECT_TRUE(table.tabs[2]->activeSelf());
    EXPECT_FALSE(table.tabs[0]->activeSelf());
    table.NextTab_Click();
    EXPECT_EQ(table.CurrentTab(), 0);
    // A direct index is clamped to the last tab, not wrapped.
    table.SetActiveTab(9);
    EXPECT_EQ(table.CurrentTab(), 2);
}

TEST_F(RewardsTest, PayTablePicturesEveryLineOfTheRunningMachineInLineOrder)
{
    // Uses the real machine scene instead of MakeSlotScene. The fixture's gui and player pointers
    // stay null here, which is why the window controller is fetched through its instance.
    ASSERT_TRUE(runtime->scenes.LoadSceneNow("SlotMachine"));
    Frames(3);
    SlotGuiController* machineGui = SlotGuiController::Instance();
    ASSERT_NE(machineGui, nullptr);
    auto* table = dynamic_cast<PayTableController*>(machineGui->ShowPopUp("slot/windows/PayTable"));
    ASSERT_NE(table, nullptr);
    engine::GameObject* grid = table->payLinesGridParent.Get();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->childCount(), 20u);
    for (std::size_t i = 0; i < 20; ++i) {
        const engine::GameObject& picture = grid->GetChild(i);
        // Names are padded to two digits: index 8 gives Line09 and index 9 gives Line10, so text
        // order equals line order.
        EXPECT_EQ(picture.name, (i < 9 ? "Line0" : "Line") + std::to_string(i + 1));
        ASSERT_EQ(picture.childCount(), 3u) << picture.name;
        for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(picture.GetChild(r).childCount(), 5u);
    }
    // Line 1 runs along the middle row.
    const engine::GameObject& first = grid->GetChild(0);
    for (std::size_t r = 0; r < 3; ++r) {
        // The window fades in, so only the colour, not its alpha, tells.
        const engine::Color c = first.GetChild(r).GetChild(2).GetComponent<engine::Image>()->color;
        // Looks at the middle reel's cell in each row. Rows 0 and 2 must show the white
        // background, and row 1 the line's own colour.
        EXPECT_EQ(c.r == 1 && c.g == 1 && c.b == 1, r != 1) << r;
    }
    EXPECT_TRUE(table->tabs[0]->activeSelf());
    table->NextTab_Click();
    EXPECT_TRUE(table->tabs[1]->activeSelf());
}

} // namespace
} // namespace Vexo
