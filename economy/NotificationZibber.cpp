/*
 * Makes SendNotification callable as a message and has it hand a timed reminder to the current
 * notification device.
 */
#include "economy/NotificationZibber.h"

#include "engine/platform/Clock.h"
#include "services/notifications/LocalNotifications.h"

void NotificationZibber::RegisterMessages(engine::MessageTable& table) {
    table.Add("SendNotification", &NotificationZibber::SendNotification);
}

void NotificationZibber::SendNotification() {
    services::LocalNotifications& device = services::LocalNotifications::Current();
    // Registered before sending because the reminder names the channel by id; a repeated press
    // registers the same id again.
    device.RegisterChannel({"channel_id", "Default Channel", "Generic notifications", 4});
    services::Notification reminder;
    reminder.title = "Zibber Coin";
    reminder.text = "Mining stopped! Activate it again.";
    reminder.smallIcon = "icon_0";
    reminder.largeIcon = "icon_1";
    // 1445 minutes is 24 hours and 5 minutes, so a press at 12:00 fires at 12:05 the next day.
    reminder.fireTime = engine::Clock::Current().LocalNow() + std::chrono::minutes(REMINDER_MINUTES);
    device.SendNotification(reminder, "channel_id");
}
