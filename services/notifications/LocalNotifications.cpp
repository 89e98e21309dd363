/*
 * Keeps channels and scheduled notifications in memory and mirrors them to a JSON file. The
 * constructor loads the file, and RegisterChannel, SendNotification and TakeDue write the whole of
 * it again after a change. With an empty path both Load and Save do nothing, so the object lives
 * in memory alone. Current hands out the override set by SetCurrent or, without one, a device
 * object created on first use.
 */
#include "services/notifications/LocalNotifications.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/platform/AppPaths.h"

namespace services {
namespace {

using Json = nlohmann::json;

// Gives nullopt when the text does not parse, which Load turns into a damaged file.
std::optional<engine::LocalTime> ParseLocalTime(const std::string& text) {
    // Read as if UTC: the fields are the wall-clock fields either way.
    auto utc = engine::Clock::ParseIso8601(text);
    if (!utc) return std::nullopt;
    return engine::LocalTime(utc->time_since_epoch());
}

std::unique_ptr<LocalNotifications>& DeviceNotifications() {
    static std::unique_ptr<LocalNotifications> device;
    return device;
}

// A plain pointer that owns nothing: whoever sets an override keeps it alive until it is replaced.
LocalNotifications*& CurrentOverride() {
    static LocalNotifications* current = nullptr;
    return current;
}

} // namespace

std::string FormatLocalTime(engine::LocalTime time) {
    const engine::CalendarTime c = engine::Clock::ToCalendar(time);
    char buffer[32];
    // A four-digit year gives 19 characters plus the terminator, well inside the buffer. The same
    // text goes into the file and is read back by ParseLocalTime, so the two have to agree on the
    // format.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return buffer;
}

LocalNotifications::LocalNotifications(std::filesystem::path file_) : file(std::move(file_)) { Load(); }

void LocalNotifications::Load() {
    std::error_code ec;
    // With the error_code overload a failing lookup does not throw and counts as no file.
    if (file.empty() || !std::filesystem::exists(file, ec)) return;
    std::ifstream in(file);
    std::stringstream buffer;
    buffer << in.rdbuf();
    // at() throws on a missing key and get() on a wrong type, so one bad entry sends the whole
    // file to the handler below.
    try {
        const Json doc = Json::parse(buffer.str());
        for (const Json& c : doc.at("channels"))
            channels.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                                c.at("description").get<std::string>(), c.at("importance").get<int>()});
        for (const Json& n : doc.at("notifications")) {
            ScheduledNotification s;
            s.id = n.at("id").get<int>();
            s.channelId = n.at("channel").get<std::string>();
            s.notification.title = n.at("title").get<std::string>();
            s.notification.text = n.at("text").get<std::string>();
            s.notification.smallIcon = n.at("smallIcon").get<std::string>();
            s.notification.largeIcon = n.at("largeIcon").get<std::string>();
            auto when = ParseLocalTime(n.at("fireTime").get<std::string>());
            if (!when) throw std::runtime_error("fireTime is not a time");
            s.notification.fireTime = *when;
            s.shown = n.at("shown").get<bool>();
            // Keeps nextId above the highest id read, whatever the order in the file: ids 1 and 2
            // leave it at 3, so a restart does not hand out an id twice.
            if (s.id >= nextId) nextId = s.id + 1;
            scheduled.push_back(std::move(s));
        }
    } catch (const std::exception& e) {
        // Entries read before the error are dropped too, so the lists do not stay half filled.
        channels.clear();
        scheduled.clear();
        nextId = 1;
        std::filesystem::path aside = file;
        aside += ".corrupt";
        // Moved away because the next Save would otherwise replace the damaged file and lose its
        // contents.
        std::filesystem::rename(file, aside, ec);
        engine::Log::Error("notifications: '" + file.string() + "' is damaged (" + e.what() + "); kept as '" +
                           aside.filename().string() + "', starting with no notifications");
    }
}

void LocalNotifications::Save() const {
    if (file.empty()) return;
    Json doc;
    doc["channels"] = Json::array();
    for (const NotificationChannel& c : channels)
        doc["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    doc["notifications"] = Json::array();
    for (const ScheduledNotification& s : scheduled)
        doc["notifications"].push_back({{"id", s.id},
                                        {"channel", s.channelId},
                                        {"title", s.notification.title},
                                        {"text", s.notification.text},
                                        {"smallIcon", s.notification.smallIcon},
                                        {"largeIcon", s.notification.largeIcon},
                                        {"fireTime", FormatLocalTime(s.notification.fireTime)},
                                        {"shown", s.shown}});
    // Written beside and renamed over, so a crash mid-write never leaves half a file.
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        // The inner scope closes the stream, and so flushes it, before the rename. On a write
        // error the return leaves the previous file in place.
        std::ofstream out(temp, std::ios::trunc);
        out << doc.dump(2) << '\n';
        if (!out) {
            engine::Log::Error("notifications: cannot write '" + temp.string() + "'");
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) engine::Log::Error("notifications: cannot replace '" + file.string() + "': " + ec.message());
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    for (NotificationChannel& c : channels)
        if (c.id == channel.id) {
            // Replaced in place, so the channel keeps its position and notifications that name its
            // id still match.
            c = channel;
            Save();
            return;
        }
    channels.push_back(channel);
    Save();
}

int LocalNotifications::SendNotification(const Notification& notification, const std::string& channelId) {
    bool known = false;
    for (const NotificationChannel& c : channels) known = known || c.id == channelId;
    if (!known) {
        engine::Log::Error("notifications: no channel '" + channelId + "' is registered; '" + notification.title +
                           "' not scheduled");
        // Ids start at 1, so 0 cannot be mistaken for a scheduled notification. Nothing is added
        // or saved and no id is used up.
        return 0;
    }
    ScheduledNotification s;
    s.id = nextId++;
    s.channelId = channelId;
    s.notification = notification;
    scheduled.push_back(std::move(s));
    Save();
    // Read from the list because s has been moved from.
    return scheduled.back().id;
}

std::vector<ScheduledNotification> LocalNotifications::TakeDue(engine::LocalTime now) {
    std::vector<ScheduledNotification> due;
    for (ScheduledNotification& s : scheduled)
        if (!s.shown && s.notification.fireTime <= now) {
            // Set before the copy is made, so both the kept entry and the returned one say shown.
            // The entry stays in the list, where Scheduled still reports it.
            s.shown = true;
            due.push_back(s);
        }
    // The toasts call this on each frame's update, so the file is written only when something came
    // due.
    if (!due.empty()) Save();
    return due;
}

LocalNotifications& LocalNotifications::Current() {
    if (LocalNotifications* current = CurrentOverride()) return *current;
    auto& device = DeviceNotifications();
    if (!device) {
        // The folder has to exist before the first Save, which opens its temporary file there and
        // does not create folders.
        engine::AppPaths::EnsureDataFolder();
        device = std::make_unique<LocalNotifications>(engine::AppPaths::DataFolder() / "notifications.json");
    }
    return *device;
}

LocalNotifications* LocalNotifications::SetCurrent(LocalNotifications* notifications) {
    LocalNotifications* previous = CurrentOverride();
    CurrentOverride() = notifications;
    return previous;
}

} // namespace services
