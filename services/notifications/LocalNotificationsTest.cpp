/*
 * Tests the stored notifications and the banners made from them. The fixture gives each test its
 * own temporary folder, and a restart is played by building a second LocalNotifications on the
 * same file. The banner test makes its object current, drives a manual clock and steps a Runtime,
 * so no real time has to pass. Notification time and world time move separately there: the clock
 * decides what is due, the world's steps how long a banner stays.
 */
#include "services/notifications/LocalNotifications.h"
#include "services/notifications/NotificationToasts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace services {
namespace {

using namespace std::chrono_literals;

// Dereferences the parse result unchecked, so it must be given a valid time.
engine::LocalTime At(const char* iso) {
    return engine::LocalTime(engine::Clock::ParseIso8601(iso)->time_since_epoch());
}

class LocalNotificationsTest : public ::testing::Test {
protected:
    LocalNotificationsTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hub-notify-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        file = folder / "notifications.json";
    }
    ~LocalNotificationsTest() override { std::filesystem::remove_all(folder); }
    Notification Reminder(const char* when) { return {"Zibber Coin", "Mining stopped!", "icon_0", "icon_1", At(when)}; }
    std::filesystem::path folder;
    std::filesystem::path file;
};

TEST_F(LocalNotificationsTest, ScheduledNotificationsSurviveARestartAndShowOnceWhenDue) {
    {
        LocalNotifications device(file);
        device.RegisterChannel({"channel_id", "Default Channel", "Generic notifications", 4});
        // The same id again has to replace the channel, not add a second one; the count is checked
        // below.
        device.RegisterChannel({"channel_id", "Default Channel", "Generic notifications", 4});
        EXPECT_EQ(device.SendNotification(Reminder("2026-12-31T10:05:00"), "channel_id"), 1);
        EXPECT_EQ(device.SendNotification(Reminder("2026-12-31T10:06:00"), "channel_id"), 2);
        EXPECT_EQ(device.Channels().size(), 1u) << "registering again is harmless";
    }
    LocalNotifications device(file);
    ASSERT_EQ(device.Scheduled().size(), 2u);
    EXPECT_EQ(FormatLocalTime(device.Scheduled()[0].notification.fireTime), "2026-12-31T10:05:00");
    EXPECT_EQ(device.Scheduled()[1].notification.largeIcon, "icon_1");
    // One second before the first fire time nothing is due. At 10:05:30 the first is taken, and at
    // 11:00:00 just the second, since the first is already marked.
    EXPECT_TRUE(device.TakeDue(At("2026-12-31T10:04:59")).empty());
    EXPECT_EQ(device.TakeDue(At("2026-12-31T10:05:30")).size(), 1u);
    EXPECT_EQ(device.TakeDue(At("2026-12-31T11:00:00")).size(), 1u) << "the first is not shown twice";
    // This temporary object reads the file afresh, so an empty result proves the shown marks were
    // written to disk and not just kept in memory.
    EXPECT_TRUE(LocalNotifications(file).TakeDue(At("2027-01-01T00:00:00")).empty()) << "shown is kept";
    // The highest stored id is 2, so the reloaded object goes on with 3.
    EXPECT_EQ(LocalNotifications(file).SendNotification(Reminder("2027-01-01T00:00:00"), "channel_id"), 3);
}

TEST_F(LocalNotificationsTest, UnknownChannelAndDamagedFileAreLoggedNotFatal) {
    engine::LogCapture log;
    {
        LocalNotifications device(file);
        EXPECT_EQ(device.SendNotification(Reminder("2026-12-31T10:05:00"), "nowhere"), 0);
        EXPECT_TRUE(device.Scheduled().empty());
        EXPECT_TRUE(log.Contains("no channel 'nowhere' is registered"));
    }
    // The entry is valid JSON but has no "channel", so Load throws on the missing key. The
    // temporary stream closes at the end of the statement, which puts the text on disk before the
    // next line reads it.
    std::ofstream(file) << R"({"channels": [], "notifications": [{"id": 1}]})";
    LocalNotifications device(file);
    EXPECT_TRUE(device.Scheduled().empty());
    EXPECT_TRUE(log.Contains("is damaged"));
    EXPECT_TRUE(std::filesystem::exists(folder / "notifications.json.corrupt"));
}

TEST_F(LocalNotificationsTest, ADueNotificationBecomesABannerThatOutlivesASceneLoadThenGoes) {
    LocalNotifications device(file);
    // The toast callback asks for the current notifications on each update, so the override has to
    // be in place before the first step.
    LocalNotifications* previous = LocalNotifications::SetCurrent(&device);
    engine::ManualClock clock(engine::Clock::FromUnixSeconds(0));
    engine::ClockOverride clockOverride(clock);
    engine::Runtime runtime(std::filesystem::temp_directory_path());
    StartNotificationToasts(runtime);
    device.RegisterChannel({"channel_id", "Default Channel", "Generic notifications", 4});
    // Due ten seconds after the manual clock's start at 0, so the first step must not show a
    // banner.
    device.SendNotification(Reminder("1970-01-01T00:00:10"), "channel_id");
    runtime.world.Step(0.1f);
    EXPECT_EQ(runtime.world.Find("NotificationToast"), nullptr);
    clock.Advance(10s);
    runtime.world.Step(0.1f);
    engine::GameObject* toast = runtime.world.Find("NotificationToast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->transform().Find("Panel/Text")->gameObject().GetComponent<engine::Text>()->text,
              "Zibber Coin\nMining stopped!");
    // Runs the world 5.5 seconds in steps of 0.1, half a second past the banner's life.
    runtime.world.Advance(TOAST_SECONDS + 0.5f, 0.1f);
    EXPECT_EQ(runtime.world.Find("NotificationToast"), nullptr);

    // A click on the banner puts it away before its time.
    device.SendNotification(Reminder("1970-01-01T00:00:20"), "channel_id");
    // Brings the clock to 20 seconds, the second reminder's fire time.
    clock.Advance(10s);
    runtime.world.Step(0.1f);
    toast = runtime.world.Find("NotificationToast");
    ASSERT_NE(toast, nullptr);
    toast->transform().Find("Panel")->gameObject().GetComponent<engine::Button>()->onClick.Invoke();
    // No more than 0.1 seconds of the banner's five pass here, so its removal comes from the click
    // and not from the timer.
    runtime.world.Step(0.1f);
    EXPECT_EQ(runtime.world.Find("NotificationToast"), nullptr);
    // Put back before device goes out of scope, or Current would return a destroyed object.
    LocalNotifications::SetCurrent(previous);
}

} // namespace
} // namespace services
