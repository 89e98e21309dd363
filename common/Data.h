#pragma once
// Data: the shared record of the signed-in player, one instance for the whole run, held by
// reference by every component that needs it. A cache of what the backend returned plus a few
// local counters; nothing here stores it anywhere.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Settings.h"

struct Data {
    std::string DisplayName;       // identity used to find the player's own leaderboard rows
    float Zibber = 0.0f;           // cached token balance
    std::int32_t level = 0;        // match-3 level progress; 0 = none reached yet
    std::int32_t Jeton = 0;        // cached jeton balance ("Jackpot")
    std::int32_t Ticket = 0;
    std::int32_t Credit = 0;       // slot credit while a slot scene runs
    std::int32_t Factory = 0;      // number of factories ("Factory")
    std::int32_t SoldierPower = 0;
    std::int32_t Mining = 0;       // number of mining machines ("Mining")
    std::int32_t Ads = 0;          // 1 once the rewarded mining ad was used ("Ads")

    static void Describe(engine::Settings<Data>& s) {
        s.Field("DisplayName", &Data::DisplayName, std::string());
        s.Field("Zibber", &Data::Zibber, 0.0f);
        s.Field("level", &Data::level, 0);
        s.Field("Jeton", &Data::Jeton, 0);
        s.Field("Ticket", &Data::Ticket, 0);
        s.Field("Credit", &Data::Credit, 0);
        s.Field("Factory", &Data::Factory, 0);
        s.Field("SoldierPower", &Data::SoldierPower, 0);
        s.Field("Mining", &Data::Mining, 0);
        s.Field("Ads", &Data::Ads, 0);
    }

    // The player's own row: exact, case-sensitive display-name match. Before a sign-in the name
    // is empty, and an empty name matches nothing (rows of players without a name stay theirs).
    bool IsOwnName(std::string_view name) const { return !DisplayName.empty() && name == DisplayName; }

    // The own-row rule of every statistic reader: walks the whole list, each matching row
    // applies, so the last match wins; nullopt when no row matches. Rows are any type with
    // DisplayName and StatValue (the backend's leaderboard entries).
    template <class Rows>
    std::optional<std::int32_t> OwnRowValue(const Rows& rows) const {
        std::optional<std::int32_t> value;
        for (const auto& row : rows)
            if (IsOwnName(row.DisplayName)) value = static_cast<std::int32_t>(row.StatValue);
        return value;
    }
};
