/*
 * Runs the fortune wheel, its lamp rings, the wheel spawner and the daily spin in a test world and
 * checks what they pay, show and lock. MakeWheel builds a wheel by hand; SpinTo then forces its
 * outcome and steps frames until the result event arrives, so a test can compare the coins with
 * the sector left under the pointer. InstantiatorTest instead lets FortuneWheelInstantiator create
 * the wheel and counts its close and result events. The tests step time through Frames, Advance
 * and Wait, and those calls decide which delayed steps have had time to run before a check.
 */
#include "slot/lobby/FortuneWheel.h"

#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "slot/lobby/DailySpin.h"
#include "slot/lobby/LobbyTestSupport.h"

namespace Vexo {
namespace {

using VexoFW::FortuneWheelInstantiator;
using VexoFW::RotDir;
using VexoFW::Sector;
using VexoFW::SpinButton;
using VexoFW::WheelController;

class FortuneWheelTest : public testing::LobbyFixture {
protected:
    // A wheel of n sectors worth 100, 200, ... with its two buttons; short turns keep tests quick.
    WheelController& MakeWheel(int n, engine::GameObject* parent = nullptr)
    {
        auto& wheel = Add<WheelController>("Wheel", parent);
        engine::GameObject& reel = World().CreateRectObject("Reel", &wheel.gameObject());
        wheel.Reel = engine::Ref<engine::GameObject>(&reel);
        // Sector i is worth 100 * (i + 1), so an amount names its sector: 300 coins can only come
        // from sector 2.
        for (int i = 0; i < n; ++i) {
            engine::GameObject& s = World().CreateRectObject("Sector" + std::to_string(i), &reel);
            s.AddComponent<Sector>().coins = 100 * (i + 1);
            World().CreateRectObject("Label", &s).AddComponent<engine::Text>();
        }
        wheel.spinButton = engine::Ref<SpinButton>(&Add<SpinButton>("Spin", &wheel.gameObject()));
        wheel.backGroundButton = engine::Ref<SpinButton>(&Add<SpinButton>("Background", &wheel.gameObject()));
        // With the in and out phases at zero, only the 0.1 s main phase takes time.
        wheel.inRotTime = 0;
        wheel.outRotTime = 0;
        wheel.mainRotTime = 0.1f;
        // The frame runs after the reel, sectors and buttons are wired, so the wheel's first frame
        // finds them in place.
        Frames(1);
        return wheel;
    }

    // Spins to target and runs frames until the result; returns the coins paid.
    int SpinTo(WheelController& wheel, int target)
    {
        // These two fix the landing sector in place of chance. SpinTo does not reset them
        // afterwards.
        wheel.simulate = true;
        wheel.simPos = target;
        // No sector pays a negative amount, so -1 means no result yet. If 400 frames bring none,
        // -1 is returned and the caller's comparison fails.
        int paid = -1;
        auto c = wheel.SpinResultEvent.AddListener([&](int coins, bool) { paid = coins; });
        wheel.StartSpin();
        for (int i = 0; i < 400 && paid < 0; ++i) Frames(1);
        // The listener writes to the local variable paid by reference, so it must be disconnected
        // before this returns.
        c.Disconnect();
        return paid;
    }
};

TEST_F(FortuneWheelTest, TheSectorUnderThePointerIsTheOnePaidForEveryPair)
{
    MakeSlotScene(false);
    WheelController& wheel = MakeWheel(8);
    for (const RotDir dir : {RotDir::Counter, RotDir::ClockWise}) {
        wheel.rotDir = dir;
        for (int from = 0; from < 8; ++from) {
            for (int to = 0; to < 8; ++to) {
                SCOPED_TRACE(std::to_string(static_cast<int>(dir)) + ": " + std::to_string(from) + " -> " + std::to_string(to));
                // The first spin sets the starting sector and the second makes the turn under
                // test. Pairs with from equal to to cover landing where the wheel already stands.
                // ASSERT stops at the first wrong pair, since the next spin would start from a
                // wrong place.
                ASSERT_EQ(SpinTo(wheel, from), 100 * (from + 1));
                ASSERT_EQ(wheel.SectorUnderPointer(), from);
                ASSERT_EQ(SpinTo(wheel, to), 100 * (to + 1));
                ASSERT_EQ(wheel.CurrentSector(), to);
                ASSERT_EQ(wheel.SectorUnderPointer(), to);
            }
        }
    }
}

TEST_F(FortuneWheelTest, TurnAnglesAndTheResultOncePerSpin)
{
    MakeSlotScene(false);
    WheelController& wheel = MakeWheel(8);
    SpinTo(wheel, 6);
    // Counter-clockwise from 6 to 2: four sectors of 45 degrees, plus one turn.
    EXPECT_FLOAT_EQ(wheel.AngleToSector(2) + 360, 540);
    EXPECT_FLOAT_EQ(wheel.AngleToSector(6), 360) << "landing where it stands takes a full turn";
    // Taken while the wheel rests on sector 6. The expected difference of 540 is more than one
    // turn, so ReelAngle must not be wrapped to 0..360.
    const float before = wheel.ReelAngle();
    SpinTo(wheel, 2);
    EXPECT_NEAR(wheel.ReelAngle() - before, 540, 0.01);

    // A start from a result listener is ignored; the result comes once.
    int results = 0;
    auto c = wheel.SpinResultEvent.AddListener([&](int, bool) {
        ++results;
        wheel.StartSpin();
    });
    // The second call arrives while the first spin is running and must not queue another. At 0.1 s
    // a turn, 3 s leaves ample time for an extra spin to show up as a second result.
    wheel.StartSpin();
    wheel.StartSpin();
    Advance(3);
    c.Disconnect();
    EXPECT_EQ(results, 1);
    EXPECT_FALSE(wheel.Spinning());

    // An empty wheel pays nothing and never draws.
    WheelController& empty = MakeWheel(0);
    // Starts as true so that the check below proves GetWin writes false and does not just leave
    // the variable alone.
    bool big = true;
    EXPECT_EQ(empty.GetWin(big), 0);
    EXPECT_FALSE(big);
    Frames(3);
}

TEST_F(FortuneWheelTest, SetBlockedKeepsTheBackgroundOfAnAlreadyBlockedWheel)
{
    MakeSlotScene(false);
    WheelController& wheel = MakeWheel(4);
    wheel.SetBlocked(true, true);
    EXPECT_FALSE(wheel.spinButton->interactable);
    EXPECT_FALSE(wheel.backGroundButton->interactable);
    // Blocking again with false as second argument must not reopen the background button; only the
    // unblocking call below does.
    wheel.SetBlocked(true, false);
    EXPECT_FALSE(wheel.backGroundButton->interactable);
    wheel.SetBlocked(false, false);
    EXPECT_TRUE(wheel.spinButton->interactable);
    EXPECT_TRUE(wheel.backGroundButton->interactable);
    EXPECT_EQ(Sector::FormatCoins(2500000), "2 500 000");
    EXPECT_EQ(Sector::FormatCoins(999), "999");
}

TEST_F(FortuneWheelTest, LampRingsWithTooFewLampsLightNothing)
{
    MakeSlotScene(false);
    // Covers no lamps, one lamp, and three, which is enough to light some. The second of running
    // time gives the ring a chance to light before it is counted.
    for (int lamps : {0, 1, 3}) {
        auto& ring = Add<LampsControllerGUI>("Ring" + std::to_string(lamps));
        for (int i = 0; i < lamps; ++i) Add<engine::Image>("Lamp" + std::to_string(i), &ring.gameObject());
        Frames(1);
        Advance(1);
        EXPECT_EQ(ring.LampsCount(), lamps);
        if (lamps < 2) EXPECT_EQ(ring.LitCount(), 0);
        else EXPECT_GT(ring.LitCount(), 0);
    }
}

class InstantiatorTest : public FortuneWheelTest {
protected:
    void SetUp() override
    {
        MakeSlotScene();
        fw = &Add<FortuneWheelInstantiator>("Wheels");
        // Both listeners only record, so a test can tell one close or payout from two.
        fw->CloseEvent.AddListener([this] { ++closes; });
        fw->SpinResultEvent.AddListener([this](int coins, bool) { results.push_back(coins); });
        Frames(1);
    }
    FortuneWheelInstantiator* fw = nullptr;
    int closes = 0;
    std::vector<int> results;
};

TEST_F(InstantiatorTest, ReplacingAnOpenWheelCancelsItsPendingStartAndClosesIt)
{
    // A Ref turns false once its object is destroyed, which lets the test check that the first
    // wheel is gone without touching it.
    engine::Ref<WheelController> first(fw->Create(true));
    ASSERT_TRUE(first);
    Frames(3);
    engine::Ref<WheelController> second(fw->Create(false));
    // Checked before another frame runs: the close event has to come from within Create itself.
    EXPECT_EQ(closes, 1);
    Advance(3);
    EXPECT_FALSE(first);
    EXPECT_TRUE(results.empty()) << "the replaced wheel's delayed start never runs";
    EXPECT_FALSE(second->Spinning());
    EXPECT_EQ(fw->MiniGame(), second.Get());
}

TEST_F(InstantiatorTest, OverlappingClosesCloseOnceAndAutoCloseFollowsTheResult)
{
    fw->autoClose = true;
    fw->autoCloseTime = 5;
    engine::Ref<WheelController> wheel(fw->Create(true));
    Advance(7);
    ASSERT_EQ(results.size(), 1u);
    // The close after 5 s is pending; a background tap and a close button come first.
    fw->ForceClose();
    fw->Close();
    // The result came within the first 7 s, so the timed close falls due before 12 s. Running on
    // to 14 s proves it adds no second close event.
    Advance(7);
    EXPECT_FALSE(wheel);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(fw->MiniGame(), nullptr);
}

TEST_F(InstantiatorTest, DailySpinLocksUntilDueClosesOnABackgroundTapAndPaysOnce)
{
    // The flag is static and outlives a test, so it is cleared here and again at the end.
    DailySpinController::HaveDailySpin = false;
    auto& daily = Add<DailySpinController>("DailySpin");
    auto& timer = Add<engine::Text>("Timer", &daily.gameObject());
    daily.timerText = engine::Ref<engine::Text>(&timer);
    daily.fwInstantiator = engine::Ref<FortuneWheelInstantiator>(fw);
    Frames(2);
    ASSERT_TRUE(daily.IsWork());

    // Waiting: the countdown shows, the spin is locked, a tap beside the wheel closes it.
    daily.OpenSpinGame();
    Advance(0.5f);
    Wait(std::chrono::seconds(1));
    ASSERT_NE(fw->MiniGame(), nullptr);
    EXPECT_FALSE(fw->MiniGame()->spinButton->interactable);
    EXPECT_TRUE(fw->MiniGame()->backGroundButton->interactable);
    // Only the length is checked, eight characters as in 23:59:58, so the test does not hang on
    // the exact second.
    EXPECT_EQ(timer.text.size(), 8u);
    fw->MiniGame()->backGroundButton->OnClickEvent();
    Advance(1);
    EXPECT_EQ(fw->MiniGame(), nullptr);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(timer.text, "");

    // The period ends while the wheel is open: the spin unlocks there and then.
    daily.OpenSpinGame();
    Advance(1);
    Wait(std::chrono::hours(24));
    // A frame has to pass after the clock jump before the daily controller can notice that the
    // spin is due.
    Frames(1);
    EXPECT_TRUE(DailySpinController::HaveDailySpin);
    WheelController* wheel = fw->MiniGame();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->spinButton->interactable);
    const int before = player->Coins();
    wheel->spinButton->OnClickEvent();
    Advance(7);
    // The size is asserted before results[0] is read. It also shows that the wheel closed earlier
    // by a tap paid nothing.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(player->Coins(), before + results[0]);
    EXPECT_FALSE(DailySpinController::HaveDailySpin);
    EXPECT_FALSE(wheel->spinButton->interactable);

    // The next spin is due a full period after this one.
    Wait(std::chrono::hours(23));
    Frames(1);
    EXPECT_FALSE(DailySpinController::HaveDailySpin);
    // Together with the 23 hours above this makes 24 hours and 2 seconds, just past the full
    // period.
    Wait(std::chrono::hours(1) + std::chrono::seconds(2));
    Frames(1);
    EXPECT_TRUE(DailySpinController::HaveDailySpin);
    DailySpinController::HaveDailySpin = false;
}

} // namespace
} // namespace Vexo
