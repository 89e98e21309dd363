/*
 * Tests the parts of the economy that depend on time: the mining reminder, the watch, the war
 * zone's hour, and the smart band with its walker and pulse zone. Scene tests load a scene and let
 * replies settle, while most band tests build a bare band with MakeBand and advance the world by
 * hand. Expected values follow from the time advanced, so many advances run slightly past a
 * boundary, such as 1.05 seconds for one decay step.
 */
#include "economy/NotificationZibber.h"
#include "economy/SmartBandWalker.h"
#include "economy/WarZone.h"
#include "economy/smartband_controller.h"
#include "economy/watchController.h"

#include "account/AccountTestSupport.h"
#include "economy/EconomyComponents.h"
#include "services/notifications/LocalNotifications.h"

namespace {

using accounttest::AccountFixture;
using namespace std::chrono_literals;

class TimedActivitiesTest : public AccountFixture {
protected:
    void SetUp() override {
        RegisterEconomyComponents(runtime->types);
        RegisterAccount("Ann", "secret12");
        PlayerData().DisplayName = "Ann";
    }
    engine::World& World() { return runtime->world; }
    // A band with its five texts (any of which can be left out) on a fresh object.
    smartband_controller& MakeBand(bool allTexts = true, bool start = true) {
        engine::GameObject& obj = World().CreateObject("Band");
        // The object stays inactive while its texts are assigned, because the band checks them
        // when it starts.
        obj.SetActive(false);
        auto& band = obj.AddComponent<smartband_controller>();
        auto text = [&](const char* name) {
            engine::GameObject& t = World().CreateRectObject(name);
            return engine::Ref<engine::Text>(&t.AddComponent<engine::Text>());
        };
        band.minute_text = text("Minute");
        band.hour_text = text("Hour");
        band.date_text = text("Date");
        band.steps_text = text("Steps");
        if (allTexts) band.pulse_text = text("Pulse");
        // With start false the caller can still set the clock fields and activates the object
        // itself.
        if (start) obj.SetActive(true);
        return band;
    }
};

TEST_F(TimedActivitiesTest, EachPressSchedulesAReminderADayAndFiveMinutesLater) {
    services::LocalNotifications device(Folder() / "notifications.json");
    services::LocalNotifications* previous = services::LocalNotifications::SetCurrent(&device);
    // 10:00 UTC with an offset of 2 hours is 12:00 local time, and 1445 minutes later is 12:05 the
    // next day.
    engine::ManualClock clock(*engine::Clock::ParseIso8601("2026-12-30T10:00:00Z"), 2h);
    engine::ClockOverride clockOverride(clock);
    auto& notifier = World().CreateObject("Mining").AddComponent<NotificationZibber>();
    notifier.SendNotification();
    notifier.SendNotification();
    // Two presses share one channel id, so there is one channel but two reminders.
    ASSERT_EQ(device.Channels().size(), 1u);
    const services::NotificationChannel& channel = device.Channels()[0];
    EXPECT_EQ(channel.id, "channel_id");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.importance, 4);
    ASSERT_EQ(device.Scheduled().size(), 2u);
    for (const auto& s : device.Scheduled()) {
        EXPECT_EQ(s.channelId, "channel_id");
        EXPECT_EQ(s.notification.title, "Zibber Coin");
        EXPECT_EQ(s.notification.text, "Mining stopped! Activate it again.");
        EXPECT_EQ(s.notification.smallIcon, "icon_0");
        EXPECT_EQ(s.notification.largeIcon, "icon_1");
        EXPECT_EQ(services::FormatLocalTime(s.notification.fireTime), "2026-12-31T12:05:00") << "local time";
    }
    // The device is local to this test, so the previous one is put back before it goes out of
    // scope.
    services::LocalNotifications::SetCurrent(previous);
}

TEST_F(TimedActivitiesTest, WatchDollarsAndMinerLine) {
    // 240 tokens make a dollar: 1000 / 240 = 4.1667 shows as "4.167", and whole results carry no
    // decimals.
    for (auto [tokens, shown] : {std::pair{1000.0f, "4.167"}, {240.0f, "1"}, {0.0f, "0"}, {-240.0f, "-1"}})
        EXPECT_EQ(watchController::FormatDollars(tokens), shown) << tokens;
    struct Case {
        int row; // -1: no row
        const char* miner;
    };
    // A value other than 0 counts as on, as the row of 2 shows.
    for (const Case c : {Case{1, "ON"}, Case{0, "OFF"}, Case{2, "ON"}}) {
        ASSERT_TRUE(Hooks().SetStatistic("Ann", "timer", c.row));
        Load("Watch");
        Settle(5);
        EXPECT_EQ(TextAt("/Canvas/Watch/ScreenTwo/MinerState"), c.miner) << c.row;
    }
    Hooks().FailNext("GetLeaderboardAroundPlayer", backend::PlayFabErrorCode::ServiceUnavailable);
    Load("Watch");
    Settle(5);
    // A failed read leaves the line empty rather than "OFF", so an unknown state is not shown as a
    // stopped miner.
    EXPECT_EQ(TextAt("/Canvas/Watch/ScreenTwo/MinerState"), "");
    EXPECT_TRUE(log->Contains("Got an error: "));
}

TEST_F(TimedActivitiesTest, WatchWithoutATimerRowLeavesTheMinerLineEmpty) {
    PlayerData().Zibber = 240;
    Load("Watch");
    Settle(5);
    EXPECT_EQ(TextAt("/Canvas/Watch/ScreenTwo/MinerState"), "");
    // The dollar part is checked only after just over three seconds on the screen; 240 tokens then
    // show as "1".
    Advance(3.05f);
    EXPECT_EQ(TextAt("/Canvas/Watch/ScreenOne/Dollar/Amount"), "1");
    EXPECT_TRUE(Active("/Canvas/Watch/ScreenOne/Dollar"));
}

TEST_F(TimedActivitiesTest, WarZoneLogsTheServiceHourOrTheErrorReport) {
    Hooks().SetClock(std::string("2026-12-30T17:42:00Z"));
    Load("WarZone");
    Settle(3);
    // The hour is cut from the time, not rounded: 17:42 gives 17.
    EXPECT_TRUE(log->Contains("The time is: 17"));
    EXPECT_EQ(Get<WarZone>("/WarZone").SaveState().Data.at("Horse"), "60");
    Hooks().FailNext("GetTime", backend::PlayFabErrorCode::ServiceUnavailable);
    Load("WarZone");
    Settle(3);
    EXPECT_TRUE(log->Contains("There was a problem getting the time. Error: "));
}

TEST_F(TimedActivitiesTest, BandTextsPulseAndStepBounds) {
    smartband_controller& band = MakeBand();
    EXPECT_EQ(band.pulse_text->text, "050");
    EXPECT_EQ(band.steps_text->text, "00000");
    band.steps_counter = 41;
    band.Add_Step();
    EXPECT_EQ(band.steps_text->text, "00042");
    // The largest unsigned 16-bit value: one more step must leave it there and not wrap to 0.
    band.steps_counter = 65535;
    band.Add_Step();
    EXPECT_EQ(band.steps_counter, 65535);
    struct Case {
        int from, add, after;
    };
    // A change that would leave the allowed range is dropped whole, not cut to the limit: 149 + 5
    // stays at 149, while 149 + 1 reaches 150. Likewise 10 - 20 stays at 10.
    for (const Case c : {Case{149, 5, 149}, Case{149, 1, 150}, Case{10, -20, 10}, Case{60, -5, 55}}) {
        band.pulse_counter = static_cast<std::uint16_t>(c.from);
        band.Add_Pulse(c.add);
        EXPECT_EQ(band.pulse_counter, c.after) << c.from << " + " << c.add;
    }
    // One decay step of 5 from 52 would give 47, so this checks that it stops at 50.
    band.pulse_counter = 52;
    band.pulse_deg_amnt = 5;
    World().Advance(1.05f);
    EXPECT_EQ(band.pulse_counter, 50) << "the decay stops at the resting pulse";
    EXPECT_EQ(band.pulse_text->text, "050");
    band.Reset_Steps();
    EXPECT_EQ(band.steps_text->text, "00000");
}

TEST_F(TimedActivitiesTest, BandMissingTextIsReportedAndRunsNothing) {
    smartband_controller& band = MakeBand(false);
    EXPECT_TRUE(log->Contains("ERROR_1: Some field/s are not assigned"));
    EXPECT_FALSE(band.Running());
    // The pulse is still 0, not the 50 a started band shows, so the check for missing texts comes
    // before the setup.
    EXPECT_EQ(band.pulse_counter, 0);
}

TEST_F(TimedActivitiesTest, SimulatedClockRollsOverAndHonoursItsMultiplier) {
    smartband_controller& band = MakeBand(true, false);
    band.time_type = smartband_controller::TIME_TYPE::CUSTOM;
    band.custom_time_multiplier = 2;
    // The last minute before every field rolls over: minute 59, hour 23, day 30, month 12 and year
    // 99 all carry, giving 00:00 on 01.01.00.
    band.Set_Custom_Time(23, 59, 30, 12, 99);
    band.gameObject().SetActive(true);
    World().Advance(0.55f);
    EXPECT_EQ(band.hour_text->text + ":" + band.minute_text->text, "00:00");
    EXPECT_EQ(band.date_text->text, "01.01.00");
    // Minutes of 60 or more still roll over.
    band.Set_Custom_Time(5, 75, 0, 0, 0);
    World().Advance(0.5f);
    // The overflowing minute restarts at 0 and its excess is not carried: 5:75 becomes 06:00, not
    // 06:15 or later.
    EXPECT_EQ(band.hour_text->text + ":" + band.minute_text->text + " " + band.date_text->text, "06:00 01.01.00");
    band.custom_time_multiplier = 0;
    World().Advance(2.0f);
    EXPECT_EQ(band.minute_text->text, "00") << "a multiplier of 0 stops the clock";
    band.custom_time_multiplier = 1;
    // With no interval between ticks, the clock must still give way to the frame, so five frames
    // add at most five minutes.
    band.time_update_interval = 0;
    World().Step(1.0f / 60);
    const int before = band.custom_time.minute;
    for (int i = 0; i < 5; ++i) World().Step(1.0f / 60);
    EXPECT_LE(band.custom_time.minute - before, 5) << "at most one tick a frame";
}

TEST_F(TimedActivitiesTest, ReenablingTheBandOrSwitchingDecayOnTwiceKeepsOneDecay) {
    smartband_controller& band = MakeBand();
    band.gameObject().SetActive(false);
    band.gameObject().SetActive(true);
    // The band already decays after being enabled again, so neither call may start a second decay.
    // Two running side by side would take 100 down to 98 in a second instead of 99.
    band.Set_Pulse_Degrad_Status(true);
    band.Set_Pulse_Degrad_Status(true);
    band.pulse_counter = 100;
    World().Advance(1.02f);
    EXPECT_EQ(band.pulse_counter, 99) << "one decay step a second";
    band.Set_Pulse_Degrad_Status(false);
    World().Advance(2.0f);
    EXPECT_EQ(band.pulse_counter, 99);
}

TEST_F(TimedActivitiesTest, StepsCountEveryThreeTenthsAndAFastWalkerOncePerMeasurement) {
    smartband_controller& band = MakeBand();
    engine::GameObject& walker = World().CreateObject("Walker");
    auto& steps = walker.AddComponent<steps_calculator>();
    steps.sb_controller = engine::Ref<smartband_controller>(&band);
    // A short frame lets the walker's component start and place its marker before any distance is
    // walked.
    World().Step(0.01f);
    ASSERT_TRUE(steps.old_step);
    // At 0.11 per measurement the third one reaches 0.33, past the step length of 0.3, so 30
    // measurements give 10 steps.
    for (int i = 0; i < 30; ++i) {
        walker.transform().localPosition.x += 0.11f;
        World().Advance(0.1f, 0.1f);
    }
    EXPECT_EQ(band.steps_counter, 10);
    // Far more than one step length, yet walked within one measurement, so it adds a single step.
    walker.transform().localPosition.x += 5.0f;
    World().Advance(0.1f, 0.1f);
    EXPECT_EQ(band.steps_counter, 11);
}

TEST_F(TimedActivitiesTest, PulseZoneRaisesTheWornBandAndIgnoresAPlayerWithoutOne) {
    Load("SmartBand");
    Settle(2);
    auto& band = Get<smartband_controller>("/Walker/Band");
    engine::GameObject* walker = Object("/Walker");
    // Read before the walker enters the zone, as the pulse rises from the first contact.
    const int resting = band.pulse_counter;
    walker->transform().localPosition = {3, 1, 2};
    Advance(0.5f);
    EXPECT_GT(band.pulse_counter, resting);
    EXPECT_LE(band.pulse_counter, 150);
    walker->transform().localPosition = {-6, 1, -6};
    Advance(0.5f);
    // Leaving the zone must release the band, or the zone would go on holding one that is no
    // longer inside.
    EXPECT_FALSE(Get<test_pulse_zone>("/PulseZone").sb_controller);
    // A bare "Player" walks through without harm.
    Object("/Walker/Band")->transform().SetParent(nullptr);
    // The walker still counts as the "Player", but its band is no longer a child, so the lookup on
    // entry finds none and the zone stays empty.
    walker->transform().localPosition = {3, 1, 2};
    Advance(0.5f);
    EXPECT_FALSE(Get<test_pulse_zone>("/PulseZone").sb_controller);
}

} // namespace
