/*
 * Checks the slot player's balance, level and reward rules, the limits of the bet and jackpot
 * controls, and the press logic of scene buttons. The player and control tests call Load before
 * they use player or controls, then compare the results with recorded events, stored prefs or the
 * log. The button tests build their own objects and feed them pointer events by hand.
 */
#include "slot/engine/SlotPlayer.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/render/SpriteRenderer.h"
#include "slot/engine/SceneButton.h"
#include "slot/engine/SlotControls.h"
#include "slot/engine/SlotMachineTestSupport.h"

namespace Vexo {
namespace {

class SlotPlayerTest : public testing::MachineFixture {};

TEST_F(SlotPlayerTest, BalanceLevelAndProgress)
{
    Load();
    std::vector<int> coinEvents;
    player->ChangeCoinsEvent.AddListener([&](int b) { coinEvents.push_back(b); });
    // The start balance of 500 stops at 0 here rather than at -100. Taking one more coin from 0
    // and adding 5 at INT_MAX change nothing, so only two of the four calls reach the listener.
    player->AddCoins(-600);
    EXPECT_EQ(player->Coins(), 0);
    player->AddCoins(-1);
    player->SetCoinsCount(INT_MAX);
    player->AddCoins(5);
    EXPECT_EQ(player->Coins(), INT_MAX);
    EXPECT_EQ(coinEvents, (std::vector<int>{0, INT_MAX}));

    std::vector<std::tuple<int, int, bool>> levels;
    player->ChangeLevelEvent.AddListener([&](int l, int reward, bool use) { levels.emplace_back(l, reward, use); });
    player->SetLevelProgress(99);
    // 99 + 2 passes the 100 that one level takes, so the level goes up and the progress restarts
    // at 0, not at 1.
    player->AddLevelProgress(2);
    EXPECT_EQ(player->Level(), 1);
    EXPECT_FLOAT_EQ(player->LevelProgress(), 0) << "the remainder is dropped";
    // 250 holds two whole levels, so the level goes from 1 to 3 in a single event that carries 2 x
    // 3000 coins.
    player->SetLevelProgress(250);
    EXPECT_EQ(player->Level(), 3);
    EXPECT_EQ(levels, (std::vector<std::tuple<int, int, bool>>{{1, 3000, true}, {3, 6000, true}}));
    player->SetDefaultData();
    EXPECT_EQ(player->Level(), 0);
    EXPECT_EQ(std::get<1>(levels.back()), 0) << "a level going down rewards nothing";
}

TEST_F(SlotPlayerTest, LevelAndProgressAreStoredWhenThePlayerPausesOrGoes)
{
    Load();
    player->saveData = true;
    player->SetLevelProgress(30);
    player->AddLevelProgress(10);
    // The -1 is the default for a missing key, so reading it back shows that nothing has been
    // written yet.
    EXPECT_FLOAT_EQ(prefs->GetFloat(player->saveLevelProgressKey, -1), -1) << "a spin's progress waits";
    player->AddLevelProgress(70);
    EXPECT_EQ(player->Level(), 1);
    EXPECT_EQ(prefs->GetInt(player->saveLevelKey, -1), -1) << "so does a level-up";
    player->AddLevelProgress(25);
    player->OnApplicationPause(true);
    EXPECT_EQ(prefs->GetInt(player->saveLevelKey, -1), 1);
    EXPECT_FLOAT_EQ(prefs->GetFloat(player->saveLevelProgressKey, -1), 25) << "a pause stores the pair";
    player->AddLevelProgress(5);
    // The key is copied because the player, and the string in it, are gone by the time the prefs
    // are read.
    const std::string key = player->saveLevelProgressKey;
    World().Destroy(player->gameObject());
    Frames(1);
    EXPECT_FLOAT_EQ(prefs->GetFloat(key, -1), 30) << "leaving the scene stores the rest";
}

TEST_F(SlotPlayerTest, GameFinishPaysItsTierOncePerVisit)
{
    // Some pairs sit on both sides of a step, such as 499 and 500 or 4499 and 4500, so a
    // comparison that is off by one coin fails.
    const std::pair<int, int> tiers[] = {{0, 0},      {499, 0},    {500, 100},  {699, 100}, {700, 200}, {900, 300},
                                         {1500, 400}, {2000, 500}, {2500, 600}, {3500, 700}, {4499, 700}, {4500, 800}};
    for (const auto& [balance, jetons] : tiers) {
        EXPECT_EQ(SlotPlayer::GameFinishReward(balance), jetons) << balance;
    }
    Load();
    Data* data = player->_data.Get();
    ASSERT_NE(data, nullptr);
    // Starting from zero makes the total equal to the payout: 800 for 4500 coins, where a second
    // payment would show 1600.
    data->Jeton = 0;
    player->SetCoinsCount(4500);
    player->GameFinish();
    player->GameFinish();
    EXPECT_EQ(data->Jeton, 800) << "later presses pay nothing";
    EXPECT_EQ(log->Count("statistic 'Jackpot' not sent"), 1u);
    player->AddFbCoins();
    player->AddFbCoins();
    EXPECT_EQ(player->Coins(), 4600);
}

TEST_F(SlotPlayerTest, ControlsClampAndSaturate)
{
    Load();
    std::vector<int> betEvents;
    controls->ChangeLineBetEvent.AddListener([&](int v) { betEvents.push_back(v); });
    controls->SetLineBet(20);
    controls->LineBetPlus_Click();
    EXPECT_EQ(controls->LineBet(), 20);
    controls->SetLineBet(1);
    controls->LineBetMinus_Click();
    EXPECT_EQ(controls->LineBet(), 1);
    EXPECT_EQ(betEvents, (std::vector<int>{20, 1}));
    controls->SetSelectedLinesCount(30, true);
    EXPECT_EQ(controls->SelectedLinesCount(), 20);
    // The line bet is 1 at this point; MaxBet raises it to 20 on the 20 selected lines, which
    // gives 400.
    controls->MaxBet_Click();
    EXPECT_EQ(controls->TotalBet(), 400);

    controls->AutoSpinPlus_Click();
    EXPECT_EQ(controls->AutoSpinCount(), INT_MAX) << "no wrap past the largest count";
    controls->SetMegaJackPotCount(INT_MAX);
    controls->AddMegaJackPot(10);
    EXPECT_EQ(controls->MegaJackPot(), INT_MAX);
    controls->SetMiniJackPotCount(5);
    EXPECT_EQ(controls->MiniJackPot(), 10) << "never below the start";
    EXPECT_EQ(FormatCoins(1234567, "# ### ### ### ###"), "1 234 567");
    EXPECT_EQ(FormatCoins(12, "# ### ### ### ###"), "12");
}

TEST_F(SlotPlayerTest, AStoredPotBelowItsStartLoadsAsTheStart)
{
    prefs->SetInt("SlotMachine_vx_slot_minijackpot", 5);
    prefs->SetInt("SlotMachine_vx_slot_maxijackpot", 77);
    // The pots are already in the prefs and saveData is switched on through the callback, so the
    // stored values are used: 5 is raised to 10, while 77 is kept.
    Load([this] { World().FindObjectOfType<SlotControls>()->saveData = true; });
    EXPECT_EQ(controls->MiniJackPot(), 10);
    EXPECT_EQ(controls->MaxiJackPot(), 77);
}

class SceneButtonTest : public testing::ToolkitFixture {
protected:
    SceneButton& Make(bool toggle)
    {
        auto& obj = World().CreateObject("Button");
        auto& r = obj.AddComponent<engine::SpriteRenderer>();
        (void)r;
        auto& b = obj.AddComponent<SceneButton>();
        b.canFixed = toggle;
        b.normalSprite = engine::Sprite("up");
        b.pressedSprite = engine::Sprite("down");
        b.clickEventAction = [this](SceneButton*) { ++clicks; };
        return b;
    }
    std::string Shown(SceneButton& b) { return b.GetComponent<engine::SpriteRenderer>()->sprite.name; }
    int clicks = 0;
    TouchPadEventArgs args;
};

TEST_F(SceneButtonTest, ASlideOffGivesThePressUp)
{
    SceneButton& toggle = Make(true);
    toggle.PointerDown(args);
    EXPECT_TRUE(toggle.Pressed());
    // The press had already flipped the toggle, so leaving has to restore both the state and the
    // sprite.
    toggle.DragExit(args);
    EXPECT_FALSE(toggle.Pressed()) << "the flip is undone";
    EXPECT_EQ(Shown(toggle), "up");
    toggle.PointerUp(args);
    EXPECT_EQ(clicks, 0) << "a release after leaving never clicks";

    toggle.PointerDown(args);
    toggle.PointerUp(args);
    EXPECT_TRUE(toggle.Pressed());
    EXPECT_EQ(clicks, 1);
    toggle.Release();
    EXPECT_EQ(Shown(toggle), "up");

    SceneButton& plain = Make(false);
    plain.interactable = false;
    plain.PointerDown(args);
    plain.PointerUp(args);
    EXPECT_EQ(clicks, 1);
}

TEST_F(SceneButtonTest, HoldReleasesTheOldestButton)
{
    auto& holdObj = World().CreateObject("Hold");
    auto& hold = holdObj.AddComponent<HoldFeature>();
    std::vector<SceneButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(&Make(true));
        hold.holdButtons.emplace_back(buttons.back());
    }
    Frames(1);
    for (SceneButton* b : buttons) {
        b->PointerDown(args);
        b->PointerUp(args);
    }
    // Two buttons can be held at a time, so the third press lets go of the first one.
    EXPECT_FALSE(buttons[0]->Pressed());
    EXPECT_EQ(Shown(*buttons[0]), "up");
    EXPECT_TRUE(buttons[1]->Pressed());
    EXPECT_TRUE(buttons[2]->Pressed());
    EXPECT_EQ(hold.GetMultiplier(), 4);
    EXPECT_EQ(hold.GetHoldReels(), (std::vector<bool>{false, true, true}));
    // A second press on a held button frees it, and with one button left the multiplier falls from
    // 4 to 2.
    buttons[1]->PointerDown(args);
    buttons[1]->PointerUp(args);
    EXPECT_EQ(hold.GetMultiplier(), 2);
}

} // namespace
} // namespace Vexo
