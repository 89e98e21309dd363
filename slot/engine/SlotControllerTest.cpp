/*
 * Runs spins to fixed stops and compares what they leave behind: the player's coins, the pots, the
 * level progress, the effects of the win show and the open windows. FindStops supplies stops for a
 * wanted outcome and forcedStops hands them to the next spin. Where a line win is paid, the
 * evaluator's result for the same window supplies the expected amount. The sums start from 500
 * coins and a bet of 20, one coin on each of 20 lines. WaitIdle lets the sequence run out before
 * the final values are read.
 */
#include "slot/engine/SlotController.h"

#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "engine/ui/Graphic.h"
#include "slot/engine/SlotMachineTestSupport.h"

namespace Vexo {
namespace {

class SlotControllerTest : public testing::MachineFixture {};

TEST_F(SlotControllerTest, ALosingSpinTakesTheBetOnceAndAddsHalfAProgressPoint)
{
    Load();
    const auto stops = FindStops(NoWin);
    slot->forcedStops = stops;
    controls->Spin_Click();
    controls->Spin_Click(); // a second press while running is ignored
    EXPECT_TRUE(slot->SlotsRunned());
    // The bet leaves at the press, before the reels stop: 500 - 20 = 480. The same figure after
    // WaitIdle shows that the second press took nothing.
    EXPECT_EQ(player->Coins(), 480);
    WaitIdle();
    EXPECT_EQ(player->Coins(), 480);
    EXPECT_EQ(slot->SpinCount(), 1u);
    EXPECT_FLOAT_EQ(player->LevelProgress(), 0.5f);
    EXPECT_EQ(player->WinCoins(), 0);
    EXPECT_EQ(controls->MiniJackPot(), 11) << "pots grow by one a spin";
}

TEST_F(SlotControllerTest, AWinIsPaidOnceTimesTheLineBetWithItsProgress)
{
    Load();
    controls->SetLineBet(3);
    const auto stops = FindStops(LineWinOnly);
    const WindowResult expected = evaluator->Evaluate(WindowAt(stops), controls->SelectedLinesCount());
    SpinTo(stops);
    const int coins = expected.winCoins * expected.payMultiplier * 3;
    EXPECT_EQ(player->WinCoins(), coins);
    // A line bet of 3 on 20 lines costs 60, and the win is added once on top.
    EXPECT_EQ(player->Coins(), 500 - 60 + coins);
    // Each winning line gives 2 points times the line bet of 3, so one line adds 6 and two lines
    // add 12.
    EXPECT_FLOAT_EQ(player->LevelProgress(), 2.0f * static_cast<float>(expected.winLinesCount) * 3.0f);
    ASSERT_TRUE(slot->Presenter()->Showing());
    EXPECT_GT(slot->Presenter()->EffectObjects(), 0u);
    // The next spin cancels the show: nothing of it is left.
    slot->forcedStops = FindStops(NoWin);
    controls->Spin_Click();
    EXPECT_FALSE(slot->Presenter()->Showing());
    // Showing turns false within the press itself, while the effect objects are counted after one
    // more frame.
    Frames(1);
    EXPECT_EQ(slot->Presenter()->EffectObjects(), 0u);
    for (const auto& reel : slot->slotGroupsBeh) {
        for (const auto& tile : reel->SlotSymbols()) {
            EXPECT_FLOAT_EQ(tile->transform().localScale.x, 1.0f);
        }
    }
    WaitIdle();
    EXPECT_EQ(player->Coins(), 500 - 60 + coins - 60);
}

TEST_F(SlotControllerTest, SpinGuardsInTheirOrder)
{
    Load();
    controls->SetSelectedLinesCount(0, false);
    EXPECT_EQ(controls->SelectedLinesCount(), 1) << "the count stays within the lines";
    controls->SetSelectedLinesCount(20, false);

    // Auto play with a count of 2: two spins are bet, the third request ends auto play.
    const auto lose = FindStops(NoWin);
    slot->forcedStops = lose;
    controls->SetAutoSpinsCount(2);
    controls->AutoSpin_Click();
    // The bound of 3 keeps the test from looping for good if auto play does not end.
    for (int i = 0; i < 3 && controls->Auto(); ++i) {
        WaitIdle();
    }
    EXPECT_FALSE(controls->Auto());
    EXPECT_EQ(slot->SpinCount(), 2u);
    // Two bets of 20 leave 460; the request that ends auto play takes none.
    EXPECT_EQ(player->Coins(), 500 - 2 * controls->TotalBet());

    // A pending free spin is used before any bet.
    controls->SetFreeSpinsCount(1);
    const int before = player->Coins();
    SpinTo(lose);
    EXPECT_EQ(player->Coins(), before);
    EXPECT_EQ(controls->FreeSpins(), 0);

    // No money: the message shows and nothing is taken.
    player->SetCoinsCount(5);
    controls->Spin_Click();
    EXPECT_FALSE(slot->SlotsRunned());
    EXPECT_EQ(player->Coins(), 5);
    auto windows = gui->GetAllPopUps();
    // The warning is looked for once 0.3 seconds have passed, so the list is read again and that
    // second reading is the one checked.
    Advance(0.3f);
    windows = gui->GetAllPopUps();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(static_cast<WarningMessController*>(windows[0])->Message(), "You have no money.");
}

TEST_F(SlotControllerTest, AJackpotIsPaidAndItsStoredPotResetAtOnce)
{
    // Pots are written to the preferences only with saveData on, and its default is off.
    Load([this] {
        if (auto* c = World().FindObjectOfType<SlotControls>()) {
            c->saveData = true;
        }
    });
    const std::string key = "SlotMachine_vx_slot_minijackpot";
    controls->SetMiniJackPotCount(250);
    EXPECT_EQ(prefs->GetInt(key), 250);
    // Seven cherries, the machine's most frequent symbol.
    const std::vector<int> stops{24, 15, 21, 2, 28};
    slot->forcedStops = stops;
    const WindowResult expected = evaluator->Evaluate(WindowAt(stops), controls->SelectedLinesCount());
    ASSERT_EQ(expected.jackPot, JackPotType::Mini);
    controls->Spin_Click();
    for (int i = 0; i < 400 && gui->HasNoWindow(); ++i) {
        Frames(1);
    }
    ASSERT_FALSE(gui->HasNoWindow()) << "the jackpot window opens";
    // The spin first adds one to the pot of 250 and then pays it, hence 251.
    EXPECT_EQ(slot->LastJackPotCoins(), 251);
    EXPECT_EQ(prefs->GetInt(key), 10) << "reset and stored when paid, not seconds later";
    const int coins = expected.winCoins * expected.payMultiplier;
    EXPECT_EQ(player->Coins(), 500 - 20 + 251 + coins);
    EXPECT_TRUE(slot->SlotsRunned()) << "the window holds the spin until it is collected";
    Advance(4);
    EXPECT_TRUE(slot->SlotsRunned());
    EXPECT_EQ(controls->MiniJackpotAmountText->text, "10");
    for (auto* w : gui->GetAllPopUps()) {
        w->CloseWindow();
    }
    WaitIdle();
    EXPECT_FALSE(slot->SlotsRunned());
    EXPECT_EQ(player->Coins(), 500 - 20 + 251 + coins) << "paid once";
}

TEST_F(SlotControllerTest, ABigWinShowsItsNoticeAndHoldsTheSequence)
{
    // With minWin at 1, a small line win is enough to bring up the notice.
    Load([this] {
        if (auto* p = World().FindObjectOfType<SlotPlayer>()) {
            p->minWin = 1;
        }
    });
    slot->forcedStops = FindStops(LineWinOnly);
    controls->Spin_Click();
    bool sawNotice = false;
    for (int i = 0; i < 600 && !sawNotice; ++i) {
        Frames(1);
        for (auto* w : gui->GetAllPopUps()) {
            sawNotice |= w->gameObject().name == "BigWin";
        }
    }
    EXPECT_TRUE(sawNotice);
    EXPECT_TRUE(slot->SlotsRunned());
    WaitIdle();
    EXPECT_FALSE(slot->SlotsRunned());
}

} // namespace
} // namespace Vexo
