/*
 * Asks the service for the time once at start and keeps the hour and minute, and separately builds
 * a fixed troop record as an update request. The time arrives through a callback, so hour and
 * minute keep their earlier values until it runs, and also when the request fails.
 */
#include "economy/WarZone.h"

#include "account/CloudClient.h"
#include "economy/StatCalls.h"
#include "engine/log/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Settings.h"

void WarZone::Describe(engine::Settings<WarZone>& s) {
    s.Field("hour", &WarZone::hour, 0);
    s.Field("minute", &WarZone::minute, 0);
    s.Field("ReaminingTime", &WarZone::ReaminingTime, 0);
}

void WarZone::RegisterMessages(engine::MessageTable& table) {
    table.Add("GetCurrentTime", &WarZone::GetCurrentTime);
    table.Add("UpgradeKilOcagi", &WarZone::UpgradeKilOcagi);
    table.Add("GetState", &WarZone::GetState);
}

void WarZone::Start() { GetCurrentTime(); }

void WarZone::GetCurrentTime() {
    backend::BackendClient* client = CloudClient::Current();
    if (!client) {
        engine::Log::Error("There was a problem getting the time. Error: no backend client is installed");
        return;
    }
    // The success callback writes through this, so a guard made from this component goes along as
    // the last argument. The error callback only logs and captures nothing.
    client->GetTime(
        {},
        [this](const backend::GetTimeResult& result) {
            const auto utc = engine::UtcTime(std::chrono::duration_cast<std::chrono::microseconds>(
                result.Time.time_since_epoch()));
            const engine::CalendarTime at = engine::Clock::ToCalendar(utc);
            hour = at.hour;
            minute = at.minute;
            engine::Log::Info("The time is: " + std::to_string(at.hour));
        },
        [](const backend::PlayFabError& error) {
            engine::Log::Error("There was a problem getting the time. Error: " + error.GenerateErrorReport());
        },
        economy::GuardOf(this));
}

backend::UpdateUserDataRequest WarZone::SaveState() const {
    backend::UpdateUserDataRequest request;
    // The counts are text, and each call builds the same three entries without reading a field.
    request.Data = {{"Horse", "60"}, {"Mızrakçı", "50"}, {"Okçu", "40"}};
    return request;
}
