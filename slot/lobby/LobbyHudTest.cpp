/*
 * Drives the lobby's HUD widgets through the fixture's headless scene and checks what the player
 * would see: texts, fill amounts, active objects and log lines. A test builds its scene with
 * MakeSlotScene, adds widgets under the canvas, wires their Ref fields by hand, and then runs
 * frames so the widgets start and subscribe. After that it changes the player, fires an event or
 * presses a button, and reads the widget back. Wiring has to come before the first frames, because
 * start-up code already uses those fields.
 */
#include "slot/lobby/LobbyHud.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "slot/lobby/DealSale.h"
#include "slot/lobby/LobbyTestSupport.h"
#include "slot/toolkit/SoundMaster.h"

namespace Vexo {
namespace {

class LobbyHudTest : public testing::LobbyFixture {};

TEST_F(LobbyHudTest, LevelBarAnimatesUpJumpsDownAndTheBadgeReadsTheLevel)
{
    // MakeSlotScene runs a frame, so the player has started before the HUD exists. The HUD must
    // therefore read the current state as well as listen for later changes.
    MakeSlotScene();
    auto& hud = Add<LevelGUIController>("Level");
    auto& badge = Add<engine::Text>("Badge", &hud.gameObject());
    engine::GameObject& barObj = World().CreateRectObject("Bar", &hud.gameObject());
    barObj.AddComponent<engine::Image>();
    auto& bar = barObj.AddComponent<ProgressSlider>();
    hud.LevelNumberText = engine::Ref<engine::Text>(&badge);
    hud.progressSlider = engine::Ref<ProgressSlider>(&bar);
    player->AddLevel(4);
    Frames(2);
    EXPECT_EQ(badge.text, "LV 4") << "a HUD that subscribes after the player loaded shows its level";

    // Progress is in percent and the fill in 0..1, so 40 ends at 0.40. The half second lets the
    // tween finish, which gives the next step a known starting point.
    player->SetLevelProgress(40);
    Advance(0.5f);
    EXPECT_NEAR(bar.FillAmount(), 0.40f, 1e-4);
    player->SetLevelProgress(42);
    // Two frames are fewer than the tween needs, so the bar must be strictly between 0.40 and
    // 0.42.
    Frames(2);
    const float midway = bar.FillAmount();
    EXPECT_GT(midway, 0.40f);
    EXPECT_LT(midway, 0.42f);
    // A second change during the tween continues from where the bar is.
    player->SetLevelProgress(50);
    // A tween restarted from the old target or from zero would make the bar jump. One frame after
    // the change it may be no lower than midway and still well short of 0.50.
    Frames(1);
    EXPECT_GE(bar.FillAmount(), midway);
    EXPECT_LT(bar.FillAmount(), 0.45f);
    Advance(0.4f);
    EXPECT_NEAR(bar.FillAmount(), 0.50f, 1e-4);
    player->SetLevelProgress(20);
    // Read without running a frame: a falling value must bypass the tween.
    EXPECT_NEAR(bar.FillAmount(), 0.20f, 1e-4) << "a drop shows at once";
}

TEST_F(LobbyHudTest, LevelUpOffersItsRewardOnceInABox)
{
    // Levels add up across the whole test: 250 gives two, and the two later calls with 100 give
    // one each, so the final level is 4 even though only the first change offers a box.
    MakeSlotScene();
    Add<LevelGUIController>("Level");
    Frames(2);
    const int start = player->Coins();
    player->SetLevelProgress(250); // two levels at once
    ASSERT_EQ(Messages().size(), 1u);
    WarningMessController* box = Messages().back();
    // The caption carries the whole sum for both levels, 6000, in a single box rather than one box
    // per level.
    EXPECT_EQ(box->Caption(), "6000");
    EXPECT_EQ(box->Message(), "2");
    EXPECT_FALSE(box->cancelButton->gameObject().activeSelf());
    Advance(0.5f);
    // The second press arrives before the box has gone. The balance check below fails if the
    // reward is granted per press.
    box->yesButton->Press();
    box->yesButton->Press();
    Advance(0.5f);
    EXPECT_EQ(player->Coins(), start + 6000);

    // No box without the reward switch, or without a reward.
    player->useLevelUpReward = false;
    player->SetLevelProgress(100);
    player->useLevelUpReward = true;
    player->levelUpReward = 0;
    player->SetLevelProgress(100);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(player->Level(), 4);
}

TEST_F(LobbyHudTest, XpWindowShowsProgressWithTwoDigitsAndOneDecimal)
{
    MakeSlotScene();
    auto& window = Add<LevelXP_PU>("XP");
    auto& value = Add<engine::Text>("Value", &window.gameObject());
    window.XPValue = engine::Ref<engine::Text>(&value);
    // The expected texts pad the whole part to two digits, so 7.5 reads 07.5. 42.25 is exact in
    // binary and thus a true tie at one decimal; it goes to the even digit, 42.2 and not 42.3.
    for (const auto& [progress, shown] : std::vector<std::pair<float, std::string>>{{7.5f, "07.5"}, {0, "00.0"}, {42.25f, "42.2"}}) {
        player->SetLevelProgress(progress);
        window.RefreshWindow();
        EXPECT_EQ(value.text, shown) << progress;
    }
}

TEST_F(LobbyHudTest, SpinButtonSwitchesToAutoOnlyAfterMoreThanTwoSecondsHeld)
{
    // No player is created; the button is tested through its delegates alone.
    MakeSlotScene(false);
    auto& button = Add<StartButtonBehavior>("Spin");
    auto& label = Add<engine::Text>("Auto", &button.gameObject());
    button.autoText = engine::Ref<engine::Text>(&label);
    int clicks = 0;
    std::vector<bool> states;
    button.ClickDelegate = [&] { ++clicks; };
    button.ChangeStateDelegate = [&](bool autoOn) { states.push_back(autoOn); };
    engine::PointerEventData e;

    // Held exactly 2.0 s: still single.
    button.OnPointerDown(e);
    // A single step of 2.0 s puts the held time exactly on the limit, without a sum of small
    // frames that could round past it. The next 0.01 s crosses it.
    World().Step(2.0f);
    EXPECT_EQ(button.SpinType(), SpinTypes::Single);
    World().Step(0.01f);
    EXPECT_EQ(button.SpinType(), SpinTypes::Auto);
    EXPECT_EQ(label.text, "AUTO");
    button.OnPointerUp(e);
    EXPECT_EQ(clicks, 1) << "the release after the hold clicks too";

    // A tap in auto play switches back and clicks.
    button.OnPointerDown(e);
    // No time passes between press and release, so the hold check cannot run and the tap only
    // leaves auto play.
    button.OnPointerUp(e);
    EXPECT_EQ(button.SpinType(), SpinTypes::Single);
    EXPECT_EQ(label.text, "Hold to AutoSpin");
    EXPECT_EQ(clicks, 2);

    // Sliding off ends the hold check.
    button.OnPointerDown(e);
    Advance(1.0f);
    button.OnPointerExit(e);
    // Three seconds have passed since the press, more than the limit, but the pointer left after
    // one.
    Advance(2.0f);
    EXPECT_EQ(button.SpinType(), SpinTypes::Single);
    // Two changes in total: the long hold switched auto on and the tap switched it off. The press
    // that slid away reported nothing.
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_EQ(log->Count("Spin Was up. SpinType: Auto"), 1u);
}

TEST_F(LobbyHudTest, DealCountdownDropsTheDaysAndShowsFromTheStart)
{
    MakeSlotScene(false);
    auto& deal = Add<DealSaleController>("Deal");
    // The span is days, hours, minutes, seconds. 26 hours makes the deal longer than a day, the
    // case where dropping the days matters.
    deal.workingTimeSpan = {0, 26, 3, 5};
    auto& menu = Add<LobbyMenuController>("Menu");
    auto& text = Add<engine::Text>("DealTime", &menu.gameObject());
    auto& button = Add<engine::Button>("DealButton", &menu.gameObject());
    menu.dealTimeText = engine::Ref<engine::Text>(&text);
    menu.dealTimeButton = engine::Ref<engine::Button>(&button);
    menu.dealSaleController = engine::Ref<DealSaleController>(&deal);
    Frames(2);
    // The deal started before the menu listened; the menu still shows it.
    EXPECT_TRUE(button.gameObject().activeSelf());
    // The tick is raised by hand with 1 day, 2 h, 3 min and 4.6 s: the day is left out and the
    // seconds round up to 05.
    deal.WorkingDealTickRestDaysHourMinSecEvent.Invoke(1, 2, 3, 4.6f);
    EXPECT_EQ(text.text, "02:03:05");
    // A pause must hide the button and also reset the text, so no stale countdown is left for the
    // next deal.
    deal.PausedDealStartEvent.Invoke();
    EXPECT_FALSE(button.gameObject().activeSelf());
    EXPECT_EQ(text.text, "00:00:00");
}

TEST_F(LobbyHudTest, VolumeBarLightsRoundedSegments)
{
    MakeSlotScene(false);
    auto& sound = Add<SlotSoundController>("Sound");
    auto& settings = Add<SettingsMenuController>("Settings");
    for (int i = 0; i < 4; ++i) {
        settings.volume.emplace_back(&Add<engine::Image>("Seg" + std::to_string(i), &settings.gameObject()));
    }
    Frames(1);
    // Counts the segments that are active, to compare the visible result with the returned count.
    auto lit = [&] {
        int n = 0;
        for (auto& v : settings.volume) n += v->gameObject().activeSelf() ? 1 : 0;
        return n;
    };
    // With four segments, 0.625 gives 2.5 and 0.875 gives 3.5. Both are ties and go to the even
    // count, 2 and 4; rounding half up would give 3 for the first.
    for (const auto& [volume, segments] : std::vector<std::pair<float, int>>{{0.625f, 2}, {0.875f, 4}, {0.5f, 2}, {0, 0}, {1, 4}}) {
        EXPECT_EQ(settings.SetSoundButtVolume(volume), segments) << volume;
        EXPECT_EQ(lit(), segments) << volume;
    }
    EXPECT_EQ(log->Count("soundVol: 0.625 ; count: 2 ;s/vpl: 2.5"), 1u);
    sound.SetVolume(0);
    // Already at zero, so the step down must not push the volume below it.
    settings.SoundMinusButton_Click();
    EXPECT_FLOAT_EQ(sound.Volume(), 0);
    EXPECT_EQ(lit(), 0);
    settings.SoundPlusButton_Click();
    settings.SoundPlusButton_Click();
    settings.SoundPlusButton_Click();
    // Three steps from zero reach 0.3, and 0.3 x 4 = 1.2 rounds to one segment.
    EXPECT_EQ(lit(), 1) << "0.3 of 4 segments";
}

TEST_F(LobbyHudTest, SmallMenuRules)
{
    // Static helper, so it needs no scene. Zero takes the singular form here, unlike ordinary
    // English.
    EXPECT_EQ(SlotMenuController::GetMoneyName(1), "coin");
    EXPECT_EQ(SlotMenuController::GetMoneyName(0), "coin");
    EXPECT_EQ(SlotMenuController::GetMoneyName(2), "coins");

    // A level lock is decided once the player has its level, and not again.
    MakeSlotScene();
    auto& locked = Add<engine::Button>("Locked");
    locked.gameObject().AddComponent<LockButton>().level = 3;
    auto& open = Add<engine::Button>("Open");
    open.gameObject().AddComponent<LockButton>().level = 0;
    // The levels are set before these frames, because the lock is decided during them.
    Frames(2);
    EXPECT_FALSE(locked.interactable);
    EXPECT_TRUE(open.interactable);
    player->AddLevel(5);
    Frames(2);
    // The player is now at level 5, above the required 3, and the button stays locked all the
    // same.
    EXPECT_FALSE(locked.interactable);

    // The social login has no network behind it: it fails and grants nothing.
    auto& holder = Add<FBholder>("FB");
    auto& login = Add<FaceBookGUIController>("Login");
    auto& loginText = Add<engine::Text>("Text", &login.gameObject());
    login.loginText = engine::Ref<engine::Text>(&loginText);
    Frames(1);
    std::vector<std::string> messages;
    // LoginEvent is static and outlives this test, while the listener holds a reference to the
    // local messages vector. It has to be disconnected before that vector goes out of scope.
    auto c = FBholder::LoginEvent.AddListener([&](bool ok, std::string m) { messages.push_back((ok ? "ok " : "failed ") + m); });
    const int before = player->Coins();
    login.FaceBook_Click();
    c.Disconnect();
    // Exactly one event is expected from one click. The trailing space belongs to the message.
    EXPECT_EQ(messages, (std::vector<std::string>{"failed no facebook "}));
    EXPECT_EQ(loginText.text, "LOGIN WITH");
    EXPECT_EQ(player->Coins(), before);
    EXPECT_FALSE(holder.IsLogined());
    EXPECT_FALSE(FBholder::LastSessionLogined());
}

} // namespace
} // namespace Vexo
