#pragma once
// The device's local notifications: channels and notifications scheduled for a local wall-clock
// time, kept in a small JSON file in the data folder so they outlive the process, as a phone's
// would. Nothing here draws: the front end asks for what is due (NotificationToasts shows it).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"

namespace services {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3; // 0 none .. 4 high
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    engine::LocalTime fireTime{}; // device wall clock
};

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    Notification notification;
    bool shown = false;
};

class LocalNotifications {
public:
    // Reads the file when it exists. A damaged file logs one error, is kept beside as
    // "<file>.corrupt" and the list starts empty.
    explicit LocalNotifications(std::filesystem::path file);

    // Registering an id again replaces its name, description and importance.
    void RegisterChannel(const NotificationChannel& channel);
    // Schedules one notification; every call adds one. Returns its id, or 0 (logged) when the
    // channel was never registered.
    int SendNotification(const Notification& notification, const std::string& channelId);

    const std::vector<NotificationChannel>& Channels() const { return channels; }
    const std::vector<ScheduledNotification>& Scheduled() const { return scheduled; }
    // Notifications whose time has come by `now` and were not shown yet, oldest first; they
    // count as shown from then on.
    std::vector<ScheduledNotification> TakeDue(engine::LocalTime now);

    // The device's notifications, in the data folder, opened on first use.
    static LocalNotifications& Current();
    // Makes these current (tests); nullptr goes back to the data folder's. Returns the previous.
    static LocalNotifications* SetCurrent(LocalNotifications* notifications);

private:
    void Load();
    void Save() const;

    std::filesystem::path file;
    std::vector<NotificationChannel> channels;
    std::vector<ScheduledNotification> scheduled;
    int nextId = 1;
};

// "2026-12-31T10:05:00" for a local wall-clock time.
std::string FormatLocalTime(engine::LocalTime time);

} // namespace services
